// The words of a request line, read once for the program's dialogue and for the library's
// one-line request.
//
// The grammar of a request line, with the lines that are refused and why, is described in full
// with set_qolt_from_string in <zymbrel/requests/request_line.hpp>.
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

struct request_parts {
    std::string group_text;  // the text before "::" (the whole line without it), trailing blanks removed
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

// Reads a request line (without its line end and its leading keyword) into parts; false, with the
// failure in err_zyml, for a refused line.
bool read_request_parts(std::string_view line, request_parts& parts, const request_lead& lead = {});

}  // namespace zyml::detail
