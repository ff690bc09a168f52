// Inverse of a change of setting given as a setting symbol.
#include <zymbrel/groups/inverse_setting.hpp>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include <string>

#include "group_text.hpp"

namespace zyml {

std::string inverse_setting(std::string_view setting, int d) {
    const std::string given(setting);
    // A setting of order 2 has no "b" and cannot be written so that it reads back; orders beyond
    // 11 have no symbol.
    if (d < 3 || d > 11) {
        set_error(1, "Inverse_Setting@SPACEG: the order of a setting matrix must lie between 3 and 11");
        return given;
    }
    rational_matrix p(d, d);
    detail::read_setting_symbol(given, p);
    if (err_zyml.error_code != 0) return given;

    rational_matrix q = rational_inverse_matrix(p);
    if (err_zyml.error_code != 0) return given;  // nothing sound to write: keep the text given
    return get_symb_from_rational_mat(q, "abc");
}

}  // namespace zyml
