// Candidate settings of a Laue class: changes of basis (columns: the new basis vectors in the old
// basis, determinant +1) among which a caller looks for the standard setting of a group found in
// its conventional cell. The first candidate is always the identity.
#pragma once

#include <array>
#include <string_view>

#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Room for the candidates of any Laue class.
using candidate_matrices = std::array<rational_matrix, 6>;

// The crystallographic candidates: for "2/m" the six settings that replace a or c by -a-c and
// exchange a and c, for "mmm" the six permutations of the axes, for "m-3" a quarter turn about c;
// the identity alone for any other text. Fills a(1..n) (a[0..n-1]); later places are untouched.
void get_a_matrix_crys(std::string_view laue_text, candidate_matrices& a, int& n);

// The candidates the magnetic matching tries: six for "2/m" and "mmm" (in the matching's own
// order), two for the trigonal classes ("-3", "-3 R", "-3m", "-3m R", "-3m1", "-31m": the second
// is -a, -b, c), two for "m-3" and "m3" (the second a quarter turn about c: b, -a, c), the
// identity alone otherwise. Fills a(1..n); later places are untouched.
void get_a_matrix_shub(std::string_view laue_text, candidate_matrices& a, int& n);

}  // namespace zyml
