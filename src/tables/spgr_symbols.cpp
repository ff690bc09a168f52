// Space-group lookup by number or symbol, and the compact HM symbol conversions.
#include <zymbrel/tables/spgr_symbols.hpp>

#include <array>
#include <cstdint>

#include <zymbrel/tables/spgr_info.hpp>

#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/control_bytes.hpp>
#include <internal/foundation/int_item.hpp>
#include <internal/foundation/trim.hpp>

namespace zyml {

using detail::is_blank;
using detail::ltrim;
using detail::rtrim;

namespace {

// Row (0-based) that a bare number selects, or -1 for a number without rows.
int default_row(int number) {
    int first = -1;
    for (int i = 0; i < spgr_info_rows; ++i) {
        if (spgr_info[static_cast<std::size_t>(i)].num_spg == number) {
            first = i;
            break;
        }
    }
    if (first < 0) return -1;
    const int pos = first + 1;  // 1-based position of the number's first row
    int chosen = first;
    if (pos >= 15 && pos <= 162) {
        chosen = first + 1;  // short symbol of the first unique-axis-b setting
    } else if ((pos >= 163 && pos <= 494) || pos >= 554) {
        if (spgr_info[static_cast<std::size_t>(first)].hm.find(':') != std::string::npos)
            chosen = first + 1;  // origin choice 2 after origin choice 1
    }
    return chosen < spgr_info_rows ? chosen : first;
}

void put_text(std::string* out, std::string_view value, std::size_t field_length) {
    if (out == nullptr) return;
    value = rtrim(value);
    out->assign(value.substr(0, field_length));
}

constexpr std::size_t compact_work_length = 40;
constexpr std::size_t compact_input_limit = 20;

}  // namespace

bool read_free_int(std::string_view text, int& value) {
    std::int64_t v = 0;
    if (!detail::read_int_item(text, " ,/", v)) return false;
    value = static_cast<int>(v);
    return true;
}

std::string get_compact_hm(std::string_view hm) {
    static constexpr std::array<std::string_view, 11> screws = {"21", "31", "32", "41", "42", "43",
                                                                "61", "62", "63", "64", "65"};
    std::string work(rtrim(hm).substr(0, compact_work_length));
    work.resize(compact_work_length, ' ');
    for (std::string_view pattern : screws) {
        const int count = string_count(work, pattern);
        for (int k = 0; k < count; ++k) {
            const std::size_t at = work.find(pattern);
            if (at == std::string::npos) break;
            work.insert(at + 1, 1, '_');
            work.resize(compact_work_length);  // the last character falls off
        }
    }
    return pack_string(work);
}

std::string get_hm_compact_hm(std::string_view compact) {
    static const std::string not_defined = "Not defined";
    if (is_blank(compact)) return not_defined;
    // A text longer than the symbol field is refused rather than cut to a prefix.
    const std::string_view content = rtrim(ltrim(compact));
    if (content.size() > compact_input_limit) return not_defined;
    const std::string upper = u_case(content);

    const char lattice = upper[0];
    std::string work = upper.substr(1);

    // Blanks between the parts, from right to left, so that no position still to be
    // visited moves.
    for (std::size_t i = work.size() >= 2 ? work.size() - 1 : 0; i-- > 0;) {
        const char c = work[i];
        const char next = work[i + 1];
        bool blank_after = false;
        switch (c) {
            case '1': case '2': case '3': case '4': case '6':
                blank_after = next != '_' && next != '/';
                break;
            case 'A': case 'B': case 'C': case 'D': case 'E': case 'M': case 'N':
                blank_after = true;
                break;
            default:
                break;
        }
        if (blank_after) work.insert(i + 1, 1, ' ');
    }

    // Screw axes: "2_1" becomes "21", followed by one blank when more follows.
    for (std::size_t k = work.find('_'); k != std::string::npos; k = work.find('_')) {
        const char digit = k + 1 < work.size() ? work[k + 1] : ' ';
        const std::string_view rest = k + 2 < work.size() ? std::string_view(work).substr(k + 2)
                                                          : std::string_view{};
        std::string next(work, 0, k);
        next += digit;
        if (!is_blank(rest)) {
            next += ' ';
            next += ltrim(rest);
        }
        work = std::move(next);
    }

    // Slashes take no blank before them.
    for (std::size_t k = work.find(" /"); k != std::string::npos; k = work.find(" /")) work.erase(k, 1);

    std::string result(1, lattice);
    result += ' ';
    result += rtrim(work);
    return result;
}

void get_spacegroup_symbols(std::string_view typed, std::string* hm, std::string* hall, int* it,
                            std::string* compact, std::size_t field_length) {
    set_spgr_info();
    // A tab is a blank: every test below reads the text with its tabs made blanks.
    const std::string text = detail::tabs_as_blanks(typed);
    const std::string_view str = text;

    std::string hm_text = " ";
    std::string hall_text = " ";
    std::string compact_text = " ";
    int number = 0;
    bool found = false;
    bool compact_hit = false;

    // Number test.
    int value = 0;
    if (read_free_int(str, value) && value >= 1 && value <= 230) {
        const int row = default_row(value);
        if (row >= 0) {
            const spgr_info_type& r = spgr_info[static_cast<std::size_t>(row)];
            number = r.num_spg;
            hm_text = r.hm;
            hall_text = r.hall;
            found = true;
        }
    }

    // Hermann-Mauguin test: upper case, leading blanks kept.
    if (number == 0 && !found) {
        hm_text.assign(rtrim(u_case(str)));
        for (const spgr_info_type& r : spgr_info) {
            if (r.hm == hm_text) {
                number = r.num_spg;
                hall_text = r.hall;
                found = true;
                break;
            }
        }
    }

    // Hall test: the case as typed.
    if (number == 0 && !found) {
        hall_text.assign(rtrim(str));
        for (const spgr_info_type& r : spgr_info) {
            if (r.hall == hall_text) {
                number = r.num_spg;
                hm_text = r.hm;
                found = true;
                break;
            }
        }
    }

    // Compact test.
    if (number == 0 && !found) {
        const std::string upper = u_case(str);
        hm_text = get_hm_compact_hm(upper);
        const std::string_view key = rtrim(hm_text);
        for (const spgr_info_type& r : spgr_info) {
            if (r.hm == key) {
                number = r.num_spg;
                hall_text = r.hall;
                compact_hit = true;
                compact_text.assign(rtrim(upper));
                break;
            }
        }
    }

    if (number > 0 && !compact_hit) compact_text = get_compact_hm(hm_text);

    put_text(hm, hm_text, field_length);
    put_text(hall, hall_text, field_length);
    if (it != nullptr) *it = number;
    put_text(compact, compact_text, field_length);
}

}  // namespace zyml
