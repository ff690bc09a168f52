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

#include <internal/hall/hall_tables.hpp>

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
    int code = 0;         // the reader's axis code of the direction (0 none, 1 a ... 10 a+b+c)
    bool exact = true;    // whether the reader builds exactly this rotation for the order and code
};

// The reader's axis code of a primitive axis vector: 1 a, 2 b, 3 c, 4 a+b, 5 a+c, 6 b+c, 7 a-b,
// 8 a-c, 9 b-c, 10 a+b+c; 0 for a direction the notation has no code for.
int axis_code_of(const std::int64_t (&v)[3]) {
    static constexpr std::int64_t codes[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1},  {1, 1, 0}, {1, 0, 1},
                                                {0, 1, 1}, {1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {1, 1, 1}};
    for (int c = 0; c < 10; ++c) {
        const auto& d = codes[c];
        if ((v[0] == d[0] && v[1] == d[1] && v[2] == d[2]) || (v[0] == -d[0] && v[1] == -d[1] && v[2] == -d[2]))
            return c + 1;
    }
    return 0;
}

// Whether the reader's rotation of order |order| along `code`, with the sign of the order, is
// exactly w: a rotation of the other sense, or a twofold along a of a hexagonal cell (x-y,-y,-z),
// is not what its word reads back as.
bool reader_builds(const analysis_detail::imat3& w, int order, int code) {
    const hall_detail::imat3* m = hall_detail::rotation_matrix(std::abs(order), code);
    if (m == nullptr) return false;
    const std::int64_t sign = order < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (sign * (*m)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != w.a[i][j]) return false;
    return true;
}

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

// The text of one word: the order right-adjusted in two characters, the screw digit, the axis
// letter unless it is left out, the other letters and the prime. The screw digit, which
// `decompose` puts first, stands right after the order digit, as the reader takes it ("31x").
std::string word_text(const hall_entry& e, bool omit_axis) {
    std::string w;
    if (e.order >= 0 && e.order <= 9) w.push_back(' ');
    w += std::to_string(e.order);
    std::string_view letters = e.letters;
    if (!letters.empty() && letters[0] >= '1' && letters[0] <= '5') {
        w.push_back(letters[0]);
        letters.remove_prefix(1);
    }
    if (!omit_axis && e.axis != ' ') w.push_back(e.axis);
    w += letters;
    if (e.prime != ' ') w.push_back(e.prime);
    return w;
}

// ---- Step 1: the candidate word of one operator -------------------------------------------------

// The translation of o in twelfths, t + (W - I) ish / 12 with the shift, not reduced; false when a
// term is not a whole number of twelfths.
bool translation_twelfths(const symm_oper_type& o, const analysis_detail::imat3& w, std::optional<std::array<int, 3>> ish,
                          std::int64_t (&t12)[3]) {
    for (int r = 0; r < 3; ++r)
        if (!whole_twelfths(o.mat.at0(r, 3), t12[r])) return false;
    if (ish)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                t12[r] += (w.a[r][c] - (r == c ? 1 : 0)) * static_cast<std::int64_t>((*ish)[static_cast<std::size_t>(c)]);
    return true;
}

// The order, axis letter and axis code of the rotation w; false when its axis cannot be found.
bool set_rotation(const analysis_detail::imat3& w, hall_entry& e) {
    e.order = analysis_detail::rotation_type(analysis_detail::det3(w), analysis_detail::trace3(w));
    if (std::abs(e.order) <= 1) return true;
    analysis_detail::ivec3 axis;
    if (analysis_detail::int_axis(w, axis) != analysis_detail::axis_status::ok) return false;
    e.axis = analysis_detail::hall_axis_letter(axis.a);
    e.code = axis_code_of(axis.a);
    e.exact = e.axis != ' ' && reader_builds(w, e.order, e.code);
    return true;
}

// Where the table takes e. One entry per signed order and axis letter, as the reader builds it
// where it can: a rotation the reader builds exactly takes the place of one of the same order and
// letter that it does not (the other sense of a rotation, a twofold along a of a hexagonal cell),
// and the face diagonals of one letter have an entry per direction.
struct table_place {
    bool seen = false;   // the table holds its word already: e is passed over
    int replaces = -1;   // the entry e takes the place of, -1 for a new entry
};
table_place place_in_table(const std::vector<hall_entry>& table, const hall_entry& e) {
    table_place p;
    for (std::size_t j = 0; j < table.size() && !p.seen; ++j) {
        const hall_entry& t = table[j];
        if (t.order != e.order || t.axis != e.axis) continue;
        if (!e.exact || (t.exact && t.code == e.code)) p.seen = true;
        else if (!t.exact && p.replaces < 0) p.replaces = static_cast<int>(j);
    }
    return p;
}

// The translation letters of e from its translation in twelfths (any integers); false when the
// operator has no word: a translation without letters, an inversion at the origin or at a
// centring.
bool set_letters(const std::int64_t (&t12)[3], char lattice, hall_entry& e) {
    std::int64_t k[3];
    for (int r = 0; r < 3; ++r) k[r] = ((t12[r] % 12) + 12) % 12;
    if (!decompose(k, e.order, e.axis, e.letters)) return false;
    if (e.order == -1 && !remove_centring_letters(e.letters, lattice)) return false;
    replace_first(e.letters, "abc", "n");
    replace_first(e.letters, "uvw", "d");
    // A sixfold screw by half the axis decomposes into 4 + 2 twelfths: the half translation
    // along its own axis.
    if (std::abs(e.order) == 6) {
        const char half = e.axis == 'x' ? 'a' : e.axis == 'y' ? 'b' : 'c';
        replace_first(e.letters, "21", std::string_view(&half, 1));
    }
    if (e.order == -1 && e.letters.empty()) return false;
    return true;
}

// An operator as the words see it: its integral rotation and its translation in twelfths.
struct operator_view {
    const symm_oper_type* o = nullptr;
    analysis_detail::imat3 w;
    std::int64_t t12[3];  // with the shift, not reduced
    std::int64_t k[3];    // reduced into [0, 12)
    std::uint32_t rank;   // the order in which it is looked at, before the rotation decides
};

// The view of o; false when o is passed over before its word is looked at: an operator without
// an integral rotation and a translation in twelfths, the identity and the centring translations
// (1' and the anti-translations with them), the inversion at the origin and -1' there.
bool view_of(const symm_oper_type& o, std::optional<std::array<int, 3>> ish, operator_view& v) {
    if (o.mat.rows() != 4 || o.mat.cols() != 4) return false;
    if (!analysis_detail::int_block(o.mat, v.w)) return false;
    if (!translation_twelfths(o, v.w, ish, v.t12)) return false;
    const bool null = v.t12[0] == 0 && v.t12[1] == 0 && v.t12[2] == 0;
    const bool plus_identity = analysis_detail::is_identity3(v.w);
    const bool minus_identity = !plus_identity && analysis_detail::is_identity3(analysis_detail::neg3(v.w));
    if (plus_identity || (minus_identity && null)) return false;
    for (int r = 0; r < 3; ++r) v.k[r] = ((v.t12[r] % 12) + 12) % 12;
    v.o = &o;
    // Rotoinversion, time reversal, the sum of the translation, its components.
    v.rank = static_cast<std::uint32_t>((analysis_detail::det3(v.w) < 0 ? 1u : 0u) << 20 | (o.time_inv == -1 ? 1u : 0u) << 19 |
                                        static_cast<std::uint32_t>(v.k[0] + v.k[1] + v.k[2]) << 12 |
                                        static_cast<std::uint32_t>(v.k[0] << 8 | v.k[1] << 4 | v.k[2]));
    return true;
}

// The order in which the operators are looked at, so that the words depend on the group only and
// not on the order of its operators: proper rotations before rotoinversions, operators without
// time reversal before those with it, then the smaller translation. An operator is one of several
// that differ by a centring, and the first of them gives the word: its translation is the one of
// smallest sum of twelfths in [0, 1), and of those the smallest along x, then along y, which is
// how the symbols of the settings table reduce the translations of their words modulo the
// centrings ("-C 2yc", not "-C 2yn"; "I 4bw", not "I 4acw"; "C 2bc", not "C 2ac"): all but four of
// the 417 words of its symbols on centred lattices follow this rule ("-C 2a", "-I 2 2ab" and two
// words of the origin choices "B 2ab 2c -1ac" and "C 2bc 2n -1ab" do not).
bool looked_at_before(const operator_view& a, const operator_view& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.w.a[r][c] != b.w.a[r][c]) return a.w.a[r][c] < b.w.a[r][c];
    return false;
}

// Adds the word of the operator to the table, or passes it over: an operator that has no word or
// whose order and axis letter the table already holds.
void add_candidate(const operator_view& v, char lattice, std::vector<hall_entry>& table) {
    hall_entry e;
    if (!set_rotation(v.w, e)) return;
    const table_place place = place_in_table(table, e);
    if (place.seen) return;
    e.prime = v.o->time_inv == -1 ? '\'' : ' ';
    if (!set_letters(v.t12, lattice, e)) return;
    if (place.replaces >= 0)
        table[static_cast<std::size_t>(place.replaces)] = std::move(e);
    else
        table.push_back(std::move(e));
}

// ---- Step 2: the words in their roles -----------------------------------------------------------

// The entries chosen for the four roles, -1 for a role left empty.
struct word_roles {
    int principal = 0, second = -1, third = -1, fourth = -1;
};

// The index of the entry of highest |order| among those that pred accepts (the first of them on a
// tie), -1 for none.
template <class Pred>
int highest_order(const std::vector<hall_entry>& table, Pred&& pred) {
    int best = -1;
    for (std::size_t j = 0; j < table.size(); ++j)
        if (pred(table[j]) && (best < 0 || std::abs(table[j].order) > std::abs(table[static_cast<std::size_t>(best)].order)))
            best = static_cast<int>(j);
    return best;
}

template <class Pred>
int first_unmarked(const std::vector<hall_entry>& table, Pred&& pred) {
    for (std::size_t j = 0; j < table.size(); ++j)
        if (table[j].mark == 0 && pred(table[j])) return static_cast<int>(j);
    return -1;
}

// The principal word: the rotation of highest order along z that the reader builds exactly, unless
// one along x or y has a higher order (a fourfold along b); otherwise the first entry when the
// first word can hold it, then the highest such rotation, then the first entry of highest order
// along z, then the first entry. Marks the rotations along z and the principal with 1.
int choose_principal(std::vector<hall_entry>& table) {
    for (hall_entry& e : table)
        if (std::abs(e.order) != 1 && e.axis == 'z') e.mark = 1;
    // The first word reads the axes a, b, c and a+b+c (and none for an order 1).
    auto first_word = [](const hall_entry& e) {
        return e.exact && (std::abs(e.order) == 1 || e.code == 1 || e.code == 2 || e.code == 3 || e.code == 10);
    };
    int principal = highest_order(table, [](const hall_entry& e) { return e.mark == 1 && e.exact; });
    const int along_ab = highest_order(table, [](const hall_entry& e) { return e.exact && (e.code == 1 || e.code == 2); });
    if (along_ab >= 0 && std::abs(table[static_cast<std::size_t>(along_ab)].order) >
                             (principal < 0 ? 1 : std::abs(table[static_cast<std::size_t>(principal)].order)))
        principal = along_ab;
    if (principal < 0 && first_word(table[0])) principal = 0;
    if (principal < 0)
        principal = highest_order(table, [&](const hall_entry& e) { return std::abs(e.order) != 1 && first_word(e); });
    if (principal < 0) principal = highest_order(table, [](const hall_entry& e) { return e.mark == 1; });
    if (principal < 0) principal = 0;
    table[static_cast<std::size_t>(principal)].mark = 1;
    return principal;
}

// The second word's default axis: x after a principal of order 2 or 4, "^" after 3 or 6, none
// after any other.
char second_default_axis(int principal_order) {
    const int np = std::abs(principal_order);
    return (np == 2 || np == 4) ? 'x' : (np == 3 || np == 6) ? '^' : ' ';
}

// Whether the axis letter of a second word is left out: a twofold along the default axis.
bool omitted_in_second(const hall_entry& e, char second_default) {
    return e.axis == second_default && std::abs(e.order) == 2;
}

// The reader's code of a second word after the principal p, its letter left out when `omit`; -1
// when the reader refuses it.
int second_code_read(const hall_entry& e, const hall_entry& p, bool omit) {
    const int np = std::abs(p.order);
    if (std::abs(e.order) <= 1) return 0;
    if (omit) return (np == 2 || np == 4) ? 1 : 7;
    // The axis symbols of the reader's table, which this writer spells in lower case; a face
    // diagonal after a word along none of a, b, c gives no axis, which the reader refuses.
    const char symbol = e.axis >= 'a' && e.axis <= 'z' ? static_cast<char>(e.axis - 'a' + 'A') : e.axis;
    const hall_detail::axis_symbol* s = hall_detail::find_axis_symbol(symbol);
    if (s == nullptr) return -1;
    const int code = hall_detail::axis_code(*s, p.code);
    return code == hall_detail::axis_none ? -1 : code;
}

// The second word (marked 2), chosen first among the rotations the reader builds exactly in that
// place: after a fourfold a twofold along x (a fourfold along x adds nothing to the group that
// the twofold does not, and the letter left out keeps the symbol within the length the reader
// takes), then a rotation along the default axis, then any rotation; only then the entries as
// they are. A second word along the principal's own axis adds nothing.
int choose_second(std::vector<hall_entry>& table, const hall_entry& p) {
    const int np = std::abs(p.order);
    const char def = second_default_axis(p.order);
    auto reads = [&](const hall_entry& e) {
        return e.exact && p.exact && second_code_read(e, p, omitted_in_second(e, def)) == e.code &&
               (e.code != p.code || std::abs(e.order) == 1);
    };
    int second = -1;
    if (np == 4) second = first_unmarked(table, [&](const hall_entry& e) { return omitted_in_second(e, def) && reads(e); });
    if (second < 0 && def != ' ')
        second = first_unmarked(table, [&](const hall_entry& e) { return std::abs(e.order) != 1 && e.axis == def && reads(e); });
    if (second < 0) second = first_unmarked(table, [&](const hall_entry& e) { return std::abs(e.order) != 1 && reads(e); });
    if (second < 0 && def != ' ')
        second = first_unmarked(table, [&](const hall_entry& e) { return std::abs(e.order) != 1 && e.axis == def; });
    if (second < 0) second = first_unmarked(table, reads);
    if (second < 0) second = first_unmarked(table, [](const hall_entry&) { return true; });
    if (second >= 0) table[static_cast<std::size_t>(second)].mark = 2;
    return second;
}

// The third word (marked 3): a threefold along the body diagonal, the one the reader builds
// exactly first, else an inversion off the origin.
int choose_third(std::vector<hall_entry>& table) {
    int third = first_unmarked(table, [](const hall_entry& e) { return std::abs(e.order) == 3 && e.axis == '*' && e.exact; });
    if (third < 0) third = first_unmarked(table, [](const hall_entry& e) { return std::abs(e.order) == 3 && e.axis == '*'; });
    if (third < 0) third = first_unmarked(table, [](const hall_entry& e) { return e.order == -1; });
    if (third >= 0) table[static_cast<std::size_t>(third)].mark = 3;
    return third;
}

// The fourth word (marked 4): an inversion off the origin, one without time reversal first.
int choose_fourth(std::vector<hall_entry>& table) {
    int fourth = first_unmarked(table, [](const hall_entry& e) { return e.order == -1 && e.prime == ' '; });
    if (fourth < 0) fourth = first_unmarked(table, [](const hall_entry& e) { return e.order == -1; });
    if (fourth >= 0) table[static_cast<std::size_t>(fourth)].mark = 4;
    return fourth;
}

word_roles choose_roles(std::vector<hall_entry>& table) {
    word_roles r;
    r.principal = choose_principal(table);
    if (table.size() <= 1) return r;
    r.second = choose_second(table, table[static_cast<std::size_t>(r.principal)]);
    if (table.size() > 2) {
        r.third = choose_third(table);
        if (table.size() >= 4) r.fourth = choose_fourth(table);
    }
    return r;
}

// ---- Step 3: the text -------------------------------------------------------------------------

// The words of the roles, two blanks before every word after the first. The reader supplies a
// word's axis only for the principal along z, a twofold second word (x or a-b) and a threefold
// third word (the body diagonal); any other word keeps its letter.
std::string roles_text(const std::vector<hall_entry>& table, const word_roles& r) {
    const hall_entry& p = table[static_cast<std::size_t>(r.principal)];
    std::string str = word_text(p, p.axis == 'z');
    const char def = second_default_axis(p.order);
    auto append = [&](int j, bool omit) {
        const std::string w = word_text(table[static_cast<std::size_t>(j)], omit);
        const auto last = str.find_last_not_of(' ');
        str.resize(last == std::string::npos ? 0 : last + 1);
        str += "  ";
        str += w;
    };
    if (r.second >= 0) append(r.second, omitted_in_second(table[static_cast<std::size_t>(r.second)], def));
    if (r.third >= 0) {
        const hall_entry& e = table[static_cast<std::size_t>(r.third)];
        append(r.third, e.axis == '*' && std::abs(e.order) == 3);
    }
    if (r.fourth >= 0) append(r.fourth, false);
    return str;
}

}  // namespace

void search_hall_operators(std::string& str, const spg_type& g, std::optional<std::array<int, 3>> ish) {
    const char lattice = g.lattice_type.empty() ? ' ' : g.lattice_type[0];
    const int count = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    std::vector<operator_view> views;
    views.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        operator_view v;
        if (view_of(g.op[static_cast<std::size_t>(i)], ish, v)) views.push_back(v);
    }
    std::sort(views.begin(), views.end(), looked_at_before);
    std::vector<hall_entry> table;
    for (const operator_view& v : views) add_candidate(v, lattice, table);
    if (table.empty()) {
        str = " 0";
        return;
    }
    const word_roles roles = choose_roles(table);
    str = roles_text(table, roles);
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
