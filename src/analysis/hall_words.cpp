// Hall words of the operators of a group: the candidate table, the choice of the words in their
// roles and their text.
#include <zymbrel/analysis/hall_words.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hall_symbol_of_group.hpp"
#include "rotation_blocks.hpp"

namespace zyml {

namespace {

// One candidate word.
struct hall_entry {
    int order = 0;        // signed rotation order
    char axis = ' ';      // axis letter, blank for none
    std::string letters;  // translation letters and screw digits
    char prime = ' ';     // '\'' for time reversal
    int mark = 0;         // 0 unused, 1 along z, 2, 3, 4 the role chosen
};

struct step {
    std::int64_t k[3];
    char letter;
};

// Translation steps in twelfths, in the order they are tried.
constexpr step general_steps[] = {{{6, 0, 0}, 'a'}, {{0, 6, 0}, 'b'}, {{0, 0, 6}, 'c'}, {{6, 6, 6}, 'n'},
                                  {{3, 0, 0}, 'u'}, {{0, 3, 0}, 'v'}, {{0, 0, 3}, 'w'}, {{3, 3, 3}, 'd'}};

// Screw steps along the operator's own axis, in twelfths, with their digits.
struct screw {
    std::int64_t twelfths;
    char digit;
};
constexpr screw threefold_screws[] = {{8, '2'}, {4, '1'}};
constexpr screw sixfold_screws[] = {{10, '5'}, {8, '4'}, {4, '2'}, {2, '1'}};


bool fits(const std::int64_t k[3], const std::int64_t s[3]) {
    return k[0] >= s[0] && k[1] >= s[1] && k[2] >= s[2];
}

// Letters of the translation k (twelfths in [0,12)); false when k has no decomposition.
bool decompose(std::int64_t k[3], int order, char axis, std::string& letters) {
    const int n = std::abs(order);
    for (;;) {
        if (k[0] == 0 && k[1] == 0 && k[2] == 0) return true;
        bool screwed = false;
        if (n == 3 || n == 6) {
            const std::int64_t unit = n == 3 ? 4 : 2;
            const bool on_grid = k[0] % unit == 0 && k[1] % unit == 0 && k[2] % unit == 0;
            if (on_grid) {
                const int dir = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
                if (dir >= 0) {
                    const auto* first = n == 3 ? std::begin(threefold_screws) : std::begin(sixfold_screws);
                    const auto* last = n == 3 ? std::end(threefold_screws) : std::end(sixfold_screws);
                    for (const screw* s = first; s != last; ++s) {
                        std::int64_t v[3] = {0, 0, 0};
                        v[dir] = s->twelfths;
                        if (fits(k, v)) {
                            k[dir] -= s->twelfths;
                            letters.push_back(s->digit);
                            screwed = true;
                            break;
                        }
                    }
                }
            } else if (k[0] % 3 != 0 || k[1] % 3 != 0 || k[2] % 3 != 0) {
                return false;
            }
        }
        if (screwed) continue;
        bool stepped = false;
        for (const step& s : general_steps) {
            if (fits(k, s.k)) {
                for (int i = 0; i < 3; ++i) k[i] -= s.k[i];
                letters.push_back(s.letter);
                stepped = true;
                break;
            }
        }
        if (!stepped) return false;
    }
}

void replace_first(std::string& s, std::string_view what, std::string_view with) {
    const auto p = s.find(what);
    if (p == std::string::npos) return;
    std::string out(s, 0, p);
    out += with;
    out.append(s, p + what.size());
    s = std::move(out);
}

// Removes the letters of a lattice centring from the translation of an inversion; false when the
// letters are exactly a centring (the operator is then the inversion at the origin times it).
bool remove_centring_letters(std::string& letters, char lattice) {
    static constexpr std::string_view a[] = {"bc"};
    static constexpr std::string_view b[] = {"ac"};
    static constexpr std::string_view c[] = {"ab"};
    static constexpr std::string_view f[] = {"ab", "ac", "bc"};
    static constexpr std::string_view i[] = {"n", "abc"};
    std::span<const std::string_view> patterns;
    switch (lattice) {
        case 'A': patterns = a; break;
        case 'B': patterns = b; break;
        case 'C': patterns = c; break;
        case 'F': patterns = f; break;
        case 'I': patterns = i; break;
        default: break;
    }
    for (std::string_view p : patterns) {
        const auto pos = letters.find(p);
        if (pos == std::string::npos) continue;
        if (letters == p) return false;
        letters.erase(pos, p.size());
    }
    return true;
}

// 12 t as a whole number; false when t is not a whole number of twelfths.
bool whole_twelfths(const rational& t, std::int64_t& k) {
    if (t.denominator == 0) return false;
    using rational_detail::i128;
    const i128 num = static_cast<i128>(t.numerator) * 12;
    if (num % t.denominator != 0) return false;
    const i128 v = num / t.denominator;
    if (v > (i128{1} << 40) || v < -(i128{1} << 40)) return false;
    k = static_cast<std::int64_t>(v);
    return true;
}

// The text of one word: the order right-adjusted in two characters, the axis letter unless it is
// left out, the letters and the prime.
std::string word_text(const hall_entry& e, bool omit_axis) {
    std::string w;
    if (e.order >= 0 && e.order <= 9) w.push_back(' ');
    w += std::to_string(e.order);
    if (!omit_axis && e.axis != ' ') w.push_back(e.axis);
    w += e.letters;
    if (e.prime != ' ') w.push_back(e.prime);
    return w;
}

}  // namespace

void search_hall_operators(std::string& str, const spg_type& g, std::optional<std::array<int, 3>> ish) {
    using analysis_detail::imat3;
    using analysis_detail::ivec3;
    str = "  ";
    const char lattice = g.lattice_type.empty() ? ' ' : g.lattice_type[0];

    std::vector<hall_entry> table;
    const int count = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    for (int i = 0; i < count; ++i) {
        const symm_oper_type& o = g.op[static_cast<std::size_t>(i)];
        if (o.mat.rows() != 4 || o.mat.cols() != 4) continue;
        // A Hall word has an integral rotation and a translation in twelfths: an operator without
        // them is passed over.
        imat3 w;
        if (!analysis_detail::int_block(o.mat, w)) continue;
        // The translation in twelfths, t + (W - I) ish / 12 with the shift, not reduced.
        std::int64_t t12[3];
        bool whole = true;
        for (int r = 0; r < 3 && whole; ++r) whole = whole_twelfths(o.mat.at0(r, 3), t12[r]);
        if (!whole) continue;
        if (ish)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    t12[r] += (w.a[r][c] - (r == c ? 1 : 0)) * static_cast<std::int64_t>((*ish)[static_cast<std::size_t>(c)]);
        const bool null = t12[0] == 0 && t12[1] == 0 && t12[2] == 0;

        // Passed over: the inversion at the origin, the identity and the centring translations,
        // 1', -1' at the origin and the anti-translations.
        const std::int64_t det = analysis_detail::det3(w);
        const bool plus_identity = analysis_detail::is_identity3(w);
        const bool minus_identity = !plus_identity && analysis_detail::is_identity3(analysis_detail::neg3(w));
        if (plus_identity) continue;
        if (minus_identity && null) continue;

        hall_entry e;
        e.order = analysis_detail::rotation_type(det, analysis_detail::trace3(w));
        if (std::abs(e.order) > 1) {
            ivec3 axis;
            if (analysis_detail::int_axis(w, axis) != analysis_detail::axis_status::ok) continue;
            e.axis = analysis_detail::hall_axis_letter(axis.a);
        }
        // One entry per signed order and axis letter.
        bool seen = false;
        for (const hall_entry& t : table) seen = seen || (t.order == e.order && t.axis == e.axis);
        if (seen) continue;

        std::int64_t k[3];
        for (int r = 0; r < 3; ++r) k[r] = ((t12[r] % 12) + 12) % 12;
        if (!decompose(k, e.order, e.axis, e.letters)) continue;
        e.prime = o.time_inv == -1 ? '\'' : ' ';

        if (e.order == -1 && !remove_centring_letters(e.letters, lattice)) continue;
        replace_first(e.letters, "abc", "n");
        replace_first(e.letters, "uvw", "d");
        // A sixfold screw by half the axis decomposes into 4 + 2 twelfths: the half translation
        // along its own axis.
        if (std::abs(e.order) == 6) {
            const char half = e.axis == 'x' ? 'a' : e.axis == 'y' ? 'b' : 'c';
            replace_first(e.letters, "21", std::string_view(&half, 1));
        }
        if (std::abs(e.order) == 1 && e.prime == '\'') continue;
        if (e.order == -1 && e.letters.empty()) continue;
        table.push_back(std::move(e));
    }

    if (table.empty()) {
        str = " 0";
        return;
    }

    // Roles.
    for (hall_entry& e : table)
        if (std::abs(e.order) != 1 && e.axis == 'z') e.mark = 1;
    int principal = -1;
    for (std::size_t j = 0; j < table.size(); ++j)
        if (table[j].mark == 1 && (principal < 0 || std::abs(table[j].order) > std::abs(table[static_cast<std::size_t>(principal)].order)))
            principal = static_cast<int>(j);
    if (principal < 0) {
        principal = 0;
        table[0].mark = 1;
    }
    const hall_entry& p = table[static_cast<std::size_t>(principal)];
    const int np = std::abs(p.order);
    str = word_text(p, p.axis == 'z');
    if (table.size() <= 1) return;

    auto first_unmarked = [&](auto&& pred) -> int {
        for (std::size_t j = 0; j < table.size(); ++j)
            if (table[j].mark == 0 && pred(table[j])) return static_cast<int>(j);
        return -1;
    };
    // The second word's default axis: x after a principal of order 2 or 4, "^" after 3 or 6.
    const char second_default = (np == 2 || np == 4) ? 'x' : (np == 3 || np == 6) ? '^' : ' ';
    int second = -1;
    if (second_default != ' ')
        second = first_unmarked([&](const hall_entry& e) { return std::abs(e.order) != 1 && e.axis == second_default; });
    if (second < 0) second = first_unmarked([](const hall_entry&) { return true; });
    int third = -1, fourth = -1;
    if (second >= 0) table[static_cast<std::size_t>(second)].mark = 2;
    if (table.size() > 2) {
        third = first_unmarked([](const hall_entry& e) { return std::abs(e.order) == 3 && e.axis == '*'; });
        if (third < 0) third = first_unmarked([](const hall_entry& e) { return e.order == -1; });
        if (third >= 0) table[static_cast<std::size_t>(third)].mark = 3;
        if (table.size() >= 4) {
            fourth = first_unmarked([](const hall_entry& e) { return e.order == -1 && e.prime == ' '; });
            if (fourth >= 0) table[static_cast<std::size_t>(fourth)].mark = 4;
        }
    }

    // The reader supplies a word's axis only for a twofold second word (x or a-b) and a threefold
    // third word (the body diagonal); any other word keeps its letter.
    auto append = [&](int j, bool omit) {
        const std::string w = word_text(table[static_cast<std::size_t>(j)], omit);
        const auto last = str.find_last_not_of(' ');
        str.resize(last == std::string::npos ? 0 : last + 1);
        str += "  ";
        str += w;
    };
    if (second >= 0) {
        const hall_entry& e = table[static_cast<std::size_t>(second)];
        append(second, e.axis == second_default && std::abs(e.order) == 2);
    }
    if (third >= 0) {
        const hall_entry& e = table[static_cast<std::size_t>(third)];
        append(third, e.axis == '*' && std::abs(e.order) == 3);
    }
    if (fourth >= 0) append(fourth, false);
}

namespace analysis_detail {

char hall_axis_letter(const std::int64_t (&v)[3]) {
    auto is = [&](std::int64_t x, std::int64_t y, std::int64_t z) { return v[0] == x && v[1] == y && v[2] == z; };
    if (is(1, 0, 0)) return 'x';
    if (is(0, 1, 0)) return 'y';
    if (is(0, 0, 1)) return 'z';
    if (is(1, -1, 0) || is(1, 0, -1) || is(0, 1, -1) || is(-1, 1, 0) || is(-1, 0, 1) || is(0, -1, 1)) return '^';
    if (is(1, 1, 0) || is(1, 0, 1) || is(0, 1, 1)) return '"';
    if (is(1, 1, 1)) return '*';
    return ' ';
}

}  // namespace analysis_detail

}  // namespace zyml
