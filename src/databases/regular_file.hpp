// The opening of a database file for reading: only a regular file (or a link to one) is read.
#pragma once

#include <cstdio>
#include <string>

namespace zyml::detail {

enum class file_opening { opened, not_opened, not_regular };

// Opens path for reading at its start, as a byte stream, into file; size receives the file's size
// in bytes. A path that is not a regular file (a named pipe, a device, a socket, a directory) is
// refused (not_regular) without waiting on it: it is looked at before it is opened, the opening
// itself does not block, and the opened file is looked at again, so that one put in its place
// meanwhile is refused too. not_opened: there is no such file, or it cannot be opened.
file_opening open_regular_file(const std::string& path, std::FILE*& file, long long& size);

}  // namespace zyml::detail
