// Free-format ("list-directed") reading of the database text files.
//
// A file is read as a sequence of read groups. A read group starts at the beginning of a new line,
// takes its items from as many lines as it needs and drops whatever follows its last item on its
// last line; a read group of no items consumes one line. Items are separated by blanks (tabs and a
// carriage return count as blanks), by a comma with or without blanks around it, or by the end of
// a line. Two commas with only blanks between them, or a comma before the first item, give a null
// item that leaves its value unchanged; "r*v" stands for r items of value v and "r*" for r null
// items. A slash outside a delimited text ends the read group and leaves its remaining items
// unchanged. A text is delimited by apostrophes or quotation marks (a doubled delimiter inside
// stands for one) or undelimited, ending at a blank, comma, slash or the end of the line.
#pragma once

#include "line_source.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zyml::detail {

enum class read_status {
    ok,             // a value was stored, or the item was null, or the group had ended at a slash
    end_of_file,    // the file ended before the item
    bad_item,       // the item cannot be read as its type (or an integer beyond 32 bits)
    read_error,     // the system failed to read the file
    line_too_long,  // a line of the file is longer than max_line_length
};

// Why src gave no further line: the end of the file, a read error or a line over the limit.
inline read_status lines_ended(const line_source& src) {
    if (src.read_error()) return read_status::read_error;
    if (src.line_too_long()) return read_status::line_too_long;
    return read_status::end_of_file;
}

// The next line of src that holds something besides blanks, tabs and carriage returns: ok with
// that line, or why there is none (lines_ended).
inline read_status next_filled_line(line_source& src, std::string_view& line) {
    while (src.next_line(line))
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) return read_status::ok;
    return lines_ended(src);
}

// The words that the readers' messages give for a status other than ok ("the file ends early",
// "line longer than 1048576 bytes", ...).
std::string read_status_text(read_status s);

class free_format_reader {
public:
    explicit free_format_reader(line_source& src) : src_(src) {}

    // Starts a read group on the next line of the file.
    read_status begin_group();
    // Ends the current read group; the rest of its last line is dropped.
    void end_group();
    // A read group of no items: one line passed over.
    read_status skip_group() {
        const read_status s = begin_group();
        end_group();
        return s;
    }

    // The next item of the read group as a 32-bit integer: an optional sign and decimal digits.
    read_status read_int(int& value) {
        if (plain_items_ahead()) {
            const char* p = line_.data() + pos_;
            if (scan_plain_int(p, line_.data() + line_.size(), value)) {
                pos_ = static_cast<std::size_t>(p - line_.data());
                last_ = last_sep::value;
                return read_status::ok;
            }
        }
        return read_int_slow(value);
    }
    // The next n items of the read group as 32-bit integers, exactly as n calls of read_int read
    // them; the integers of a line are taken in one pass.
    read_status read_ints(int* values, std::size_t n) {
        std::size_t i = 0;
        while (i < n) {
            if (plain_items_ahead()) {
                const char* p = line_.data() + pos_;
                const char* const e = line_.data() + line_.size();
                const std::size_t first = i;
                while (i < n && scan_plain_int(p, e, values[i])) ++i;
                if (i > first) {
                    pos_ = static_cast<std::size_t>(p - line_.data());
                    last_ = last_sep::value;
                    if (i == n) break;
                }
            }
            const read_status s = read_int_slow(values[i]);
            if (s != read_status::ok) return s;
            ++i;
        }
        return read_status::ok;
    }
    // The next item as a text stored in a field of `width` characters: a longer text is cut to
    // its first `width` characters; the field's trailing blanks are not kept.
    read_status read_text(std::string& value, std::size_t width);

    // Line number (from 1) where the current read group started.
    long long group_line() const { return group_line_; }

private:
    // Whether the next item can only come from the current line's text (no repeat count in
    // progress, no slash met, a read group open).
    bool plain_items_ahead() const { return repeat_left_ == 0 && !slash_ && in_group_; }
    // Blanks (a blank, a tab, a carriage return), the other characters that end an undelimited
    // item (a comma, a slash), and the rest.
    enum : unsigned char { kind_other, kind_blank, kind_separator };
    static unsigned char char_kind(char c) {
        static constexpr auto table = [] {
            std::array<unsigned char, 256> t{};
            t[' '] = t['\t'] = t['\r'] = kind_blank;
            t[','] = t['/'] = kind_separator;
            return t;
        }();
        return table[static_cast<unsigned char>(c)];
    }
    // The common case of an integer item in one pass: blanks, then an optional sign and at most
    // ten digits ended by a separator or the end of the line, within 32 bits. On success p is
    // moved past the digits; anything else (a comma first, repeats, line ends, texts, long digit
    // strings) is left to the general reading. The scan relies on the byte after the line, which
    // line_source keeps readable and not a digit (a carriage return, a line feed or a zero).
    static bool scan_plain_int(const char*& p, const char* e, int& value) {
        if (p >= e) return false;
        const char* q = p;
        while (char_kind(*q) == kind_blank) ++q;
        if (q >= e) return false;
        // Most items are one digit.
        if (const unsigned d = static_cast<unsigned char>(*q) - static_cast<unsigned char>('0');
            d < 10 && (q + 1 == e || char_kind(q[1]) != kind_other)) {
            value = static_cast<int>(d);
            p = q + 1;
            return true;
        }
        const bool negative = *q == '-';
        if (negative || *q == '+') ++q;
        const char* const digits = q;
        unsigned long long v = 0;
        for (unsigned d; (d = static_cast<unsigned char>(*q) - static_cast<unsigned char>('0')) < 10; ++q) v = v * 10 + d;
        const auto count = q - digits;
        if (count == 0 || count > 10) return false;
        if (q < e && char_kind(*q) == kind_other) return false;
        if (v > (negative ? 2147483648ULL : 2147483647ULL)) return false;
        value = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
        p = q;
        return true;
    }
    enum class item_kind { value, null, end };
    // Finds the next item; on `value` the token is in token_ (quoted_ says whether it was
    // delimited). Handles separators, null items, repeat counts and the slash.
    read_status next_item(item_kind& kind);
    read_status scan_token();
    bool next_line();
    static bool parse_int(std::string_view t, int& value);
    read_status read_int_slow(int& value);

    line_source& src_;
    std::string_view line_;
    std::size_t pos_ = 0;
    bool in_group_ = false;
    bool slash_ = false;
    enum class last_sep { start, value, comma } last_ = last_sep::start;
    long long group_line_ = 0;
    // Repeat count in progress ("r*v" or "r*").
    long long repeat_left_ = 0;
    bool repeat_null_ = false;
    std::string repeat_token_;
    bool repeat_quoted_ = false;
    // Current item.
    std::string_view token_;
    std::string token_store_;
    bool quoted_ = false;
};

}  // namespace zyml::detail
