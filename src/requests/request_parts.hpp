// The words of a request line, read once for the program's dialogue and for the library's
// one-line request: the group text, then after "::" a setting, a database keyword ("shub" or
// "sup") and "trn_to", in that order.
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

struct request_parts {
    std::string group_text;  // the text before "::" (the whole line without it), trailing blanks removed
    bool colons = false;     // the line holds "::"
    std::string keyword;     // "shub", "sup", or empty: the word after the setting
    std::string setting;     // the text between "::" and the keyword, "trn_to" or the end, trimmed
    bool trn_to = false;     // the line ends with "trn_to": the setting is the way back to the standard
};

// Reads a request line. A tab anywhere is a blank. The line is
//
//     group text [ "::" [setting] [ "shub" | "sup" ] ] [ "trn_to" ]
//
// with blanks anywhere between the parts; without "::" the words "shub" and "sup" are part of
// the group text. Any other order would lose what was typed, so it is refused (false, with a
// message in err_zyml that quotes what would be lost and shows the request in this order):
// text after the keyword other than "trn_to", text after "trn_to", "trn_to" or a keyword before
// "::", and a second "::". A control byte other than a tab is refused too, with a message that
// writes it visibly.
bool read_request_parts(std::string_view line, request_parts& parts);

}  // namespace zyml::detail
