// Generator lists: splitting, the parenthesised form and the check of a generator set.
#include <zymbrel/groups/generators.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>

#include <internal/foundation/joined_numbers.hpp>
#include <internal/foundation/quoted_text.hpp>
#include <internal/rational/rational_hash.hpp>

#include "group_build.hpp"
#include "group_text.hpp"

namespace zyml {

namespace {

using detail::is_blank;
using detail::rtrim;
using detail::trim;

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

// The refusal of a list in the bracketed form: what is refused, its column (from the 0-based
// position `at`) and why, the list quoted after the column as far as the message leaves room.
void refuse_bracketed(std::string_view list, const std::string& what, std::size_t at, std::string_view why) {
    static constexpr std::string_view tag = "Iso_To_Jones_Notation@SPACEG: ";
    std::string message(tag);
    message += what;
    message += " in column ";
    message += std::to_string(at + 1);
    // The list quoted after " of ", in the room the message leaves.
    const std::size_t used = detail::visible_width(message) + detail::visible_width(why) + 4;
    const std::string q = detail::quoted_within(list, error_message_length > used ? error_message_length - used : 0);
    if (!q.empty()) message += " of " + q;
    message += why;
    set_failure(message);
}

}  // namespace

bool detail::is_bracketed_list(std::string_view text) { return text.find_first_of("()") != std::string_view::npos; }

bool detail::jones_from_bracketed(std::string_view list, std::string& out, std::vector<std::string_view>* typed) {
    out.clear();
    if (typed) typed->clear();
    // Where a prime would stand: after no operator, right after one (blanks aside), after its prime.
    enum class prime_place { none, item, primed } place = prime_place::none;
    std::size_t item_start = 0;  // the "(" of the last operator
    std::size_t i = 0;
    while (i < list.size()) {
        const char c = list[i];
        if (is_blank_or_tab(c)) {
            ++i;
        } else if (c == ';') {
            place = prime_place::none;
            ++i;
        } else if (c == '\'') {
            if (place == prime_place::item) {
                // The operator just written becomes time-reversed: its "+1" a "-1".
                place = prime_place::primed;
                out[out.size() - 2] = '-';
                if (typed) typed->back() = list.substr(item_start, i + 1 - item_start);
                ++i;
                continue;
            }
            if (place == prime_place::primed) {
                refuse_bracketed(list, "the second prime", i,
                                 ": an operator in brackets takes one prime, for time reversal");
                return false;
            }
            refuse_bracketed(list, "the prime", i,
                             " follows no operator in brackets: it stands right after the \")\" of the operator it "
                             "reverses in time");
            return false;
        } else if (c == ')') {
            refuse_bracketed(list, "the \")\"", i, " closes no \"(\"");
            return false;
        } else if (c == '(') {
            const std::size_t close = list.find_first_of("()", i + 1);
            if (close == std::string_view::npos) {
                refuse_bracketed(list, "the \"(\"", i, " is never closed");
                return false;
            }
            const std::string opened = " stands inside the brackets opened in column " + std::to_string(i + 1);
            if (list[close] == '(') {
                refuse_bracketed(list, "the \"(\"", close, opened);
                return false;
            }
            const std::string_view inner = list.substr(i + 1, close - i - 1);
            // One pair of brackets holds one operator: a ";" would split it, and the prime after
            // the ")" would reverse only the last piece.
            if (const std::size_t semi = inner.find(';'); semi != std::string_view::npos) {
                refuse_bracketed(list, "the \";\"", i + 1 + semi,
                                 opened + ": each operator in brackets stands in a pair of its own");
                return false;
            }
            if (trim(inner, " \t").empty()) {
                refuse_bracketed(list, "the brackets", i, " hold no operator");
                return false;
            }
            // The operator is read as any operator text: without its blanks, once none would join
            // two numbers (the column in the list).
            if (refuse_joining_blank(symbol_reader_tag, list, inner, {.raise_flag = true})) return false;
            // A last item without a coordinate, a whole number, is a time item.
            if (const std::size_t comma = inner.rfind(','); comma != std::string_view::npos) {
                const std::string_view last = inner.substr(comma + 1);
                if (read_time_item(last)) {
                    const std::size_t from = i + 1 + comma + 1 + last.find_first_not_of(" \t");
                    refuse_bracketed(list, "the time item " + quoted(trim(last, " \t"), 12), from,
                                     ": in brackets time reversal is written as a prime after the \")\", as in "
                                     "\"(x,y,-z)'\"");
                    return false;
                }
            }
            if (!out.empty()) out += ';';
            for (const char k : inner)
                if (!is_blank_or_tab(k)) out += k;
            out += ",+1";
            if (typed) typed->push_back(list.substr(i, close + 1 - i));
            item_start = i;
            place = prime_place::item;
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < list.size() && std::string_view(" \t;()'").find(list[end]) == std::string_view::npos) ++end;
            refuse_bracketed(list, quoted(list.substr(i, end - i), 12), i,
                             " stands outside the brackets: only blanks, tabs or \";\" stand between the operators "
                             "in brackets");
            return false;
        }
    }
    return true;
}

void iso_to_jones_notation(std::string& str) {
    clear_error();
    std::string jones;
    if (detail::jones_from_bracketed(str, jones)) str = std::move(jones);
}

void check_gener(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen) {
    detail::check_gener_parsed(gen_in, gen_out, ngen, nullptr);
}

void detail::check_gener_parsed(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen,
                                parsed_generators* parsed, const std::vector<std::string_view>* typed) {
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
            if (!seen_text.insert(rtrim(gen_in[i], " \t")).second) repeat[i] = 1;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (repeat[i]) continue;
            const std::string_view a = rtrim(gen_in[i], " \t");
            for (std::size_t j = i + 1; j < n; ++j)
                if (!repeat[j] && rtrim(gen_in[j], " \t") == a) repeat[j] = 1;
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
        if (repeat[i] || is_blank(gen_in[i], " \t")) continue;
        // The operator as typed, for the messages, and, after the first (whose columns are those of
        // the whole list), its place in the list.
        const detail::typed_text as{typed && i < typed->size() ? (*typed)[i] : std::string_view(gen_in[i]),
                                    i > 0 ? i + 1 : 0};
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
        if (detail::read_symbol(gen_in[i], m, &ti, as) != detail::symbol_reading::read) return;
        if (const std::string fault = lattice_fault(m, d); !fault.empty()) {
            set_error(1, "Check_Gener@SPACEG: the operator maps no lattice onto itself, " + fault + ": " +
                             std::string(trim(as.shown, " \t")));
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
        // A tab is kept as the blank it reads as.
        kept_text.push_back(detail::tabs_as_blanks(gen_in[i]));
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
    // The time item of every kept operator (1 or -1, as the reader took it) is written "+1" or
    // "-1", whatever its blanks, sign or leading zeros as typed ("1", "- 1", "-01").
    for (std::string& g : gen_out) {
        std::size_t last = 0;
        if (detail::separator_count(g, ',', last) == 0) continue;
        const std::string_view tail = std::string_view(g).substr(last + 1);
        if (tail == "+1" || tail == "-1") continue;
        const std::optional<std::int64_t> v = detail::read_time_item(tail);
        if (v != 1 && v != -1) continue;
        g.resize(last + 1);
        g += *v == 1 ? "+1" : "-1";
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
    std::vector<std::string> items;       // as read: a tab as a blank, each with its time item
    std::vector<std::string_view> typed;  // each operator as typed, which the messages quote
    bool tg = false;
    if (detail::is_bracketed_list(str)) {
        std::string jones;
        if (!detail::jones_from_bracketed(str, jones, &typed)) {
            d = 0;
            if (time_given) *time_given = false;
            return;
        }
        // Every operator of the bracketed form carries its time item already.
        for (std::size_t start = 0; start < jones.size();) {
            const std::size_t semi = std::min(jones.find(';', start), jones.size());
            items.emplace_back(jones, start, semi - start);
            start = semi + 1;
        }
        d = items.empty() ? 0 : get_dimension_symmop(items.front());
        tg = !items.empty();
    } else {
        // The items between the separators, a blank one among them too (the check drops it), and
        // the one after the last separator unless it is blank.
        const std::string_view text = rtrim(str, " \t");
        std::size_t start = 0;
        detail::for_each_separator(text, ';', [&](std::size_t p) {
            typed.push_back(rtrim(text.substr(start, p - start), " \t"));
            start = p + 1;
        });
        const std::string_view tail = text.substr(start);
        if (typed.empty() || !is_blank(tail, " \t")) typed.push_back(tail);
        items.reserve(typed.size());
        for (const std::string_view t : typed) items.push_back(detail::tabs_as_blanks(t));
        d = get_dimension_symmop(items.front());
        for (const auto& it : items)
            if (comma_count(it) >= d - 1) tg = true;
        if (tg) {
            for (auto& it : items) {
                if (is_blank(it)) continue;  // a blank item stays blank and is dropped by the check
                if (comma_count(it) < d - 1) it += ",+1";
            }
        }
    }
    if (time_given) *time_given = tg;
    detail::check_gener_parsed(items, gen, ngen, parsed, &typed);
    ngen = static_cast<int>(gen.size());
}

}  // namespace zyml
