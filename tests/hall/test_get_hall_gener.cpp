// Generators read from Hall symbols: worked examples, magnetic extensions, origin shifts and every
// failure with its message.
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct parse_result {
    int error_code = 0;
    std::string message;
    std::vector<std::string> gen;
    int ngen = -1;
};

parse_result parse(std::string_view symbol, std::optional<bool> real_shift = std::nullopt) {
    zyml::clear_error();
    parse_result r;
    r.gen = {"stale"};
    zyml::get_generators_from_hall(symbol, r.gen, r.ngen, real_shift);
    r.error_code = zyml::err_zyml.error_code;
    r.message = zyml::err_zyml.message;
    return r;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& g : v) {
        if (!s.empty()) s += "; ";
        s += g;
    }
    return s;
}

struct good_case {
    const char* symbol;
    const char* generators;  // "; "-joined, in the order returned
};

// Name the cases by their symbol in test listings.
void PrintTo(const good_case& c, std::ostream* os) { *os << '"' << c.symbol << '"'; }

class HallGenerators : public ::testing::TestWithParam<good_case> {};

TEST_P(HallGenerators, GivesTheGeneratorsInOrder) {
    const auto& c = GetParam();
    const auto r = parse(c.symbol);
    ASSERT_EQ(r.error_code, 0) << c.symbol << ": " << r.message;
    EXPECT_EQ(joined(r.gen), c.generators) << c.symbol;
    EXPECT_EQ(r.ngen, static_cast<int>(r.gen.size()));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, HallGenerators,
    ::testing::Values(
        good_case{"P 1", "x,y,z,+1"},
        good_case{"P 1'", "x,y,z,-1"},
        good_case{"P 1 1'c", "x,y,z,+1; x,y,z+1/2,-1"},
        good_case{"P 2 2 1'a", "-x,-y,z,+1; x,-y,-z,+1; x+1/2,y,z,-1"},
        good_case{"P 2 2 1'", "-x,-y,z,+1; x,-y,-z,+1; x,y,z,-1"},
        good_case{"-P 2ybc", "-x,y+1/2,-z+1/2,+1; -x,-y,-z,+1"},
        good_case{"C 2 2 1'A", "-x,-y,z,+1; x,-y,-z,+1; x,y+1/2,z+1/2,-1; x+1/2,y+1/2,z,+1"},
        good_case{"C 2 2 1'c", "-x,-y,z,+1; x,-y,-z,+1; x,y,z+1/2,-1; x+1/2,y+1/2,z,+1"},
        good_case{"I 4bd 2c 3 -1'",
                  "-y+1/4,x+3/4,z+1/4,+1; x,-y,-z+1/2,+1; z,x,y,+1; -x,-y,-z,-1; "
                  "x+1/2,y+1/2,z+1/2,+1"},
        good_case{"R 3 1'I",
                  "-y,x-y,z,+1; x,y,z+1/2,-1; x+2/3,y+1/3,z+1/3,+1; x+1/3,y+2/3,z+2/3,+1"},
        good_case{"F 2 2 3 1'S",
                  "-x,-y,z,+1; x,-y,-z,+1; z,x,y,+1; x+1/2,y+1/2,z+1/2,-1; x,y+1/2,z+1/2,+1; "
                  "x+1/2,y,z+1/2,+1; x+1/2,y+1/2,z,+1"},
        good_case{"P 2 1'S", "-x,-y,z,+1; x,y,z+1/2,-1"},
        good_case{"P 31 2c (0 0 1)", "-y,x-y,z+1/3,+1; -y,-x,-z+2/3,+1"},
        good_case{"P 61 2 (0 0 -1)", "x-y,x,z+1/6,+1; -y,-x,-z+5/6,+1"},
        good_case{"P 32 2c 1'c (0 0 -1)", "-y,x-y,z+2/3,+1; -y,-x,-z+1/3,+1; x,y,z+1/2,-1"},
        good_case{"-P 2 (1 0 0)", "-x+1/6,-y,z,+1; -x+1/6,-y,-z,+1"},
        good_case{"P 4 2 1'c (0 0 1)", "-y,x,z,+1; x,-y,-z+1/6,+1; x,y,z+1/2,-1"},
        // The magnetic part may also follow the shift; the anti-translation is not shifted.
        good_case{"P 4 2 (0 0 1) 1'c", "-y,x,z,+1; x,-y,-z+1/6,+1; x,y,z+1/2,-1"},
        good_case{"P 4 2 (0 0 1)   1'c  ", "-y,x,z,+1; x,-y,-z+1/6,+1; x,y,z+1/2,-1"},
        good_case{"P 4 2 (0 0 1) 1'", "-y,x,z,+1; x,-y,-z+1/6,+1; x,y,z,-1"},
        good_case{"P 31 2c (0 0 1) 1'c", "-y,x-y,z+1/3,+1; -y,-x,-z+2/3,+1; x,y,z+1/2,-1"},
        good_case{"-P 2 (1 0 0) 1'a", "-x+1/6,-y,z,+1; -x+1/6,-y,-z,+1; x+1/2,y,z,-1"},
        good_case{"P 65c", "x-y,x,z+4/3,+1"},
        good_case{"-F 4vw 2vw 3",
                  "-y,x+1/4,z+1/4,+1; x,-y+1/4,-z+1/4,+1; z,x,y,+1; -x,-y,-z,+1; "
                  "x,y+1/2,z+1/2,+1; x+1/2,y,z+1/2,+1; x+1/2,y+1/2,z,+1"},
        // Default and explicit axes.
        good_case{"P 3 2", "-y,x-y,z,+1; -y,-x,-z,+1"},
        good_case{"P 4 2", "-y,x,z,+1; x,-y,-z,+1"},
        good_case{"P 2 2 3", "-x,-y,z,+1; x,-y,-z,+1; z,x,y,+1"},
        good_case{"P 3 2\"", "-y,x-y,z,+1; y,x,-z,+1"},
        good_case{"P 2y 2^", "-x,y,-z,+1; -z,-y,-x,+1"},
        good_case{"P 6 2^", "x-y,x,z,+1; -y,-x,-z,+1"},
        good_case{"P 2x 2\"", "x,-y,-z,+1; -x,z,y,+1"},
        good_case{"P 2x 2^", "x,-y,-z,+1; -x,-z,-y,+1"},
        good_case{"P 2y 2\"", "-x,y,-z,+1; z,-y,x,+1"},
        good_case{"P 3*", "z,x,y,+1"},
        good_case{"P 4x", "x,-z,y,+1"},
        good_case{"P 6y", "z,y,-x+z,+1"},
        good_case{"P 3x", "x,-z,y-z,+1"},
        // Screws along the face diagonals and the body diagonal: the screw digit stands right
        // after the order digit, before the axis symbol.
        // Without a shift the translations are not reduced.
        good_case{"P 3 21^", "-y,x-y,z,+1; -y+1/2,-x-1/2,-z,+1"},
        good_case{"P 2 21\"", "-x,-y,z,+1; y+1/2,x+1/2,-z,+1"},
        good_case{"P 2x 21\"", "x,-y,-z,+1; -x,z+1/2,y+1/2,+1"},
        good_case{"P 32*", "z+2/3,x+2/3,y+2/3,+1"},
        // And along a, b and c, as the Hall symbols written for groups in other settings have them.
        good_case{"P 31x", "x+1/3,-z,y-z,+1"},
        good_case{"P 65y", "z,y+5/6,-x+z,+1"},
        good_case{"P 21z", "-x,-y,z+1/2,+1"},
        good_case{"P 31x'", "x+1/3,-z,y-z,-1"},
        good_case{"P 21'x", "x+1/2,-y,-z,-1"},
        // A screw digit, then a prime, then translation letters: well formed words, not a
        // magnetic part.
        good_case{"P 2 21'", "-x,-y,z,+1; x+1/2,-y,-z,-1"},
        good_case{"P 4 21'c", "-y,x,z,+1; x+1/2,-y,-z+1/2,-1"},
        good_case{"P 61' 2' (0 0 -1)", "x-y,x,z+1/6,-1; -y,-x,-z+5/6,-1"},
        good_case{"P 65' 2 (0 0 1)", "x-y,x,z+5/6,-1; -y,-x,-z+1/6,+1"},
        good_case{"P 1nnn", "x+3/2,y+3/2,z+3/2,+1"},
        // Case, blanks and tabs.
        good_case{"-P 2", "-x,-y,z,+1; -x,-y,-z,+1"},
        good_case{"p 2yb", "-x,y+1/2,-z,+1"},
        good_case{"  P 2\t2  ", "-x,-y,z,+1; x,-y,-z,+1"},
        good_case{"- C 2c 2", "-x,-y,z+1/2,+1; x,-y,-z,+1; -x,-y,-z,+1; x+1/2,y+1/2,z,+1"},
        // After "-" the lattice letter needs no blank: no Hermann-Mauguin symbol begins so.
        good_case{"-P2", "-x,-y,z,+1; -x,-y,-z,+1"},
        good_case{"-P2ybc", "-x,y+1/2,-z+1/2,+1; -x,-y,-z,+1"},
        good_case{"-C2c 2", "-x,-y,z+1/2,+1; x,-y,-z,+1; -x,-y,-z,+1; x+1/2,y+1/2,z,+1"},
        // Time-reversal marks anywhere after the order digit.
        good_case{"P 2' 2", "-x,-y,z,-1; x,-y,-z,+1"},
        good_case{"P 4bd'", "-y+1/4,x+3/4,z+1/4,-1"},
        good_case{"P -2c'", "x,y,-z+1/2,-1"},
        // The magnetic part is the first "1'" that begins a word after a rotation word.
        good_case{"P 21' 1'C", "-x,-y,z+1/2,-1; x+1/2,y+1/2,z,-1"},
        good_case{"P 1'c", "x,y,z+1/2,-1"},
        good_case{"P 2 -1'", "-x,-y,z,+1; -x,-y,-z,-1"},
        good_case{"P\t1'A", "x+1/2,y,z,-1"},
        good_case{"P 2\t1'A", "-x,-y,z,+1; x,y+1/2,z+1/2,-1"},
        // Pairs and triples of anti-translation letters, in any order.
        good_case{"P 1 1'ba", "x,y,z,+1; x+1/2,y+1/2,z,-1"},
        good_case{"P 1 1'da", "x,y,z,+1; x+3/4,y+1/4,z+1/4,-1"},
        good_case{"P 1 1'wc", "x,y,z,+1; x,y,z+3/4,-1"},
        good_case{"P 1 1'un", "x,y,z,+1; x+3/4,y+1/2,z+1/2,-1"},
        good_case{"P 1 1'wvu", "x,y,z,+1; x+1/4,y+1/4,z+1/4,-1"},
        // Five words are the most a symbol holds.
        good_case{"P 1 1 1 1 1", "x,y,z,+1; x,y,z,+1; x,y,z,+1; x,y,z,+1; x,y,z,+1"},
        // Exactly twenty characters, with blanks around them.
        good_case{"   P 32 2c 1'c (0 0 -1)   ",
                  "-y,x-y,z+2/3,+1; -y,-x,-z+1/3,+1; x,y,z+1/2,-1"},
        // Lattices.
        good_case{"A 1", "x,y,z,+1; x,y+1/2,z+1/2,+1"},
        good_case{"B 1", "x,y,z,+1; x+1/2,y,z+1/2,+1"},
        good_case{"S 1", "x,y,z,+1; x+1/3,y+1/3,z+2/3,+1; x+2/3,y+2/3,z+1/3,+1"},
        good_case{"T 1", "x,y,z,+1; x+1/3,y+2/3,z+1/3,+1; x+2/3,y+1/3,z+2/3,+1"},
        good_case{"H 3", "-y,x-y,z,+1; x+2/3,y+1/3,z,+1; x+1/3,y+2/3,z,+1"},
        good_case{"X 2", "-x,-y,z,+1"}));

struct bad_case {
    const char* symbol;
    const char* reason;  // the message after "Get_Generators_from_Hall@GSPACEGROUPS: "
};

void PrintTo(const bad_case& c, std::ostream* os) { *os << '"' << c.symbol << '"'; }

class HallFailures : public ::testing::TestWithParam<bad_case> {};

TEST_P(HallFailures, RefusesWithItsMessageAndNoGenerators) {
    const auto& c = GetParam();
    const auto r = parse(c.symbol);
    EXPECT_EQ(r.error_code, 1) << c.symbol << " gave " << joined(r.gen);
    EXPECT_EQ(r.message, std::string("Get_Generators_from_Hall@GSPACEGROUPS: ") + c.reason)
        << c.symbol;
    EXPECT_TRUE(r.gen.empty()) << c.symbol;
    EXPECT_EQ(r.ngen, 0) << c.symbol;
}

constexpr const char* format_msg = "Hall symbol format is wrong, please check it!";
constexpr const char* lattice_msg = "Unknown lattice translational symmetry!";
constexpr const char* anti_msg = "Unknown translation symbol for 1' or -1'!";
constexpr const char* shift_msg = "Error with shift origin format!";
constexpr const char* rotation_msg = "Wrong proper/improper rotation symbol!";
constexpr const char* order2_msg = "The rotation order of the operator should be 2!";
constexpr const char* axis_msg = "The axis symbol (A) in Hall is wrong!";
constexpr const char* shift_form_msg = "the origin shift is read only as three numbers in twelfths, (0 0 1)";
constexpr const char* length_msg = "the Hall symbol is longer than 20 characters";

INSTANTIATE_TEST_SUITE_P(
    Messages, HallFailures,
    ::testing::Values(
        bad_case{"P", format_msg}, bad_case{"-P", format_msg}, bad_case{"", lattice_msg},
        bad_case{"   ", lattice_msg}, bad_case{"-", lattice_msg}, bad_case{"Q 2", lattice_msg},
        bad_case{"P 5", rotation_msg}, bad_case{"P 2 -", rotation_msg},
        bad_case{"P 0", rotation_msg}, bad_case{"P x", rotation_msg},
        bad_case{"P 3^", order2_msg}, bad_case{"P 4 4\"", order2_msg},
        bad_case{"P 2^", axis_msg}, bad_case{"P 3 3", axis_msg}, bad_case{"P 2 2 2", axis_msg},
        bad_case{"P 1 2", axis_msg}, bad_case{"P 2 3* 2^", axis_msg},
        bad_case{"P 2 (0 0)", shift_msg}, bad_case{"P 2 (0 0 1", shift_msg},
        bad_case{"P 2 )0 0 1(", shift_msg}, bad_case{"P 2 0 0 1)", shift_msg},
        bad_case{"P 2 (0 0 1 1)", shift_msg}, bad_case{"P 2 (0,0,1)", shift_form_msg},
        bad_case{"P 2 1'q", anti_msg}, bad_case{"P 2 1' 2", anti_msg},
        bad_case{"P 1*", "Rotation order 1, Incompatible axis!"},
        bad_case{"P 2*", "Rotation order 2, Incompatible axis!"},
        bad_case{"P 4*", "Rotation order 4, Incompatible axis!"},
        bad_case{"P 6*", "Rotation order 6, Incompatible axis!"},
        // A failure after some generators were made leaves none behind.
        bad_case{"-C 2 2 4*", "Rotation order 4, Incompatible axis!"},
        // More rotation words than a symbol may hold.
        bad_case{"P 1 1 1 1 1 1", format_msg}, bad_case{"P 2 2 1 1 1 1 1 1 1", format_msg},
        // Longer than twenty characters: refused, not cut into another valid symbol.
        bad_case{"P 32 2c 1'c (0 0 -11)", length_msg}, bad_case{"P 2 2 1 1 1 1 1 1 1 1", length_msg},
        bad_case{"P 1 1 1 1           2", length_msg}, bad_case{"-P 2ab 2bc (-3 -3 -1)", length_msg},
        // The shift stands last, but for the magnetic part.
        bad_case{"P 2 (0 0 1) 2", format_msg}, bad_case{"-P 2ac (1 0 0) 2n", format_msg},
        bad_case{"P (0 0 1) 2", format_msg}, bad_case{"P 4 2 (0 0 1) 1'c 2", format_msg},
        bad_case{"P 2 (0 0 1) (0 0 1)", format_msg}, bad_case{"P 4 1'c (0 0 1) 2", format_msg},
        bad_case{"P 2 (0 0 1) 2'", format_msg}, bad_case{"P 2 (0 0 1) -1'", format_msg},
        bad_case{"P 2 (0 0 1) 1'q", anti_msg}, bad_case{"P 4 1'c (0 0 1) 1'c", anti_msg},
        // A change of basis in operator form is no shift, whatever the symbol's length.
        bad_case{"-P 1 (x+1/4,y,z)", shift_form_msg}, bad_case{"C 2 -2c (y-1/8,z,x+1/4)", shift_form_msg},
        bad_case{"I -4 (y,z,x)", shift_form_msg},
        // Anti-translation texts the table does not hold, and words after the magnetic part.
        bad_case{"P 2 1'an", anti_msg}, bad_case{"P 2 1'dd", anti_msg},
        bad_case{"P 2 1'ud", anti_msg}, bad_case{"P 2 1'aA", anti_msg},
        bad_case{"P 2 1'aa", anti_msg}, bad_case{"P 1 1'wba", anti_msg}, bad_case{"P 2 1'abcd", anti_msg},
        bad_case{"P 2 1'nd'", anti_msg}, bad_case{"P 4 1'ab 2", anti_msg},
        // Origin shifts must be three whole numbers within 32 bits.
        bad_case{"P 2 (0 0 0.5)", shift_msg}, bad_case{"P 2 (1E1 0 0)", shift_msg},
        bad_case{"P 2 (1. 0 0)", shift_msg}, bad_case{"P 2 (+1 0 0)", shift_msg},
        bad_case{"P 2 (1/2 0 0)", shift_msg}, bad_case{"P 2 (- 0 0)", shift_msg},
        bad_case{"P (2147483648 0 0)", shift_msg}, bad_case{"P (99999999999 0 0)", shift_msg},
        bad_case{"P 2 (1-2 0 0)", shift_msg},
        // Every character of a word is read: nothing is an ignored tail.
        bad_case{"P 2x!!", format_msg}, bad_case{"P 2xQ7", format_msg}, bad_case{"P 4 2 3#", format_msg},
        bad_case{"P 21z.", format_msg},
        bad_case{"P 2ax", format_msg}, bad_case{"P 2''", format_msg}, bad_case{"P 2a-", format_msg},
        // The lattice letter stands alone: compact Hermann-Mauguin symbols are no Hall symbols.
        bad_case{"P2", format_msg}, bad_case{"P21", format_msg}, bad_case{"P212121", format_msg},
        bad_case{"P43212", format_msg}, bad_case{"C422", format_msg}, bad_case{"I23a", format_msg},
        bad_case{"P-421c", format_msg},
        // One screw digit per word, smaller than the word's order.
        bad_case{"P 212121", format_msg}, bad_case{"P 22", format_msg},
        bad_case{"P 33", format_msg}, bad_case{"P 4 21 36", format_msg}, bad_case{"P 11", format_msg},
        bad_case{"P 6122", format_msg}));

// A spelling that a message gives reads: the symbol with the word that the message quotes
// replaced by that spelling gives generators.
TEST_P(HallFailures, ASpellingGivenReads) {
    const auto& c = GetParam();
    const std::string message = parse(c.symbol).message;
    const auto in = message.find(" in \"");
    const auto write = message.find(" write \"");
    if (in == std::string::npos || write == std::string::npos) return;
    const std::string word = message.substr(in + 5, message.find('"', in + 5) - in - 5);
    const std::string spelling = message.substr(write + 8, message.find('"', write + 8) - write - 8);
    std::string respelled = c.symbol;
    const auto at = respelled.find(word);
    ASSERT_NE(at, std::string::npos) << c.symbol;
    respelled.replace(at, word.size(), spelling);
    const auto r = parse(respelled);
    EXPECT_EQ(r.error_code, 0) << c.symbol << " spelled " << respelled << ": " << r.message;
    EXPECT_FALSE(r.gen.empty()) << respelled;
}

// The screw digit stands right after the order digit: a digit after a translation letter, an axis
// symbol or a prime is refused, with the word as typed and a spelling with blanks where one
// reads: where a "1'" follows that a blank would make the magnetic part, and where blanks make
// words of the word, each beginning with the order digit 2, 3, 4 or 6, a "-" or "1'".
INSTANTIATE_TEST_SUITE_P(
    DigitsOutOfPlace, HallFailures,
    ::testing::Values(
        // "1'" typed without its blank.
        bad_case{"-P 2ac 2n1'", "digit 1 after a translation letter in \"2n1'\"; for 1' write \"2n 1'\""},
        bad_case{"-P 2a 2bc1'a", "digit 1 after a translation letter in \"2bc1'a\"; for 1' write \"2bc 1'a\""},
        bad_case{"P 2x1'", "digit 1 after an axis symbol in \"2x1'\"; for 1' write \"2x 1'\""},
        bad_case{"P 2'1'", "digit 1 after a prime in \"2'1'\"; for 1' write \"2' 1'\""},
        bad_case{"P 2 -2c1'", "digit 1 after a translation letter in \"-2c1'\"; for 1' write \"-2c 1'\""},
        bad_case{"-P 2ac 2n1' (0 0 1)", "digit 1 after a translation letter in \"2n1'\"; for 1' write \"2n 1'\""},
        // The word as typed, in its case.
        bad_case{"-p 2AC 2N1'", "digit 1 after a translation letter in \"2N1'\"; for 1' write \"2N 1'\""},
        // No spelling where the blank would not give a magnetic part: a word follows, the symbol
        // has one, the letters after "1'" are no anti-translation, the blank would make the symbol
        // longer than 20 characters, the digit is no 1 (and "P 3 3c 2'" has a third twofold
        // without its axis).
        bad_case{"P 2c1' 2", "digit 1 after a translation letter in \"2c1'\""},
        bad_case{"P 2c1' 1'a", "digit 1 after a translation letter in \"2c1'\""},
        bad_case{"P 2c1'q", "digit 1 after a translation letter in \"2c1'q\""},
        bad_case{"-P 2ac 2n1'c (0 0 1)", "digit 1 after a translation letter in \"2n1'c\""},
        bad_case{"P 3 3c2'", "digit 2 after a translation letter in \"3c2'\""},
        // Words typed without the blanks between them, in the case typed; a screw digit and a
        // prime stay in their word, a shift and a magnetic part in their place.
        bad_case{"-I4bd2c", "digit 2 after a translation letter in \"4bd2c\"; for two words write \"4bd 2c\""},
        bad_case{"-P4a2a", "digit 2 after a translation letter in \"4a2a\"; for two words write \"4a 2a\""},
        bad_case{"-i4BD2C", "digit 2 after a translation letter in \"4BD2C\"; for two words write \"4BD 2C\""},
        bad_case{"-F4ud2vw3",
                 "digit 2 after a translation letter in \"4ud2vw3\"; for three words write \"4ud 2vw 3\""},
        bad_case{"P 2bc2-1bc",
                 "digit 2 after a translation letter in \"2bc2-1bc\"; for three words write \"2bc 2 -1bc\""},
        bad_case{"P 4bd21c", "digit 2 after a translation letter in \"4bd21c\"; for two words write \"4bd 21c\""},
        bad_case{"-P4a2a1'c",
                 "digit 2 after a translation letter in \"4a2a1'c\"; for three words write \"4a 2a 1'c\""},
        bad_case{"-P4a2a (0 0 1)", "digit 2 after a translation letter in \"4a2a\"; for two words write \"4a 2a\""},
        bad_case{"-P 4a2a (0 0 1) 1'c",
                 "digit 2 after a translation letter in \"4a2a\"; for two words write \"4a 2a\""},
        bad_case{"P 3*2", "digit 2 after an axis symbol in \"3*2\"; for two words write \"3* 2\""},
        bad_case{"-P 2x2y", "digit 2 after an axis symbol in \"2x2y\"; for two words write \"2x 2y\""},
        bad_case{"P 4'2'", "digit 2 after a prime in \"4'2'\"; for two words write \"4' 2'\""},
        bad_case{"P 61'2'", "digit 2 after a prime in \"61'2'\"; for two words write \"61' 2'\""},
        // No spelling where a word would begin with no order digit of a rotation, or with a 1 (a
        // word "1" adds nothing: "2x1" may mean the screw "21x"), or where the symbol would not
        // read: a third twofold without its axis, a face diagonal of a threefold, a sixth word, a
        // symbol longer than 20 characters, a "1'" before a word.
        bad_case{"P 2a5", "digit 5 after a translation letter in \"2a5\""},
        bad_case{"-P4a2a0", "digit 2 after a translation letter in \"4a2a0\""},
        bad_case{"P 3 2^2", "digit 2 after an axis symbol in \"2^2\""},
        bad_case{"P 2a3^", "digit 3 after a translation letter in \"2a3^\""},
        bad_case{"P 1 1 1 1 2a2", "digit 2 after a translation letter in \"2a2\""},
        bad_case{"-P 4a2ab (0 0 1) 1'c", "digit 2 after a translation letter in \"4a2ab\""},
        bad_case{"-P 4a2a1' 2", "digit 2 after a translation letter in \"4a2a1'\""},
        // Digits after translation letters.
        bad_case{"-P 2ac 2n1", "digit 1 after a translation letter in \"2n1\""},
        bad_case{"P 2 2c1", "digit 1 after a translation letter in \"2c1\""},
        bad_case{"P 21a1", "digit 1 after a translation letter in \"21a1\""},
        bad_case{"-P 2ac 2n0", "digit 0 after a translation letter in \"2n0\""},
        bad_case{"P 2a7", "digit 7 after a translation letter in \"2a7\""},
        // After axis symbols, the screw digit's place is before them.
        bad_case{"P 2x1", "digit 1 after an axis symbol in \"2x1\""},
        bad_case{"p 2x1", "digit 1 after an axis symbol in \"2x1\""},
        bad_case{"P 3x1", "digit 1 after an axis symbol in \"3x1\""},
        bad_case{"P 31x1", "digit 1 after an axis symbol in \"31x1\""},
        bad_case{"P 3 2^1", "digit 1 after an axis symbol in \"2^1\""},
        bad_case{"P 2 2\"1", "digit 1 after an axis symbol in \"2\"1\""},
        bad_case{"P 2x 2\"1", "digit 1 after an axis symbol in \"2\"1\""},
        // After a prime.
        bad_case{"P 2'1", "digit 1 after a prime in \"2'1\""},
        bad_case{"P 21'1", "digit 1 after a prime in \"21'1\""}));

TEST(HallGenerators, LatticeWordsAndMagneticLettersKeepTheirCase) {
    // Rotation words are read in any case, anti-translation letters are not.
    EXPECT_EQ(joined(parse("c 2C 2 1'c").gen), joined(parse("C 2c 2 1'c").gen));
    EXPECT_NE(joined(parse("P 2 1'c").gen), joined(parse("P 2 1'C").gen));
}

TEST(HallGenerators, ShiftsInTwelfthsWrapByWholeCells) {
    // -25 twelfths, -1, 11 and 23 are the same shift.
    const auto ref = joined(parse("-P 2 (0 0 11)").gen);
    EXPECT_EQ(joined(parse("-P 2 (0 0 -1)").gen), ref);
    EXPECT_EQ(joined(parse("-P 2 (0 0 23)").gen), ref);
    EXPECT_EQ(joined(parse("-P 2 (0 0 -25)").gen), ref);
    EXPECT_EQ(ref, "-x,-y,z,+1; -x,-y,-z+5/6,+1");
}

TEST(HallGenerators, RealShiftCountsFractionsOfTheCell) {
    auto r = parse("-P 1 (0.25 0 0)", true);
    ASSERT_EQ(r.error_code, 0) << r.message;
    EXPECT_EQ(joined(r.gen), "x,y,z,+1; -x+1/2,-y,-z,+1");
    r = parse("-P 1 (-.3333 0 9.5)", true);
    ASSERT_EQ(r.error_code, 0) << r.message;
    EXPECT_EQ(joined(r.gen), "x,y,z,+1; -x+1/3,-y,-z,+1");
    r = parse("-P 1 (1E10 0 0)", true);
    EXPECT_EQ(r.error_code, 1);
    EXPECT_TRUE(r.gen.empty());
    // Without the option the same numbers are twelfths or refused.
    EXPECT_EQ(parse("-P 1 (0.25 0 0)").error_code, 1);
    EXPECT_EQ(parse("-P 1 (0.25 0 0)", false).error_code, 1);
}

TEST(HallGenerators, ASpellingReadsTheShiftAsTheSymbolDoes) {
    // The shift of the spelling is read in fractions, as the one typed.
    EXPECT_EQ(parse("-P4a2a (0.25 0 0)", true).message,
              "Get_Generators_from_Hall@GSPACEGROUPS: digit 2 after a translation letter in \"4a2a\"; for two "
              "words write \"4a 2a\"");
}

TEST(HallGenerators, UnbalancedQuoteIsRefused) {
    const auto r = parse("P 2 \"x");
    EXPECT_EQ(r.error_code, 1);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(r.gen.empty());
    EXPECT_EQ(r.ngen, 0);
}

TEST(HallGenerators, SharedIdentityIsFourByFourOnceTheWordsAreReached) {
    // Failing on a rotation word: the words were reached.
    zyml::set_identity_matrix(6);
    EXPECT_EQ(parse("P 5").error_code, 1);
    ASSERT_TRUE(zyml::identity_matrix.has_value());
    EXPECT_EQ(zyml::identity_matrix->rows(), 4);
    // Failing on the lattice letter: they were not.
    zyml::set_identity_matrix(6);
    EXPECT_EQ(parse("Q 2").error_code, 1);
    EXPECT_EQ(zyml::identity_matrix->rows(), 6);
    zyml::set_identity_matrix(4);
}

TEST(HallGenerators, RecordIsNotClearedOnSuccess) {
    // The caller clears the record; a successful parse leaves it as it found it.
    zyml::clear_error();
    zyml::set_error(1, "earlier failure");
    std::vector<std::string> gen;
    int ngen = 0;
    zyml::get_generators_from_hall("P 2", gen, ngen);
    EXPECT_EQ(ngen, 1);
    EXPECT_EQ(zyml::err_zyml.message, "earlier failure");
    zyml::clear_error();
}

}  // namespace
