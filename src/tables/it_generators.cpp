// The generator lists of the standard settings and their lookup.
#include <zymbrel/tables/it_generators.hpp>

#include <zymbrel/tables/spgr_symbols.hpp>

#include <mutex>

#include <internal/foundation/trim.hpp>

#include "spacegroup_data.hpp"

namespace zyml {

// Lays out one fixed-width text row per space group, normally on the first lookup, then cuts the
// generator list out of the row that a number or symbol selects.
std::array<std::string, it_spg_gen_rows> it_spg_gen;

namespace {

constexpr std::size_t symbol_width = 10;
// The row has the colon at offset 10 and a blank at 11, so a returned list begins with that blank.
constexpr std::size_t list_start = 11;  // 0-based offset of character 12
constexpr std::size_t list_length = it_spg_gen_length - list_start;

}  // namespace

void set_it_gen() {
    for (std::size_t n = 0; n < it_spg_gen.size(); ++n) {
        const detail::it_gen_data& src = detail::it_spg_gen_data[n];
        std::string row(src.symbol.substr(0, symbol_width));
        row.resize(symbol_width, ' ');
        row += ": ";
        row += src.generators;
        // Pads a short row and cuts a long one, so the fixed-length substr stays in range.
        row.resize(it_spg_gen_length, ' ');
        it_spg_gen[n] = std::move(row);
    }
}

std::string get_it_generators(std::string_view spg) {
    static std::once_flag once;
    std::call_once(once, [] {
        // Rows already filled by a direct set_it_gen call are kept.
        if (detail::is_blank(it_spg_gen[0])) set_it_gen();
    });
    int number = 0;
    if (!read_free_int(spg, number)) get_spacegroup_symbols(spg, nullptr, nullptr, &number);
    if (number < 1 || number > it_spg_gen_rows) return " ";
    return it_spg_gen[static_cast<std::size_t>(number - 1)].substr(list_start, list_length);
}

}  // namespace zyml
