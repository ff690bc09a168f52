/*
 * Checks the text fields that integers, floats and strings are written into, where a number too
 * wide for its field comes out as asterisks instead of being cut. The first three tests compare
 * literal strings, blanks included. The last takes its cases from a fixture file, found through
 * ZYML_TEST_DIR, which the build must define as a string literal.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/format.hpp>

#include <cmath>
#include <limits>
#include <string>

using namespace zyml;

TEST(Format, IntegerFields) {
    EXPECT_EQ(fmt_i(42, 5), "   42");
    EXPECT_EQ(fmt_i(-42, 3), "-42");
    EXPECT_EQ(fmt_i(1000, 3), "***");
    // The sign counts towards the width: -100 needs four characters. Width 0 below means as many
    // as needed.
    EXPECT_EQ(fmt_i(-100, 3), "***");
    EXPECT_EQ(fmt_i(-7, 0), "-7");
}

TEST(Format, FixedPointFields) {
    struct Case { float v; int w, d; const char* out; };
    const Case cases[] = {
        {3.14159f, 10, 7, " 3.1415901"},  // digits of the single-precision value
        {-1.5f, 10, 6, " -1.500000"},
        {0.5f, 10, 7, " 0.5000000"},
        {0.5f, 4, 3, ".500"},             // the leading zero goes only when it must
        {-0.5f, 5, 3, "-.500"},
        {0.125f, 5, 2, " 0.13"},          // halves away from zero
        {-0.125f, 6, 2, " -0.13"},
        {2.5f, 3, 0, " 3."},
        {0.0004f, 8, 3, "   0.000"},
        {-0.0004f, 8, 3, "  -0.000"},
        {23.5f, 9, 4, "  23.5000"},
        {99.99f, 5, 1, "100.0"},
        {1000.0f, 6, 3, "******"},
        {-1.0e10f, 8, 1, "********"},
        {1.0e-7f, 10, 4, "    0.0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt_f(c.v, c.w, c.d), c.out) << c.v << " F" << c.w << "." << c.d;
    // 0.5 is exact in binary, so every further decimal is a zero, however many are asked for.
    EXPECT_EQ(fmt_f(0.5f, 0, 250), "0.5" + std::string(249, '0'));
    EXPECT_EQ(fmt_e(0.5f, 0, 200), "0.5" + std::string(199, '0') + "E+00");
    EXPECT_EQ(fmt_f(std::numeric_limits<float>::quiet_NaN(), 6, 2), "   NaN");
    // Ten characters hold the long word with its sign; the four of the next case leave room only
    // for the short form.
    EXPECT_EQ(fmt_f(-std::numeric_limits<float>::infinity(), 10, 2), " -Infinity");
    EXPECT_EQ(fmt_f(std::numeric_limits<float>::infinity(), 4, 2), " Inf");
}

TEST(Format, ExponentAndTextFields) {
    EXPECT_EQ(fmt_e(1.235e10f, 10, 4), "0.1235E+11");
    EXPECT_EQ(fmt_e(-1.235e10f, 10, 4), "-.1235E+11");
    EXPECT_EQ(fmt_e(0.0f, 11, 4), " 0.0000E+00");
    // 0.99996E-03 rounds to 1.000 at three digits, so the mantissa returns to 0.100 and the
    // exponent rises by one.
    EXPECT_EQ(fmt_e(0.00099996f, 10, 3), " 0.100E-02");
    EXPECT_EQ(fmt_e(1.0f, 6, 4), "******");
    EXPECT_EQ(fmt_a("abc", 5), "abc  ");
    EXPECT_EQ(fmt_a("abcdef", 3), "abc");
    EXPECT_EQ(fmt_ar("ab", 4), "  ab");
    // Floats get seven significant digits: 25 takes five decimals, while 1.0e7 and 0.05 switch to
    // an exponent.
    EXPECT_EQ(fmt_free(1.2345f), "1.234500");
    EXPECT_EQ(fmt_free(25.0f), "25.00000");
    EXPECT_EQ(fmt_free(1.0e7f), "0.1000000E+08");
    EXPECT_EQ(fmt_free(0.05f), "0.5000000E-01");
    EXPECT_EQ(fmt_free(-3.0f), "-3.000000");
    EXPECT_EQ(fmt_free(120LL), "120");
}

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

TEST(Format, AgreesWithExactDecimalRounding) {
    std::ifstream in(ZYML_TEST_DIR "/foundation/fixtures/fixed_fields.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string hex, kind;
        int w = 0, d = 0;
        ss >> hex >> w >> d >> kind;
        // The expected field stands between bars because its leading blanks count and >> would
        // skip them.
        const auto bar = line.find('|');
        const std::string expected = line.substr(bar + 1, line.rfind('|') - bar - 1);
        const std::uint32_t b = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        float v;
        // Copying the bit pattern gives the exact float, with no decimal parsing to round it.
        std::memcpy(&v, &b, sizeof v);
        const std::string got = kind == "F" ? fmt_f(v, w, d) : fmt_e(v, w, d);
        EXPECT_EQ(got, expected) << line;
        ++checked;
    }
    // Keeps a fixture cut short from passing with few or no cases.
    EXPECT_GT(checked, 5000);
}
