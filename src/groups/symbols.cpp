// Reading and writing operator and setting symbols.
#include <zymbrel/groups/symbols.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <zymbrel/foundation/foundation.hpp>

#include "group_text.hpp"

namespace zyml {

namespace {

using detail::fmt_int;
using detail::read_int;
using detail::read_whole_int;
using detail::trim_right;
using i128 = __int128;

constexpr const char* reader_tag = "Get_Mat_From_Symb_Int@SPACEG: ";

void fail(const std::string& msg) { set_error(1, msg); }

// Determinant of the leading k x k block, exact when the terms allow it.
// Returns false in *exact when it had to fall back to floating point.
struct det_value {
    bool zero = false;
    double approx = 0.0;   // value for the nearest-integer conversion
    std::int64_t num = 0;  // exact value num/den when exact
    std::int64_t den = 1;
    bool exact = false;
};

det_value block_det(const rational_matrix& m, int k) {
    det_value out;
    if (k <= 0) {
        out.exact = true;
        out.num = 1;
        out.approx = 1.0;
        return out;
    }
    // Scale each row to integers (on the stack for every order a symbol can have).
    i128 a_fixed[121];
    std::int64_t rowscale_fixed[11];
    std::vector<i128> a_heap;
    std::vector<std::int64_t> rowscale_heap;
    i128* a = a_fixed;
    std::int64_t* rowscale = rowscale_fixed;
    if (k > 11) {
        a_heap.assign(static_cast<std::size_t>(k) * k, 0);
        rowscale_heap.assign(static_cast<std::size_t>(k), 1);
        a = a_heap.data();
        rowscale = rowscale_heap.data();
    } else {
        for (int i = 0; i < k; ++i) rowscale[i] = 1;
    }
    bool ok = true;
    for (int i = 0; i < k && ok; ++i) {
        std::int64_t l = 1;
        for (int j = 0; j < k; ++j) {
            const rational& r = m(i + 1, j + 1);
            std::int64_t dd = r.denominator < 0 ? -r.denominator : r.denominator;
            if (dd == 0) {
                ok = false;
                break;
            }
            std::int64_t g = detail::gcd_i64(l, dd);
            i128 nl = static_cast<i128>(l / g) * dd;
            if (nl > (i128{1} << 40)) {
                ok = false;
                break;
            }
            l = static_cast<std::int64_t>(nl);
        }
        if (!ok) break;
        rowscale[i] = l;
        for (int j = 0; j < k; ++j) {
            const rational& r = m(i + 1, j + 1);
            i128 v = static_cast<i128>(r.numerator) * (l / r.denominator);
            if (v > (i128{1} << 40) || v < -(i128{1} << 40)) ok = false;
            a[static_cast<std::size_t>(i) * k + j] = v;
        }
    }
    if (ok && k <= 11) {
        // Bareiss elimination in 64 bits while the terms stay small.
        bool small = true;
        std::int64_t b64[121];
        for (int q = 0; q < k * k && small; ++q) {
            if (a[static_cast<std::size_t>(q)] > 4096 || a[static_cast<std::size_t>(q)] < -4096) small = false;
            b64[q] = static_cast<std::int64_t>(a[static_cast<std::size_t>(q)]);
        }
        if (small) {
            std::int64_t prev = 1;
            int sign = 1;
            bool overflow = false, zero = false;
            for (int p = 0; p < k - 1 && !overflow && !zero; ++p) {
                int piv = -1;
                for (int r = p; r < k; ++r)
                    if (b64[r * k + p] != 0) {
                        piv = r;
                        break;
                    }
                if (piv < 0) {
                    zero = true;
                    break;
                }
                if (piv != p) {
                    for (int c = 0; c < k; ++c) std::swap(b64[p * k + c], b64[piv * k + c]);
                    sign = -sign;
                }
                for (int r = p + 1; r < k && !overflow; ++r)
                    for (int c = p + 1; c < k; ++c) {
                        std::int64_t x1, x2, x;
                        if (__builtin_mul_overflow(b64[r * k + c], b64[p * k + p], &x1) ||
                            __builtin_mul_overflow(b64[r * k + p], b64[p * k + c], &x2) ||
                            __builtin_sub_overflow(x1, x2, &x)) {
                            overflow = true;
                            break;
                        }
                        b64[r * k + c] = x / prev;
                    }
                prev = b64[p * k + p];
            }
            if (zero) {
                out.zero = true;
                out.exact = true;
                return out;
            }
            if (!overflow) {
                const std::int64_t det = b64[(k - 1) * k + (k - 1)] * sign;
                if (det == 0) {
                    out.zero = true;
                    out.exact = true;
                    return out;
                }
                i128 den = 1;
                for (int i = 0; i < k; ++i) den *= rowscale[static_cast<std::size_t>(i)];
                if (den < (i128{1} << 62)) {
                    rational q = detail::reduce(det, static_cast<std::int64_t>(den));
                    out.exact = true;
                    out.num = q.numerator;
                    out.den = q.denominator;
                    out.approx = static_cast<double>(q.numerator) / static_cast<double>(q.denominator);
                    return out;
                }
            }
        }
    }
    if (ok) {
        // Bareiss elimination.
        i128 prev = 1;
        int sign = 1;
        bool overflow = false;
        for (int p = 0; p < k - 1 && !overflow; ++p) {
            int piv = -1;
            for (int r = p; r < k; ++r)
                if (a[static_cast<std::size_t>(r) * k + p] != 0) {
                    piv = r;
                    break;
                }
            if (piv < 0) {
                out.zero = true;
                out.exact = true;
                return out;
            }
            if (piv != p) {
                for (int c = 0; c < k; ++c) std::swap(a[static_cast<std::size_t>(p) * k + c], a[static_cast<std::size_t>(piv) * k + c]);
                sign = -sign;
            }
            for (int r = p + 1; r < k; ++r)
                for (int c = p + 1; c < k; ++c) {
                    i128 x = a[static_cast<std::size_t>(r) * k + c] * a[static_cast<std::size_t>(p) * k + p] -
                             a[static_cast<std::size_t>(r) * k + p] * a[static_cast<std::size_t>(p) * k + c];
                    x /= prev;
                    if (x > (i128{1} << 100) || x < -(i128{1} << 100)) overflow = true;
                    a[static_cast<std::size_t>(r) * k + c] = x;
                }
            prev = a[static_cast<std::size_t>(p) * k + p];
        }
        if (!overflow) {
            i128 det = a[static_cast<std::size_t>(k - 1) * k + (k - 1)] * sign;
            if (det == 0) {
                out.zero = true;
                out.exact = true;
                return out;
            }
            i128 den = 1;
            bool fitsden = true;
            for (int i = 0; i < k; ++i) {
                den *= rowscale[i];
                if (den > (i128{1} << 62)) fitsden = false;
            }
            if (fitsden && det < (i128{1} << 62) && det > -(i128{1} << 62)) {
                std::int64_t n = static_cast<std::int64_t>(det);
                std::int64_t dd = static_cast<std::int64_t>(den);
                rational q = detail::reduce(n, dd);
                out.exact = true;
                out.num = q.numerator;
                out.den = q.denominator;
                out.approx = static_cast<double>(q.numerator) / static_cast<double>(q.denominator);
                return out;
            }
            out.approx = static_cast<double>(det) / static_cast<double>(den);
            return out;
        }
    }
    // Floating-point fallback (huge terms only).
    std::vector<long double> f(static_cast<std::size_t>(k) * k);
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            const rational& r = m(i + 1, j + 1);
            f[static_cast<std::size_t>(i) * k + j] =
                r.denominator == 0 ? 0.0L : static_cast<long double>(r.numerator) / static_cast<long double>(r.denominator);
        }
    long double det = 1;
    for (int p = 0; p < k; ++p) {
        int piv = p;
        for (int r = p + 1; r < k; ++r)
            if (std::fabs(f[static_cast<std::size_t>(r) * k + p]) > std::fabs(f[static_cast<std::size_t>(piv) * k + p])) piv = r;
        if (f[static_cast<std::size_t>(piv) * k + p] == 0) {
            out.zero = true;
            return out;
        }
        if (piv != p) {
            for (int c = 0; c < k; ++c) std::swap(f[static_cast<std::size_t>(p) * k + c], f[static_cast<std::size_t>(piv) * k + c]);
            det = -det;
        }
        det *= f[static_cast<std::size_t>(p) * k + p];
        for (int r = p + 1; r < k; ++r) {
            long double q = f[static_cast<std::size_t>(r) * k + p] / f[static_cast<std::size_t>(p) * k + p];
            for (int c = p; c < k; ++c) f[static_cast<std::size_t>(r) * k + c] -= q * f[static_cast<std::size_t>(p) * k + c];
        }
    }
    out.approx = static_cast<double>(det);
    return out;
}

// Nearest integer of a determinant through single precision.
int det_to_int(const det_value& v) {
    if (v.zero) return 0;
    float q = v.exact ? static_cast<float>(v.num) / static_cast<float>(v.den) : static_cast<float>(v.approx);
    if (!(std::fabs(q) < 2.0e9f)) return q > 0 ? 2147483647 : -2147483647;
    return static_cast<int>(std::lround(q));
}

// Reads "n" or "n/m"; false when it does not read.
bool read_fraction(std::string_view t, std::int64_t& num, std::int64_t& den) {
    auto slash = t.find('/');
    if (slash != std::string_view::npos) {
        auto a = read_int(t.substr(0, slash));
        auto b = read_int(t.substr(slash + 1));
        if (!a || !b) return false;
        num = *a;
        den = *b;
        return true;
    }
    auto a = read_int(t);
    if (!a) return false;
    num = *a;
    den = 1;
    return true;
}

bool contains(std::string_view s, std::string_view sub) { return s.find(sub) != std::string_view::npos; }

}  // namespace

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

void get_mat_from_symb_int(std::string_view symb, rational_matrix& m, int* time_inv) {
    clear_error();
    const int d = m.rows();
    const bool has_x2 = contains(symb, "x2");
    const bool has_b = contains(symb, "b");
    const bool has_a1 = contains(symb, "a1");
    bool setting = false;
    std::array<std::string_view, 10> letters;
    if (has_b) {
        setting = true;
        for (int k = 0; k < 10; ++k) letters[k] = std::string_view(abc).substr(static_cast<std::size_t>(k), 1);
    } else if (has_a1) {
        setting = true;
        for (int k = 0; k < 10; ++k) letters[k] = a1a2a3[k];
    } else if (has_x2) {
        for (int k = 0; k < 10; ++k) letters[k] = x1x2x3[k];
    } else {
        for (int k = 0; k < 10; ++k) letters[k] = std::string_view(xyz).substr(static_cast<std::size_t>(k), 1);
    }
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.cols(); ++j) m(i, j) = make_rational(0, 1);

    std::string w;
    if (setting) {
        auto p = symb.find(';');
        if (p == std::string_view::npos) {
            fail(std::string(reader_tag) + "Error in a,b,c,..;0,0,... notation: " + trim_right(symb));
            return;
        }
        std::string origin = pack_string(std::string(symb.substr(p + 1)) + ",0");
        w = pack_string(std::string(symb.substr(0, p)) + ",1");
        auto oc = detail::separator_positions(origin, ',');
        if (static_cast<int>(oc.size()) != d - 1 || d - 1 > m.cols() - 1 || d < 2) {
            fail(std::string(reader_tag) + "Error transformation symbol: " + trim_right(symb));
            return;
        }
        std::size_t start = 0;
        for (int k = 1; k <= d - 1; ++k) {
            std::string item = origin.substr(start, oc[k - 1] - start);
            start = oc[k - 1] + 1;
            std::int64_t num = 0, den = 1;
            if (!read_fraction(item, num, den)) {
                fail(std::string(reader_tag) + "Error transformation symbol: unreadable origin item '" + item +
                     "' in " + trim_right(symb));
                return;
            }
            if (den == 0) {
                fail(std::string(reader_tag) + "Error transformation symbol: zero denominator in " + trim_right(symb));
                return;
            }
            m(k, d) = make_rational(num, den);
        }
    } else {
        w = pack_string(symb);
    }
    for (char c : {'=', ';', '.'}) {
        if (w.find(c) != std::string::npos) {
            fail(std::string(reader_tag) + "Error in the symbol of the operator: symbol '" + c + "' is forbidden!");
            return;
        }
    }
    auto commas = detail::separator_positions(w, ',');
    const int n = static_cast<int>(commas.size());
    if (d < 2 || d - 1 > 10 || m.cols() != d || (n != d - 1 && n != d - 2)) {
        fail(std::string(reader_tag) + "Error in the dimension of the symbol operator: " + trim_right(w) + fmt_int(n, 3) +
             fmt_int(d - 1, 3) + " for n_commas and dimension");
        return;
    }
    if (n == d - 1) {
        std::string_view head(w.data(), commas.back() + 1);
        for (int j = 0; j < d - 1; ++j) {
            if (!contains(head, letters[j])) {
                fail("Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( " + std::string(letters[j]) +
                     " ) => Symbol:" + trim_right(w));
                return;
            }
        }
    } else {
        for (int j = 0; j < d - 1; ++j) {
            if (!contains(w, letters[j])) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: Missing ( " + std::string(letters[j]) +
                     " ) => Symbol:" + trim_right(w));
                return;
            }
        }
        w = trim_right(w);
        commas.push_back(w.size());
        w += ",1";
    }
    // Time inversion: the item after the last comma.
    {
        std::string item = w.substr(commas.back() + 1);
        auto t = read_whole_int(item);
        if (!t || (*t != 1 && *t != -1)) {
            fail(std::string(reader_tag) + "Error in the time inversion item '" + item + "' (only 1 or -1) => Symbol:" +
                 trim_right(w));
            return;
        }
        m(d, d) = make_rational(1, 1);
        if (time_inv) *time_inv = static_cast<int>(*t);
    }
    // Rows.
    std::size_t start = 0;
    std::vector<std::size_t> signs;
    std::vector<std::string_view> terms;
    std::string term;
    for (int k = 1; k <= d - 1; ++k) {
        const std::string_view item = std::string_view(w).substr(start, commas[k - 1] - start);
        start = commas[k - 1] + 1;
        if (item.empty()) {
            fail(std::string(reader_tag) + "Error in the symbol of the operator: empty item => Symbol:" + trim_right(w));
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
            if (signs.back() != item.size() - 1) terms.push_back(item.substr(signs.back()));
        }
        if (terms.empty()) continue;  // an item made of a single sign leaves the row zero
        std::array<char, 11> seen{};  // d <= 11 here
        for (std::string_view tv : terms) {
            term.assign(tv);
            int col = d;  // the constant term
            for (int j = 0; j < d - 1; ++j) {
                auto p = term.find(letters[j]);
                if (p == std::string::npos) continue;
                col = j + 1;
                for (std::size_t q = 0; q < letters[j].size(); ++q) term[p + q] = ' ';
                if (p == 0)
                    term[0] = '1';
                else if (term[p - 1] == '+' || term[p - 1] == '-')
                    term[p] = '1';
                else
                    term = pack_string(term);
                break;
            }
            std::int64_t num = 0, den = 1;
            // A single sign before a further sign ("x+-y") reads nothing.
            if (!read_fraction(term, num, den)) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: unreadable term in item '" + std::string(item) +
                     "' => Symbol:" + trim_right(w));
                return;
            }
            if (den == 0) {
                fail(std::string(reader_tag) + "Error in the symbol of the operator: zero denominator in item '" + std::string(item) +
                     "' => Symbol:" + trim_right(w));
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
                         trim_right(w));
                    return;
                }
                e = detail::reduce(static_cast<std::int64_t>(nn), static_cast<std::int64_t>(dd));
            }
        }
    }
    if (!setting) {
        reduced_translation(m);
    } else {
        for (int i = 1; i <= d - 1; ++i)
            for (int j = i + 1; j <= d - 1; ++j) std::swap(m(i, j), m(j, i));
    }
    det_value dv = block_det(m, d);
    if (dv.zero) {
        std::string dtext = std::string("0");
        dtext.resize(80, ' ');
        fail(std::string(reader_tag) + "The matrix of the operator is singular! -> det=" + dtext);
        for (int i = 1; i <= d; ++i) {
            std::string line;
            for (int j = 1; j <= d; ++j) {
                std::string f = detail::rat_text(m(i, j)) + " ";
                if (f.size() > 8) f.resize(8);
                line += std::string(8 - f.size(), ' ') + f;
            }
            std::cout << line << '\n';
        }
        std::cout.flush();
    }
}

int get_dimension_symmop(std::string_view symb) {
    auto commas = detail::separator_positions(symb, ',');
    const int n = static_cast<int>(commas.size());
    if (n == 0) return 0;
    auto last = symb.substr(commas.back() + 1);
    return read_whole_int(last) ? n + 1 : n + 2;
}

symm_oper_type get_op_from_symb(std::string_view symb) {
    symm_oper_type op;
    int d = get_dimension_symmop(symb);
    if (d < 0) d = 0;
    op.mat = detail::zero_matrix(d, d);
    op.time_inv = 1;
    op.det = 1;
    int ti = 1;
    get_mat_from_symb_int(symb, op.mat, &ti);
    op.time_inv = ti;
    op.det = det_to_int(block_det(op.mat, std::min(3, d)));
    return op;
}

// ------------------------------------------------------------------ writers

namespace {

enum class notation { xyz, x1x2x3, abc };

notation notation_of(std::optional<std::string_view> strcode) {
    if (!strcode) return notation::xyz;
    std::string c = trim_right(*strcode);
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
        const std::string t = detail::rat_text(a);
        const std::size_t start = out.size();
        out += t;
        const auto k = t.find('/');
        return k == std::string::npos ? std::string::npos : start + k;
    }
    const rational q = detail::reduce(a.numerator, a.denominator);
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

std::string get_symb_from_rational_mat(const rational_matrix& mat, std::optional<std::string_view> strcode,
                                       std::optional<int> time_inv) {
    const int d = mat.rows();
    const notation nt = notation_of(strcode);
    const bool setting = nt == notation::abc;
    if (d - 1 > 10 || mat.cols() < d) {
        set_error(1, "Get_Symb_From_Rational_Mat@SPACEG: the matrix is larger than 11 x 11 or not square");
        return std::string();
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
        std::string ti = fmt_int(*time_inv, 2);
        if (*time_inv > 0) ti[0] = '+';
        result.push_back(',');
        result.append(trim_right(ti));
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
