// The point symmetry of a group from its own operators, and the placeholders of the numbers that
// only an identification or a table decides.
#include <zymbrel/analysis/point_symmetry.hpp>

#include <algorithm>

#include <zymbrel/analysis/point_group.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

namespace {

// The blocks of physical space of the operators of a superspace group, as the operators of a
// three-dimensional record. The record's centre codes are those of a full inversion in
// superspace, which the blocks may hold without it (x,y,z,t;-x,-y,-z,t): here they say only
// whether -1 is among the blocks.
spg_type physical_blocks(const spg_type& grp) {
    spg_type h;
    h.d = 4;
    h.multip = std::min(std::max(grp.multip, 0), static_cast<int>(grp.op.size()));
    h.op.resize(static_cast<std::size_t>(h.multip));
    bool inversion = false;
    for (std::size_t k = 0; k < h.op.size(); ++k) {
        const rational_matrix& a = grp.op[k].mat;
        symm_oper_type& op = h.op[k];
        op.time_inv = grp.op[k].time_inv;
        if (a.rows() < 3 || a.cols() < 3) {
            op.mat = a;  // the analysis reports the record as inconsistent
            continue;
        }
        op.mat = rational_matrix::identity(4);
        bool minus_one = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const rational x = a.at0(i, j);
                op.mat.at0(i, j) = x;
                minus_one = minus_one && (i == j ? x.numerator == -x.denominator : x.numerator == 0);
            }
        inversion = inversion || minus_one;
    }
    h.centred = inversion ? 2 : 1;
    h.anti_centred = 1;
    h.num_centrings = 0;
    h.num_anti_translations = 0;
    return h;
}

}  // namespace

bool identify_point_symmetry(spg_type& grp) {
    if (grp.d > 4) {
        spg_type h = physical_blocks(grp);
        const bool found = identify_point_symmetry(h);
        grp.pg_symbol = h.pg_symbol;
        grp.laue_symbol = h.laue_symbol;
        grp.crystal_system = h.crystal_system;
        return found;
    }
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
