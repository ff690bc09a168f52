// The refusal of a typed request text that holds a control byte.
#pragma once

#include <string>
#include <string_view>

#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/control_bytes.hpp>

namespace zyml::detail {

// True, with the failure set (the routine's prefix, then the byte written visibly and its
// column), when the text holds a control byte other than a tab; a tab is a blank.
inline bool refuse_control_byte(std::string_view text, std::string_view prefix) {
    const std::size_t bad = first_control_byte(text);
    if (bad == std::string_view::npos) return false;
    set_failure(std::string(prefix) + "the control byte " + visible_byte(text[bad]) + " stands in column " +
                std::to_string(bad + 1) + " of the request; only blanks and tabs may stand between its words");
    return true;
}

}  // namespace zyml::detail
