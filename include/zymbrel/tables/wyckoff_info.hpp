// The special Wyckoff positions of 273 settings of the 230 space-group types.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zyml {

inline constexpr int wyckoff_info_rows = 273;
inline constexpr int wyckoff_max_special = 26;
inline constexpr std::size_t wyckoff_hm_width = 12;
inline constexpr std::size_t wyckoff_special_pos_width = 15;

// One setting: its Hermann-Mauguin symbol as key ("P 21/C", "P N N N:1", "R 3 2:R"), the
// number of its special positions (every Wyckoff position but the general one) and, in
// Wyckoff-letter order, a representative triplet of each ("0,0,0", "x,-x+1/2,1/4"): entry i
// (0-based) is the position with letter 'a' + i. Texts are left-aligned and padded with blanks
// to their widths; entries beyond num_special are blank. The default record is the empty row.
struct wyckoff_info_type {
    std::string hm = std::string(wyckoff_hm_width, ' ');
    int num_special = 0;
    std::array<std::string, wyckoff_max_special> special_pos = blank_positions();

    static std::array<std::string, wyckoff_max_special> blank_positions() {
        std::array<std::string, wyckoff_max_special> pos;
        pos.fill(std::string(wyckoff_special_pos_width, ' '));
        return pos;
    }
};

// The table: empty until the first call of set_wyckoff_info, then 273 rows in the order of
// the International Tables numbers; row r (1-based) is wyckoff_info[r - 1]. Origin choice 1
// (key ending ":1") comes right before origin choice 2 of the same type, rhombohedral axes
// (":R") right after hexagonal axes; monoclinic types with cell choices list them in order.
extern std::vector<wyckoff_info_type> wyckoff_info;
// True once the table is complete; never reset.
extern bool wyckoff_info_loaded;

// Fills the table on the first call, exactly once even when threads call it at the same time;
// every later call returns at once and leaves the rows as they are.
void set_wyckoff_info();

}  // namespace zyml
