#include <zymbrel/foundation/globaldeps.hpp>

#include <sys/stat.h>

#include "control_bytes.hpp"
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

namespace {

// The message as the record keeps it: a control byte that a quoted text brought in (a line feed
// too) is written visibly, and the text is cut at the length of the record.
std::string record_message(std::string_view text) { return detail::visible_control_bytes(text, error_message_length); }

}  // namespace

void set_error(int code, std::string_view text) {
    if (code == 0) {
        clear_error();
        return;
    }
    err_zyml.error_code = code;
    err_zyml.message = record_message(detail::trim(text));
    err_zyml.error_flag = true;
}

void set_failure(std::string_view text) {
    err_zyml.error_code = 1;
    err_zyml.message = record_message(detail::rtrim(text));
}

void set_failure_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (const std::string_view line : lines) {
        if (!first) {
            if (text.size() >= error_message_length) break;
            text += '\n';
        }
        first = false;
        text += detail::visible_control_bytes(line, error_message_length - text.size());
    }
    err_zyml.error_code = 1;
    err_zyml.message.assign(detail::rtrim(text, " \n"));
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
