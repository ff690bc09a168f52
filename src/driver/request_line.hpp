// The grammar of a request line of the program: the group text, the setting after "::" and the
// keywords "sup", "shub" and "trn_to".
#pragma once

#include <string>
#include <string_view>

namespace zyml::kestrum {

struct request_line {
    std::string group_text;       // the line cut before "trn_to" and before "::"
    std::string setting;          // the setting text after "::", left-adjusted
    bool trn_to = false;          // the line held "trn_to"
    bool superspace = false;      // "sup" in a line with "::"
    bool magnetic = false;        // "shub" (and no "sup") in a line with "::"
    bool setting_present = false;
    std::string unread_setting;   // a setting typed on a superspace request that is not read
    std::string mode;             // the build mode handed to set_qolt: "SUPER", "SHUBN", "GEN" or " "
};

// True for a line that is empty or holds only blanks: the end of the run.
bool blank_line(std::string_view line);

// Splits a request line. Everything from the first "trn_to" on is dropped first. When the rest
// holds "::", the keywords are sought in the whole of it, "sup" first: with "sup" the setting is
// the text between "::" and the first "sup", and only when the line holds "a1" or "d" (it is
// then present even when blank; a setting typed in a line without them is kept as
// unread_setting, which the program refuses); with "shub" the text between "::" and the first "shub"; else
// everything after "::"; in the last two cases a setting is present when it is not blank. The
// group text is what stands before "::". A line with "shub" is sent to the magnetic database
// whether or not it carries a setting. Without "::" the whole line is the group text, with the
// mode "GEN" when it holds an "x" and a single blank otherwise.
request_line parse_request_line(std::string_view line);

}  // namespace zyml::kestrum
