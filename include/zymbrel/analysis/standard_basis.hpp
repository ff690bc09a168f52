// The changes of basis that bring a three-dimensional group to its standard setting: a primitive
// basis P of its lattice, a basis Mp along the symmetry axes of its Laue class (the quasi-standard
// basis, in the primitive basis), and the correction Mc to the conventional cell; the standard
// basis is P . Mp . Mc. The columns of each matrix are the new basis vectors in the old basis.
//
// Every routine here is exact. A failed call returns the zero matrix together with its message in
// err_zyml: no routine returns a matrix it did not compute in the same call.
#pragma once

#include <span>
#include <string_view>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// A primitive basis of the lattice of grp: the identity for a group without centring
// translations; otherwise the first triple, in a fixed order, of short lattice vectors made from
// the centrings (and, with with_anti_translations, the anti-translations) whose cell holds one
// lattice point and keeps every rotation of the group integral. Clears err_zyml on entry; fails
// with "Get_P_Matrix@SPACEG: A primitive basis cannot be found". Prints progress lines under
// zyml_debug.
rational_matrix get_p_matrix(const spg_type& grp, bool with_anti_translations = false);

// The quasi-standard basis Mp of grp, written in the primitive basis P, chosen by grp.laue_symbol:
// one axis and two lattice vectors perpendicular to it ("2/m", "4/m", "-3", "-3 R", "6/m"), a main
// axis and a twofold axis ("4/mmm", "-3m", "-3m R", "-3m1", "-31m", "6/mmm"), the three twofold
// axes ("mmm"), the threefold axes ("m3", "m-3", "m3m", "m-3m"), the identity ("-1"). The result
// is right-handed (columns 1 and 2 exchanged when needed). Does not clear err_zyml (enter it
// clear). Fails with "Get_Mp_Matrix@SPACEG: Unknown Laue class", "...: Unable to find the
// rotation axis of the Laue class", "...: Unable to find a second rotation axis linearly
// independent from the first", "...: Unable to find the three twofold axes", "...: Unable to find
// the four threefold axes", "...: Unable to build a standard setting for the cubic crystal
// system...", or with the failure of a routine it calls. Prints progress lines under zyml_debug.
rational_matrix get_mp_matrix(const spg_type& grp, const rational_matrix& p);

// The correction Mc of the quasi-standard basis mp to the conventional cell of the Laue class
// laue_text (the cell of Mp . Mc): the monoclinic unique axis moved to b, a C- or F-centred
// tetragonal cell halved, a reverse rhombohedral cell turned to the obverse one, a triple
// hexagonal cell reduced; the identity otherwise. Does not clear err_zyml; for the tetragonal,
// trigonal and hexagonal classes it asks get_lattice_type_from_mat (which does), and passes its
// failure on with the zero matrix. Prints progress lines under zyml_debug.
rational_matrix get_mc_matrix(std::string_view laue_text, const rational_matrix& mp);

// Four lattice vectors perpendicular to the rotation axis of w (in a primitive basis), as the
// columns of a 3 x 4 matrix, each the shortest integral vector of its direction. Clears err_zyml
// on entry; fails with the zero matrix and "Get_Vecperp_To_Rotaxis@SPACEG:  Determinant is not
// +-1" or "Get_Vecperp_To_Rotaxis@SPACEG: Rank of matrix U is not one".
rational_matrix get_vecperp_to_rotaxis(const rational_matrix& w);

// w + w^2 + ... + w^m with m the magnitude of the rotation type of w; w itself when m < 2.
rational_matrix get_s_matrix(const rational_matrix& w);

// Completes the axis bz of w to a basis with bx and by perpendicular to it: for a rotation of
// order 3, 4 or 6 a candidate of vperp and its image under the proper rotation, for a twofold
// rotation a pair of candidates, whichever gives the cell of smallest volume; when no candidate
// (pair) makes a primitive basis of the lattice plane perpendicular to the axis, a reduced basis
// of that plane is taken instead. Clears err_zyml on entry. Returns true when bx and by were set;
// a rotation of any other order sets nothing and reports nothing; a determinant other than +-1
// fails with "Get_Pseudo_Standard_Base@SPACEG: Determinant is not +-1".
bool get_pseudo_standard_base(const rational_matrix& w, const rational_matrix& vperp, std::span<const rational> bz,
                              rational_vector& bx, rational_vector& by);

}  // namespace zyml
