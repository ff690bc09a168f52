// The request line of the program: the group text, the setting after "::" and the keywords "sup",
// "shub" and "trn_to", read by the library's request-line reader as set_qolt_from_string reads
// a line without a leading keyword (the grammar is described in full with that routine, in
// <zymbrel/requests/request_line.hpp>).
#pragma once

#include <string>
#include <string_view>

namespace zyml::kestrum {

struct request_line {
    bool refused = false;   // not read: words that would be lost, a control byte, a superspace
                            // setting that is not read (the message in err_zyml)
    std::string group_text; // the text before "::" (the whole line without it)
    std::string mode;       // the road handed to set_qolt: "SHUBN", "SUPER", or empty for a request text
    bool setting_present = false;
    std::string setting;    // the setting text after "::", without blanks at either end
    bool trn_to = false;    // the line ends with "trn_to"
};

// True for a line that holds only blanks and tabs, or nothing: the end of the run.
bool blank_line(std::string_view line);

// Reads a request line. "shub" after "::" chooses the magnetic database, "sup" the superspace
// database, whose setting is read only when it names four axes ("a1" or "d" in it; any other
// setting typed there refuses the line); otherwise the line is the request of a group text. A
// setting is present when it is not blank.
request_line parse_request_line(std::string_view line);

}  // namespace zyml::kestrum
