// Buffered line-by-line reading of the database files.
#include "line_source.hpp"

#include <cstring>
#include <sys/stat.h>

namespace zyml::detail {

namespace {
constexpr std::size_t block_size = 1 << 16;
}

bool line_source::open(const std::string& path) {
    close();
    // Only regular files (or what the system lets us read as one): a directory opens with fopen
    // on some systems and then fails on the first read.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    file_size_ = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
    buffer_.resize(block_size + 1);  // one more for the zero byte after the data
    begin_ = end_ = 0;
    at_eof_ = read_error_ = false;
    carry_.clear();
    line_number_ = 0;
    return true;
}

void line_source::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    begin_ = end_ = 0;
    carry_.clear();
    carry_.shrink_to_fit();
    buffer_.clear();
    buffer_.shrink_to_fit();
}

bool line_source::rewind() {
    if (!file_) return false;
    std::rewind(file_);
    begin_ = end_ = 0;
    at_eof_ = read_error_ = false;
    carry_.clear();
    line_number_ = 0;
    return true;
}

bool line_source::fill() {
    if (at_eof_ || !file_) return false;
    const std::size_t got = std::fread(buffer_.data(), 1, block_size, file_);
    begin_ = 0;
    end_ = got;
    buffer_[end_] = '\0';
    if (got < block_size) {
        at_eof_ = true;
        if (std::ferror(file_)) read_error_ = true;
    }
    return got > 0;
}

bool line_source::next_line_across_blocks(std::string_view& line) {
    if (!file_ || read_error_) return false;
    carry_.clear();
    bool carried = false;
    while (true) {
        if (begin_ == end_ && !fill()) {
            if (read_error_) return false;
            if (!carried) return false;  // nothing left at all
            break;                       // last line without a line feed
        }
        const char* start = buffer_.data() + begin_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (nl) {
            const std::size_t len = static_cast<std::size_t>(nl - start);
            begin_ += len + 1;
            if (!carried) {
                line = std::string_view(start, len);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                ++line_number_;
                return true;
            }
            carry_.append(start, len);
            break;
        }
        carry_.append(start, end_ - begin_);
        begin_ = end_;
        carried = true;
    }
    line = carry_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return true;
}

bool line_source::skip_lines(long long n) {
    if (!file_ || read_error_) return false;
    carry_.clear();
    bool partial = false;  // part of a line already passed over
    while (n > 0) {
        if (begin_ == end_ && !fill()) {
            if (read_error_) return false;
            if (partial) {  // the file's last line has no line feed
                ++line_number_;
                --n;
            }
            return n == 0;
        }
        const char* start = buffer_.data() + begin_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (!nl) {
            begin_ = end_;
            partial = true;
            continue;
        }
        begin_ += static_cast<std::size_t>(nl - start) + 1;
        ++line_number_;
        --n;
        partial = false;
    }
    return true;
}

}  // namespace zyml::detail
