// Buffered reading of a text file line by line, for the database readers.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "regular_file.hpp"

namespace zyml::detail {

// The longest line a database file may hold, not counting its line end (a line feed, with or
// without a carriage return before it). Far above any line of the databases: the longest line of
// the shipped magnetic database has 99 characters, and all 16697 group positions written on one
// line would take about 120 000.
inline constexpr std::size_t max_line_length = std::size_t{1} << 20;

// Reads a file in large blocks and hands out its lines without their line feed (and without a
// carriage return before it). A line longer than max_line_length stops the reading there, before
// more of it than the limit and one block is read: the file is refused (line_too_long()), so that
// a file without line ends, however large or endless, never fills the memory. A line returned
// stays valid until the next call that moves through the file. The byte just after a line returned
// can be read, and it is its carriage return, its line feed or a zero byte (after a carriage
// return comes the line feed or a zero byte), so a scan can stop at a character that no line ends
// with.
class line_source {
public:
    line_source() = default;
    line_source(const line_source&) = delete;
    line_source& operator=(const line_source&) = delete;
    ~line_source() { close(); }

    // Opens an existing regular file (or a link to one) for reading at its start; false when it
    // cannot be opened or is no regular file (see not_regular_file()).
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr; }
    // Back to the start of the file (line_number() becomes 0).
    bool rewind();
    // The next line; false at the end of the file, on a read error (see read_error()) or at a line
    // longer than the limit (see line_too_long()). After a failure every read returns false until
    // the file is rewound.
    bool next_line(std::string_view& line) {
        // The common case: the whole line lies in the block at hand (so within the limit, which
        // is longer than a block).
        if (begin_ < end_ && file_ && failure_ == failure::none) {
            const char* start = buffer_.data() + begin_;
            if (const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_))) {
                std::size_t len = static_cast<std::size_t>(nl - start);
                begin_ += len + 1;
                if (len > 0 && start[len - 1] == '\r') --len;
                line = std::string_view(start, len);
                ++line_number_;
                return true;
            }
        }
        return next_line_across_blocks(line);
    }
    // Passes over n lines without looking at them; false when the file ends first, on a read error
    // or at a line longer than the limit.
    bool skip_lines(long long n);
    // Number (from 1) of the last line handed out or skipped, or of the line found longer than the
    // limit; 0 before the first.
    long long line_number() const { return line_number_; }
    bool read_error() const { return failure_ == failure::read_error; }
    bool line_too_long() const { return failure_ == failure::line_too_long; }
    // Size of the file in bytes as found when it was opened.
    long long file_size() const { return file_size_; }
    // Whether the last open() refused its path as not a regular file (a named pipe, a device, a
    // socket, a directory).
    bool not_regular_file() const { return opening_ == file_opening::not_regular; }

private:
    bool fill();
    bool next_line_across_blocks(std::string_view& line);
    bool refuse_long_line();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first unread byte in buffer_
    std::size_t end_ = 0;    // one past the last valid byte in buffer_
    bool at_eof_ = false;
    enum class failure : unsigned char { none, read_error, line_too_long } failure_ = failure::none;
    std::string carry_;      // a line that runs across blocks
    long long line_number_ = 0;
    long long file_size_ = 0;
    file_opening opening_ = file_opening::not_opened;
};

}  // namespace zyml::detail
