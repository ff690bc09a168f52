// A complete group record from one entry of the magnetic or the superspace group database.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Builds SpaceG (released on entry) from a database entry.
//
// str names the entry: a number, or a label; it may be followed by "::" and a setting symbol,
// which then takes the place of the setting argument. mode selects the database by its first
// five characters, upper-cased: "SHUBN" the magnetic database (SpaceG becomes an spg_type;
// the entry is a number 1..1651 or a BNS, OG or unified symbol typed exactly as the database
// holds it), "SUPER" the superspace database (a superspacegroup_type; a number or a label).
//
// The group is taken from the entry as listed, not closed from generators: its operators are
// the listed ones followed by one copy of them per centring translation, and a grey magnetic
// group is doubled by copies with the opposite time inversion. That list is checked before
// anything is read from it: the identity, the inverse of each operator and the product of any
// two must be in it (modulo the lattice translations, the time inversion counted), and none may
// stand twice; an entry whose list is no group is refused, with a message that names the entry,
// its file and what is wrong. With a setting the group is then moved there
// (change_setting_spaceg); with trn_to the setting is the transformation to the standard and its
// inverse is applied. The operator symbols are written last, in the notation xyz_type ("xyz" when
// absent; first six characters). A setting that is no setting (the coordinate letters of an
// operator, "y,z,x", or a time item, "a,b,c,-1;0,0,0") or that holds a blank which would join two
// numbers is refused before the database is read, with the symbol reader's message, and SpaceG
// is then left as initialised. The database read for the request is released at the end
// unless keepdb is set. parent ("symbol number transformation") replaces the parent group that
// the magnetic branch otherwise derives from the labels. database_path is handed to the database
// readers.
//
// The point group, Laue class and crystal system are those of the group's operators (for a
// superspace group, of their blocks of physical space); an entry whose operators have none is
// refused as inconsistent.
//
// Threads: may be called from several threads at once, each with its own SpaceG, also while
// other threads identify groups or load and release the databases. A magnetic request reads the
// file into a database of its own, publishes it, reads only that one to its end and then (unless
// keepdb) unpublishes it when no other thread has published another one since; threads reading
// it meanwhile keep it. A superspace request reads its group under the superspace database's
// writer lock (superspace requests read their files one at a time) and then reads that database
// to its end in the same way.
//
// Failures (error_code 1): a blank str, an unknown mode (SpaceG unallocated), a reader failure
// (the reader's message), a number or label not in the database (a number beyond the integer
// range is out of the range of the entries, as every other, and its message gives that range), an
// entry whose counts do not agree
// with each other, an entry whose operators make no group, a failed change of setting. Lines
// printed: the warning on two differing unified symbols of a magnetic entry, and for a singular
// setting its matrix, which the symbol reader prints (get_mat_from_symb_int) before the failure.
void set_spacegroup_dbase(std::string_view str, std::string_view mode, std::unique_ptr<spg_type>& SpaceG,
                          std::optional<std::string_view> xyz_type = std::nullopt,
                          std::optional<std::string_view> setting = std::nullopt, bool keepdb = false,
                          std::optional<std::string_view> parent = std::nullopt,
                          std::optional<std::string_view> database_path = std::nullopt, bool trn_to = false);

}  // namespace zyml
