/*
 * Pins the exact texts written for numbers as integers, small fractions or decimals, and the
 * values get_num reads back. The float writers depend on a global tolerance, so their tests hold
 * an EpsGuard, while the exact writer takes a numerator and a denominator and needs none. get_num
 * reports through both its count and the global err_zyml; both are checked, because a refused word
 * and a malformed number can give the same count and differ only in the error code.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/fraction_text.hpp>

#include <cstdint>
#include <string>
#include <vector>

using namespace zyml;

// Holds a tolerance for the life of one test, since the global value would otherwise leak into
// later tests. The destructor returns to the default and not to the value found at construction,
// so guards must not be nested.
struct EpsGuard {
    explicit EpsGuard(float e) { set_eps_math(e); }
    ~EpsGuard() { set_eps_math(); }
};

TEST(NumberTexts, Fraction2Dig) {
    EpsGuard g(1.0e-5f);
    struct Case { float v; const char* out; };
    // The numerator is limited as well as the denominator: 23.5 is 47/2 but comes out as a
    // decimal. Asterisks replace a number too wide for its field.
    const Case cases[] = {
        {0.0f, "0"},           {2.0f, "+2"},         {-3.0f, "-3"},        {0.5f, "+1/2"},
        {-0.25f, "-1/4"},      {1.5f, "+3/2"},       {0.0625f, "+1/16"},   {11.0f / 12.0f, "+11/12"},
        {0.123f, "+0.1230"},   {-0.123f, "-0.1230"}, {23.5f, "+23.5000"},  {1000.0f, "+***"},
        {-1000.0f, "****"},    {0.3333f, "+0.3333"}, {0.33333334f, "+1/3"}, {1.0e12f, "+***"},
        {-5.0e20f, "****"},
    };
    for (const auto& c : cases) EXPECT_EQ(string_fraction_2dig(c.v), c.out) << c.v;
}

TEST(NumberTexts, FractionWithTolerance) {
    EpsGuard g(0.001f);
    EXPECT_EQ(string_fraction_2dig(0.9995f), "+1");
    // The plus follows the sign of the value and not that of the rounded integer, so 0.0004 gives
    // +0 while -0.0004 gives a bare 0.
    EXPECT_EQ(string_fraction_2dig(0.0004f), "+0");
    EXPECT_EQ(string_fraction_2dig(-0.0004f), "0");
    EXPECT_EQ(string_fraction_2dig(0.3336f), "+1/3");
}

// The writer with a tolerance of the caller's: a value is an integer or a fraction only within that
// tolerance, whatever epss is.
TEST(NumberTexts, FractionWithinAGivenTolerance) {
    EpsGuard g(0.001f);
    struct Case { float v, tol; const char* out; };
    // 23/48 is 0.479167 and 11/23 is 0.478261, only 0.0009 apart, so the wider tolerance takes the
    // fraction and the narrower one falls back to decimals.
    const Case cases[] = {
        {23.0f / 48.0f, 1.0e-6f, "+0.4792"},  {23.0f / 48.0f, 0.001f, "+11/23"},
        {-23.0f / 48.0f, 1.0e-6f, "-0.4792"}, {1.0f / 3.0f, 1.0e-6f, "+1/3"},
        {5.0f / 24.0f, 1.0e-6f, "+5/24"},     {-11.0f / 12.0f, 1.0e-6f, "-11/12"},
        {0.0004f, 1.0e-6f, "+0.0004"},        {-0.0004f, 1.0e-6f, "-0.0004"},
        {0.9995f, 1.0e-6f, "+0.9995"},        {0.9995f, 0.001f, "+1"},
        {2.0000002f, 1.0e-6f, "+2"},          {0.0f, 0.0f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::string_fraction_2dig_within(c.v, c.tol), c.out) << c.v << " " << c.tol;
    // The writer of the interface keeps epss.
    EXPECT_EQ(string_fraction_2dig(23.0f / 48.0f), "+11/23");
}

// The writer of exact values: the fractions of string_fraction_2dig only when the value is one,
// every other value rounded to 4 decimals, halves away from zero, in the same fields.
TEST(NumberTexts, ExactFractions) {
    struct Case {
        std::int64_t n, d;
        const char* out;
    };
    // Terms up to 24 stay a fraction: 24/23 is kept, 25/24 becomes 1.0417. 1/32 is 0.03125 and
    // rounds to 0.0313. The width is judged after rounding: 999999999/100000 is 9999.99999, which
    // would round to 10000.0000 and overflows, while 99999999/10000 just fits. INT64_MIN is tried
    // because its magnitude does not fit an int64_t.
    const Case cases[] = {
        {0, 1, "0"},           {2, 1, "+2"},            {-3, 1, "-3"},         {1, 2, "+1/2"},
        {-1, 4, "-1/4"},       {3, 2, "+3/2"},          {1, 16, "+1/16"},      {24, 23, "+24/23"},
        {-23, 24, "-23/24"},   {25, 24, "+1.0417"},     {47, 120, "+0.3917"},  {9, 23, "+9/23"},
        {23, 51, "+0.4510"},   {-241, 264, "-0.9129"},  {-25, 11, "-2.2727"},  {-33, 8, "-4.1250"},
        {55, 16, "+3.4375"},   {65, 48, "+1.3542"},     {-44, 3, "-14.6667"},  {23, 48, "+0.4792"},
        {1, 32, "+0.0313"},    {-37, 32, "-1.1563"},    {1, 20000, "+0.0001"}, {-1, 20000, "-0.0001"},
        {1, 30000, "+0.0000"}, {-1, 30000, "-0.0000"},  {999, 1, "+999"},      {1000, 1, "+***"},
        {-999, 1, "-999"},     {-1000, 1, "****"},      {99999, 10, "+9999.9000"}, {100001, 10, "+*********"},
        {-99999, 10, "-9999.9000"}, {-100001, 10, "**********"},
        {INT64_MAX, 1, "+***"}, {INT64_MIN, 1, "****"}, {INT64_MIN, INT64_MAX, "-1.0000"},
        {1, INT64_MAX, "+0.0000"},  {(INT64_MAX - 1) / 2 + 1, 2, "+*********"}, {INT64_MIN + 1, 2, "**********"},
        {INT64_MAX, 3, "+*********"}, {1000000007, 100000, "+*********"}, {999999999, 100000, "+*********"}, {99999999, 10000, "+9999.9999"},
    };
    for (const auto& c : cases) {
        detail::number_text t;
        detail::exact_fraction_2dig(c.n, c.d, t);
        EXPECT_EQ(t.view(), c.out) << c.n << "/" << c.d;
    }
}

TEST(NumberTexts, Fraction1DigAndVectors) {
    EpsGuard g(1.0e-5f);
    EXPECT_EQ(string_fraction_1dig(1.0f / 12.0f), "+0.083");
    EXPECT_EQ(string_fraction_1dig(-1.0f / 12.0f), "-0.0833");
    EXPECT_EQ(string_fraction_1dig(0.75f), "+3/4");
    EXPECT_EQ(string_fraction_1dig(12.0f), "+12");
    // The integer field is one place narrower than in the two-digit writer, so 100 already
    // overflows.
    EXPECT_EQ(string_fraction_1dig(100.0f), "+**");
    EXPECT_EQ(string_fraction_1dig(-100.0f), "***");
    EXPECT_EQ(frac_trans_2dig({0.5f, 0.0f, -0.25f}), "(1/2,0,-1/4)");
    EXPECT_EQ(frac_trans_2dig({1.0f / 3.0f, 2.0f / 3.0f, 1.0f}), "(1/3,2/3,1)");
    EXPECT_EQ(frac_trans_1dig({0.5f, 0.0f, -0.25f}), "(1/2,0,-1/4)" + std::string(16, ' '));
}

TEST(NumberTexts, GetNumReadsNumbers) {
    struct Case { const char* line; std::vector<float> v; std::vector<int> iv; };
    // The integer beside each float comes from the digits before the point or exponent, not from
    // the value: 1e-2 is 0.01 but gives 1.
    const Case cases[] = {
        {"1 2 3", {1.0f, 2.0f, 3.0f}, {1, 2, 3}},
        {"0.5 -0.25 1e-2", {0.5f, -0.25f, 0.01f}, {0, 0, 1}},
        {"1.5E2", {150.0f}, {1}},
        {"  -12.75  ", {-12.75f}, {-12}},
        {".5 7.", {0.5f, 7.0f}, {0, 7}},
        {"", {}, {}},
        {"    ", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<float> v;
        std::vector<int> iv;
        int n = -1;
        // get_num has to clear a leftover error itself, or a good line would look like a failure.
        set_error(1, "stale");
        get_num(c.line, v, iv, n);
        EXPECT_EQ(err_zyml.error_code, 0) << c.line;
        ASSERT_EQ(n, static_cast<int>(c.v.size())) << c.line;
        EXPECT_EQ(v, c.v) << c.line;
        EXPECT_EQ(iv, c.iv) << c.line;
    }
    // More numbers than any fixed capacity: all are counted and kept.
    std::vector<float> v;
    std::vector<int> iv;
    int n = 0;
    get_num("1 2 3 4 5 6 7 8 9 10", v, iv, n);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(v.size(), 10u);
}

TEST(NumberTexts, GetNumRefusesOtherWords) {
    for (const char* line : {"1/2 0 0", "+1", "1E+2", "x"}) {
        std::vector<float> v;
        std::vector<int> iv;
        int n = -1;
        get_num(line, v, iv, n);
        EXPECT_EQ(n, 0) << line;
        EXPECT_EQ(err_zyml.error_code, 0) << line;
    }
}

TEST(NumberTexts, GetNumFailsOnMalformedNumbers) {
    struct Case { const char* line; int count; };
    // The count keeps the numbers read before the bad word, so "3 1-2" leaves 1. 99999999999 would
    // fit a float but not the 32-bit integer read beside it.
    const Case cases[] = {
        {"3 1-2", 1}, {"1E5E", 0},  {"1.2.3", 0}, {"-", 0},   {"E5", 0},  {"12E", 0},
        {"4 .", 1},   {"1E-", 0},   {"99999999999", 0},       {"1E60", 0}, {"2 -E3", 1},
    };
    for (const auto& c : cases) {
        std::vector<float> v;
        std::vector<int> iv;
        int n = -1;
        get_num(c.line, v, iv, n);
        EXPECT_EQ(n, c.count) << c.line;
        EXPECT_EQ(err_zyml.error_code, 1) << c.line;
        EXPECT_EQ(err_zyml.message, "Limits of digit variable exceeded in GET_NUM") << c.line;
    }
    clear_error();
}
