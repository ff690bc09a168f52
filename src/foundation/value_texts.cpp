#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>

#include "int_item.hpp"
#include "joined_numbers.hpp"
#include "trim.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zyml {

using detail::rtrim;
using detail::trim;

namespace {

// The first item of a free-form read: leading blanks skipped, the item ends at a blank or comma.
std::string_view first_item(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text = text.substr(first);
    return text.substr(0, text.find_first_of(" ,"));
}

// Free-form reading of a whole number in the 32-bit range: an optional sign and digits.
bool read_int_free(std::string_view text, long long& out) {
    std::int64_t v = 0;
    if (!detail::read_int_item(text, " ,", v)) return false;
    out = v;
    return true;
}

// Free-form reading of a real: [sign] digits with an optional point, and an optional exponent
// introduced by E or D (either case); the value must be finite in single precision.
bool read_real_free(std::string_view text, float& out) {
    const std::string_view it = first_item(text);
    if (it.empty()) return false;
    std::size_t i = 0;
    std::string clean;
    if (it[i] == '+' || it[i] == '-') clean.push_back(it[i++]);
    int digits = 0;
    bool point = false;
    for (; i < it.size(); ++i) {
        const char ch = it[i];
        if (ch >= '0' && ch <= '9') {
            ++digits;
            clean.push_back(ch);
        } else if (ch == '.' && !point) {
            point = true;
            clean.push_back(ch);
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < it.size()) {
        const char e = it[i];
        if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
        clean.push_back('e');
        ++i;
        if (i < it.size() && (it[i] == '+' || it[i] == '-')) clean.push_back(it[i++]);
        if (i >= it.size()) return false;
        for (; i < it.size(); ++i) {
            if (it[i] < '0' || it[i] > '9') return false;
            clean.push_back(it[i]);
        }
    }
    char* end = nullptr;
    const float v = std::strtof(clean.c_str(), &end);
    if (end == clean.c_str() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

constexpr const char* illegal = " The provided symbol is illegal: ";

// The readers below refuse a blank that would join two numbers, or a letter and a number, in
// their words: the text quoted before the reason.
constexpr detail::joining_refusal after_head{detail::joined_text_place::after_head};

float pow10f(int x) {
    // Beyond 10^50 the single-precision power is infinite (and its reciprocal 0) anyway.
    const int n = x < -50 ? 50 : (x > 50 ? 50 : (x < 0 ? -x : x));
    float r = 1.0f;
    for (int k = 0; k < n; ++k) r *= 10.0f;
    return x < 0 ? 1.0f / r : r;
}

}  // namespace

// ---- Reals with standard deviations and format widths ---------------------------------------

std::string string_real(float v, int w) {
    if (w <= 0) return std::string();
    if (std::isnan(v) || std::isinf(v)) {
        if (w < 3) return std::string(static_cast<std::size_t>(w), '*');
        return std::string(static_cast<std::size_t>(w) - 3, ' ') + (std::isnan(v) ? "NaN" : "INF");
    }
    float x = v + 0.001f;
    float p;
    int k;
    if (x > 0.0f) {
        p = pow10f(w - 1);
        k = 0;
    } else {
        p = pow10f(w - 2);
        k = 1;
        x = std::fabs(x);
    }
    if (x > p - 1.0f) {
        int d = w - k - 6;
        if (d < 0) d = 1;
        return fmt_e(v, w, d);
    }
    int d = w - k - 2;
    do {
        x = x * 0.1f;
        --d;
    } while (x > 1.0f);
    if (d < 0) d = 0;
    return fmt_f(v, w, d);
}

namespace {

std::string plain_value(float v) {
    return std::fabs(v) > 999999.0f ? fmt_free(v) : std::string(trim(fmt_f(v, 16, 5)));
}

}  // namespace

std::string string_numstd(float v, float s) {
    if (s == 0.0f) {
        const std::string t = plain_value(v);
        return (t.empty() || t[0] != '-') ? " " + t : t;
    }
    if (std::fabs(v / s) > 1.0e6f || v == 0.0f) {
        const std::string t = plain_value(v);
        if (!t.empty() && t[0] == '-') return fmt_a(t, 40);
        return " " + t;
    }
    float x = std::fabs(s);
    int np = 0;
    while (x < 2.0f) {
        x = x * 10.0f;
        ++np;
    }
    // The deviation is expected finite; a huge one still gives a defined count of digits.
    const float ip = std::trunc(x);
    long long ns = ip < 1.0e15f ? static_cast<long long>(ip) : 1000000000000000LL;
    if (x - ip > 0.09999f) ++ns;
    if (ns == 20 && s < 1.0f) {
        ns = 2;
        --np;
    }
    int w = static_cast<int>(fmt_free(v).size());
    if (w - np < 6) w = np + 6;
    std::string value(trim(fmt_f(v, w, np)));
    if (!value.empty() && value.back() == '.') value.pop_back();
    value += "(";
    const int room = 39 - static_cast<int>(value.size());
    const std::string digits = fmt_free(ns);
    std::string text;
    if (room < static_cast<int>(digits.size())) {
        text = value.substr(0, value.size() >= 2 ? value.size() - 2 : 0) + "(" +
               digits.substr(0, static_cast<std::size_t>(room > 0 ? room : 0)) + ")";
    } else {
        text = value + digits + ")";
    }
    text = pack_string(text);
    if (text.empty() || text[0] != '-') text = " " + text;
    return text;
}

void get_numstd(std::string_view line, std::vector<float>& values, std::vector<float>& deviations,
                int& count) {
    count = 0;
    values.clear();
    deviations.clear();
    clear_error();
    if (trim(line, " \t").empty()) {
        set_failure("Blank line into Get_NumStd procedure");
        return;
    }
    const std::string input(rtrim(line));
    // A tab separates words as a blank does.
    const std::string spaced = detail::tabs_as_blanks(line);
    std::string_view body = spaced;
    if (const auto bang = body.find('!'); bang != std::string_view::npos) body = body.substr(0, bang);
    else if (const auto hash = body.find('#'); hash != std::string_view::npos) body = body.substr(0, hash);
    std::string work(trim(body));
    auto fail_with = [&](const std::string& head, std::string_view part) {
        set_failure(head + std::string(rtrim(part)) + "  Input string:" + input);
    };
    std::vector<float> nv;
    std::vector<int> iv;
    int n = 0;
    while (!work.empty()) {
        std::string word;
        cut_string(work, nullptr, &word);
        if (word.empty()) break;
        const auto i = word.find('(');
        const auto j = word.find(')');
        const bool hi = i != std::string::npos, hj = j != std::string::npos;
        if (hi != hj || (hi && j < i)) {
            set_failure("Wrong format using Standard values");
            return;
        }
        if (!hi) {
            get_num(word, nv, iv, n);
            if (n != 1 || err_zyml.error_code != 0) {
                clear_error();
                fail_with("Bad format in Get_NumStd procedure, directive -> ", word);
                return;
            }
            ++count;
            values.push_back(nv[0]);
            deviations.push_back(0.0f);
            continue;
        }
        const std::string number = word.substr(0, i);
        const std::string dev = word.substr(i + 1, j - i - 1);
        const auto p = number.find('.');
        get_num(number, nv, iv, n);
        if (n != 1 || err_zyml.error_code != 0) {
            clear_error();
            fail_with(p != std::string::npos ? "Bad format in Get_NumStd procedure, numm3 -> "
                                             : "Bad format in Get_NumStd procedure, numm1 -> ",
                      number);
            return;
        }
        ++count;
        values.push_back(nv[0]);
        deviations.push_back(0.0f);
        get_num(dev, nv, iv, n);
        if (n != 1 || err_zyml.error_code != 0) {
            clear_error();
            fail_with(p != std::string::npos ? "Bad format in Get_NumStd procedure, numm4 -> "
                                             : "Bad format in Get_NumStd procedure, numm2 -> ",
                      dev);
            return;
        }
        float d = nv[0];
        if (p != std::string::npos) d = d * pow10f(static_cast<int>(p) - static_cast<int>(i) + 1);
        deviations.back() = d;
    }
}

int numcol_from_numfmt(std::string_view format) {
    std::string f = pack_string(u_case(trim(format)));
    if (f.size() <= 2) return 0;
    f = f.substr(1, f.size() - 2);
    static constexpr const char* letters = "FIGEX";
    long long total = 0;
    std::size_t start = 0;
    for (;;) {
        const auto comma = f.find(',', start);
        std::string field = f.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (field.size() > 10) field.resize(10);
        const auto dot = field.find('.');
        const bool cut_at_first = dot == 0;
        if (dot != std::string::npos) field.resize(dot);
        if (field.empty()) {
            if (!cut_at_first) return 0;
        } else if (std::string_view(letters).find(field[0]) != std::string_view::npos) {
            long long width = 0;
            if (!read_int_free(field.substr(1), width)) width = 0;
            total += width;
        } else {
            const auto m = field.find_first_of(letters, 1);
            if (field.size() == 1 || m == std::string::npos) return 0;
            const char letter = field[m];
            field[m] = ' ';
            if (letter == 'X') {
                long long n = 0;
                if (!read_int_free(field.substr(0, m), n)) n = 0;
                total += n;
            } else {
                long long r = 0, wd = 0;
                if (!read_int_free(field.substr(0, m), r) || !read_int_free(field.substr(m + 1), wd)) wd = 0;
                total += r * wd;
            }
        }
        if (total > INT_MAX || total < INT_MIN) return 0;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return static_cast<int>(total);
}

// ---- Vectors, matrices and operator texts ---------------------------------------------------

namespace {

// The readers below without the check of their blanks, for the pieces of a text that its reader
// has checked whole.
float fract_unchecked(std::string_view text) {
    const std::string_view t = rtrim(text);
    if (trim(t).empty()) return 0.0f;
    if (trim(t) == "+") return 1.0f;
    if (trim(t) == "-") return -1.0f;
    const auto q = t.find('/');
    if (q == std::string_view::npos) {
        float v = 0.0f;
        if (!read_real_free(t, v)) {
            set_failure(std::string(illegal) + std::string(t));
            return 0.0f;
        }
        return v;
    }
    float num = 0.0f, den = 0.0f;
    if (!read_real_free(t.substr(0, q), num)) {
        set_failure(std::string(illegal) + std::string(rtrim(t.substr(0, q))));
        return 0.0f;
    }
    if (!read_real_free(t.substr(q + 1), den)) {
        set_failure(std::string(illegal) + std::string(rtrim(t.substr(q + 1))));
        return 0.0f;
    }
    const float v = num / den;
    if (den == 0.0f || !std::isfinite(v)) {
        set_failure(std::string(illegal) + std::string(trim(t)));
        return 0.0f;
    }
    return v;
}

vec3_r vec_from_string_unchecked(std::string_view text, std::string_view letters) {
    vec3_r r{0.0f, 0.0f, 0.0f};
    if (trim(text).empty() || letters.size() < 3) return r;
    // Terms: a "+" ends a term and is dropped, a "-" ends a term and begins the next.
    std::vector<std::string> terms;
    std::string cur;
    for (char ch : text) {
        if (ch == '+' || ch == '-') {
            if (!trim(cur).empty()) terms.push_back(cur);
            cur.clear();
            if (ch == '-') cur.push_back('-');
        } else {
            cur.push_back(ch);
        }
    }
    if (!trim(cur).empty()) terms.push_back(cur);
    std::array<bool, 3> seen{};
    for (const std::string& raw : terms) {
        std::string term = pack_string(raw);
        std::size_t at = std::string::npos;
        int m = -1;
        for (int k = 0; k < 3 && m < 0; ++k) {
            at = term.find(letters[static_cast<std::size_t>(k)]);
            if (at != std::string::npos) m = k;
        }
        if (m < 0) continue;  // a constant term
        if (seen[static_cast<std::size_t>(m)]) {
            set_failure(" The provided symbol is illegal: " + std::string(rtrim(text)));
            return r;
        }
        seen[static_cast<std::size_t>(m)] = true;
        const bool before_slash = at + 1 < term.size() && term[at + 1] == '/';
        const bool one = term.size() == 1 || (at == 0 && before_slash) ||
                         (at > 0 && term[at - 1] == '-' && before_slash);
        term[at] = one ? '1' : ' ';
        r[static_cast<std::size_t>(m)] = fract_unchecked(pack_string(term));
    }
    return r;
}

mat3_r mat_from_symb_unchecked(std::string_view symbol, std::string_view letters) {
    mat3_r m{};
    const auto c1 = symbol.find(',');
    const auto c2 = symbol.rfind(',');
    std::string comp[3];
    if (c1 == std::string_view::npos) {
        comp[2] = pack_string(symbol);
    } else {
        comp[0] = pack_string(symbol.substr(0, c1));
        comp[1] = c2 > c1 ? pack_string(symbol.substr(c1 + 1, c2 - c1 - 1)) : std::string();
        comp[2] = pack_string(symbol.substr(c2 + 1));
    }
    for (std::size_t k = 0; k < 3; ++k) m[k] = vec_from_string_unchecked(comp[k], letters);
    return m;
}

}  // namespace

// The readers drop the blanks of what they read: a blank that would join two numbers is refused
// first, in the text as typed. A tab reads as a blank.

float read_fract(std::string_view text) {
    const std::string_view t = rtrim(text);
    if (detail::refuse_joining_blank(illegal, t, t, after_head)) return 0.0f;
    return fract_unchecked(detail::tabs_as_blanks(t));
}

vec3_r get_vec_from_fracstr(std::string_view text) {
    vec3_r r{0.0f, 0.0f, 0.0f};
    std::vector<int> pos;
    int n = 0;
    get_separator_pos(text, ",", pos, n);
    static constexpr const char* format = "The string don't have a correct format to define a vector: ";
    if (n != 2) {
        set_error(1, format + std::string(rtrim(text)));
        return r;
    }
    // Raised as the failure above raises it.
    if (detail::refuse_joining_blank(format, rtrim(text), rtrim(text),
                                     {detail::joined_text_place::after_head, {}, true}))
        return r;
    const auto c1 = static_cast<std::size_t>(pos[0] - 1), c2 = static_cast<std::size_t>(pos[1] - 1);
    const std::string spaced = detail::tabs_as_blanks(text);
    const std::string_view v = spaced;
    r[0] = fract_unchecked(v.substr(0, c1));
    r[1] = fract_unchecked(v.substr(c1 + 1, c2 - c1 - 1));
    r[2] = fract_unchecked(v.substr(c2 + 1));
    return r;
}

vec3_r get_vec_from_string(std::string_view text, std::string_view letters) {
    if (!trim(text).empty() && letters.size() >= 3 &&
        detail::refuse_joining_blank(illegal, rtrim(text), rtrim(text), after_head))
        return vec3_r{0.0f, 0.0f, 0.0f};
    return vec_from_string_unchecked(detail::tabs_as_blanks(text), letters);
}

mat3_r get_mat_from_symb(std::string_view symbol, std::string_view letters) {
    if (detail::refuse_joining_blank(illegal, rtrim(symbol), rtrim(symbol), after_head)) return mat3_r{};
    return mat_from_symb_unchecked(detail::tabs_as_blanks(symbol), letters);
}

void get_transf(std::string_view text, mat3_r& matrix, vec3_r* origin, std::string_view codes) {
    matrix = mat3_r{};
    std::string cd(codes);
    if (cd.size() < 4) cd = "abc;";
    std::string work = detail::tabs_as_blanks(text);
    // The first "(" and the first ")" are read as blanks, blanks that the text as typed did not
    // have: inside the text ("1/2)3") such a blank would join what stands around it, so a text
    // with a bracket has its parts checked again as read.
    bool bracket = false;
    for (const char b : {'(', ')'}) {
        if (const auto at = work.find(b); at != std::string::npos) {
            work[at] = ' ';
            bracket = true;
        }
    }
    work = std::string(trim(l_case(work)));
    const char sep = cd[3];
    const auto sp = work.find(sep);
    if (sp == std::string::npos) {
        set_failure(std::string(" No appropriate separator (") + sep + ") is present in the input string:" +
                    std::string(rtrim(text)));
        return;
    }
    const std::string before = work.substr(0, sp), after = work.substr(sp + 1);
    const bool basis_first = before.find(cd[0]) != std::string::npos;
    const std::string& basis = basis_first ? before : after;
    const std::string& orig = basis_first ? after : before;
    // Both parts are read without their blanks: a blank that would join two numbers is refused
    // in the text as typed, as a fault of the part it stands in (the origin only when it is read).
    {
        const std::string_view typed = rtrim(text);
        const std::size_t sep_at = std::min(typed.find(sep), typed.size());
        const std::string_view first = typed.substr(0, sep_at), second = typed.substr(std::min(sep_at + 1, typed.size()));
        if (detail::refuse_joining_blank(" Bad matrix setting...: ", typed, basis_first ? first : second, after_head))
            return;
        if (origin) {
            *origin = vec3_r{0.0f, 0.0f, 0.0f};
            if (detail::refuse_joining_blank(" Bad origin setting...: ", typed, basis_first ? second : first,
                                             after_head))
                return;
        }
    }
    matrix = bracket ? get_mat_from_symb(basis, cd.substr(0, 3)) : mat_from_symb_unchecked(basis, cd.substr(0, 3));
    if (err_zyml.error_code != 0) set_failure(" Bad matrix setting...: " + err_zyml.message);
    if (!origin) return;
    *origin = vec3_r{0.0f, 0.0f, 0.0f};
    std::vector<int> pos;
    int n = 0;
    get_separator_pos(orig, ",", pos, n);
    if (n == 2) {
        const auto c1 = static_cast<std::size_t>(pos[0] - 1), c2 = static_cast<std::size_t>(pos[1] - 1);
        const auto fract = bracket ? read_fract : fract_unchecked;
        (*origin)[0] = fract(std::string_view(orig).substr(0, c1));
        (*origin)[1] = fract(std::string_view(orig).substr(c1 + 1, c2 - c1 - 1));
        (*origin)[2] = fract(std::string_view(orig).substr(c2 + 1));
        if (err_zyml.error_code != 0)
            set_failure(" Bad origing setting...: " + err_zyml.message + " :: " + std::string(rtrim(orig)));
    } else {
        set_failure(" Bad origin setting...: " + std::string(rtrim(orig)));
    }
}

std::string set_symb_from_mat(const mat3_r& matrix, std::string_view letters) {
    std::string symbol;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string row = frac_trans_2dig(matrix[k]);
        const std::string inner = row.substr(1, row.size() - 2);
        const auto c1 = inner.find(','), c2 = inner.rfind(',');
        std::string t[3] = {inner.substr(0, c1), inner.substr(c1 + 1, c2 - c1 - 1), inner.substr(c2 + 1)};
        if (matrix[k][1] >= 0.0f) t[0] += "  +";
        if (matrix[k][2] >= 0.0f) t[1] += "  +";
        std::string comp;
        for (std::size_t m = 0; m < 3; ++m) {
            std::string& e = t[m];
            const std::string_view et = rtrim(e);
            if (et == "0" || et == "0  +") e.clear();
            if (trim(e).empty()) continue;
            const char letter = m < letters.size() ? letters[m] : ' ';
            const auto slash = e.find('/');
            long long iv = 0;
            if (slash != std::string::npos) {
                if (slash > 0 && e[slash - 1] == '1' && read_int_free(e.substr(0, slash), iv) &&
                    (iv == 1 || iv == -1))
                    e[slash - 1] = letter;
                else
                    e.insert(slash, 1, letter);
            } else if (read_int_free(e, iv) && (iv == 1 || iv == -1)) {
                e[e.find('1')] = letter;
            } else if (const auto plus = e.find('+'); plus != std::string::npos && plus > 0) {
                e[plus - 1] = letter;
            } else {
                e.push_back(letter);
            }
            comp += e;
        }
        comp = pack_string(comp);
        if (!comp.empty() && comp.back() == '+') comp.pop_back();
        if (k > 0) symbol += ",";
        symbol += comp;
    }
    symbol = pack_string(symbol);
    std::string out;
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        if (symbol[i] == '+' && ((i > 0 && symbol[i - 1] == '-') || (i + 1 < symbol.size() && symbol[i + 1] == '-')))
            continue;
        out.push_back(symbol[i]);
    }
    return out;
}

}  // namespace zyml
