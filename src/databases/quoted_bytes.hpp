// Bytes of a database file as they may appear in a message: printable ASCII as it is, every other
// byte (control characters, bytes above 0x7e) as "\x" and two hexadecimal digits, so that a
// message never carries raw bytes of a file to the terminal.
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

std::string quoted_bytes(std::string_view bytes);

}  // namespace zyml::detail
