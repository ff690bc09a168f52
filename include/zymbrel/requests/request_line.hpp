// A complete group request written as one line, and two thin request wrappers.
//
// Threads: the three routines may be called from several threads at once, each with its own
// SpaceG, as set_spacegroup_gen and set_spacegroup_dbase may.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Builds SpaceG (released on entry) from one request line: an optional leading keyword, then the
// group text, and an optional setting part after "::". A line end at the end of str ("\n",
// "\r\n" or "\r", as a line saved with CR LF ends) is not part of the request, and a tab anywhere
// is a blank.
//
// Keywords (the first word, any case; a line that begins with a blank has none): "HALL", "SPGR",
// "SPACEG", "MHALL", "GEN", "GENR", "SYMM", "GENLIST", "GENERATORS" and "LIST" are only removed.
// "SHUB" stands for the word "shub", and "SSG", "SUPER" and "SSPG" for "sup": in a line with "::"
// the request goes to that database (the word may also be typed after the setting; the other
// database's word there refuses the line). In a line without "::" the keyword only adds its word
// to the group text after two blanks, when the group text lacks it, and the group text goes to
// set_spacegroup_gen like any other: "SHUB 541" is refused as no space group, with the way to
// request that group ("541 :: shub").
//
// The rest is read as the program reads its request line. The grammar of that line:
//
//     group text [ "::" [setting] [ "shub" | "sup" ] ] [ "trn_to" ]
//
// - Blanks may stand anywhere between the parts. The group text is everything before "::": a
//   generator list, a symbol, a number or a label.
// - After "::" come the setting, then at most one database keyword ("shub" the magnetic, "sup"
//   the superspace database), then "trn_to" (the setting is the transformation to the standard:
//   the group is moved by its inverse). Each part may be left out; a blank setting is none.
// - Without "::" the words "shub" and "sup" are part of the group text, and the line is the group
//   text, optionally followed by "trn_to".
// - Words in any other place would be lost, so the line is refused, with a message that quotes
//   them: text after the keyword other than "trn_to", text after "trn_to", a "trn_to" or a keyword
//   before "::", a second "::", two database keywords. Where an order keeps every word in a role it
//   can have (the group text stays the group text, a text after "::" the setting), the message
//   shows the request in that order ("write ..."); where none does, it suggests nothing.
// - A control byte other than a tab is refused, with a message that writes it visibly and gives
//   its column on str as given.
//
// With "sup" after "::" the request goes to the superspace database, with "shub" to the magnetic
// database, otherwise to set_spacegroup_gen. On a database road the group text is left-adjusted
// first, and "UNI" before or after a unified symbol is removed on the magnetic road (a text so
// marked that is no unified symbol is refused). A superspace setting is read only in its
// four-dimensional form, a setting that holds "a1" or "d" ("a2,-a1,a3,a4;0,0,1/2,0",
// "b,-a,c,d;0,0,0,0"; the group's label does not count); any other setting typed on a superspace
// request is refused (superspace_setting_read, refuse_superspace_setting), and before that check a
// text that is no setting (the coordinate letters of an operator, "x2,-x1,x3,x4", or a time item)
// or one whose blank would join a letter and a number ("a2,-a 1,a3,a4;0,0,1/2,0") is refused with
// the symbol reader's message, which names what is wrong with it. On every road a setting in the
// coordinate letters of an operator is refused, never read as an operator matrix ("62 :: y,z,x"
// gives 'Get_Mat_From_Symb_Int@SPACEG: "y,z,x" is no setting: a setting gives the new basis in the
// letters a, b, c (a1, a2, ... in superspace) and the origin after ";"'). The setting is applied
// only when `setting` is true; the text after "::" is cut off the group text in any case, and
// without the switch no setting is read or refused.
//
// A failed build on the generator and symbol road prints " ERROR: " and the message on standard
// output; the group is then not moved. Every failure, a refused line too, stays in err_zyml for
// the caller.
void set_qolt_from_string(std::string_view str, std::unique_ptr<spg_type>& SpaceG, bool setting = false,
                          std::optional<std::string_view> database_path = std::nullopt);

// Whether a setting typed on a superspace request line (the text between "::" and "sup") is read:
// only a setting that holds "a1" or "d" is (it then names four axes). The label before "::" does
// not count: "Fdd2(00g)0s0 :: b,-a,c;0,0,0 sup" gives no setting that is read.
bool superspace_setting_read(std::string_view setting);

// Refuses a setting typed on a superspace request that is not read (superspace_setting_read is
// false): err_zyml gets a message that names the setting and the form that is read. Used by
// set_qolt_from_string and by the program's own request line.
void refuse_superspace_setting(std::string_view setting);

// set_spacegroup_dbase with the group as the first argument.
void set_spacegroup_from_dbase(std::unique_ptr<spg_type>& SpaceG, std::string_view str, std::string_view mode,
                               std::optional<std::string_view> xyz_type = std::nullopt,
                               std::optional<std::string_view> setting = std::nullopt, bool keepdb = false,
                               std::optional<std::string_view> parent = std::nullopt,
                               std::optional<std::string_view> database_path = std::nullopt, bool trn_to = false);

// set_spacegroup_gen of a request text, with the group as the first argument.
void set_spacegroup_from_generators(std::unique_ptr<spg_type>& SpaceG, std::string_view str,
                                    std::optional<bool> set_inv = std::nullopt,
                                    std::optional<std::string_view> database_path = std::nullopt);

}  // namespace zyml
