// Reading and writing operator and setting symbols.
#include <zymbrel/groups/symbols.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>

#include <zymbrel/foundation/foundation.hpp>

#include <internal/foundation/joined_numbers.hpp>
#include <internal/foundation/quoted_text.hpp>

#include "group_text.hpp"

namespace zyml {

namespace {

using detail::fmt_int;
using detail::refuse_joining_blank;
using detail::rtrimmed;
using detail::rtrim;
using i128 = __int128;
using u64 = std::uint64_t;

constexpr std::string_view reader_tag = detail::symbol_reader_tag;

void fail(const std::string& msg) { set_error(1, msg); }

// The dimension failure of the reader: the working text, the comma count and the order.
void fail_dimension(std::string_view w, int n, int order_minus_one) {
    std::string msg(reader_tag);
    msg += "Error in the dimension of the symbol operator: ";
    // The message is cut at 180 characters anyway.
    msg += rtrimmed(w.substr(0, std::min<std::size_t>(w.size(), error_message_length)));
    msg += fmt_int(n, 3);
    msg += fmt_int(order_minus_one, 3);
    msg += " for n_commas and dimension";
    fail(msg);
}

// Digits only, as an unsigned magnitude of at most 2^63; false otherwise.
bool read_digits(std::string_view t, u64& v) {
    if (t.empty()) return false;
    v = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return false;
        const u64 d = static_cast<u64>(ch - '0');
        if (v > ((u64{1} << 63) - d) / 10) return false;
        v = v * 10 + d;
    }
    return true;
}

// An optional sign and digits within 64 bits; the magnitude 2^63 only with a minus sign when
// lowest is allowed.
bool read_signed(std::string_view t, std::int64_t& v, bool lowest) {
    bool neg = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    u64 m = 0;
    if (!read_digits(t, m)) return false;
    if (m > static_cast<u64>(INT64_MAX) && !(neg && lowest)) return false;
    v = neg ? static_cast<std::int64_t>(0u - m) : static_cast<std::int64_t>(m);
    return true;
}

// The whole text as "n" or "n/m" (64-bit terms, signs allowed); false when it does not read.
bool read_fraction(std::string_view t, std::int64_t& num, std::int64_t& den) {
    const auto slash = t.find('/');
    if (slash == std::string_view::npos) {
        den = 1;
        return read_signed(t, num, true);
    }
    return read_signed(t.substr(0, slash), num, true) && read_signed(t.substr(slash + 1), den, false);
}

// One term of an item: a coefficient before the letter ("2x", "-2/3x", "x", "-x"), or after it
// as a divisor ("2x/3", "x/3", "-x/3"), or no letter at all (the constant). Anything else in the
// term does not read. col receives the letter's column, or d for the constant.
bool read_term(std::string_view term, const std::array<std::string_view, 10>& letters, int nletters, int d, int& col,
               std::int64_t& num, std::int64_t& den) {
    std::size_t at = std::string_view::npos, len = 0;
    col = d;
    for (int j = 0; j < nletters; ++j) {
        const auto p = term.find(letters[static_cast<std::size_t>(j)]);
        if (p == std::string_view::npos) continue;
        at = p;
        len = letters[static_cast<std::size_t>(j)].size();
        col = j + 1;
        // "x10" must not read as "x1" followed by a 0.
        for (int k = j + 1; k < nletters; ++k) {
            const std::string_view lk = letters[static_cast<std::size_t>(k)];
            if (lk.size() > len && term.substr(p, lk.size()) == lk) {
                len = lk.size();
                col = k + 1;
            }
        }
        break;
    }
    if (at == std::string_view::npos) return read_fraction(term, num, den);
    const std::string_view before = term.substr(0, at), after = term.substr(at + len);
    std::int64_t divisor = 1;
    if (!after.empty()) {
        u64 v = 0;
        if (after[0] != '/' || !read_digits(after.substr(1), v) || v > static_cast<u64>(INT64_MAX)) return false;
        divisor = static_cast<std::int64_t>(v);
    }
    if (before.empty() || before == "+") {
        num = 1;
        den = 1;
    } else if (before == "-") {
        num = -1;
        den = 1;
    } else if (!read_fraction(before, num, den)) {
        return false;
    }
    if (!after.empty()) {
        if (before.find('/') != std::string_view::npos) return false;  // two divisors
        den = divisor;
    }
    return true;
}

// Exact determinant of the leading k x k block through single precision to the nearest integer
// (halves away from zero); the terms too large for the exact value take an approximation, which
// only blocks of order up to 3 need.
int det_code(const rational_matrix& m, int k) {
    if (k <= 0 || m.rows() < k || m.cols() < k) return 0;
    rational det;
    float q;
    if (rational_determ_checked(m, k, det)) {
        if (det.numerator == 0) return 0;
        q = static_cast<float>(det.numerator) / static_cast<float>(det.denominator);
    } else {
        auto e = [&](int i, int j) {
            const rational& r = m(i, j);
            return r.denominator == 0 ? 0.0L : static_cast<long double>(r.numerator) / r.denominator;
        };
        long double v = 0.0L;
        if (k == 1)
            v = e(1, 1);
        else if (k == 2)
            v = e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
        else if (k == 3)
            v = e(1, 1) * (e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2)) - e(1, 2) * (e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1)) +
                e(1, 3) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1));
        q = static_cast<float>(v);
    }
    if (!(std::fabs(q) < 2.0e9f)) return q > 0 ? 2147483647 : -2147483647;
    return static_cast<int>(std::lround(q));
}

bool contains(std::string_view s, std::string_view sub) { return s.find(sub) != std::string_view::npos; }

// The common operator text, read in one pass: three rows made of integral multiples of x, y and
// z and a constant "n" or "n/m" (each at most once a row, every term after the first signed), an
// optional time-inversion item "1", "+1" or "-1", blanks anywhere (dropped: the caller has
// refused those that would join two numbers). The entries are those the full reader gives. False
// for anything else (other letters, divisors, repeated terms, zero denominators, a missing
// letter, more than nine digits): the full reader then reads the text and words any failure.
bool read_plain_xyz(std::string_view symb, rational_matrix& m, int& time_inv) {
    if (m.rows() != 4 || m.cols() != 4) return false;
    char p[96];
    std::size_t len = 0;
    for (char ch : symb) {
        if (ch == ' ') continue;
        if (len == sizeof(p)) return false;
        p[len++] = ch;
    }
    std::int64_t num[3][4] = {}, den[3][4] = {};
    bool seen[3][4] = {};
    bool letter[3] = {};
    std::size_t i = 0;
    auto digits = [&](std::int64_t& v) {
        const std::size_t start = i;
        v = 0;
        while (i < len && p[i] >= '0' && p[i] <= '9') {
            if (i - start == 9) return false;
            v = v * 10 + (p[i] - '0');
            ++i;
        }
        return i > start;
    };
    for (int row = 0; row < 3; ++row) {
        if (row > 0) {
            if (i >= len || p[i] != ',') return false;
            ++i;
        }
        bool first = true;
        while (i < len && p[i] != ',') {
            std::int64_t sign = 1;
            if (p[i] == '+' || p[i] == '-') {
                sign = p[i] == '-' ? -1 : 1;
                ++i;
            } else if (!first) {
                return false;
            }
            first = false;
            std::int64_t v = 1, q = 1;
            const bool has_number = i < len && p[i] >= '0' && p[i] <= '9';
            if (has_number && !digits(v)) return false;
            int col = 3;
            if (i < len && p[i] >= 'x' && p[i] <= 'z') {
                col = p[i] - 'x';
                ++i;
                // A digit or a divisor after the letter is not the common form.
                if (i < len && ((p[i] >= '0' && p[i] <= '9') || p[i] == '/')) return false;
                letter[col] = true;
            } else {
                if (!has_number) return false;
                if (i < len && p[i] == '/') {
                    ++i;
                    if (!digits(q) || q == 0) return false;
                    if (i < len && p[i] >= 'x' && p[i] <= 'z') return false;
                }
            }
            if (i < len && p[i] != ',' && p[i] != '+' && p[i] != '-') return false;
            if (seen[row][col]) return false;
            seen[row][col] = true;
            num[row][col] = sign * v;
            den[row][col] = q;
        }
        if (first) return false;  // an empty row
    }
    if (!letter[0] || !letter[1] || !letter[2]) return false;
    time_inv = 1;
    if (i < len) {
        // The time-inversion item.
        const std::string_view t(p + i + 1, len - i - 1);
        if (t == "-1")
            time_inv = -1;
        else if (t != "1" && t != "+1")
            return false;
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) m(r, c) = make_rational(0, 1);
    m(4, 4) = make_rational(1, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (seen[r][c]) m(r + 1, c + 1) = make_rational(num[r][c], den[r][c]);
    reduced_translation(m);
    return !rational_is_singular(m, 3);
}

// Prints the matrix of a singular symbol, one row per line, each entry in a field of 8.
void print_matrix(const rational_matrix& m) {
    const int d = m.rows();
    for (int i = 1; i <= d; ++i) {
        std::string line;
        for (int j = 1; j <= d; ++j) {
            std::string f = rational_string(m(i, j)) + " ";
            if (f.size() > 8) f.resize(8);
            line += std::string(8 - f.size(), ' ') + f;
        }
        std::cout << line << '\n';
    }
    std::cout.flush();
}

}  // namespace

bool detail::symbol_order_fits(std::string_view symb, int d) {
    if (d <= max_symbol_order) return true;
    // The count first: the symbol itself is cut with the message.
    std::string msg(reader_tag);
    msg += "Error in the dimension of the symbol operator: ";
    msg += std::to_string(d - 1);
    msg += " coordinates, more than the ";
    msg += std::to_string(max_symbol_order - 1);
    msg += " of a superspace group of dimension 3+6: ";
    msg += pack_string(symb.substr(0, std::min<std::size_t>(symb.size(), 4 * error_message_length)));
    fail(msg);
    return false;
}

void reduced_translation(rational_matrix& m) {
    const int d = m.rows();
    if (d < 2) return;
    for (int i = 1; i <= d - 1; ++i) {
        rational& t = m(i, d);
        if (t.denominator == 1)
            t = make_rational(0, 1);
        else
            t = detail::floor_unit(t);
    }
}

namespace {

void zero(rational_matrix& m) {
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.cols(); ++j) m(i, j) = make_rational(0, 1);
}

// The message of a text read as a setting that is none, quoting the text as typed (cut so that
// the message keeps within its length).
void fail_no_setting(std::string_view text) {
    constexpr std::string_view rest =
        " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
        "origin after \";\"";
    const std::size_t room = error_message_length - reader_tag.size() - rest.size();
    fail(std::string(reader_tag) + detail::quoted_within(detail::trim(text, " \t"), room) + std::string(rest));
}

// The symbol reader once the blanks of the symbol are judged, on a text without tabs. A text is
// read as a setting when it holds "b" or "a1", when it holds ";" and none of x, y, z, or, with
// as_setting, whenever it holds neither "b" nor "a1" (the caller has refused the coordinate
// letters). The messages quote `shown`, the text as typed.
void read_checked_symbol(std::string_view symb, rational_matrix& m, int* time_inv, bool as_setting,
                         std::string_view shown) {
    int plain_time = 1;
    if (!as_setting && read_plain_xyz(symb, m, plain_time)) {
        if (time_inv) *time_inv = plain_time;
        return;
    }
    const int d = m.rows();
    // Messages quote the symbol as the caller gave it, not the working text the reading builds
    // from it (which has its blanks removed and a time item or ",1" added).
    auto typed = [shown] { return std::string(detail::trim(shown, " \t")); };
    // The settings' messages keep its leading blanks.
    auto given = [shown] { return std::string(detail::rtrim(shown, " \t")); };
    const bool has_x2 = contains(symb, "x2");
    const bool has_b = contains(symb, "b");
    const bool has_a1 = contains(symb, "a1");
    // A text with ";" and none of the coordinate letters x, y, z is a setting even without "b" or
    // "a1": its basis then leaves out a letter and is singular, which is what is reported, not a
    // forbidden ";" of an operator. Its letters are a1, a2, ... when a letter "a" carries a digit.
    // A text read as a setting is one whatever it holds.
    bool bare_setting = false, bare_numbered = false;
    if (!has_b && !has_a1 &&
        (as_setting || (contains(symb, ";") && symb.find_first_of("xyz") == std::string_view::npos))) {
        bare_setting = true;
        for (std::size_t i = 0; i + 1 < symb.size() && !bare_numbered; ++i)
            bare_numbered = symb[i] == 'a' && symb[i + 1] >= '0' && symb[i + 1] <= '9';
    }
    bool setting = false;
    std::array<std::string_view, 10> letters;
    if (has_b || (bare_setting && !bare_numbered)) {
        setting = true;
        for (int k = 0; k < 10; ++k) letters[k] = std::string_view(abc).substr(static_cast<std::size_t>(k), 1);
    } else if (has_a1 || bare_setting) {
        setting = true;
        for (int k = 0; k < 10; ++k) letters[k] = a1a2a3[k];
    } else if (has_x2) {
        for (int k = 0; k < 10; ++k) letters[k] = x1x2x3[k];
    } else {
        for (int k = 0; k < 10; ++k) letters[k] = std::string_view(xyz).substr(static_cast<std::size_t>(k), 1);
    }
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.cols(); ++j) m(i, j) = make_rational(0, 1);

    // Working texts kept by the thread from call to call.
    thread_local std::string w;
    thread_local std::vector<std::size_t> commas;
    thread_local std::vector<std::size_t> signs;
    thread_local std::vector<std::string_view> terms;
    w.clear();
    if (setting) {
        auto p = symb.find(';');
        if (p == std::string_view::npos) {
            fail(std::string(reader_tag) + "Error in a,b,c,..;0,0,... notation: " + given());
            return;
        }
        std::string origin = pack_string(std::string(symb.substr(p + 1)) + ",0");
        w = pack_string(std::string(symb.substr(0, p)) + ",1");
        auto oc = detail::separator_positions(origin, ',');
        if (static_cast<int>(oc.size()) != d - 1 || d - 1 > m.cols() - 1 || d < 2) {
            fail(std::string(reader_tag) + "Error transformation symbol: " + given());
            return;
        }
        std::size_t start = 0;
        for (int k = 1; k <= d - 1; ++k) {
            std::string item = origin.substr(start, oc[k - 1] - start);
            start = oc[k - 1] + 1;
            std::int64_t num = 0, den = 1;
            if (!read_fraction(item, num, den)) {
                fail(std::string(reader_tag) + "Error transformation symbol: unreadable origin item '" + item +
                     "' in " + given());
                return;
            }
            if (den == 0) {
                fail(std::string(reader_tag) + "Error transformation symbol: zero denominator in " + given());
                return;
            }
            m(k, d) = make_rational(num, den);
        }
    } else {
        for (char ch : symb)
            if (ch != ' ') w.push_back(ch);
    }
    for (char c : {'=', ';', '.'}) {
        if (w.find(c) != std::string::npos) {
            fail(std::string(reader_tag) + "Error in the symbol of the operator: symbol '" + c + "' is forbidden!");
            return;
        }
    }
    detail::separator_positions_into(w, ',', commas);
    const int n = static_cast<int>(commas.size());
    if (d < 2 || d > detail::max_symbol_order || m.cols() != d || (n != d - 1 && n != d - 2)) {
        fail_dimension(typed(), n, d - 1);
        return;
    }
    if (n == d - 1) {
        // A setting whose basis leaves out a letter is singular and is refused as such below.
        std::string_view head(w.data(), commas.back() + 1);
        for (int j = 0; j < d - 1 && !setting; ++j) {
            if (!contains(head, letters[j])) {
                fail("Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( " + std::string(letters[j]) +
                     " ) => Symbol:" + typed());
                return;
            }
        }
    } else {
        for (int j = 0; j < d - 1; ++j) {
            if (!contains(w, letters[j])) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: Missing ( " + std::string(letters[j]) +
                     " ) => Symbol:" + typed());
                return;
            }
        }
        w.resize(detail::rtrim(w).size());
        commas.push_back(w.size());
        w += ",1";
    }
    // Time inversion: the item after the last comma.
    {
        const std::string_view item = std::string_view(w).substr(commas.back() + 1);
        auto t = detail::read_time_item(item);
        if (!t || (*t != 1 && *t != -1)) {
            fail(std::string(reader_tag) + "Error in the time inversion item '" + std::string(item) + "' (only 1 or -1) => Symbol:" +
                 typed());
            return;
        }
        m(d, d) = make_rational(1, 1);
        if (time_inv) *time_inv = static_cast<int>(*t);
    }
    // Rows.
    std::size_t start = 0;
    for (int k = 1; k <= d - 1; ++k) {
        const std::string_view item = std::string_view(w).substr(start, commas[k - 1] - start);
        start = commas[k - 1] + 1;
        if (item.empty()) {
            fail(std::string(reader_tag) + "Error in the symbol of the operator: empty item => Symbol:" + typed());
            return;
        }
        // A sign that ends an item begins a term that is not there ("a-", "x+", a lone "-"):
        // the item does not read, rather than read without it.
        if (item.back() == '+' || item.back() == '-') {
            if (setting)
                fail(std::string(reader_tag) + "Error transformation symbol: unreadable basis item '" + std::string(item) +
                     "' in " + given());
            else
                fail(std::string(reader_tag) + "Error in the symbol of the operator: unreadable term in item '" +
                     std::string(item) + "' => Symbol:" + typed());
            return;
        }
        signs.clear();
        for (std::size_t i = 0; i < item.size(); ++i)
            if (item[i] == '+' || item[i] == '-') signs.push_back(i);
        terms.clear();
        if (signs.empty()) {
            terms.push_back(item);
        } else {
            if (signs[0] != 0) terms.push_back(item.substr(0, signs[0]));
            for (std::size_t s = 0; s + 1 < signs.size(); ++s) terms.push_back(item.substr(signs[s], signs[s + 1] - signs[s]));
            terms.push_back(item.substr(signs.back()));
        }
        std::array<char, detail::max_symbol_order> seen{};
        for (std::string_view tv : terms) {
            int col = d;
            std::int64_t num = 0, den = 1;
            // A single sign before a further sign ("x+-y"), digits around a letter ("y44", "2y3"),
            // a second slash ("1/2/0", "y/2/3") or a second letter read nothing.
            if (!read_term(tv, letters, d - 1, d, col, num, den)) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: unreadable term in item '" + std::string(item) +
                     "' => Symbol:" + typed());
                return;
            }
            if (den == 0) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: zero denominator in item '" + std::string(item) +
                     "' => Symbol:" + typed());
                return;
            }
            rational& e = m(k, col);
            if (!seen[static_cast<std::size_t>(col - 1)]) {
                e = make_rational(num, den);
                seen[static_cast<std::size_t>(col - 1)] = 1;
            } else {
                // A repeated letter or constant adds up.
                i128 nn = static_cast<i128>(e.numerator) * den + static_cast<i128>(num) * e.denominator;
                i128 dd = static_cast<i128>(e.denominator) * den;
                if (nn > (i128{1} << 62) || nn < -(i128{1} << 62) || dd > (i128{1} << 62) || dd < -(i128{1} << 62)) {
                    fail(std::string(reader_tag) + "Error in the symbol of the operator: number too large => Symbol:" +
                         typed());
                    return;
                }
                e = rational_detail::reduce64(static_cast<std::int64_t>(nn), static_cast<std::int64_t>(dd));
            }
        }
    }
    if (!setting) {
        reduced_translation(m);
    } else {
        for (int i = 1; i <= d - 1; ++i)
            for (int j = i + 1; j <= d - 1; ++j) std::swap(m(i, j), m(j, i));
    }
    // Row d is 0 ... 0 1: the matrix is singular exactly when its linear block is.
    if (rational_is_singular(m, d - 1)) {
        std::string dtext = std::string("0");
        dtext.resize(80, ' ');
        fail(std::string(reader_tag) + "The matrix of the operator is singular! -> det=" + dtext);
        print_matrix(m);
        return;
    }
    // A superspace operator acts on the three space coordinates through its leading 3 x 3 block.
    if (!setting && d > 4 && rational_is_singular(m, 3)) {
        fail(std::string(reader_tag) + "The 3 x 3 block of the superspace operator is singular! -> det=0");
        print_matrix(m);
    }
}

// The text to read: the symbol itself, or, when it holds a tab, a copy in the thread's keeping
// with every tab made the blank it reads as (the columns stay).
std::string_view without_tabs(std::string_view symb) {
    if (symb.find('\t') == std::string_view::npos) return symb;
    thread_local std::string spaced;
    spaced.assign(symb);
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');
    return spaced;
}

}  // namespace

std::string detail::operator_name(std::size_t place) {
    static constexpr std::string_view words[] = {"first", "second", "third",   "fourth", "fifth",
                                                 "sixth", "seventh", "eighth", "ninth",  "tenth"};
    if (place >= 1 && place <= std::size(words)) return "the " + std::string(words[place - 1]) + " operator";
    const std::size_t last = place % 10, tens = place % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : last == 1              ? "st"
                         : last == 2              ? "nd"
                         : last == 3              ? "rd"
                                                  : "th";
    return "the " + std::to_string(place) + suffix + " operator";
}

bool detail::refuse_operator_as_setting(std::string_view text, std::optional<int> order) {
    const std::string_view typed = rtrim(text, " \t");
    if (refuse_joining_blank(reader_tag, typed, typed, {.name = "the setting", .raise_flag = true})) return true;
    const std::size_t semicolon = text.find(';');
    const std::string_view basis = text.substr(0, semicolon);
    // The letters of an operator: the text gives a matrix by rows, which is no basis.
    if (basis.find_first_of(xyz) != std::string_view::npos) {
        fail_no_setting(text);
        return true;
    }
    // A time item: one basis item more than the axes, and that one a whole number.
    const std::size_t last_comma = basis.rfind(',');
    if (last_comma == std::string_view::npos || !detail::read_time_item(basis.substr(last_comma + 1))) return false;
    auto commas = [](std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), ',')); };
    bool time_item = false;
    if (order)
        time_item = commas(basis) == *order - 1;
    else if (semicolon != std::string_view::npos)
        time_item = commas(basis) == commas(text.substr(semicolon)) + 1;
    else
        time_item = true;  // no origin to count the axes by, and a bare number is no axis
    if (!time_item) return false;
    fail_no_setting(text);
    return true;
}

void detail::read_setting_symbol(std::string_view setting, rational_matrix& m) {
    clear_error();
    if (refuse_operator_as_setting(setting, m.rows())) {
        zero(m);
        return;
    }
    read_checked_symbol(without_tabs(setting), m, nullptr, true, setting);
}

detail::symbol_reading detail::read_symbol(std::string_view symb, rational_matrix& m, int* time_inv,
                                           const typed_text& as) {
    clear_error();
    // The blanks are judged in the text as typed, whose columns the message gives.
    const std::string_view shown = as.shown.empty() ? symb : as.shown;
    const std::string_view typed = rtrim(shown, " \t");
    if (detail::joining_blank(typed) != std::string_view::npos) {
        const std::string name = as.place > 0 ? operator_name(as.place) : std::string();
        refuse_joining_blank(reader_tag, typed, typed, {.name = name, .raise_flag = true});
        zero(m);
        return symbol_reading::joined;
    }
    read_checked_symbol(without_tabs(symb), m, time_inv, false, shown);
    return err_zyml.error_code == 0 ? symbol_reading::read : symbol_reading::failed;
}

void get_mat_from_symb_int(std::string_view symb, rational_matrix& m, int* time_inv) {
    detail::read_symbol(symb, m, time_inv);
}

int get_dimension_symmop(std::string_view symb) {
    std::size_t last_comma = 0;
    const int n = detail::separator_count(symb, ',', last_comma);
    if (n == 0) return 0;
    return detail::read_time_item(symb.substr(last_comma + 1)) ? n + 1 : n + 2;
}

symm_oper_type get_op_from_symb(std::string_view symb) {
    symm_oper_type op;
    int d = get_dimension_symmop(symb);
    if (d < 0) d = 0;
    op.time_inv = 1;
    op.det = 1;
    // Nothing is allocated for an order that no symbol can have.
    if (!detail::symbol_order_fits(symb, d)) {
        op.mat = rational_matrix();
        op.det = 0;
        return op;
    }
    op.mat = rational_matrix(d, d);
    int ti = 1;
    get_mat_from_symb_int(symb, op.mat, &ti);
    op.time_inv = ti;
    op.det = det_code(op.mat, std::min(3, d));
    return op;
}

// ------------------------------------------------------------------ writers

namespace {

enum class notation { xyz, x1x2x3, abc };

notation notation_of(std::optional<std::string_view> strcode) {
    if (!strcode) return notation::xyz;
    std::string c = rtrimmed(*strcode);
    if (c == "x1x2x3") return notation::x1x2x3;
    if (c == "abc") return notation::abc;
    return notation::xyz;
}

std::string_view letter_of(notation n, int j) {
    switch (n) {
        case notation::x1x2x3: return x1x2x3[static_cast<std::size_t>(j)];
        case notation::abc: return std::string_view(abc).substr(static_cast<std::size_t>(j), 1);
        default: return std::string_view(xyz).substr(static_cast<std::size_t>(j), 1);
    }
}

}  // namespace

namespace {

// Appends the reduced text of a rational ("n" or "n/d"); returns the position
// of the slash in out, or npos.
std::size_t append_rational(std::string& out, const rational& a) {
    if (a.denominator == 1) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof(buf), a.numerator);
        out.append(buf, r.ptr);
        return std::string::npos;
    }
    if (a.denominator == 0) {
        const std::string t = rational_string(a);
        const std::size_t start = out.size();
        out += t;
        const auto k = t.find('/');
        return k == std::string::npos ? std::string::npos : start + k;
    }
    const rational q = rational_detail::reduce64(a.numerator, a.denominator);
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof(buf), q.numerator);
    out.append(buf, r.ptr);
    if (q.denominator == 1) return std::string::npos;
    const std::size_t slash = out.size();
    out.push_back('/');
    r = std::to_chars(buf, buf + sizeof(buf), q.denominator);
    out.append(buf, r.ptr);
    return slash;
}

}  // namespace

namespace {

// The time-inversion item of an operator text: "," and the value in two columns with "+" for a
// positive one, trailing blanks dropped.
void append_time_item(std::string& out, int time_inv) {
    std::string ti = fmt_int(time_inv, 2);
    if (time_inv > 0) ti[0] = '+';
    out.push_back(',');
    out.append(rtrim(ti));
}

// The usual operator in xyz letters: order 4, integral linear entries of one digit, a translation
// with a non-zero denominator. Written straight into a buffer as the general writer below writes
// it; false for anything else.
bool write_plain_xyz(const rational_matrix& mat, std::optional<int> time_inv, std::string& out) {
    if (mat.rows() != 4 || mat.cols() != 4) return false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const rational& a = mat.at0(i, j);
            if (a.denominator != 1 || a.numerator > 9 || a.numerator < -9) return false;
        }
        if (mat.at0(i, 3).denominator == 0) return false;
    }
    char buf[160];
    char* p = buf;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) *p++ = ',';
        char* const start = p;
        for (int j = 0; j < 3; ++j) {
            const std::int64_t n = mat.at0(i, j).numerator;
            if (n == 0) continue;
            if (n == 1) {
                *p++ = '+';
            } else if (n == -1) {
                *p++ = '-';
            } else {
                if (n > 0) *p++ = '+';
                p = std::to_chars(p, p + 24, n).ptr;
            }
            *p++ = static_cast<char>('x' + j);
        }
        const rational& t = mat.at0(i, 3);
        if (t.numerator != 0) {
            const rational q = t.denominator == 1 ? t : rational_detail::reduce64(t.numerator, t.denominator);
            if (q.numerator > 0) *p++ = '+';
            p = std::to_chars(p, p + 24, q.numerator).ptr;
            if (q.denominator != 1) {
                *p++ = '/';
                p = std::to_chars(p, p + 24, q.denominator).ptr;
            }
        }
        if (p > start && *start == '+') {
            std::memmove(start, start + 1, static_cast<std::size_t>(p - start - 1));
            --p;
        }
    }
    out.assign(buf, static_cast<std::size_t>(p - buf));
    if (time_inv) append_time_item(out, *time_inv);
    return true;
}

}  // namespace

std::string get_symb_from_rational_mat(const rational_matrix& mat, std::optional<std::string_view> strcode,
                                       std::optional<int> time_inv) {
    const int d = mat.rows();
    const notation nt = notation_of(strcode);
    const bool setting = nt == notation::abc;
    if (d - 1 > 10 || mat.cols() < d) {
        set_error(1, "Get_Symb_From_Rational_Mat@SPACEG: the matrix is larger than 11 x 11 or not square");
        return std::string();
    }
    if (nt == notation::xyz) {
        std::string plain;
        if (write_plain_xyz(mat, time_inv, plain)) return plain;
    }
    std::string origin;
    std::string result;
    result.reserve(static_cast<std::size_t>(d) * 8);
    std::string row, c;
    for (int i = 1; i <= d - 1; ++i) {
        row.clear();
        for (int j = 1; j <= d - 1; ++j) {
            const rational& a = setting ? mat(j, i) : mat(i, j);
            const std::string_view L = letter_of(nt, j - 1);
            if (a.denominator == 1 && a.numerator == 1) {
                row.push_back('+');
                row += L;
            } else if (a.denominator == 1 && a.numerator == -1) {
                row.push_back('-');
                row += L;
            } else if (a.numerator != 0) {
                // a > 0 after reduction of the sign.
                const bool positive = (a.numerator > 0) == (a.denominator > 0);
                if (positive) row.push_back('+');
                c.clear();
                const std::size_t k = append_rational(c, a);
                if (k == std::string::npos) {
                    row += c;
                    row += L;
                } else {
                    const std::string_view numtext(c.data(), k);
                    if (numtext == "1") {
                        row += L;
                    } else if (numtext == "-1") {
                        row.push_back('-');
                        row += L;
                    } else {
                        row.append(c, 0, k);
                        row += L;
                    }
                    row.append(c, k, std::string::npos);
                }
            }
        }
        const rational& t = mat(i, d);
        if (setting) {
            origin.push_back(',');
            if (t.numerator == 0)
                origin.push_back('0');
            else
                append_rational(origin, t);
        } else if (t.numerator != 0) {
            c.clear();
            append_rational(c, t);
            if (c[0] != '-') row.push_back('+');
            row += c;
        }
        std::size_t from = (!row.empty() && row[0] == '+') ? 1 : 0;
        if (i > 1) result.push_back(',');
        for (std::size_t q = from; q < row.size(); ++q)
            if (row[q] != ' ') result.push_back(row[q]);
    }
    if (setting) {
        result.push_back(';');
        if (!origin.empty()) result.append(origin, 1, std::string::npos);
    } else if (time_inv) {
        append_time_item(result, *time_inv);
    } else if (d == 2) {
        result.resize(std::max<std::size_t>(result.size(), 30), ' ');
    }
    return result;
}

std::string string_from_op(const symm_oper_type& op, std::optional<std::string_view> strcode) {
    return get_symb_from_rational_mat(op.mat, strcode ? strcode : std::optional<std::string_view>("xyz"), op.time_inv);
}

std::string string_from_mat_tr_i(const int_mat3& rot, const real_vec3& tr) {
    static const char L[3] = {'x', 'y', 'z'};
    std::string result;
    for (int i = 0; i < 3; ++i) {
        std::string row;
        for (int j = 0; j < 3; ++j) {
            int a = rot[i][j];
            if (a == -1)
                row += std::string("-") + L[j];
            else if (a == 1)
                row += std::string("+") + L[j];
            else if (a != 0) {
                std::string t = pack_string(fmt_int(a, 3)) + L[j];
                if (a > 0) t = "+" + t;
                row += t;
            }
        }
        if (std::fabs(tr[i]) > 0.0002f) row += string_fraction_2dig(tr[i]);
        row = pack_string(row);
        if (!row.empty() && row[0] == '+') row.erase(0, 1);
        if (i > 0) result += ",";
        result += row;
    }
    return result;
}

std::string string_from_mat_tr_r(const real_mat3& rot, const real_vec3& tr) {
    static const char L[3] = {'x', 'y', 'z'};
    std::string result;
    for (int i = 0; i < 3; ++i) {
        std::string row;
        bool has_term = false;
        for (int j = 0; j < 3; ++j) {
            float a = rot[i][j];
            if (a == 0.0f) continue;
            std::string c = pack_string(string_fraction_2dig(a));
            if (std::fabs(a - 1.0f) <= 0.0002f || std::fabs(a + 1.0f) <= 0.0002f) {
                if (has_term)
                    c = std::string((a > 0) ? "+" : "-");
                else
                    c = std::string((a > 0) ? "" : "-");
                c += L[j];
            } else {
                if (!has_term && !c.empty() && c[0] == '+') c.erase(0, 1);
                auto k = c.find('/');
                if (k == std::string::npos) {
                    c += L[j];
                } else {
                    std::string numtext = c.substr(0, k);
                    std::string sign;
                    std::string digits = numtext;
                    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
                        sign = digits.substr(0, 1);
                        digits = digits.substr(1);
                    }
                    if (digits == "1")
                        c = sign + L[j] + c.substr(k);
                    else
                        c = numtext + L[j] + c.substr(k);
                }
            }
            row += c;
            has_term = true;
        }
        if (!(std::fabs(tr[i]) <= 0.0002f && has_term)) {
            std::string c = pack_string(string_fraction_2dig(tr[i]));
            float s = std::fabs(rot[i][0]) + std::fabs(rot[i][1]) + std::fabs(rot[i][2]);
            if (s <= 0.0006f && !c.empty() && c[0] == '+') c.erase(0, 1);
            row += c;
        }
        if (i > 0) result += ",";
        result += row;
    }
    return pack_string(result);
}

namespace {

std::string setting_like(std::string basis, const real_vec3& tr, bool basis_first) {
    for (char& c : basis) {
        if (c == 'x') c = 'a';
        else if (c == 'y') c = 'b';
        else if (c == 'z') c = 'c';
    }
    std::string t;
    for (int i = 0; i < 3; ++i) t += string_fraction_2dig(tr[i]) + ",";
    t.back() = ';';
    std::string tt;
    for (char c : t)
        if (c != '+' && c != ' ') tt.push_back(c);
    if (!basis_first) return "(" + tt + " " + basis + ")";
    tt.pop_back();
    return "(" + basis + "; " + tt + ")";
}

}  // namespace

std::string get_symb_from_mat_tr_i(const int_mat3& rot, const real_vec3& tr, bool basis_first) {
    return setting_like(string_from_mat_tr_i(rot, real_vec3{0.0f, 0.0f, 0.0f}), tr, basis_first);
}

std::string get_symb_from_mat_tr_r(const real_mat3& rot, const real_vec3& tr, bool basis_first) {
    return setting_like(string_from_mat_tr_r(rot, real_vec3{0.0f, 0.0f, 0.0f}), tr, basis_first);
}

}  // namespace zyml
