// The settings table: the 230 space-group types in their 612 settings.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zyml {

// Number of rows of the settings table.
inline constexpr int spgr_info_rows = 612;

// One setting of a space group. Texts hold their content without padding blanks:
// `hm` at most 12 characters (upper case), `hall` at most 16 (published case),
// `setting_code` at most 5. `asu` is the box xmin, ymin, zmin, xmax, ymax, zmax
// of an asymmetric unit in 24ths of the cell edges. A default-constructed value is
// the empty record: number 0, blank texts, zero indices and box.
struct spgr_info_type {
    int num_spg = 0;
    std::string hm;
    std::string hall;
    int laue = 0;  // index into laue_class (1-based)
    int pg = 0;    // index into point_group (1-based)
    std::array<int, 6> asu{};
    std::string setting_code;
};

// The table. Empty until the first fill; then row r (1-based) is spgr_info[r - 1].
extern std::vector<spgr_info_type> spgr_info;
// True once all rows are in place; never reset.
extern bool spgr_info_loaded;

namespace detail {
void fill_spgr_info();
}

// Fills the table on its first call, exactly once even when threads call it at the same time;
// afterwards it costs one atomic flag test.
inline void set_spgr_info() { detail::fill_spgr_info(); }

// A copy of row `num` (1 to 612, a row position, not a space-group number), or the
// empty record for any other position; a position out of range does not fill the table.
spgr_info_type get_spgr_info(int num);

}  // namespace zyml
