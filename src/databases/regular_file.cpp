// The opening of a database file for reading.
#include "regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyml::detail {

file_opening open_regular_file(const std::string& path, std::FILE*& file, long long& size) {
    file = nullptr;
    size = 0;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return file_opening::not_opened;
    if (!S_ISREG(st.st_mode)) return file_opening::not_regular;
    // Opening a named pipe without O_NONBLOCK waits for a writer: whatever is there now is opened
    // without waiting, and refused unless it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return file_opening::not_opened;
    const auto refuse = [fd](file_opening why) {
        ::close(fd);
        return why;
    };
    if (::fstat(fd, &st) != 0) return refuse(file_opening::not_opened);
    if (!S_ISREG(st.st_mode)) return refuse(file_opening::not_regular);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(file_opening::not_opened);
    file = ::fdopen(fd, "rb");
    if (!file) return refuse(file_opening::not_opened);
    size = static_cast<long long>(st.st_size);
    return file_opening::opened;
}

}  // namespace zyml::detail
