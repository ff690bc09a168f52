// Buffered line-by-line reading of the database files.
#include "line_source.hpp"

#include <cstring>

namespace zyml::detail {

namespace {

constexpr std::size_t block_size = 1 << 16;
// A line found whole in one block is within the limit, so next_line's fast path needs no count.
static_assert(block_size < max_line_length);

// Whether a line of which `bytes` bytes have been seen so far, the last of them `last`, may still
// be within the limit: its carriage return before the line feed does not count.
inline bool within_limit(std::size_t bytes, char last) { return bytes <= max_line_length + (last == '\r' ? 1 : 0); }

}  // namespace

bool line_source::open(const std::string& path) {
    close();
    opening_ = open_regular_file(path, file_, file_size_);
    if (opening_ != file_opening::opened) return false;
    buffer_.resize(block_size + 1);  // one more for the zero byte after the data
    begin_ = end_ = 0;
    at_eof_ = false;
    failure_ = failure::none;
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
    at_eof_ = false;
    failure_ = failure::none;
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
        if (std::ferror(file_)) failure_ = failure::read_error;
    }
    return got > 0;
}

bool line_source::refuse_long_line() {
    failure_ = failure::line_too_long;
    ++line_number_;  // the line refused
    begin_ = end_;
    carry_.clear();
    return false;
}

bool line_source::next_line_across_blocks(std::string_view& line) {
    if (!file_ || failure_ != failure::none) return false;
    carry_.clear();
    bool carried = false;
    while (true) {
        if (begin_ == end_ && !fill()) {
            if (failure_ != failure::none) return false;
            if (!carried) return false;  // nothing left at all
            break;                       // last line without a line feed
        }
        const char* start = buffer_.data() + begin_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t len = nl ? static_cast<std::size_t>(nl - start) : end_ - begin_;
        if (nl && !carried) {
            begin_ += len + 1;
            line = std::string_view(start, len);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++line_number_;
            return true;
        }
        // The line runs across blocks: it is gathered in carry_ as long as it can be within the
        // limit, and refused as soon as it cannot.
        if (!within_limit(carry_.size() + len, len > 0 ? start[len - 1] : carry_.empty() ? '\0' : carry_.back()))
            return refuse_long_line();
        carry_.append(start, len);
        if (nl) {
            begin_ += len + 1;
            break;
        }
        begin_ = end_;
        carried = true;
    }
    line = carry_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return true;
}

bool line_source::skip_lines(long long n) {
    if (!file_ || failure_ != failure::none) return false;
    carry_.clear();
    std::size_t passed = 0;  // bytes of the current line passed over
    char last = '\0';        // the last of them
    while (n > 0) {
        if (begin_ == end_ && !fill()) {
            if (failure_ != failure::none) return false;
            if (passed > 0) {  // the file's last line has no line feed
                ++line_number_;
                --n;
            }
            return n == 0;
        }
        const char* start = buffer_.data() + begin_;
        const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t len = nl ? static_cast<std::size_t>(nl - start) : end_ - begin_;
        passed += len;
        if (len > 0) last = start[len - 1];
        if (!within_limit(passed, last)) return refuse_long_line();
        if (!nl) {
            begin_ = end_;
            continue;
        }
        begin_ += len + 1;
        ++line_number_;
        --n;
        passed = 0;
        last = '\0';
    }
    return true;
}

}  // namespace zyml::detail
