// Laue class and point group of a reduced operator set, with the standard settings of a point
// group told apart ("-6m2" / "-62m", "-4m2" / "-42m", "mm2" / "m2m" / "2mm", "3m" / "31m",
// "32" / "312"), and the look-up of a rotation among the reference rotations `mod6`.
#pragma once

#include <span>
#include <string>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/tables/symmetry_constants.hpp>

namespace zyml {

// Most operators get_laue_pg takes: the reduced set of a three-dimensional group.
inline constexpr int laue_pg_max_operators = 48;

// Finds w among the rows i1..i2 of mod6 (1..24 the cubic, 25..36 the hexagonal rotations): k when
// w is row k, -k when w is minus row k. Otherwise returns 0 and sets error_code 1 with the message
// " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group
// P m -3 m" (rows 1..24), "... P 6/m m m" (rows 25..36) or "... P m -3 m or P 6/m m m" (any other
// range). Rows outside 1..36 are never read. Does not clear err_zyml.
int searchop(const int_matrix3& w, int i1, int i2);

// Laue class and point group of ops(1..nops), the reduced set of a group (one operator per
// rotation, or per pair of rotations related by the inversion when `centro` is true), written to
// laue_text and pg_text (empty when the set fits no class). Does not clear err_zyml. Fails (both
// texts empty, false returned) with "Get_Laue_PG@GSPACEGROUPS: The symmetry operators is zero!"
// for nops = 0, "Get_Laue_PG@GSPACEGROUPS: Problems in Rotation order calculation!" for a block
// that is no crystallographic rotation, and with a message of its own for more than 48 operators
// or fewer operators than nops. A failed look-up in mod6 leaves searchop's error and the texts of
// the other setting.
bool get_laue_pg(std::span<const symm_oper_type> ops, int nops, bool centro, std::string& laue_text,
                 std::string& pg_text);

}  // namespace zyml
