/*
 * Text helpers for cutting lines into words, finding and replacing substrings, splitting paths,
 * and comparing and sorting texts. Many of them ignore trailing blanks, and compare_text carries
 * this rule into the set comparison, the partition and the sort. Positions handed back to callers
 * count from 1, while the code inside counts from 0. get_words takes its unquoted words from
 * cut_string, which shortens the line it is given, and reports failures through set_failure.
 */
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/strings.hpp>

#include "trim.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

namespace zyml {

using detail::rtrim;
using detail::trim;

// Removes blanks wherever they stand, inside the text too; tabs and other white space stay.
std::string pack_string(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char ch : s)
        if (ch != ' ') r.push_back(ch);
    return r;
}

// Shifts only the letters a to z, so the length stays the same and the bytes of UTF-8 characters
// pass unchanged, whatever the locale.
std::string u_case(std::string_view s) {
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    return r;
}

std::string l_case(std::string_view s) {
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return r;
}

// Counts occurrences that do not overlap, as each search resumes behind the last match: "aa" is
// found once in "aaa", where get_substring_positions reports two places.
int string_count(std::string_view str, std::string_view sub) {
    const std::string_view pat = rtrim(sub);
    if (pat.empty()) return 0;  // a blank pattern would match without end
    std::string_view work = rtrim(str);
    int n = 0;
    for (;;) {
        const auto pos = work.find(pat);
        if (pos == std::string_view::npos) break;
        ++n;
        work = work.substr(pos + pat.size());
    }
    return n;
}

int num_items(std::string_view line, std::string_view separator) {
    const int trimmed = static_cast<int>(rtrim(line).size());
    // The loop looks one character ahead, so it must stop before the last character of the line.
    const int n = std::min(trimmed, static_cast<int>(line.size()) - 1);
    if (n <= 0) return 0;
    const char sep = separator.empty() ? ' ' : separator[0];
    // Work on the line left-adjusted (leading blanks moved to the end).
    const auto first = line.find_first_not_of(' ');
    std::string work(line.substr(first == std::string_view::npos ? line.size() : first));
    work.resize(line.size(), ' ');
    int count = 1;
    // An item begins where a separator is followed by something else, so a run of separators
    // counts once: "a,,b" with a comma gives 2.
    for (int i = 0; i < n; ++i)
        if (work[static_cast<std::size_t>(i)] == sep && work[static_cast<std::size_t>(i) + 1] != sep)
            ++count;
    return count;
}

// Cuts at the last occurrence and drops what follows it as well: stripping ".cif" from
// "file.cif.bak" leaves "file". Without an occurrence the text comes back less its trailing
// blanks.
std::string strip_string(std::string_view str, std::string_view to_strip) {
    const std::string_view s = rtrim(str);
    const std::string_view t = rtrim(to_strip);
    const auto pos = t.empty() ? std::string_view::npos : s.rfind(t);
    if (pos == std::string_view::npos) return std::string(s);
    return std::string(s.substr(0, pos));
}

// Reads the shorter text as if padded with blanks, so "ab" equals "ab  ". Characters past the end
// still count when they are not blanks: a trailing tab sorts before the padding.
int compare_text(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so bytes from 0x80 up sort after ASCII even where char is
        // signed.
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

bool equal_sets_text(const std::vector<std::string>& first, int n1,
                     const std::vector<std::string>& second, int n2) {
    if (n1 != n2) return false;
    if (n1 <= 0) return true;
    // The counts come from the caller and may exceed the vectors, so they are capped before
    // indexing.
    const int na = std::min(n1, static_cast<int>(first.size()));
    const int nb = std::min(n2, static_cast<int>(second.size()));
    for (int i = 0; i < na; ++i) {
        bool found = false;
        for (int j = 0; j < nb && !found; ++j)
            found = compare_text(first[static_cast<std::size_t>(i)], second[static_cast<std::size_t>(j)]) == 0;
        if (!found) return false;
    }
    return true;
}

std::string get_datetime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // Taken from the same clock reading as the seconds, so the two cannot disagree across a second
    // boundary.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "Date: %02d/%02d/%04d  Time: %02d:%02d:%02d.%03d", tm.tm_mday,
                  tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return buf;
}

// Keeps the final slash, so for a path that has one, this result followed by get_filename gives
// the path back: "/a/b.c" splits into "/a/" and "b.c".
std::string get_dirname(std::string_view path) {
    const auto pos = path.rfind('/');
    if (pos == std::string_view::npos) return std::string();
    return std::string(path.substr(0, pos + 1));
}

std::string get_filename(std::string_view path) {
    const auto pos = path.rfind('/');
    if (pos == std::string_view::npos) return std::string(rtrim(path));
    return std::string(path.substr(pos + 1));
}

// Splits at the last dot: "x.tar.gz" gives "gz", or ".gz" with the dot.
std::string get_extension(std::string_view path, bool with_dot) {
    const auto pos = path.rfind('.');
    if (pos == std::string_view::npos) return std::string();
    return std::string(path.substr(with_dot ? pos : pos + 1));
}

// Separators between double quotes do not count: in a,"b,c",d with a comma the positions are 2 and
// 8. Only the first character of separator is used, and a blank when it is empty.
void get_separator_pos(std::string_view line, std::string_view separator,
                       std::vector<int>& positions, int& count) {
    positions.clear();
    count = 0;
    const std::size_t last = rtrim(line).size();
    if (last == 0) return;
    const char sep = separator.empty() ? ' ' : separator[0];
    for (std::size_t p = 0; p < last; ++p) {
        if (line[p] == '"') {
            const auto close = line.find('"', p + 1);
            // An unclosed quote ends the search; positions found before it are kept.
            if (close == std::string_view::npos || close >= last) break;
            p = close;
        }
        if (line[p] == sep) {
            ++count;
            positions.push_back(static_cast<int>(p) + 1);
        }
    }
}

// Takes the first word off the line and leaves the trimmed remainder in it, so repeated calls walk
// through the words. Null outputs are skipped. Only a blank ends a word, which is why get_words
// and get_num turn tabs into blanks beforehand.
void cut_string(std::string& line, int* rest_length, std::string* word, int* word_length) {
    // Cleared first so that an empty line reports zero lengths; get_num ends its loop on this.
    if (rest_length) *rest_length = 0;
    if (word_length) *word_length = 0;
    if (word) word->clear();
    std::string_view l = trim(line);
    if (l.empty()) {
        line.clear();
        return;
    }
    const auto b = l.find(' ');
    // l is a view into line, so the word and the remainder are copied out before line is
    // overwritten.
    std::string w(l.substr(0, b));
    std::string rest(b == std::string_view::npos ? std::string_view() : trim(l.substr(b)));
    if (word_length) *word_length = static_cast<int>(w.size());
    if (word) *word = std::move(w);
    line = std::move(rest);
    if (rest_length) *rest_length = static_cast<int>(line.size());
}

// The caller sizes dire beforehand, and its size is the limit on the words. Words found before a
// failure stay stored.
void get_words(std::string_view line, std::vector<std::string>& dire, int& count,
               std::string_view separator) {
    count = 0;
    std::string work(line);
    const std::size_t last = rtrim(work).size();
    const std::string_view sep = rtrim(separator);
    for (std::size_t i = 0; i < last; ++i) {
        // Tabs separate words whatever the separator. A separator of more than one character,
        // after trimming, is ignored.
        if (work[i] == '\t') work[i] = ' ';
        else if (sep.size() == 1 && work[i] == sep[0]) work[i] = ' ';
    }
    const std::size_t capacity = dire.size();
    for (;;) {
        const auto first = work.find_first_not_of(' ');
        if (first == std::string::npos) return;
        work.erase(0, first);
        std::string word;
        if (work[0] == '"') {
            const auto close = work.find('"', 1);
            if (close == std::string::npos) {
                set_failure("Non balanced quotes!");
                return;
            }
            word = work.substr(1, close - 1);
            work.erase(0, close + 1);
        } else {
            cut_string(work, nullptr, &word);
        }
        const std::string_view tw = trim(word);
        if (tw.empty()) return;
        ++count;
        // count is already raised here, so on this failure it is one more than the words stored.
        if (static_cast<std::size_t>(count) > capacity) {
            set_failure("Dimension of DIRE exceeded");
            return;
        }
        dire[static_cast<std::size_t>(count) - 1] = std::string(tw);
    }
}

void get_substring_positions(std::string_view str, std::string_view sub,
                             std::vector<int>& positions, int& count) {
    positions.clear();
    count = 0;
    const std::string_view s = rtrim(str);
    if (s.empty()) return;
    const std::string_view t = rtrim(sub);
    // Advances one character at a time, so overlapping matches are reported: "aa" in "aaa" gives 1
    // and 2.
    for (std::size_t i = 0; i + t.size() <= s.size(); ++i) {
        if (s.compare(i, t.size(), t) == 0) {
            ++count;
            positions.push_back(static_cast<int>(i) + 1);
        }
    }
}

// Chooses between two methods. A replacement without the substring is applied again and again
// until no occurrence is left: removing "ab" from "aabb" first leaves "ab", then nothing. One that
// contains it would recur forever that way, so occurrences are located first and the text is
// rebuilt once: "-" to "--" turns "a-b" into "a--b".
void substring_replace(std::string& str, std::string_view substring, std::string_view replacement,
                       std::string& warning) {
    warning.clear();
    if (substring.empty()) return;
    if (replacement.find(substring) == std::string_view::npos) {
        // Every round replaces the first occurrence; the replacement does not hold the substring,
        // but new occurrences may form at the joins. Text before an occurrence holds none, so the
        // next search starts where an occurrence could straddle the join. A text that keeps
        // growing, or a replacement that keeps going, is stopped with a warning: the length of
        // the text and the number of rounds are bounded by the length of the result.
        const std::size_t ls = substring.size();
        const std::size_t limit = 2 * (str.size() + 1) * (replacement.size() + 1);
        // A limit of up to 2^31 squares to at most 2^62, which fits in 64 bits; a larger one gets
        // the highest count instead of an overflowing product.
        std::uint64_t rounds_left =
            limit > (std::uint64_t{1} << 31) ? UINT64_MAX : static_cast<std::uint64_t>(limit) * limit;
        std::size_t from = 0;
        for (;;) {
            const auto i = str.find(substring, from);
            if (i == std::string::npos) return;
            // The text after the occurrence loses its trailing blanks.
            const auto last = str.find_last_not_of(' ');
            // A substring may itself end in blanks, so the cut never goes before the end of the
            // occurrence.
            const std::size_t end = (last == std::string::npos || last + 1 < i + ls) ? i + ls : last + 1;
            str.resize(end);
            str.replace(i, ls, replacement);
            if (str.size() > limit || --rounds_left == 0) {
                warning = " => Warning! ... replacement stopped: the text keeps producing the substring";
                return;
            }
            // A new match must reach the join, so it starts at most ls - 1 characters before i:
            // with ls = 3 and i = 5 the search resumes at 3. The test keeps the unsigned
            // difference from wrapping below zero.
            from = i + 1 > ls ? i + 1 - ls : 0;
        }
    }
    const std::string_view pat = rtrim(substring);
    if (pat.empty()) return;
    // Non-overlapping occurrences, left to right.
    std::vector<std::size_t> pos;
    for (std::size_t from = 0;;) {
        const auto i = std::string_view(str).find(pat, from);
        if (i == std::string_view::npos) break;
        pos.push_back(i);
        from = i + pat.size();
    }
    if (pos.empty()) return;
    // piece below cuts a stretch of text at this length and drops the rest of it.
    constexpr std::size_t piece_max = 1024;
    for (std::size_t k = 1; k < pos.size(); ++k)
        if (pos[k] - pos[k - 1] > piece_max) {
            warning = " => Warning! ... string too long to be fetch into the splitted_string";
            break;
        }
    auto piece = [&](std::size_t from, std::size_t to) {
        std::string_view v = std::string_view(str).substr(from, to - from);
        if (v.size() > piece_max) v = v.substr(0, piece_max);
        return rtrim(v);
    };
    // The text built so far loses its trailing blanks before each piece is added.
    auto append_trimmed = [](std::string& built, std::string_view more) {
        // The replacement may be what was added last, so its trailing blanks go too.
        built.resize(rtrim(built).size());
        built.append(more);
    };
    std::string built;
    std::size_t from = 0;
    for (std::size_t k = 0; k < pos.size(); ++k) {
        append_trimmed(built, piece(from, pos[k]));
        built.append(replacement);
        from = pos[k] + substring.size();
        // The substring can be longer than the trimmed pattern that was found, which may carry
        // from past the end, where substr would throw.
        if (from > str.size()) from = str.size();
    }
    append_trimmed(built, piece(from, str.size()));
    str = std::move(built);
}

namespace {

// Hoare partition of texts[lo..hi] (0-based, inclusive); returns the 0-based start of the upper part.
std::size_t partition(std::vector<std::string>& v, std::size_t lo, std::size_t hi) {
    // A copy, because the swaps may move the element at lo.
    const std::string pivot = v[lo];
    long i = static_cast<long>(lo) - 1;
    long j = static_cast<long>(hi) + 1;
    for (;;) {
        // Both scans stop at texts equal to the pivot. The pivot itself stops the first pass, and
        // swapped texts stop later ones, so neither index leaves the range.
        do --j; while (compare_text(v[static_cast<std::size_t>(j)], pivot) > 0);
        do ++i; while (compare_text(v[static_cast<std::size_t>(i)], pivot) < 0);
        if (i < j) {
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
        } else if (i == j) {
            // Both scans met on a text equal to the pivot; it stays in the lower part, and the
            // upper part starts behind it.
            return static_cast<std::size_t>(i) + 1;
        } else {
            return static_cast<std::size_t>(i);
        }
    }
}

}  // namespace

// Partitions around the first text and sets marker to the 1-based start of the upper part, or 0
// for an empty list. "b", "a", "c" becomes "a", "b", "c" with marker 2. A single text also gives
// 2, one past the end, meaning an empty upper part.
void sort_pr_partition(std::vector<std::string>& texts, int& marker) {
    marker = 0;
    if (texts.empty()) return;
    marker = static_cast<int>(partition(texts, 0, texts.size() - 1)) + 1;
}

void sort_strings(std::vector<std::string>& texts) {
    // Ascending by text comparison in n log n steps whatever the order given; equal texts may
    // change their relative order.
    if (texts.size() < 2) return;
    // The comparison must be strict, as std::sort requires: texts differing only in trailing
    // blanks compare as 0, so neither precedes the other.
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return compare_text(a, b) < 0; });
}

}  // namespace zyml
