// The point symmetry of a group from its own operators, and the placeholders of the numbers that
// only an identification or a table decides.
#include <zymbrel/analysis/point_symmetry.hpp>

#include <zymbrel/analysis/point_group.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

bool identify_point_symmetry(spg_type& grp) {
    // identify_pointgroup clears the error record itself; the other two steps keep it.
    if (identify_pointgroup(grp) && identify_laueclass(grp) && identify_crystal_system(grp)) return true;
    grp.pg_symbol = std::string(" ");
    grp.laue_symbol = std::string(" ");
    grp.crystal_system = std::string(" ");
    return false;
}

void clear_undetermined_numbers(spg_type& grp) {
    grp.spg_number = 0;
    grp.shub_number = 0;
    grp.mag_pg_symbol = std::string(" ");
}

}  // namespace zyml
