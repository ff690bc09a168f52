/*
 * Supplies, for a Laue class, the short list of axis changes to try when a group is matched to a
 * setting. Both functions choose by the class symbol, ignore trailing blanks and put the identity
 * first; a class without a branch of its own gets the identity alone. Only the first n entries of
 * the list are written, so callers must not read beyond n.
 */
#include <zymbrel/analysis/candidate_settings.hpp>

#include <internal/foundation/trim.hpp>

#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

rational_matrix rows_of(std::initializer_list<std::initializer_list<std::int64_t>> rows) {
    return rational_matrix::from_int_rows(rows);
}

// The inverse of an integral matrix of determinant 1 (its adjugate).
rational_matrix unimodular_inverse(const imat3& m) { return to_rational(adj3(m)); }

// The lists may not exceed 3 by 3, since the indices are unchecked; entries left out stay zero.
imat3 int_rows(std::initializer_list<std::initializer_list<std::int64_t>> rows) {
    imat3 m{};
    int i = 0;
    for (const auto& r : rows) {
        int j = 0;
        for (std::int64_t v : r) m.a[i][j++] = v;
        ++i;
    }
    return m;
}

}  // namespace

// Builds the inverse matrices first and stores their adjugates, which are the inverses only
// because each determinant is +1.
void get_a_matrix_crys(std::string_view laue_text, candidate_matrices& a, int& n) {
    const std::string_view laue = detail::rtrim(laue_text);
    const imat3 r1 = int_rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    if (laue == "2/m" || laue == "mmm") {
        const bool mono = laue == "2/m";
        const imat3 r2 = mono ? int_rows({{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}) : int_rows({{0, 1, 0}, {1, 0, 0}, {0, 0, -1}});
        // For 2/m, read by columns, this has order 3 and cycles a, -a-c and c with b fixed; r2
        // swaps a and c and reverses b to keep the determinant +1.
        const imat3 r3 = mono ? int_rows({{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}) : int_rows({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
        const imat3 r23 = mul3(r2, r3);
        const imat3 ainv[6] = {r1, r3, mul3(r3, r3), r2, r23, mul3(r23, r3)};
        n = 6;
        for (int i = 0; i < 6; ++i) a[static_cast<std::size_t>(i)] = unimodular_inverse(ainv[i]);
    } else if (laue == "m-3") {
        n = 2;
        a[0] = unimodular_inverse(r1);
        a[1] = unimodular_inverse(int_rows({{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}));
    } else {
        n = 1;
        a[0] = unimodular_inverse(r1);
    }
}

void get_a_matrix_shub(std::string_view laue_text, candidate_matrices& a, int& n) {
    const std::string_view laue = detail::rtrim(laue_text);
    a[0] = rational_matrix::identity(3);
    if (laue == "2/m") {
        n = 6;
        a[1] = rows_of({{0, 0, -1}, {0, 1, 0}, {1, 0, -1}});
        a[2] = rows_of({{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}});
        a[3] = rows_of({{0, 0, 1}, {0, -1, 0}, {1, 0, 0}});
        a[4] = rows_of({{-1, 0, 0}, {0, -1, 0}, {-1, 0, 1}});
        a[5] = rows_of({{1, 0, -1}, {0, -1, 0}, {0, 0, -1}});
    } else if (laue == "mmm") {
        n = 6;
        // The same six matrices as get_a_matrix_crys gives for mmm, but in another order, so an
        // index into one list does not fit the other.
        a[1] = rows_of({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
        a[2] = rows_of({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
        a[3] = rows_of({{1, 0, 0}, {0, 0, -1}, {0, 1, 0}});
        a[4] = rows_of({{0, 0, -1}, {0, 1, 0}, {1, 0, 0}});
        a[5] = rows_of({{0, 1, 0}, {1, 0, 0}, {0, 0, -1}});
    } else if (laue == "-3" || laue == "-3 R" || laue == "-3m" || laue == "-3m R" || laue == "-3m1" || laue == "-31m") {
        n = 2;
        // A half turn about c is not an operation of these trigonal classes, so it gives a
        // distinct candidate; on hexagonal axes it exchanges the obverse and reverse rhombohedral
        // lattices.
        a[1] = rows_of({{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}});
    } else if (laue == "m-3" || laue == "m3") {
        // A quarter turn about c: the groups of this class (Pa-3, Ia-3, ...) are not all brought
        // back from it by an origin shift.
        n = 2;
        a[1] = rows_of({{0, -1, 0}, {1, 0, 0}, {0, 0, 1}});
    } else {
        n = 1;
    }
}

}  // namespace zyml
