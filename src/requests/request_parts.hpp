// The words of a request line, read once for the program's dialogue and for the library's
// one-line request.
//
// The grammar of a request line (the one full description; the program and set_qolt_from_string
// point here):
//
//     group text [ "::" [setting] [ "shub" | "sup" ] ] [ "trn_to" ]
//
// - A tab anywhere is a blank, and blanks may stand anywhere between the parts.
// - The group text is everything before "::": a generator list, a symbol, a number or a label.
// - After "::" come the setting, then at most one database keyword ("shub" the magnetic, "sup"
//   the superspace database), then "trn_to" (the setting is the way back to the standard, so its
//   inverse is applied). Each part may be left out.
// - Without "::" the words "shub" and "sup" are part of the group text, and the line is the group
//   text, optionally followed by "trn_to".
// - Words in any other place would be lost, so the line is refused (false, with a message in
//   err_zyml that quotes what would be lost): text after the keyword other than "trn_to", text
//   after "trn_to", a "trn_to" or a keyword before "::", a second "::", two database keywords.
//   Where every word keeps a role it can have in some order, the message shows the request in
//   that order ("write ..."); where none does, it suggests nothing.
// - A control byte other than a tab is refused too, with a message that writes it visibly and
//   gives its column on the line.
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

struct request_parts {
    std::string group_text;  // the text before "::" (the whole line without it), trailing blanks removed
    bool colons = false;     // the line holds "::"
    std::string keyword;     // "shub", "sup", or empty: the database keyword after the setting
    std::string setting;     // the text between "::" and the keyword, "trn_to" or the end, trimmed
    bool trn_to = false;     // the line ends with "trn_to": the setting is the way back to the standard
};

// A leading keyword of the library's one-line request, which the line has lost before it is read
// here: its word as typed ("SHUB", "hall"), put before every suggestion, and the database keyword
// it stands for ("shub", "sup", or empty). With "::" in the line that keyword takes the place of
// one after the setting (the same one typed there too is no conflict, the other is refused);
// without "::" it is added to the group text after two blanks when the group text lacks it.
struct request_lead {
    std::string_view typed;
    std::string_view keyword;
};

// True, with the refusal in err_zyml, when the line holds a control byte other than a tab; the
// column is counted on the line as given.
bool request_control_byte_refused(std::string_view line);

// Reads a request line (without its line end) into parts, by the grammar above; false, with the
// failure in err_zyml, for a refused line.
bool read_request_parts(std::string_view line, request_parts& parts, const request_lead& lead = {});

}  // namespace zyml::detail
