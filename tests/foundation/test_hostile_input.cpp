// Inputs that once made the foundation routines hang, grow without bound, read out of bounds or
// overflow: each now gives a clear failure or the right result in bounded time.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace zyml;

TEST(HostileText, SubstringReplaceEndsAndReportsWhatCannotFinish) {
    struct replace_case {
        std::string in;
        const char* sub;
        const char* rep;
        std::string out;   // expected text when the replacement finishes
        bool stopped;      // the replacement cannot finish: warning, text bounded
    };
    const std::string a1000(1000, 'a'), b1000(1000, 'b');
    const std::vector<replace_case> cases = {
        // Every round makes a longer text holding the substring again.
        {"aab", "ab", "bbaa", "", true},
        {"ab", "ab", "aabb", "aabb", false},  // the replacement holds the substring: one pass
        {"abab", "ab", "bbaa", "", true},
        // Finishes, after n^2 rounds that each touch two characters.
        {a1000 + b1000, "ab", "ba", b1000 + a1000, false},
        {"aab", "ab", "ba", "baa", false},
        {"a-b-c", "-", "+", "a+b+c", false},
        // The text after an occurrence loses its trailing blanks, the replacement keeps its own.
        {"a-b-  ", "-", "+ ", "a+ b+ ", false},
    };
    for (const auto& c : cases) {
        std::string s = c.in, warning;
        substring_replace(s, c.sub, c.rep, warning);
        if (c.stopped) {
            EXPECT_NE(warning.find("replacement stopped"), std::string::npos) << c.in;
            EXPECT_LE(s.size(), 2 * (c.in.size() + 1) * (std::string(c.rep).size() + 1) + 8) << c.in;
        } else {
            EXPECT_TRUE(warning.empty()) << c.in << ": " << warning;
            if (!c.out.empty()) {
                EXPECT_EQ(s, c.out) << c.in;
            }
        }
    }
}

TEST(HostileText, SortingTakesNLogNStepsWhateverTheOrder) {
    std::vector<std::string> sorted;
    for (int i = 0; i < 100000; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08d", i);
        sorted.emplace_back(buf);
    }
    std::vector<std::vector<std::string>> inputs = {sorted, sorted, std::vector<std::string>(100000, "same")};
    std::reverse(inputs[1].begin(), inputs[1].end());
    for (auto& v : inputs) {
        sort_strings(v);
        for (std::size_t i = 1; i < v.size(); ++i) ASSERT_LE(compare_text(v[i - 1], v[i]), 0) << i;
    }
    EXPECT_EQ(inputs[0], sorted);
    EXPECT_EQ(inputs[1], sorted);
}

TEST(HostileText, WideRealFieldsAreWrittenInOnePass) {
    struct width_case {
        float v;
        int w;
        std::string head;  // the field begins with these characters, then zeros to the width
                           // (one blank first: the integer digit stands where the sign would)
    };
    const std::vector<width_case> cases = {
        {1.5f, 1 << 20, " 1.5"},
        {-0.25f, 1 << 20, " -0.25"},
        {3.0f, 300, " 3.0"},
        {0.0f, 1 << 16, " 0.0"},
    };
    for (const auto& c : cases) {
        const std::string s = string_real(c.v, c.w);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(c.w)) << c.v;
        EXPECT_EQ(s.compare(0, c.head.size(), c.head), 0) << c.v << " " << s.substr(0, 20);
        EXPECT_EQ(s.find_first_not_of('0', c.head.size()), std::string::npos) << c.v;
    }
    // The same rule as in narrow fields: a wide fixed-point field keeps the exact digits.
    EXPECT_EQ(fmt_f(0.1f, 0, 170), fmt_f(0.1f, 0, 160) + std::string(10, '0'));
    EXPECT_EQ(fmt_f(0.1f, 170, 169), fmt_f(0.1f, 0, 160).substr(1) + std::string(9, '0'));
    EXPECT_EQ(fmt_f(0.1f, 169, 169), std::string(169, '*'));
}

TEST(HostileText, LongDigitStringsFailWithoutOverflow) {
    const std::vector<std::string> lines = {
        "11111111111111111111",
        "99999999999999999999999999999999999999",
        "-11111111111111111111",
        "1 2 11111111111111111111.5",
        "2147483648",
    };
    for (const auto& line : lines) {
        std::vector<float> v;
        std::vector<int> iv;
        int n = -1;
        get_num(line, v, iv, n);
        EXPECT_EQ(err_zyml.error_code, 1) << line;
        EXPECT_EQ(err_zyml.message, "Limits of digit variable exceeded in GET_NUM") << line;
        EXPECT_EQ(static_cast<std::size_t>(n), v.size()) << line;
    }
    std::vector<float> v;
    std::vector<int> iv;
    int n = 0;
    get_num("2147483647 -2147483647", v, iv, n);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(iv, (std::vector<int>{2147483647, -2147483647}));
}

TEST(HostileMaths, DeterminantOrdersBeyondTheMatrixFail) {
    const matrix_i a3 = identity<int>(3);
    const matrix_r r3 = identity<float>(3);
    const matrix_c c3 = identity<complex_r>(3);
    const matrix_i a2 = identity<int>(2);
    struct check {
        std::string message;
        bool zero;
    };
    auto run = [](auto call) {
        clear_error();
        const bool zero = call();
        return check{err_zyml.message, zero};
    };
    const std::vector<std::pair<check, std::string>> calls = {
        {run([&] { return determinant_i(a3, 5) == 0; }), "MATHS@DETERMINANT_I: the order is larger than the matrix!"},
        {run([&] { return determinant_i(a3, 4) == 0; }), "MATHS@DETERMINANT_I: the order is larger than the matrix!"},
        {run([&] { return determinant_r(r3, 4) == 0.0f; }), "MATHS@DETERMINANT_R: the order is larger than the matrix!"},
        {run([&] { return determinant_c(c3, 7) == complex_r(0.0f, 0.0f); }),
         "MATHS@DETERMINANT_C: the order is larger than the matrix!"},
        {run([&] { return deter4_i(a3) == 0; }), "MATHS@DETER4_I: the order is larger than the matrix!"},
        {run([&] { return deter3_r(matrix_r(2, 3)) == 0.0f; }), "MATHS@DETER3_R: the order is larger than the matrix!"},
        {run([&] { return deter2_c(matrix_c(1, 1)) == complex_r(0.0f, 0.0f); }),
         "MATHS@DETER2_C: the order is larger than the matrix!"},
        {run([&] { return detern_i(a3, 6) == 0; }), "MATHS@DETERN_I: the order is larger than the matrix!"},
        {run([&] { return detern_r(r3, 6) == 0.0f; }), "MATHS@DETERN_R: the order is larger than the matrix!"},
        {run([&] { return detern_c(c3, 6) == complex_r(0.0f, 0.0f); }), "MATHS@DETERN_C: the order is larger than the matrix!"},
        {run([&] { return pseudodeterm_c(c3, 4) == 0.0f; }), "MATHS@PSEUDODETERM: the order is larger than the matrix!"},
    };
    for (const auto& [c, message] : calls) {
        EXPECT_TRUE(c.zero) << message;
        EXPECT_EQ(c.message, message);
    }
    // Orders the matrix holds still work, on the leading block for the elimination.
    clear_error();
    EXPECT_EQ(determinant_i(a3, 3), 1);
    EXPECT_EQ(detern_i(identity<int>(6), 5), 1);
    EXPECT_EQ(err_zyml.error_code, 0);
}

TEST(HostileMaths, ThreeByThreeSystemsWithHugeEntries) {
    using w3 = std::array<std::array<int, 3>, 3>;
    const std::vector<w3> systems = {
        {{{INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MIN, 1}, {INT_MAX, INT_MAX, INT_MIN}}},
        {{{INT_MAX, INT_MAX, 0}, {INT_MIN, INT_MAX, INT_MAX}, {1, INT_MIN, INT_MIN}}},
        {{{INT_MIN, 0, 0}, {0, INT_MIN, 0}, {0, 0, INT_MIN}}},
        {{{INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}}},
        {{{65536, 65536, 0}, {-65536, 65536, 0}, {0, 0, 65536}}},
    };
    for (const auto& w : systems) {
        const std::array<float, 3> t{0.5f, 0.25f, 0.0f};
        std::array<float, 3> s{}, c{};
        std::array<int, 3> p{};
        clear_error();
        (void)c;
        (void)p;
        resolv_sist_3x3(w, t, s, c, p);
        if (err_zyml.error_code != 0) continue;  // a clear failure is an answer too
        // A returned point satisfies the equations within the single-precision scale of the rows.
        for (int i = 0; i < 3; ++i) {
            double lhs = 0.0, scale = 0.0;
            for (int j = 0; j < 3; ++j) {
                const double x = s[j];  // the point with every free parameter 0
                lhs += static_cast<double>(w[i][j]) * x;
                scale += std::abs(static_cast<double>(w[i][j]));
            }
            EXPECT_NEAR(lhs, t[i], 1.0e-5 * scale + 1.0e-3) << i;
        }
    }
}
