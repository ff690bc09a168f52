#include <zymbrel/foundation/globaldeps.hpp>

#include <sys/stat.h>

#include "trim.hpp"

namespace zyml {

bool zyml_debug = false;

void clear_error() {
    // Field by field: the texts keep their storage for the next failure.
    err_zyml.error_flag = false;
    err_zyml.error_code = 0;
    err_zyml.message.clear();
    err_zyml.extra_line_count = 0;
    for (std::string& line : err_zyml.extra_lines) line.clear();
}

void set_error(int code, std::string_view text) {
    if (code == 0) {
        clear_error();
        return;
    }
    std::string msg(detail::trim(text));
    if (msg.size() > error_message_length) msg.resize(error_message_length);
    err_zyml.error_code = code;
    err_zyml.message = std::move(msg);
    err_zyml.error_flag = true;
}

void set_failure(std::string_view text) {
    std::string msg(detail::rtrim(text));
    if (msg.size() > error_message_length) msg.resize(error_message_length);
    err_zyml.error_code = 1;
    err_zyml.message = std::move(msg);
}

void set_zyml_debug(bool flag) { zyml_debug = flag; }

bool directory_exists(std::string_view path) {
    std::string p(detail::trim(path));
    if (p.empty()) return false;
    if (p.back() != '/') p.push_back('/');
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

}  // namespace zyml
