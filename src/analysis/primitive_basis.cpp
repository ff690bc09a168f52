// A primitive basis of the lattice of a centred group.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iostream>
#include <unordered_map>
#include <vector>

#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>

#include <internal/rational/rational_hash.hpp>

#include "basis_change.hpp"
#include "distinct_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

// The length is the plain sum of squared components, without the cell metric, so it only ranks the
// candidates: (1/2,1/2,0) has 1/2.
struct candidate {
    rational v[3];
    rational length;  // squared length in cell units
};

// Indices count from 1 here. Only the first three rows are read, so a fourth or later component
// does not make a column count as non-null.
bool null_column(const rational_matrix& m, int j) {
    return m(1, j).numerator == 0 && m(2, j).numerator == 0 && m(3, j).numerator == 0;
}

// The direction of a non-null vector: its components made whole numbers without a common
// divisor, the first non-zero one positive. Two vectors are collinear exactly when their
// directions are equal. False when a component leaves the 64-bit range.
struct direction {
    std::int64_t c[3];
    bool operator==(const direction&) const = default;
};

struct direction_hash {
    std::size_t operator()(const direction& d) const {
        std::uint64_t h = 0;
        for (const std::int64_t x : d.c) h = detail::hash_mix(h, static_cast<std::uint64_t>(x));
        return static_cast<std::size_t>(h);
    }
};

// Multiplies by the least common multiple of the denominators, divides by the common divisor and
// fixes the sign. For (-2/3, 4/3, 0) the multiple is 3, the whole numbers are (-2, 4, 0), the
// divisor is 2 and the sign -1, which gives (1, -2, 0).
bool direction_of(const rational* v, direction& out) {
    using rational_detail::i128;
    const auto gcd = [](i128 a, i128 b) {
        if (a < 0) a = -a;
        if (b < 0) b = -b;
        while (b != 0) {
            const i128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    };
    // The bound of 2^62 on the multiple keeps the products below within 128 bits: a 64-bit
    // numerator times at most 2^62 stays at or under 2^125.
    i128 l = 1;
    for (int i = 0; i < 3; ++i) {
        if (v[i].denominator == 0) return false;
        l = l / gcd(l, v[i].denominator) * (v[i].denominator < 0 ? -static_cast<i128>(v[i].denominator) : v[i].denominator);
        if (l > (static_cast<i128>(1) << 62)) return false;
    }
    i128 n[3];
    i128 g = 0;
    for (int i = 0; i < 3; ++i) {
        // A negative denominator makes the quotient negative too, so the sign of the component
        // comes out right.
        n[i] = static_cast<i128>(v[i].numerator) * (l / v[i].denominator);
        g = gcd(g, n[i]);
    }
    // Only a null vector leaves the divisor at 0; it has no direction.
    if (g == 0) return false;
    const int first = n[0] != 0 ? 0 : (n[1] != 0 ? 1 : 2);
    const i128 sign = n[first] < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
        const i128 x = n[i] / g * sign;
        if (x > INT64_MAX || x < INT64_MIN) return false;
        out.c[i] = static_cast<std::int64_t>(x);
    }
    return true;
}

// The candidates of the basis: the lattice vectors x - (a,b,c) for a, b, c in {0, 1} (a 1 only
// where the component is not 0), the shortest of each direction, in the order their directions
// first came. The index finds a direction at once, so that a lattice of thousands of centrings
// costs a time linear in their number.
class candidate_list {
public:
    // For x = (1/2,1/2,0), c stays 0 and four vectors arise, all of length 1/2 but with only two
    // directions. The list keeps (1/2,1/2,0) and (1/2,-1/2,0), the first of each.
    void add(const rational* x) {
        const rational zero{0, 1}, one{1, 1};
        for (int a = 0; a < 2; ++a) {
            if (a == 1 && x[0].numerator == 0) continue;
            for (int b = 0; b < 2; ++b) {
                if (b == 1 && x[1].numerator == 0) continue;
                for (int c = 0; c < 2; ++c) {
                    if (c == 1 && x[2].numerator == 0) continue;
                    candidate v;
                    v.v[0] = x[0] - (a ? one : zero);
                    v.v[1] = x[1] - (b ? one : zero);
                    v.v[2] = x[2] - (c ? one : zero);
                    v.length = v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2];
                    place(v);
                }
            }
        }
    }
    // The caller may sort and extend the list, but then the positions held by the index no longer
    // fit, so no add may follow.
    std::vector<candidate>& list() { return list_; }

private:
    void place(const candidate& v) {
        direction d;
        if (direction_of(v.v, d)) {
            const auto [it, inserted] = index_.emplace(d, list_.size());
            if (inserted) {
                list_.push_back(v);
            } else if (rational_lt(v.length, list_[it->second].length)) {
                // Replaced in its slot, so the position stored in the index stays valid and the
                // order of first occurrence is kept. Vectors of equal length do not replace each
                // other.
                list_[it->second] = v;
            }
            return;
        }
        // Terms beyond the range of the index: compared one by one.
        for (candidate& e : list_) {
            if (!rational_co_linear(std::span<const rational>(v.v, 3), std::span<const rational>(e.v, 3))) continue;
            if (rational_lt(v.length, e.length)) e = v;
            return;
        }
        // Such an entry has no place in the index; only this loop finds it again.
        list_.push_back(v);
    }

    std::vector<candidate> list_;
    // Position in list_ of the entry for each direction.
    std::unordered_map<direction, std::size_t, direction_hash> index_;
};

}  // namespace

// Tries triples of candidates in order and returns the first that spans a cell with one lattice
// point and keeps all rotations integral. The columns of the result are the new basis vectors in
// the original axes. On failure the result is only a 3 by 3 placeholder, so callers must look at
// the error record.
rational_matrix get_p_matrix(const spg_type& grp, bool with_anti_translations) {
    const bool debug = zyml_debug;
    if (debug) {
        std::cout << std::string(8, ' ') << " => Constructing (P,0) matrix...." << '\n';
        std::cout << std::string(12, ' ') << "This matrix transforms the original basis in a primitive basis" << '\n';
    }
    clear_error();
    const bool has_centrings = grp.centrings.rows() >= 3;
    const bool has_anti = grp.anti_translations.rows() >= 3;
    // The counts of the record are cut to the columns the matrix really has, so no column past the
    // end is read.
    const int ncent = has_centrings ? std::clamp(grp.num_centrings, 0, grp.centrings.cols()) : 0;
    const int nanti = (with_anti_translations && has_anti)
                          ? std::clamp(grp.num_anti_translations, 0, grp.anti_translations.cols())
                          : 0;
    // Starts at 1 for the origin. If no translation is non-null, the given basis is already
    // primitive and no search is made.
    int points = 1;
    for (int j = 1; j <= ncent; ++j)
        if (!null_column(grp.centrings, j)) ++points;
    for (int j = 1; j <= nanti; ++j)
        if (!null_column(grp.anti_translations, j)) ++points;
    if (points == 1) {
        if (debug) std::cout << std::string(12, ' ') << "The basis is already primitive" << '\n';
        return rational_matrix::identity(3);
    }
    // The cell volume wanted is one over this number: body centring has one centring vector, so 2
    // points and a determinant of 1/2 in size.
    const std::int64_t lattice_points =
        static_cast<std::int64_t>(grp.num_centrings) + 1 + (with_anti_translations ? grp.num_anti_translations : 0);

    candidate_list candidates;
    for (int j = 1; j <= ncent; ++j)
        if (!null_column(grp.centrings, j)) candidates.add(grp.centrings.column_span(j).data());
    for (int j = 1; j <= nanti; ++j)
        if (!null_column(grp.anti_translations, j)) candidates.add(grp.anti_translations.column_span(j).data());
    std::vector<candidate>& list = candidates.list();
    // Shortest first; vectors of one length keep the order of their directions.
    std::stable_sort(list.begin(), list.end(),
                     [](const candidate& a, const candidate& b) { return rational_lt(a.length, b.length); });
    // The unit vectors complete a basis when the centring vectors alone cannot. They are added
    // after the sort, so they stay behind all centring vectors whatever the lengths are.
    for (int u = 0; u < 3; ++u) {
        candidate e;
        for (int i = 0; i < 3; ++i) e.v[i] = rational{i == u ? 1 : 0, 1};
        e.length = rational{1, 1};
        list.push_back(e);
    }

    // The rotations to keep integral, each distinct block once.
    distinct_blocks blocks;
    if (!blocks.collect(grp.op, grp.multip)) {
        set_failure("Get_P_Matrix@SPACEG: A primitive basis cannot be found");
        return rational_matrix(3, 3);
    }
    const int total = static_cast<int>(list.size());
    rational_matrix p(3, 3);
    basis_change change;
    // For the centring (1/2,1/2,1/2) the first triple is (1/2,1/2,1/2), (1/2,1/2,-1/2),
    // (1/2,-1/2,1/2) with determinant -1/2. That fits 2 lattice points, and the first vector is
    // then negated to make the determinant 1/2.
    for (int i = 0; i < total; ++i)
        for (int j = i + 1; j < total; ++j)
            for (int k = j + 1; k < total; ++k) {
                for (int r = 0; r < 3; ++r) {
                    p.at0(r, 0) = list[static_cast<std::size_t>(i)].v[r];
                    p.at0(r, 1) = list[static_cast<std::size_t>(j)].v[r];
                    p.at0(r, 2) = list[static_cast<std::size_t>(k)].v[r];
                }
                // Cleared for each triple, so that a rejected one leaves no error standing beside
                // an accepted result.
                clear_error();
                const rational det = rational_determ(p);
                if (det.numerator == 0) continue;
                // One lattice point in the cell: |1 / det| = the number of lattice points.
                using rational_detail::i128;
                // Widened before the sign change and the product, since either can leave the
                // 64-bit range.
                const i128 num = det.numerator < 0 ? -static_cast<i128>(det.numerator) : det.numerator;
                if (static_cast<i128>(det.denominator) != num * lattice_points) continue;
                // Negating one column flips the sign of the determinant but spans the same
                // lattice, so the basis becomes right-handed.
                if (det.numerator < 0)
                    for (int r = 0; r < 3; ++r) p.at0(r, 0) = -p.at0(r, 0);
                if (!change.set(p)) continue;
                bool integral = true;
                // Stops at the first block that is not integral in this basis. One such block is
                // enough to reject the triple.
                for (std::size_t b = 0; b < blocks.size() && integral; ++b) integral = change.keeps_integral(blocks[b]);
                if (!integral) continue;
                if (debug) {
                    rational_matrix aug = rational_matrix::identity(4);
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c) aug.at0(r, c) = p.at0(r, c);
                    std::string symb = get_symb_from_rational_mat(aug, "abc");
                    if (symb.size() > 256) symb.resize(256);
                    while (!symb.empty() && symb.back() == ' ') symb.pop_back();
                    std::cout << std::string(12, ' ') << "Original setting --> Primitive setting transformation: "
                              << symb << '\n';
                }
                return p;
            }
    set_failure("Get_P_Matrix@SPACEG: A primitive basis cannot be found");
    return rational_matrix(3, 3);
}

}  // namespace zyml
