// Laue-class and point-group symbols and the reference rotations.
#pragma once

#include <array>
#include <string_view>

namespace zyml {

// Entry i (1-based) is laue_class[i - 1]; 15 and 16 are the older forms of 13 and 14.
extern const std::array<std::string_view, 16> laue_class;
// Entry i (1-based) is point_group[i - 1]; 40 to 42 are alternative forms of 36, 39, 23.
extern const std::array<std::string_view, 42> point_group;

using int_matrix3 = std::array<std::array<int, 3>, 3>;

// Rotation i (1-based) is mod6[i - 1]; element (j, k) is mod6[i - 1][j - 1][k - 1] and
// acts on a column of coordinates. 1-24: proper rotations of m-3m on cubic axes;
// 25-36: proper rotations of 6/mmm on hexagonal axes.
extern const std::array<int_matrix3, 36> mod6;

}  // namespace zyml
