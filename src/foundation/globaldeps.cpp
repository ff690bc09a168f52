#include <zymbrel/foundation/globaldeps.hpp>

#include <sys/stat.h>

namespace zyml {

bool zyml_debug = false;

void clear_error() { err_zyml = error_state_type{}; }

void set_error(int code, std::string_view text) {
    if (code == 0) {
        clear_error();
        return;
    }
    const auto first = text.find_first_not_of(' ');
    std::string msg;
    if (first != std::string_view::npos) {
        const auto last = text.find_last_not_of(' ');
        msg.assign(text.substr(first, last - first + 1));
    }
    if (msg.size() > error_message_length) msg.resize(error_message_length);
    err_zyml.error_code = code;
    err_zyml.message = std::move(msg);
    err_zyml.error_flag = true;
}

void set_failure(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    std::string msg(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
    if (msg.size() > error_message_length) msg.resize(error_message_length);
    err_zyml.error_code = 1;
    err_zyml.message = std::move(msg);
}

void set_zyml_debug(bool flag) { zyml_debug = flag; }

bool directory_exists(std::string_view path) {
    const auto first = path.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const auto last = path.find_last_not_of(' ');
    std::string p(path.substr(first, last - first + 1));
    if (p.back() != '/') p.push_back('/');
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

}  // namespace zyml
