// Generators of a group from its Hall symbol, with the magnetic extensions.
#include <zymbrel/hall/hall_generators.hpp>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/rational/rational.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <internal/foundation/int_item.hpp>
#include <internal/foundation/trim.hpp>

#include "hall_tables.hpp"

namespace zyml {

namespace {

using hall_detail::imat3;
using hall_detail::ivec3;

constexpr std::string_view msg_shift = "Error with shift origin format!";
constexpr std::string_view msg_lattice = "Unknown lattice translational symmetry!";
constexpr std::string_view msg_anti = "Unknown translation symbol for 1' or -1'!";
constexpr std::string_view msg_format = "Hall symbol format is wrong, please check it!";
constexpr std::string_view msg_rotation = "Wrong proper/improper rotation symbol!";
constexpr std::string_view msg_order2 = "The rotation order of the operator should be 2!";
constexpr std::string_view msg_axis = "The axis symbol (A) in Hall is wrong!";
constexpr std::string_view msg_shift_form = "the origin shift is read only as three numbers in twelfths, (0 0 1)";
constexpr std::string_view msg_length = "the Hall symbol is longer than 20 characters";

// One rotation word as read.
struct hall_word {
    int order = 1;       // 1, 2, 3, 4 or 6
    int sign = 1;        // -1 for an improper word
    int axis = 0;        // axis code 0 to 10
    int time_inv = 1;    // -1 for a word with the time-reversal mark
    ivec3 trans{0, 0, 0};  // translation in twelfths
};

// Everything a symbol says, before it is turned into operators.
struct hall_reading {
    bool centric = false;
    char lattice = 'P';
    bool has_shift = false;
    std::array<rational, 3> shift{};  // fractions of the cell edges
    bool has_anti = false;
    ivec3 anti{0, 0, 0};              // twelfths
    std::vector<hall_word> words;
};

void fail(std::string_view reason) {
    std::string text("Get_Generators_from_Hall@GSPACEGROUPS: ");
    text.append(reason);
    set_error(1, text);
}

bool is_blank(char c) { return c == ' '; }

// The text from its first non-blank character.
std::string drop_leading_blanks(std::string_view s) { return std::string(detail::ltrim(s)); }

// A whole number of an origin shift: an optional "-" and digits, within 32 bits.
bool whole_number(std::string_view w, std::int64_t& value) {
    if (!w.empty() && w[0] == '+') return false;
    return detail::read_int_item(w, {}, value);
}

// Blank-separated words of a text.
std::vector<std::string_view> blank_words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        if (i == s.size()) break;
        std::size_t j = i;
        while (j < s.size() && !is_blank(s[j])) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Whether the brackets of the symbol hold a change of basis in operator form ("(x+1/4,y,z)",
// as other programs write it), which is no origin shift of a Hall symbol.
bool shift_in_operator_form(std::string_view str) {
    const auto o = str.find('(');
    const auto c = str.find(')');
    if (o == std::string_view::npos || c == std::string_view::npos || c < o) return false;
    return str.substr(o + 1, c - o - 1).find_first_of(",xyzXYZ") != std::string_view::npos;
}

// Whether a text is one word that begins as a magnetic part does, "1'" and its anti-translation
// letters ("1'", "1'c"); the letters are judged with the magnetic part.
bool magnetic_part_word(std::string_view w) {
    return w.size() >= 2 && w[0] == '1' && w[1] == '\'' && w.find_first_of(" \t") == std::string_view::npos;
}

// The origin shift between brackets; cut out of `str`, and a magnetic part after it put in its
// place.  False on failure (message set).
bool read_shift(std::string& str, bool real_shift, hall_reading& r) {
    const auto o = str.find('(');
    const auto c = str.find(')');
    if (o == std::string::npos && c == std::string::npos) return true;
    if (o == std::string::npos || c == std::string::npos || c < o) {
        fail(msg_shift);
        return false;
    }
    // The shift stands last, but for the magnetic part: "P 4 2 (0 0 1) 1'c" is "P 4 2 1'c
    // (0 0 1)". A rotation word after it ("P 2 (0 0 1) 2") is no part of a symbol.
    const std::string_view after = detail::trim(std::string_view(str).substr(c + 1));
    if (!after.empty() && !magnetic_part_word(after)) {
        fail(msg_format);
        return false;
    }
    const std::string inner = str.substr(o + 1, c - o - 1);
    const auto items = blank_words(inner);
    if (items.size() != 3) {
        fail(msg_shift);
        return false;
    }
    std::array<std::int64_t, 3> whole{};
    if (!real_shift) {
        for (int i = 0; i < 3; ++i) {
            if (!whole_number(items[i], whole[i])) {
                fail(msg_shift);
                return false;
            }
        }
    }
    std::vector<float> values;
    std::vector<int> integer_values;
    int count = 0;
    get_num(inner, values, integer_values, count);
    if (count != 3 || err_zyml.error_code != 0 || values.size() < 3 || integer_values.size() < 3) {
        fail(msg_shift);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (real_shift) {
            const float v = values[i];
            if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f) {
                fail(msg_shift);
                return false;
            }
            // Whole cells of a shift do not change the operators (every translation is reduced
            // afterwards), so the shift is brought into [0,1) exactly.
            const rational q = rational_simplify(assign_rational_real_cp(v));
            std::int64_t whole_cells = q.numerator / q.denominator;
            if (q.numerator % q.denominator != 0 && q.numerator < 0) --whole_cells;
            r.shift[i] = rational_simplify(
                make_rational(q.numerator - whole_cells * q.denominator, q.denominator));
        } else {
            const std::int64_t k12 = (whole[i] + 24) % 12;
            r.shift[i] = rational_simplify(make_rational(k12, 12));
        }
    }
    r.has_shift = true;
    const std::string magnetic(after);
    str.resize(o);
    if (!magnetic.empty()) str = std::string(detail::rtrim(str)) + ' ' + magnetic;
    return true;
}

// The words of the working text.  A failure of the splitter (an unbalanced double quote) leaves
// its message in the error record; otherwise the record is left as it was found.
bool split_words(const std::string& str, std::vector<std::string>& words) {
    // The error record as it was is put back after a successful split (moved aside, not copied).
    error_state_type saved = std::move(err_zyml);
    clear_error();
    thread_local std::vector<std::string> dire;
    dire.resize(35);
    for (std::string& w : dire) w.clear();
    int count = 0;
    get_words(str, dire, count);
    if (err_zyml.error_code != 0) return false;
    err_zyml = std::move(saved);
    words.clear();
    for (int k = 0; k < count && k < static_cast<int>(dire.size()); ++k) {
        words.emplace_back(detail::trim(dire[k]));
    }
    return true;
}

// The magnetic part: the first "1'" that begins a word after the first rotation word, directly
// followed by its anti-translation letters, which must end the symbol.  Cut out of `str`.
bool read_magnetic_part(std::string& str, hall_reading& r) {
    const auto first = str.find_first_not_of(" \t");
    if (first == std::string::npos) return true;
    std::size_t i = first + 1;
    for (; i + 1 < str.size(); ++i) {
        if (str[i] == '1' && str[i + 1] == '\'' && (str[i - 1] == ' ' || str[i - 1] == '\t')) break;
    }
    if (i + 1 >= str.size()) return true;
    const std::string_view text = detail::trim(std::string_view(str).substr(i + 2));
    if (text.empty() || str[i + 2] == ' ') {
        // A final "1'" is a rotation word; a blank right after it leaves words behind.
        if (text.empty()) return true;
        fail(msg_anti);
        return false;
    }
    for (char ch : text) {
        if (hall_detail::anti_translation_letters.find(ch) == std::string_view::npos) {
            fail(msg_anti);
            return false;
        }
    }
    const auto vec = hall_detail::anti_translation(text, r.lattice);
    if (!vec) {
        fail(msg_anti);
        return false;
    }
    r.has_anti = true;
    r.anti = *vec;
    str = drop_leading_blanks(std::string_view(str).substr(0, i));
    return true;
}

// What a character of a rotation word (upper case) is, as the message on a digit after it names
// it; nullptr for any other character.
const char* kind_before_digit(char ch) {
    if (hall_detail::translation_letters.find(ch) != std::string_view::npos) return "a translation letter";
    if (hall_detail::find_axis_symbol(ch) != nullptr) return "an axis symbol";
    if (ch == '\'') return "a prime";
    return nullptr;
}

// What the message on a digit out of its place draws a spelling from.
struct spelling_hint {
    // The word is the last of a symbol without a magnetic part, with room for a blank.
    bool magnetic_may_follow = false;
    char lattice = 'P';
    // The working text of the symbol and how its shift is read, to read the symbol again with the
    // blanks the message would give; empty where no such spelling is given.
    std::string_view symbol;
    bool real_shift = false;
};

// Whether a symbol reads into generators; the error record is left as it was found.
bool reads_quietly(std::string_view symbol, bool real_shift);

// The word as typed with a blank before its digit at `at` and before every later word it holds,
// where the symbol then reads ("4bd2c" is "4bd 2c", "4ud2vw3" is "4ud 2vw 3", "2bc2-1bc" is
// "2bc 2 -1bc"); empty otherwise.  A later word begins at a "-", or at a digit after a translation
// letter, an axis symbol or a prime that is the order digit 2, 3, 4 or 6 or the 1 of "1'": a word
// of order 1 adds nothing but as "1'", and "2x1" gets no "2x 1", where the screw "21x" is as
// likely meant.  `pieces` becomes the number of words.  The word's first occurrence in the symbol
// is the word itself: the lattice part holds no digit, and a word read before it no digit out of
// its place.
std::string spelled_as_words(std::string_view typed, std::size_t at, const spelling_hint& hint, int& pieces) {
    pieces = 1;
    if (hint.symbol.empty()) return {};
    std::string words(typed.substr(0, at));
    for (std::size_t q = at; q < typed.size(); ++q) {
        const char ch = typed[q];
        const char before = typed[q - 1] >= 'a' && typed[q - 1] <= 'z' ? static_cast<char>(typed[q - 1] - 'a' + 'A')
                                                                       : typed[q - 1];
        const bool out_of_place = ch >= '0' && ch <= '9' && kind_before_digit(before) != nullptr;
        if (ch == '-' || out_of_place) {
            const bool begins_word = ch == '-' || ch == '2' || ch == '3' || ch == '4' || ch == '6' ||
                                     (ch == '1' && q + 1 < typed.size() && typed[q + 1] == '\'');
            if (!begins_word) return {};
            words += ' ';
            ++pieces;
        }
        words += ch;
    }
    const std::size_t where = hint.symbol.find(typed);
    if (where == std::string_view::npos) return {};
    std::string respelled(hint.symbol.substr(0, where));
    respelled += words;
    respelled += hint.symbol.substr(where + typed.size());
    if (!reads_quietly(respelled, hint.real_shift)) return {};
    return words;
}

// The screw digit of a word stands right after its order digit ("21", "61'", "31x"): a digit
// after a translation letter, an axis symbol or a prime is refused, since "2n1'" typed for
// "2n 1'" would otherwise be read as a screw and a prime of the word, another group.  `rest` is
// the word after its order digit (upper case) and a suffix of `typed`, the word as typed; the
// scan passes over the digit right after the order digit and stops at the first other character
// that is none of those, which the word's reading refuses in its turn.  Where the digit is the
// 1 of a "1'" that a blank before it would make the magnetic part (the letters after it an
// anti-translation of the lattice), the message gives that spelling; where blanks make words of
// the word and the symbol then reads, it gives that one.  False on failure (message set).
bool digits_in_place(std::string_view rest, std::string_view typed, const spelling_hint& hint) {
    for (std::size_t p = 1; p < rest.size(); ++p) {
        const char* before = kind_before_digit(rest[p - 1]);
        if (before == nullptr) {
            if (p == 1 && rest[0] >= '0' && rest[0] <= '9') continue;  // the screw digit's place
            return true;
        }
        const char digit = rest[p];
        if (digit < '0' || digit > '9') continue;
        const std::size_t at = typed.size() - rest.size() + p;
        std::string text("digit ");
        text += digit;
        text += " after ";
        text += before;
        text += " in \"";
        text += typed;
        text += '"';
        const std::string_view tail = typed.substr(std::min(at + 2, typed.size()));
        int pieces = 1;
        if (hint.magnetic_may_follow && digit == '1' && at + 1 < typed.size() && typed[at + 1] == '\'' &&
            (tail.empty() || hall_detail::anti_translation(tail, hint.lattice))) {
            text += "; for 1' write \"";
            text += typed.substr(0, at);
            text += ' ';
            text += typed.substr(at);
            text += '"';
        } else if (const std::string words = spelled_as_words(typed, at, hint, pieces); !words.empty()) {
            static constexpr std::string_view counts[] = {"two", "three", "four", "five", "six"};
            const auto k = static_cast<std::size_t>(pieces - 2);
            text += "; for ";
            text += k < std::size(counts) ? std::string(counts[k]) : std::to_string(pieces);
            text += " words write \"";
            text += words;
            text += '"';
        }
        fail(text);
        return false;
    }
    return true;
}

// One rotation word as typed; `index` counts from 0 and r holds the words before it and the
// lattice letter.  False on failure (message set).
bool read_rotation_word(std::string_view typed, std::size_t index, const hall_reading& r, const spelling_hint& hint,
                        hall_word& out) {
    const std::vector<hall_word>& before = r.words;
    hall_word h;
    std::string word = u_case(typed);
    auto drop = [&word](std::size_t n) {
        word.erase(0, n);
        word.erase(0, std::min(word.find_first_not_of(' '), word.size()));
    };
    if (!word.empty() && word[0] == '-') {
        h.sign = -1;
        drop(1);
    }
    if (word.empty()) {
        fail(msg_rotation);
        return false;
    }
    switch (word[0]) {
        case '1': h.order = 1; break;
        case '2': h.order = 2; break;
        case '3': h.order = 3; break;
        case '4': h.order = 4; break;
        case '6': h.order = 6; break;
        default:
            fail(msg_rotation);
            return false;
    }
    drop(1);
    if (!digits_in_place(word, typed, hint)) return false;
    // The screw digit, a screw of the word's order ("21", "65"), right after the order digit; its
    // translation is added once the axis is known.
    int screw = 0;
    if (!word.empty() && word[0] >= '1' && word[0] <= '5' && word[0] - '0' < h.order) {
        screw = word[0] - '0';
        drop(1);
    }
    if (const auto q = word.find('\''); q != std::string::npos) {
        h.time_inv = -1;
        word.erase(q, 1);
    }
    const int previous_axis = index > 0 ? before[index - 1].axis : hall_detail::axis_none;
    const hall_detail::axis_symbol* symbol = word.empty() ? nullptr : hall_detail::find_axis_symbol(word[0]);
    if (symbol != nullptr) {
        if (symbol->twofold_only && h.order != 2) {
            fail(msg_order2);
            return false;
        }
        h.axis = hall_detail::axis_code(*symbol, previous_axis);
        drop(1);
    } else if (index == 0) {
        h.axis = 3;
    } else if (index == 1 && h.order == 2) {
        const int first = before[0].order;
        if (first == 2 || first == 4) h.axis = 1;
        else if (first == 3 || first == 6) h.axis = 7;
        else h.axis = hall_detail::axis_none;
    } else if (index == 2 && h.order == 3) {
        h.axis = hall_detail::axis_body_diagonal;
    } else {
        h.axis = hall_detail::axis_none;
    }
    if (h.axis == hall_detail::axis_none && h.order != 1) {
        fail(msg_axis);
        return false;
    }
    if (screw != 0) {
        const int t = hall_detail::screw_twelfths(h.order, screw);
        for (int k = 0; k < 3; ++k) h.trans[k] += t * hall_detail::axis_direction[h.axis][k];
    }
    // Translation letters. Every character of the word is read: a compact Hermann-Mauguin symbol
    // typed without blanks ("P212121", "P6122") is refused rather than read as some other group,
    // and so is a second screw digit.
    while (!word.empty()) {
        const auto p = hall_detail::translation_letters.find(word[0]);
        if (p == std::string_view::npos) {
            fail(msg_format);
            return false;
        }
        for (int k = 0; k < 3; ++k) h.trans[k] += hall_detail::translation_vectors[p][k];
        drop(1);
    }
    out = h;
    return true;
}

// Reads the whole symbol; `op` becomes the 4 x 4 identity operator once the rotation words are
// reached, which also makes the shared identity matrix 4 x 4.  With `give_spellings` a message on
// a digit out of its place may give a spelling that reads.  False on failure (message set).
bool read_hall_symbol(std::string_view hall, bool real_shift, bool give_spellings, hall_reading& r,
                      symm_oper_type& op) {
    // Working text: from the first non-blank character, trailing blanks ignored.  A longer text is
    // refused rather than cut, since a cut symbol may read as another group.
    const std::string_view symbol = detail::trim(hall);
    std::string str(symbol);
    if (shift_in_operator_form(str)) {
        fail(msg_shift_form);
        return false;
    }
    if (str.size() > hall_symbol_length) {
        fail(msg_length);
        return false;
    }
    const std::size_t typed_length = str.size();
    if (!read_shift(str, real_shift, r)) return false;

    if (!str.empty() && str[0] == '-') {
        r.centric = true;
        str = drop_leading_blanks(std::string_view(str).substr(1));
    }

    const char letter = str.empty() ? ' ' : u_case(str.substr(0, 1))[0];
    if (letter == ' ' || hall_detail::lattice_letters.find(letter) == std::string_view::npos) {
        fail(msg_lattice);
        return false;
    }
    // The lattice letter is a word of its own: "P21" is no Hall symbol (the compact symbol of
    // that name has its twofold screw axis along b, the Hall symbol "P 21" along c). A symbol
    // that begins with "-" is no Hermann-Mauguin symbol, so "-P2ybc" is read as "-P 2ybc".
    if (!r.centric && str.size() > 1 && !is_blank(str[1]) && str[1] != '\t') {
        fail(msg_format);
        return false;
    }
    r.lattice = letter;
    str = drop_leading_blanks(std::string_view(str).substr(1));

    if (!read_magnetic_part(str, r)) return false;

    allocate_op(4, op);
    // The words keep the case typed, for the messages that quote them.
    std::vector<std::string> words;
    if (!split_words(str, words)) return false;
    if (words.empty() || static_cast<int>(words.size()) > hall_max_rotation_words) {
        fail(msg_format);
        return false;
    }
    r.words.reserve(words.size());
    for (std::size_t j = 0; j < words.size(); ++j) {
        spelling_hint hint;
        // A magnetic part could follow the last word of a symbol without one, a blank's room left.
        hint.magnetic_may_follow = j + 1 == words.size() && !r.has_anti && typed_length < hall_symbol_length;
        hint.lattice = r.lattice;
        if (give_spellings) {
            hint.symbol = symbol;
            hint.real_shift = real_shift;
        }
        hall_word h;
        if (!read_rotation_word(words[j], j, r, hint, h)) return false;
        r.words.push_back(h);
    }
    return true;
}

rational twelfths(int k) { return rational_simplify(make_rational(k, 12)); }

// The augmented matrix of a rotation word; false for an order without a matrix along its axis
// (message set).
bool word_matrix(const hall_word& w, rational_matrix& sn) {
    const imat3* rot = hall_detail::rotation_matrix(w.order, w.axis);
    if (rot == nullptr) {
        switch (w.order) {
            case 1: fail("Rotation order 1, Incompatible axis!"); break;
            case 2: fail("Rotation order 2, Incompatible axis!"); break;
            case 4: fail("Rotation order 4, Incompatible axis!"); break;
            case 6: fail("Rotation order 6, Incompatible axis!"); break;
            default: fail(msg_axis); break;
        }
        return false;
    }
    sn = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) sn.at0(i, j) = assign_rational_int(w.sign * (*rot)[i][j]);
        sn.at0(i, 3) = twelfths(w.trans[i]);
    }
    return true;
}

bool reads_quietly(std::string_view symbol, bool real_shift) {
    error_state_type saved = std::move(err_zyml);
    clear_error();
    hall_reading r;
    symm_oper_type op;
    bool reads = read_hall_symbol(symbol, real_shift, false, r, op);
    rational_matrix sn;
    for (std::size_t k = 0; reads && k < r.words.size(); ++k) reads = word_matrix(r.words[k], sn);
    err_zyml = std::move(saved);
    return reads;
}

// Moves the origin of an operator to the shift v: S becomes V S V^-1, V the translation by v; the
// translation is then brought into [0,1).
void change_origin(rational_matrix& sn, const std::array<rational, 3>& shift) {
    rational_matrix snp = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) snp.at0(i, 3) = shift[i];
    sn = rational_matmul_matmat(snp, sn);
    for (int i = 0; i < 3; ++i) snp.at0(i, 3) = rational_minus(shift[i]);
    sn = rational_matmul_matmat(sn, snp);
    for (int i = 0; i < 3; ++i) sn.at0(i, 3) = rational_modulo_lat(sn.at0(i, 3));
}

// A pure translation (in twelfths) as an augmented matrix.
rational_matrix translation_matrix(const ivec3& t) {
    rational_matrix sn = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) sn.at0(i, 3) = twelfths(t[i]);
    return sn;
}

}  // namespace

void get_generators_from_hall(std::string_view hall, std::vector<std::string>& gen, int& ngen,
                              std::optional<bool> real_shift) {
    gen.clear();
    ngen = 0;
    hall_reading r;
    symm_oper_type op;
    if (!read_hall_symbol(hall, real_shift.value_or(false), true, r, op)) return;

    const auto centrings = hall_detail::lattice_centrings(r.lattice);
    std::vector<std::string> out;
    out.reserve(r.words.size() + (r.centric ? 1 : 0) + (r.has_anti ? 1 : 0) +
                static_cast<std::size_t>(centrings.count));
    auto emit = [&](const rational_matrix& sn, int time_inv) {
        op.mat = sn;
        op.time_inv = time_inv;
        out.push_back(string_from_op(op));
    };

    rational_matrix sn;
    for (const hall_word& w : r.words) {
        if (!word_matrix(w, sn)) return;
        if (r.has_shift) change_origin(sn, r.shift);
        emit(sn, w.time_inv);
    }
    if (r.centric) {
        sn = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) sn.at0(i, i) = assign_rational_int(-1);
        if (r.has_shift) change_origin(sn, r.shift);
        emit(sn, 1);
    }
    if (r.has_anti) emit(translation_matrix(r.anti), -1);
    for (int k = 0; k < centrings.count; ++k) {
        sn = translation_matrix(centrings.vectors[k]);
        if (r.has_shift) change_origin(sn, r.shift);
        emit(sn, 1);
    }
    gen = std::move(out);
    ngen = static_cast<int>(gen.size());
}

}  // namespace zyml
