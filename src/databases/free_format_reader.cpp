// Free-format reading of the database text files: items, separators, null items, repeat counts.
#include "free_format_reader.hpp"

#include <algorithm>
#include <climits>

#include <internal/foundation/char_kinds.hpp>

namespace zyml::detail {

namespace {

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
inline bool ends_undelimited(char c) { return is_blank(c) || c == ',' || c == '/'; }

}  // namespace

std::string read_status_text(read_status s) {
    switch (s) {
    case read_status::ok: return "no failure";
    case read_status::end_of_file: return "the file ends early";
    case read_status::bad_item: return "unreadable item";
    case read_status::read_error: return "read error";
    case read_status::line_too_long: return "line longer than " + std::to_string(max_line_length) + " bytes";
    }
    return "read error";
}

// Takes the whole of t or fails: an empty text, a lone sign, a blank or a decimal point gives
// false, and value is then left as it was.
bool free_format_reader::parse_int(std::string_view t, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!is_digit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        // The bound is one above INT_MAX so that the digits of -2147483648 get through; the test
        // after the sign then refuses +2147483648. Testing inside the loop also keeps v * 10 far
        // from overflow, however many digits follow.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

read_status free_format_reader::begin_group() {
    // Clearing first drops the unread rest of the previous group, pending repeats included. When
    // no line follows, in_group_ stays false and next_item answers end.
    end_group();
    if (!src_.next_line(line_)) return lines_ended(src_);
    in_group_ = true;
    group_line_ = src_.line_number();
    return read_status::ok;
}

void free_format_reader::end_group() {
    in_group_ = false;
    line_ = {};
    pos_ = 0;
    slash_ = false;
    last_ = last_sep::start;
    repeat_left_ = 0;
    token_ = {};
}

bool free_format_reader::next_line() {
    // last_ is kept across the line change, so a value at the end of one line and a comma at the
    // start of the next make one separator, not a null item.
    pos_ = 0;
    if (src_.next_line(line_)) return true;
    line_ = {};
    return false;
}

read_status free_format_reader::scan_token() {
    quoted_ = false;
    const char c = line_[pos_];
    if (c == '\'' || c == '"') {
        // Delimited text: a doubled delimiter stands for one; it must close on this line and be
        // followed by a separator.
        token_store_.clear();
        // pos_ moves only once the closing delimiter is found. 'it''s' is stored as it's: the pair
        // in the middle adds one apostrophe and the scan goes on.
        std::size_t i = pos_ + 1;
        while (true) {
            if (i >= line_.size()) return read_status::bad_item;
            if (line_[i] == c) {
                if (i + 1 < line_.size() && line_[i + 1] == c) {
                    token_store_.push_back(c);
                    i += 2;
                    continue;
                }
                break;
            }
            token_store_.push_back(line_[i]);
            ++i;
        }
        pos_ = i + 1;
        if (pos_ < line_.size() && !ends_undelimited(line_[pos_])) return read_status::bad_item;
        token_ = token_store_;
        quoted_ = true;
        return read_status::ok;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !ends_undelimited(line_[pos_])) ++pos_;
    token_ = line_.substr(start, pos_ - start);
    return read_status::ok;
}

read_status free_format_reader::next_item(item_kind& kind) {
    // Pending repeats come before the slash and the line: in "3*5/" the slash is met only after
    // the third 5.
    if (repeat_left_ > 0) {
        --repeat_left_;
        if (repeat_null_) {
            kind = item_kind::null;
        } else {
            token_ = repeat_token_;
            quoted_ = repeat_quoted_;
            kind = item_kind::value;
        }
        return read_status::ok;
    }
    if (slash_ || !in_group_) {
        kind = item_kind::end;
        return read_status::ok;
    }
    while (true) {
        while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
        if (pos_ >= line_.size()) {
            if (!next_line()) return lines_ended(src_);
            continue;
        }
        const char c = line_[pos_];
        if (c == '/') {
            slash_ = true;
            kind = item_kind::end;
            return read_status::ok;
        }
        if (c == ',') {
            ++pos_;
            // A comma straight after a value only closes it. In "1,,2" the first comma closes the
            // 1, the second finds last_ at comma and gives a null item, and 2 follows.
            if (last_ == last_sep::value) {
                last_ = last_sep::comma;
                continue;
            }
            last_ = last_sep::comma;
            kind = item_kind::null;
            return read_status::ok;
        }
        break;
    }
    // Set before a repeat count is looked for, so the comma after "2*" closes that item and adds
    // no third null.
    last_ = last_sep::value;
    // A repeat count: digits and "*" at the start of an undelimited item.
    if (is_digit(line_[pos_])) {
        std::size_t i = pos_;
        long long r = 0;
        while (i < line_.size() && is_digit(line_[i])) {
            r = r * 10 + (line_[i] - '0');
            if (r > INT_MAX) return read_status::bad_item;
            ++i;
        }
        if (i < line_.size() && line_[i] == '*') {
            if (r <= 0) return read_status::bad_item;
            pos_ = i + 1;
            if (pos_ >= line_.size() || ends_undelimited(line_[pos_])) {
                repeat_null_ = true;
                repeat_left_ = r - 1;
                kind = item_kind::null;
                return read_status::ok;
            }
            const read_status s = scan_token();
            if (s != read_status::ok) return s;
            repeat_null_ = false;
            // The token gets a copy of its own, so the repeats do not hang on line_ or
            // token_store_. "3*7" returns a 7 here and leaves repeat_left_ at 2.
            repeat_token_.assign(token_);
            repeat_quoted_ = quoted_;
            repeat_left_ = r - 1;
            token_ = repeat_token_;
            kind = item_kind::value;
            return read_status::ok;
        }
    }
    const read_status s = scan_token();
    if (s != read_status::ok) return s;
    kind = item_kind::value;
    return read_status::ok;
}

read_status free_format_reader::read_int_slow(int& value) {
    item_kind kind{};
    const read_status s = next_item(kind);
    // A null item and an ended group both return ok with value untouched, so a default set by the
    // caller survives.
    if (s != read_status::ok || kind != item_kind::value) return s;
    // Digits between delimiters are a text, so '5' is refused as an integer.
    if (quoted_ || !parse_int(token_, value)) return read_status::bad_item;
    return read_status::ok;
}

read_status free_format_reader::read_text(std::string& value, std::size_t width) {
    item_kind kind{};
    const read_status s = next_item(kind);
    if (s != read_status::ok || kind != item_kind::value) return s;
    // Cut first, then trimmed: with width 3, "ab cd" becomes "ab " and is stored as "ab".
    std::string_view t = token_.substr(0, std::min(width, token_.size()));
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    value.assign(t);
    return read_status::ok;
}

}  // namespace zyml::detail
