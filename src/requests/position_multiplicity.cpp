// Multiplicity of a position: the size of its orbit in the cell.
#include <zymbrel/requests/position_multiplicity.hpp>

#include <algorithm>

#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Counts the distinct images of a position under the group's operators modulo the lattice, then
// multiplies by the number of lattice points in the cell. A group or position whose sizes do not
// fit gives 0, before a matrix element is read. The orbit starts with pos itself and the loop
// starts at the second operator, so the first must be the identity.
int get_multip_pos(const std::vector<float>& pos, const spg_type& g) {
    const int d = g.d;
    const int n = static_cast<int>(pos.size());
    const int multip = g.multip;
    if (d < 2 || multip < 1 || static_cast<int>(g.op.size()) < multip) return 0;
    // Three components are also accepted for a group with more axes: with d = 5, pos may hold 4
    // components or just 3.
    const bool three = n == 3;
    if (!three && n != d - 1) return 0;
    if (three && d < 4) return 0;
    for (int j = 0; j < multip; ++j) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(j)].mat;
        if (a.rows() != d || a.cols() != d) return 0;
    }
    const bool centred = g.num_centrings > 0;

    std::vector<std::vector<float>> orbit;
    orbit.reserve(static_cast<std::size_t>(multip));
    orbit.push_back(pos);
    std::vector<float> image(static_cast<std::size_t>(n));
    std::vector<float> diff(static_cast<std::size_t>(n));
    for (int j = 1; j < multip; ++j) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(j)].mat;
        // Image of the augmented position (pos, 1): with three components the 3 x 3 block and
        // the translation column, otherwise the whole matrix.
        const int cols = three ? 3 : d - 1;
        for (int r = 1; r <= n; ++r) {
            float s = 0.0f;
            for (int c = 1; c <= cols; ++c) s += rational_real(a(r, c)) * pos[static_cast<std::size_t>(c - 1)];
            s += rational_real(a(r, d));
            image[static_cast<std::size_t>(r - 1)] = s;
        }
        const std::vector<float> reduced = modulo_lat(image);
        bool known = false;
        for (const std::vector<float>& p : orbit) {
            // The first orbit entry is pos as given, not reduced, so points are compared by
            // testing their difference against the lattice, not for equality.
            for (std::size_t r = 0; r < diff.size(); ++r) diff[r] = p[r] - reduced[r];
            known = centred ? is_lattice_vec_real(diff, g.centrings) : zbelong_v(diff);
            if (known) break;
        }
        if (!known) orbit.push_back(reduced);
    }
    // Images that differ by a centring were counted once, so the centrings come back here: 4
    // points and one centring vector give 4 * (1 + 1) = 8.
    return static_cast<int>(orbit.size()) * (std::max(g.num_centrings, 0) + 1);
}

}  // namespace zyml
