// Crystallographic point group, Laue class and crystal system of a three-dimensional group.
//
// The point group is decided from the rotation blocks and the two centre codes of the group;
// translations, centrings and time inversion play no other part, so a magnetic group receives the
// point group of its crystal structure. Settings of a point group are not told apart: "-4m2" is
// written for both tetragonal settings, "-6m2" for both hexagonal ones, "mm2" for the three
// orthorhombic ones, "32", "3m" and "-3m" for both trigonal ones.
#pragma once

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Writes the Hermann-Mauguin symbol of the point group of grp into grp.pg_symbol. Clears err_zyml
// first. On failure pg_symbol is empty, err_zyml holds one of the messages
// "Identify_Crystallographic_PG@SPACEG: Determinant is not an integer.", "...: nRepSymOp > numops"
// (more rotations, distinct up to sign, than the group's size allows), "...: Trace is not an
// integer." or "...: Unable to identify point group", and false is returned.
bool identify_pointgroup(spg_type& grp);

// Writes the Laue class of grp.pg_symbol into grp.laue_symbol. Does not clear err_zyml; a point
// group outside the table fails with "Identify_Laue_Class@SPACEG: Inconsistent crystallographic
// point group." and leaves laue_symbol unchanged.
bool identify_laueclass(spg_type& grp);

// Writes the crystal system of grp, decided from its rotations, into grp.crystal_system (the word
// blank-padded to 12 characters). Does not clear err_zyml, so an error left by an earlier call
// survives a successful call. Fails like identify_pointgroup with the prefix
// "Identify_Crystal_System@SPACEG: " and leaves crystal_system unchanged.
bool identify_crystal_system(spg_type& grp);

}  // namespace zyml
