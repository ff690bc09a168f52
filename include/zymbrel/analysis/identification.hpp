// Identification of a three-dimensional group against the tabulated magnetic space groups: its
// point group, Laue class, crystal system and lattice letter, the magnetic space group of the
// database that it is (BNS and OG numbers and symbols, unified symbol and number), the change of
// setting to that group's standard (BNS) setting and back, and its family space-group number. A
// group without time reversal is matched against the colourless groups and so receives the
// description of its space group.
//
// Threads: identify_group, identify_shubnikov_group and match_shubnikov_group may be called from
// several threads at once, each on its own group record, also while other threads load, release
// or replace the magnetic database. Each call pins one database for its whole length (the one
// this thread already pins, else the published one, else the one it loads; threads that find
// none at the same time wait for a single load) and reads only that one, so a release or a new
// load elsewhere changes nothing in a call under way. What the match prepares from a database (its
// point-operator lookups and its groups' operators as sorted keys) is built once per loaded
// database, by the first call that reads it, and shared read-only by the calls that read the same
// database. Calls on the same record need the caller's own synchronisation. get_origin_shift
// touches no shared state.
#pragma once

#include <optional>
#include <span>
#include <string>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Identifies a group (changed in place). Clears err_zyml first. d below 4 fails with
// "Identify_Group@SPACEG: Group dimension < 4." and leaves the group unchanged. Otherwise the
// point group, Laue class and crystal system are first written from the group's own operators
// (identify_point_symmetry, which needs no database; its failure is returned as is); then d above 4
// fails with "Identify_Group@SPACEG: Superspace groups not implemented yet", and a
// three-dimensional group goes through identify_shubnikov_group. Afterwards the family space-group number (the number before
// the point of the BNS label) is written into spg_number after a successful match, and also after
// a failed one when spg_number is 0 and shub_number names a group of the loaded database. Every
// failure leaves error_code 1 and the failing step's message.
void identify_group(spg_type& g, std::optional<std::string> database_path = std::nullopt);

// The identification chain of a group with d = 4, stopping at the first failing step: the
// database (read from database_path, or the default places, when none is loaded), the point
// symmetry (point group, Laue class, crystal system by identify_point_symmetry, whose failure
// leaves the three fields blank, as identify_group does), primitive basis P, quasi-standard basis
// Mp, its correction Mc, M = Mp Mc, the lattice letter of M (lattice_type, written even when that
// step fails) and the match. Does not clear err_zyml before the database is acquired (enter it
// clear). A failed match prints " => " and its message on one line of standard output; failures
// of the earlier steps print nothing.
void identify_shubnikov_group(spg_type& g, const std::optional<std::string>& database_path = std::nullopt);

// Matches a group with d = 4 (its point group, Laue class and crystal system identified) against
// the database groups of its Laue class, in database order, trying the candidate settings
// P M A(i) of get_a_matrix_shub in order: the first database group and candidate whose
// generators by Laue class meet the group's operators with the same rotations and time inversions
// and translations that differ by one origin shift (modulo the lattice) is the answer. On success
// writes bns_symbol, og_symbol, bns_label, og_label, shub_number, to_standard, from_standard,
// uni_symbol and uni_number (the row of the Shubnikov table right-aligned in four characters) and
// leaves error_code 0; on failure the group is unchanged and err_zyml holds one of the messages
// "Match_Shubnikov_Group@SPACEG: Group dimension different from 4.", "...: Unknown Laue class",
// "...: A symmetry operation of the group cannot be matched against tabulated symmetry
// operations", "...: Unable to indentify the magnetic group" (sic), or the database's own.
// Prints progress lines only under zyml_debug.
void match_shubnikov_group(spg_type& g, const rational_matrix& p, const rational_matrix& m,
                           const std::optional<std::string>& database_path = std::nullopt);

// The origin shift x that brings the generators gen[0..n-1] onto their counterparts tab[0..n-1]
// (same rotation blocks, other translations): (W_k - I) x = t(tab_k) - t(gen_k) modulo the lattice
// whose primitive basis is the columns of p (written in the generators' basis). Solved exactly
// through the integer Smith normal form of the stacked W_k - I in the primitive basis, and every
// shift found is substituted back before it is accepted. found is false, and shift untouched,
// when no shift exists, when n < 1 or a list is shorter than n, when p is singular or its inverse
// is not integral, or when a rotation is not integral in the primitive basis. Touches no error
// record and prints nothing.
void get_origin_shift(int n, std::span<const symm_oper_type> gen, std::span<const symm_oper_type> tab,
                      const rational_matrix& p, rational_vector& shift, bool& found);

}  // namespace zyml
