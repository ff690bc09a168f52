// Laue-class and point-group symbols by position and back, and the standard Hermann-Mauguin
// symbol of a space-group number. None of these touches err_zyml.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// Entry n (1..16) of laue_class without trailing blanks; two blanks for any other n.
std::string get_laue_str(int n);
// Entry n (1..42) of point_group as stored, five characters with its trailing blanks; two blanks
// for any other n.
std::string get_pointgroup_str(int n);
// Position of a Laue-class symbol in laue_class, letter case and surrounding blanks ignored; the
// older forms "m3" and "m3m" give 13 and 14; 0 when not found.
int get_laue_num(std::string_view text);
// Position of a point-group symbol in point_group, leading blanks ignored and only the first five
// characters compared (case counts); "m3", "m3m" and "-3m1" give 36, 39 and 23; 0 when not found.
int get_pointgroup_num(std::string_view text);

// The Hermann-Mauguin symbol of the standard setting of space group `num` (origin choice 2,
// hexagonal axes) as the settings table writes it: upper case, blank padded to 12 characters.
// One blank for a number outside 1..230.
std::string get_hm_standard(int num);

}  // namespace zyml
