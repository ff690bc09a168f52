/*
 * Converts between 1-based numbers and table texts for Laue classes and point groups, and finds a
 * Hermann-Mauguin symbol by space group number. A number out of range gives blanks, and a text
 * that matches no row gives 0. Some later rows report the number of an earlier one, so text to
 * number does not always undo number to text.
 */
#include <zymbrel/analysis/symbol_lookups.hpp>

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/tables/spgr_info.hpp>
#include <zymbrel/tables/symmetry_constants.hpp>

#include <internal/foundation/trim.hpp>

namespace zyml {

std::string get_laue_str(int n) {
    if (n < 1 || n > static_cast<int>(laue_class.size())) return "  ";
    return std::string(detail::rtrim(laue_class[static_cast<std::size_t>(n - 1)]));
}

std::string get_pointgroup_str(int n) {
    if (n < 1 || n > static_cast<int>(point_group.size())) return "  ";
    return fmt_a(point_group[static_cast<std::size_t>(n - 1)], 5);
}

int get_laue_num(std::string_view text) {
    const std::string key = l_case(detail::trim(text));
    for (std::size_t i = 0; i < laue_class.size(); ++i) {
        if (l_case(detail::rtrim(laue_class[i])) != key) continue;
        const int n = static_cast<int>(i) + 1;
        // A match at i = 14 gives n = 15 and returns 13; row 16 likewise returns 14.
        return n == 15 ? 13 : (n == 16 ? 14 : n);
    }
    return 0;
}

int get_pointgroup_num(std::string_view text) {
    // Unlike in get_laue_num, case is not folded here.
    const std::string key = fmt_a(detail::ltrim(text), 5);
    for (std::size_t i = 0; i < point_group.size(); ++i) {
        if (fmt_a(point_group[i], 5) != key) continue;
        const int n = static_cast<int>(i) + 1;
        return n == 40 ? 36 : (n == 41 ? 39 : (n == 42 ? 23 : n));
    }
    return 0;
}

std::string get_hm_standard(int num) {
    if (num < 1 || num > 230) return " ";
    set_spgr_info();
    for (std::size_t r = 0; r < spgr_info.size(); ++r) {
        if (spgr_info[r].num_spg != num) continue;
        // An origin-choice-1 row is followed by the origin-choice-2 row of the same group.
        if (spgr_info[r].hm.find(':') != std::string::npos && r + 1 < spgr_info.size()) ++r;
        return fmt_a(spgr_info[r].hm, 12);
    }
    return " ";
}

}  // namespace zyml
