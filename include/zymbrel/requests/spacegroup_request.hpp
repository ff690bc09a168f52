// A complete group record built from a request text or from a list of generator texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Builds SpaceG (released on entry, then allocated as spg_type or superspacegroup_type) from:
//  - the first ngen texts of gen, when both are given and ngen > 0 (at most gen->size() of them;
//    a negative ngen counts as 0);
//  - otherwise the text str, tried in this order: a generator list (a ";" beyond column 4, or
//    ")" with a comma in the bracketed form "(x,y,-z)'", ",1", ",+1", ",-1" or "UNI" anywhere;
//    "UNI" names a unified symbol of the Shubnikov table, before or after the word; a symbol
//    followed by brackets is a Hall symbol with its shift, whatever the brackets hold), exactly
//    "P1" or "P 1", one operator alone, a table number (the number alone, with blanks around it;
//    any other text that begins with a number is refused with its name), a Hermann-Mauguin
//    symbol (any case; the e-glide symbols of the International Tables, "Cmce", "Ccce:1", ...,
//    read as the older symbol of the same setting, suffix included), a Hall symbol of the
//    settings table (any case), a compact Hermann-Mauguin symbol, a BNS symbol of the Shubnikov
//    table (as stored), and last any Hall symbol, handed to the Hall parser as typed with its
//    lattice letter in upper case ("-P2ybc" as "-P 2ybc").
// Groups of the settings table get their number, symbols, point group, Laue class and crystal
// system from the tables; every other three-dimensional group is identified (identify_group with
// database_path): a failed identification prints "  WARNING: " and the message on standard
// output, clears err_zyml and keeps the group as built, with the point group, Laue class and
// crystal system of its operators. A superspace group is not identified; it gets the point
// symmetry of the blocks of physical space of its operators. Numbers that no table and no
// identification gave stay 0 (spg_number, shub_number) and the magnetic point group blank (but
// for the requests "P1" and "P 1", which take the road of the P1 group: their record keeps
// shub_number 1 and the magnetic point group "1.1" of init_spacegroup, and their operator symbols
// carry the time item ",+1"); a
// group named by a BNS or unified symbol that the identification could not name (no database)
// takes its space-group number, BNS number, BNS and OG numbers and symbols, unified symbol and
// number and magnetic point group from that row of the Shubnikov table. A group with any time-reversed operator
// is magnetic; a non-magnetic group built from a table number, a symbol or a generator vector
// has no time items in its operator symbols. set_inv is handed to the constructor (the inverse
// index is filled when it is true).
// Threads: may be called from several threads at once, each with its own SpaceG, also while
// other threads load, release or replace the magnetic database (the identification reads one
// database for its whole call; see identify_group). Warning lines of different threads may
// interleave on standard output.
// Failures stay in err_zyml: a blank text without generators, a text the Hall parser rejects
// (SpaceG then unallocated; when the text matched no symbol of the tables, the parser's message
// is followed by the text in quotes and "matched no table symbol and was read as a Hall
// symbol"), a constructor failure.
void set_spacegroup_gen(std::string_view str, std::unique_ptr<spg_type>& SpaceG,
                        std::optional<int> ngen = std::nullopt, const std::vector<std::string>* gen = nullptr,
                        std::optional<bool> set_inv = std::nullopt,
                        std::optional<std::string> database_path = std::nullopt);

}  // namespace zyml
