// Random symbols: the parser never crashes, and every answer is either a complete generator list
// that the group code can read or a failure with its message and no generators.
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/hall/hall.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Pieces that make up real symbols, so that many random texts get deep into the parser.
const std::vector<std::string> pieces = {
    " ", " ", " ", "-", "P", "C", "F", "I", "R", "S", "H", "X", "p", "1", "2", "3", "4", "6",
    "5", "0", "x", "y", "z", "X", "^", "\"", "*", "'", "1'", "-1'", "a", "b", "c", "n", "u",
    "v", "w", "d", "A", "B", "C", "I", "S", "(", ")", "(0 0 1)", "(0 0 -1)", " 1'c", "\t",
    ".", "E", "/", "+", "9"};

// One character of the text, at random.
char one_of(std::mt19937& rng, std::string_view text) {
    return text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng)];
}

// A text laid out as a symbol (sign, lattice letter, blank, rotation words, magnetic part, shift)
// whose words are drawn from the characters of the notation, so that many are well formed.
std::string laid_out_symbol(std::mt19937& rng) {
    std::bernoulli_distribution maybe(0.3);
    std::string s;
    if (maybe(rng)) s += '-';
    s += one_of(rng, "PABCIRFpcX");
    const int words = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int w = 0; w < words; ++w) {
        s += ' ';
        if (maybe(rng)) s += '-';
        s += one_of(rng, "12346");
        // A screw digit mostly in its place, right after the order digit, else after the axis.
        const bool screw = maybe(rng);
        const bool in_place = screw && !maybe(rng);
        if (in_place) s += one_of(rng, "12345");
        if (maybe(rng)) s += one_of(rng, "xyz^\"*");
        if (screw && !in_place) s += one_of(rng, "12345");
        if (maybe(rng)) s += one_of(rng, "abcnuvwd");
        if (maybe(rng)) s += '\'';
    }
    if (maybe(rng)) s += std::string(" 1'") + one_of(rng, "abcnABCIS");
    if (maybe(rng)) s += " (0 0 1)";
    return s;
}

std::string random_symbol(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> count(0, 14);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    const int k = kind(rng);
    if (k >= 7) return laid_out_symbol(rng);
    std::string s;
    const int n = count(rng);
    const bool raw = k == 0;
    for (int i = 0; i < n; ++i) {
        if (raw) {
            s.push_back(static_cast<char>(byte(rng)));
        } else {
            s += pieces[pick(rng)];
        }
    }
    return s;
}

// An operator symbol as the parser writes it: three items over x, y, z, then ",+1" or ",-1".
bool well_formed(const std::string& g) {
    int commas = 0;
    for (char ch : g) {
        if (ch == ',') {
            ++commas;
        } else if (std::string("xyz+-/0123456789").find(ch) == std::string::npos) {
            return false;
        }
    }
    const bool ends = g.size() > 3 && (g.compare(g.size() - 3, 3, ",+1") == 0 ||
                                       g.compare(g.size() - 3, 3, ",-1") == 0);
    return commas == 3 && ends;
}

TEST(HallFuzz, RandomSymbolsNeverCrashAndFailCleanly) {
    std::mt19937 rng(20261216u);
    int accepted = 0;
    int refused = 0;
    std::vector<std::string> gen;
    for (int iteration = 0; iteration < 60000; ++iteration) {
        const std::string symbol = random_symbol(rng);
        zyml::clear_error();
        int ngen = -1;
        gen.assign(2, "stale");
        zyml::get_generators_from_hall(symbol, gen, ngen);
        if (zyml::err_zyml.error_code != 0) {
            ++refused;
            ASSERT_EQ(zyml::err_zyml.error_code, 1) << symbol;
            ASSERT_FALSE(zyml::err_zyml.message.empty()) << symbol;
            ASSERT_TRUE(gen.empty()) << symbol;
            ASSERT_EQ(ngen, 0) << symbol;
        } else {
            ++accepted;
            ASSERT_GE(ngen, 1) << symbol;
            ASSERT_EQ(static_cast<std::size_t>(ngen), gen.size()) << symbol;
            for (const auto& g : gen) ASSERT_TRUE(well_formed(g)) << symbol << " -> " << g;
        }
    }
    // The generator must reach both outcomes often enough for the loop to mean something.
    EXPECT_GT(accepted, 500);
    EXPECT_GT(refused, 1000);
}

}  // namespace
