// Internal: the Hall symbols of the table groups, for the Hall-symbol writer. A group equal to the
// group of a row of the settings table gets that row's symbol, a magnetic group equal to the group
// of a row of the Shubnikov table that row's magnetic symbol, and the group of a row of either
// table with its origin moved the row's symbol with the shift.
//
// The groups of the 612 + 1651 rows are read from their symbols once, on the first call, into an
// index keyed by an invariant of the operator set (the count and the sum of the mixed operator
// keys, whatever order the operators come in); a hit is confirmed by comparing the operator sets.
// The index is built once even when threads call at the same time, and read only afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "compact_ops.hpp"

namespace zyml::analysis_detail {

// The symbol of the table row whose group is exactly g (operators modulo lattice translations,
// time inversion included): a group without time reversal is looked up in the settings table
// (the first of the rows that hold its setting), any other in the Shubnikov table (its magnetic
// Hall symbol). Trimmed; empty when no row has the group. Leaves the error record as it was.
std::string_view table_symbol_of(const compact_group& g);

// The symbol of a table group seen from another origin: the row's symbol without its own shift,
// followed by the origin shift k (twelfths) in the reader's form "(a b c)", for the first k, in a
// fixed order of increasing size, and the first row, in table order, for which the symbol rebuilds
// g exactly, is at most `max_length` characters long and is accepted by `accept` (the caller's
// read-back). A group with time reversal is looked for among the rows of the Shubnikov table, any
// other among those of the settings table. Empty when there is none.
std::string shifted_table_symbol(const compact_group& g, std::size_t max_length,
                                 const std::function<bool(const std::string&)>& accept);

// The origin shift k in twelfths as the reader reads it: "(a b c)", single blanks, each value
// written as the one in -2 to 9 that equals it modulo 12 (10 as -2, 11 as -1).
std::string origin_shift_text(const int (&k)[3]);

}  // namespace zyml::analysis_detail
