// Bytes of a database file as they may appear in a message: printable ASCII as it is except the
// backslash, which is doubled, and every other byte (control characters, bytes above 0x7e) as
// "\x" and two hexadecimal digits. So a message never carries raw bytes of a file to the
// terminal, and the four characters \x07 of a file ("\\x07") read otherwise than the byte 0x07
// ("\x07").
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

std::string quoted_bytes(std::string_view bytes);

}  // namespace zyml::detail
