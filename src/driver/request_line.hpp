// The grammar of a request line of the program: the group text, the setting after "::" and the
// keywords "sup", "shub" and "trn_to".
#pragma once

#include <string>
#include <string_view>

namespace zyml::kestrum {

struct request_line {
    bool refused = false;         // the words of the line stand where they would be lost (message in err_zyml)
    std::string group_text;       // the text before "::" (the whole line without it)
    std::string setting;          // the setting text after "::", without blanks at either end
    bool trn_to = false;          // the line ends with "trn_to"
    bool superspace = false;      // "sup" after "::"
    bool magnetic = false;        // "shub" after "::"
    bool setting_present = false;
    std::string unread_setting;   // a setting typed on a superspace request that is not read
    std::string mode;             // the build mode handed to set_qolt: "SUPER", "SHUBN", "GEN" or " "
};

// True for a line that holds only blanks and tabs, or nothing: the end of the run.
bool blank_line(std::string_view line);

// Splits a request line, read in the order
//     group text [ "::" [setting] [ "shub" | "sup" ] ] [ "trn_to" ]
// (a tab is a blank). A line in another order, which would lose some of its words, or one with a
// control byte, is refused (refused, with the message in err_zyml). After "::", "sup" makes a
// superspace request whose setting is read only when it holds "a1" or "d" (a setting typed
// without them is kept as unread_setting, which the program refuses); "shub" a magnetic request;
// otherwise the request of a group text. A setting is present when it is not blank. A line with
// "shub" is sent to the magnetic database whether or not it carries a setting. Without "::" and
// a keyword the mode is "GEN" when the group text holds an "x" and a single blank otherwise.
request_line parse_request_line(std::string_view line);

}  // namespace zyml::kestrum
