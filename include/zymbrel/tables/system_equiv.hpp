// The Schoenflies symbol of each space-group type and four transformations from its
// reference setting to other settings of the same type.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zyml {

inline constexpr int system_equiv_rows = 230;
inline constexpr std::size_t system_equiv_schoenflies_width = 6;
inline constexpr std::size_t system_equiv_transf_1_width = 17;
inline constexpr std::size_t system_equiv_transf_2_width = 18;
inline constexpr std::size_t system_equiv_transf_3_width = 32;
inline constexpr std::size_t system_equiv_transf_4_width = 18;

// One space-group type. Each text is padded with blanks on the right to its width and keeps
// its leading blank (" x,y,z"). The Schoenflies symbol is written "C5_2h", "O7_h", "T1".
// A transformation is a coordinate triplet that gives the coordinates of a point in the target
// setting from its coordinates x, y, z in the reference setting ("x-1/4,y-1/4,z-1/4");
// transf_3 goes to a primitive cell of the lattice. The default record is all blanks.
struct system_equiv_type {
    std::string schoenflies = std::string(system_equiv_schoenflies_width, ' ');
    std::string transf_1 = std::string(system_equiv_transf_1_width, ' ');
    std::string transf_2 = std::string(system_equiv_transf_2_width, ' ');
    std::string transf_3 = std::string(system_equiv_transf_3_width, ' ');
    std::string transf_4 = std::string(system_equiv_transf_4_width, ' ');
};

// The table: empty until the first call of set_system_equiv, then 230 rows; row n (the type
// with International Tables number n) is system_equiv[n - 1].
extern std::vector<system_equiv_type> system_equiv;
// True once the table is complete; never reset.
extern bool system_equiv_loaded;

// Fills the table on the first call, exactly once even when threads call it at the same time;
// every later call returns at once and leaves the rows as they are.
void set_system_equiv();

}  // namespace zyml
