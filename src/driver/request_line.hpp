// The request line of the program: the group text, the setting after "::" and the keywords "sup",
// "shub" and "trn_to", read by the library's request-line reader as set_qolt_from_string reads
// a line without a leading keyword (the grammar is described in full with that routine, in
// <zymbrel/requests/request_line.hpp>), into the library's record of a request.
#pragma once

#include <optional>
#include <string_view>

#include <internal/requests/request_dispatch.hpp>

namespace zyml::kestrum {

// True for a line that holds only blanks and tabs, or nothing: the end of the run.
bool blank_line(std::string_view line);

// Reads a request line: the group text before "::" (the whole line without it), the road handed
// to set_qolt ("SHUBN" after "shub", "SUPER" after "sup", empty for a request text), the setting
// typed after "::" when it is not blank (without blanks at either end), and whether the line ends
// with "trn_to". On the superspace database only a setting of four axes ("a1" or "d" in it) is
// read, and any other setting typed there refuses the line. Nothing, with the message in
// err_zyml, for a refused line: words that would be lost, a control byte, or such a setting.
std::optional<detail::group_request> parse_request_line(std::string_view line);

}  // namespace zyml::kestrum
