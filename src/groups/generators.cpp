// Generator lists: splitting, the parenthesised form and the check of a generator set.
#include <zymbrel/groups/generators.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>

#include <internal/rational/rational_hash.hpp>

#include "group_build.hpp"
#include "group_text.hpp"

namespace zyml {

namespace {

using detail::is_blank;
using detail::rtrimmed;

int comma_count(std::string_view s) { return static_cast<int>(detail::separator_positions(s, ',').size()); }

// Lists of up to this many generators find their repeats by comparing pairs.
constexpr std::size_t pairwise_limit = 32;

// A hash of an operator's value: equal for equal matrices however their entries are written
// (2/4 and 1/2), and equal time inversions.
std::uint64_t value_hash(const rational_matrix& m, int time_inv) {
    std::uint64_t h = static_cast<std::uint64_t>(time_inv + 2);
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.cols(); ++j) h = detail::hash_mix_value(h, m(i, j));
    return h;
}

// Why the operator read into the d x d matrix m maps no lattice onto itself, or an empty text. Its
// rotation part must be integral (-x,-y,z+x/2 is refused), in superspace the rows of the three
// coordinates of physical space must not depend on the internal ones (x+t,y,z,t is refused), and
// the rotation part must be unimodular (x,y,2z is refused): an integral matrix maps the lattice
// onto itself only when its determinant is 1 or -1. In superspace that is the whole linear part,
// whose blocks of physical and of internal space are then unimodular both (its determinant is
// their product). Such an operator generates no space or superspace group, however its list closes.
std::string lattice_fault(const rational_matrix& m, int d) {
    for (int i = 1; i < d; ++i)
        for (int j = 1; j < d; ++j)
            if (!is_integer_rational_scalar(m(i, j))) return "its rotation part is not integral";
    for (int i = 1; i <= 3 && i < d; ++i)
        for (int j = 4; j < d; ++j)
            if (m(i, j).numerator != 0) return "its coordinates of physical space depend on the internal ones";
    // A determinant beyond the exact range is left to the closure, which refuses such terms.
    rational det;
    if (rational_determ_checked(m, d - 1, det)) {
        det = rational_simplify(det);
        if (det.denominator == 1 && det.numerator != 1 && det.numerator != -1)
            return "its rotation part has determinant " + std::to_string(det.numerator);
    }
    return {};
}

// The refusal of a list with more different operators than the capacity leaves room for.
void too_many_operators(std::size_t count, bool more) {
    const int room = detail::constructor_capacity();
    const std::string capacity = std::to_string(room);
    const std::string group = more || count + 1 > static_cast<std::size_t>(room)
                                  ? "their group has more operators than the capacity (" + capacity + ")"
                                  : "their group has at least as many operators as the capacity (" + capacity +
                                        ")";
    set_error(1, "Check_Gener@SPACEG: the list holds " + std::string(more ? "more than " : "") + std::to_string(count) +
                     " different operators besides the identity: " + group);
    err_zyml.error_flag = false;
}

}  // namespace

void iso_to_jones_notation(std::string& str) {
    // Words separated by blanks, tabs and ";".
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false;
    for (char c : str) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == ';')) {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) words.push_back(cur);
    std::string result;
    for (const std::string& w : words) {
        std::string inner;
        auto close = w.find(')');
        if (close != std::string::npos && close >= 1) {
            inner = w.substr(1, close - 1);
            inner = std::string(detail::trim(inner));
        }
        result += inner;
        result += (w.find('\'') != std::string::npos) ? ",-1;" : ",+1;";
    }
    auto last = result.find_last_not_of(' ');
    if (last != std::string::npos && result[last] == ';') result[last] = ' ';
    str = result;
}

void check_gener(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen) {
    detail::check_gener_parsed(gen_in, gen_out, ngen, nullptr);
}

void detail::check_gener_parsed(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen,
                                parsed_generators* parsed) {
    if (parsed) {
        parsed->mats.clear();
        parsed->tinv.clear();
    }
    gen_out.clear();
    clear_error();
    ngen = 0;
    const std::size_t n = gen_in.size();
    // A long list finds its repeats through hashes, so that its check takes a time linear in its
    // length; a short one (every list a group is built from, as a rule) compares pairs.
    const bool hashed = n > pairwise_limit;
    thread_local std::vector<char> repeat;
    repeat.assign(n, 0);
    if (hashed) {
        std::unordered_set<std::string_view> seen_text;
        seen_text.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!seen_text.insert(detail::rtrim(gen_in[i])).second) repeat[i] = 1;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (repeat[i]) continue;
            const std::string_view a = detail::rtrim(gen_in[i]);
            for (std::size_t j = i + 1; j < n; ++j)
                if (!repeat[j] && detail::rtrim(gen_in[j]) == a) repeat[j] = 1;
        }
    }
    std::unordered_multimap<std::uint64_t, std::size_t> kept_by_hash;
    int d = -1;
    thread_local std::vector<rational_matrix> kept_mat;
    thread_local std::vector<int> kept_time;
    kept_mat.clear();
    kept_time.clear();
    std::vector<std::string> kept_text;
    kept_text.reserve(n);
    if (parsed) {
        parsed->mats.reserve(n);
        parsed->tinv.reserve(n);
    }
    rational_matrix m;
    bool full = false;  // the kept operators and the identity fill the capacity
    for (std::size_t i = 0; i < n; ++i) {
        if (repeat[i] || is_blank(gen_in[i])) continue;
        const int k = get_dimension_symmop(gen_in[i]);
        if (!detail::symbol_order_fits(gen_in[i], k)) return;
        if (d < 0) {
            d = k;
            if (d >= 4) set_identity_matrix(d);
        } else if (k != d) {
            set_error(1, "Check_Gener@SPACEG: Generators with different dimensions.");
            err_zyml.error_flag = false;
            return;
        }
        if (d < 4) {
            set_error(1, "Check_Gener@SPACEG: Dimension must be at least 4 (3+1)");
            err_zyml.error_flag = false;
            return;
        }
        m = rational_matrix(d, d);
        int ti = 1;
        get_mat_from_symb_int(gen_in[i], m, &ti);
        if (err_zyml.error_code != 0) return;
        if (const std::string fault = lattice_fault(m, d); !fault.empty()) {
            set_error(1, "Check_Gener@SPACEG: the operator maps no lattice onto itself, " + fault + ": " +
                             std::string(detail::trim(gen_in[i])));
            err_zyml.error_flag = false;
            return;
        }
        rational_matrix as_read;
        if (parsed) as_read = m;
        reduced_translation(m);
        bool identity = ti == 1;
        for (int r = 1; r <= d && identity; ++r)
            for (int c = 1; c <= d && identity; ++c) {
                const rational& x = m(r, c);
                if (static_cast<__int128>(x.numerator) != static_cast<__int128>(r == c ? 1 : 0) * x.denominator) identity = false;
            }
        if (identity) continue;
        bool dup = false;
        const std::uint64_t h = hashed ? value_hash(m, ti) : 0;
        if (hashed) {
            const auto [first, last] = kept_by_hash.equal_range(h);
            for (auto it = first; it != last && !dup; ++it)
                dup = kept_time[it->second] == ti && rational_equal_matrix(kept_mat[it->second], m);
        } else {
            for (std::size_t q = 0; q < kept_mat.size() && !dup; ++q)
                dup = kept_time[q] == ti && rational_equal_matrix(kept_mat[q], m);
        }
        if (dup) continue;
        // Different generators are different operators of their group, which holds the identity
        // too: once they fill the capacity with it, the list could not close within the capacity.
        // It is refused then; the rest of the list is read only as far as one more different
        // operator, so that the count is told exactly ("more than" it), and a list of many
        // thousands of operators is refused before all of them are read and kept.
        if (full) {
            too_many_operators(kept_mat.size(), true);
            return;
        }
        if (kept_mat.size() + 2 >= static_cast<std::size_t>(detail::constructor_capacity())) full = true;
        if (hashed) kept_by_hash.emplace(h, kept_mat.size());
        kept_mat.push_back(m);
        kept_time.push_back(ti);
        kept_text.push_back(gen_in[i]);
        if (parsed) {
            parsed->mats.push_back(std::move(as_read));
            parsed->tinv.push_back(ti);
        }
        ++ngen;
    }
    if (full) {
        too_many_operators(kept_mat.size(), false);
        return;
    }
    if (ngen < 1) return;
    gen_out = std::move(kept_text);
    for (std::string& g : gen_out) {
        std::size_t last = 0;
        if (detail::separator_count(g, ',', last) == 0) continue;
        const std::string_view tail = std::string_view(g).substr(last + 1);
        if (tail == "+1") continue;  // written as it would be rewritten
        const auto v = detail::read_time_item(tail);
        if (!v) continue;
        if (*v > 0) {
            g.resize(last + 1);
            g += "+1";
        } else {
            // "- 1" is written "-1"; what stands before the sign stays.
            const std::size_t sign = g.find('-', last + 1);
            g.erase(sign + 1, detail::sign_length(std::string_view(g).substr(sign)) - 1);
        }
    }
}

void get_generators_from_str(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen, bool* time_given) {
    detail::generators_from_str_parsed(str, d, gen, ngen, time_given, nullptr);
}

void detail::generators_from_str_parsed(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen,
                                        bool* time_given, parsed_generators* parsed) {
    if (parsed) {
        parsed->mats.clear();
        parsed->tinv.clear();
    }
    gen.clear();
    ngen = 0;
    std::string work = rtrimmed(str) + "  ";
    if (work.find('(') != std::string::npos && work.find(')') != std::string::npos) {
        // The bracketed form is cut at its blanks before the reader sees its operators, so its
        // blanks are judged here, in the list as typed.
        if (detail::refuse_joining_blank(str)) {
            d = 0;
            return;
        }
        iso_to_jones_notation(work);
    }
    auto semis = detail::separator_positions(work, ';');
    const std::string first = semis.empty() ? work : work.substr(0, semis.front());
    d = get_dimension_symmop(first);
    std::vector<std::string> items;
    if (semis.empty()) {
        items.push_back(rtrimmed(work));
    } else {
        std::size_t start = 0;
        for (std::size_t p : semis) {
            items.push_back(rtrimmed(work.substr(start, p - start)));
            start = p + 1;
        }
        std::string tail = work.substr(start);
        if (!is_blank(tail)) items.push_back(rtrimmed(tail));
    }
    bool tg = false;
    for (const auto& it : items)
        if (comma_count(it) >= d - 1) tg = true;
    if (tg) {
        for (auto& it : items) {
            if (is_blank(it)) continue;  // a blank item stays blank and is dropped by the check
            if (comma_count(it) < d - 1) it = rtrimmed(it) + ",+1";
        }
    }
    if (time_given) *time_given = tg;
    detail::check_gener_parsed(items, gen, ngen, parsed);
    ngen = static_cast<int>(gen.size());
}

}  // namespace zyml
