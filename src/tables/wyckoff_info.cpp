// Storage and filling of the Wyckoff-position table.
#include <zymbrel/tables/wyckoff_info.hpp>

#include <zymbrel/foundation/format.hpp>

#include <mutex>

#include "wyckoff_info_data.hpp"

namespace zyml {

// Builds the Wyckoff table from the compiled rows, once per process, cutting each joined list of
// special positions into separate entries.
std::vector<wyckoff_info_type> wyckoff_info;
bool wyckoff_info_loaded = false;

void set_wyckoff_info() {
    // Filled exactly once, even when threads call this at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        if (wyckoff_info.size() != static_cast<std::size_t>(wyckoff_info_rows))
            wyckoff_info.assign(wyckoff_info_rows, wyckoff_info_type{});
        for (int r = 0; r < wyckoff_info_rows; ++r) {
            const detail::wyckoff_row_data& src = detail::wyckoff_info_data[r];
            // Starting from a fresh record leaves the entries past num_special at their defaults.
            wyckoff_info_type row;
            row.hm = fmt_a(src.hm, static_cast<int>(wyckoff_hm_width));
            row.num_special = src.num_special;
            std::string_view rest = src.special_pos;
            // With num_special 2 and "x,0,0;0,y,0", the first pass finds the separator at 5,
            // stores "x,0,0" and keeps "0,y,0"; the second finds none, stores the remainder and
            // empties rest.
            for (int i = 0; i < src.num_special; ++i) {
                const std::size_t end = rest.find(';');
                row.special_pos[i] = fmt_a(rest.substr(0, end), static_cast<int>(wyckoff_special_pos_width));
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            }
            wyckoff_info[r] = std::move(row);
        }
        wyckoff_info_loaded = true;
    });
}

}  // namespace zyml
