// The exact singularity test: decided whatever the size of the terms, never by rounding.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zymbrel/rational/rational.hpp>

using namespace zyml;

namespace {

rational R(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }

// A matrix of order n whose rows are given as fractions.
rational_matrix rows_of(const std::vector<std::vector<rational>>& rows) {
    const int n = static_cast<int>(rows.size());
    rational_matrix m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m(i + 1, j + 1) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return m;
}

constexpr std::int64_t p1 = 2305843009213693951;  // 2^61 - 1, prime
constexpr std::int64_t p2 = 4611686018427387847;  // prime below 2^62
constexpr std::int64_t p3 = 9223372036854775783;  // largest prime below 2^63

}  // namespace

TEST(RationalSingularity, DecidedExactlyWhateverTheTerms) {
    struct singular_case {
        const char* name;
        rational_matrix m;
        int n;
        bool singular;
        bool exact_fits;  // whether the exact determinant alone decides it
    };
    const std::vector<singular_case> cases = {
        {"identity", rational_matrix::identity(4), 4, false, true},
        {"equal rows", rows_of({{R(1), R(2)}, {R(1), R(2)}}), 2, true, true},
        // The reader's former floating-point fallback called this one regular.
        {"proportional big fractions",
         rows_of({{R(1), R(0), R(0)}, {R(0), R(1, 2000003), R(1, 2000029)}, {R(0), R(3, 2000003), R(3, 2000029)}}), 3, true,
         true},
        {"leading block only", rows_of({{R(1), R(0), R(5)}, {R(0), R(1), R(7)}, {R(0), R(0), R(0)}}), 2, false, true},
        // Terms whose elimination leaves 128 bits: the modular test decides.
        {"huge diagonal",
         rows_of({{R(1, p1), R(1, p2), R(1, p3), R(0)},
                  {R(0), R(1, p2), R(3, p1), R(1, p3)},
                  {R(1, p3), R(0), R(1, p1), R(1, p2)},
                  {R(1, p2), R(1, p3), R(0), R(1, p1)}}),
         4, false, false},
        {"huge equal rows",
         rows_of({{R(1, p1), R(1, p2), R(1, p3), R(0)},
                  {R(0), R(1, p2), R(3, p1), R(1, p3)},
                  {R(1, p1), R(1, p2), R(1, p3), R(0)},
                  {R(1, p2), R(1, p3), R(0), R(1, p1)}}),
         4, true, false},
        {"huge dependent columns",
         rows_of({{R(1, p1), R(1, p3), R(2, p1)}, {R(1, p2), R(1, p1), R(2, p2)}, {R(1, p3), R(1, p2), R(2, p3)}}), 3, true,
         false},
        {"huge independent columns",
         rows_of({{R(1, p1), R(1, p3), R(2, p1)}, {R(1, p2), R(1, p1), R(2, p2)}, {R(1, p3), R(1, p2), R(3, p3)}}), 3, false,
         false},
        {"zero denominator", rows_of({{R(1, 0), R(0)}, {R(0), R(1)}}), 2, true, false},
    };
    for (const auto& c : cases) {
        clear_error();
        EXPECT_EQ(rational_is_singular(c.m, c.n), c.singular) << c.name;
        EXPECT_EQ(err_zyml.error_code, 0) << c.name;
        rational det;
        EXPECT_EQ(rational_determ_checked(c.m, c.n, det), c.exact_fits) << c.name;
        if (c.exact_fits) {
            EXPECT_EQ(det.numerator == 0, c.singular) << c.name;
        }
    }
}

TEST(RationalSingularity, CheckedDeterminantAgreesWithTheReportingOne) {
    rational_matrix h(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) h(i, j) = R(1, i + j - 1);
    rational det;
    ASSERT_TRUE(rational_determ_checked(h, 6, det));
    EXPECT_TRUE(det == rational_determ(h));
    // Orders beyond the matrix and zero denominators are refused without a report.
    clear_error();
    EXPECT_FALSE(rational_determ_checked(h, 7, det));
    EXPECT_FALSE(rational_determ_checked(rows_of({{R(1, 0)}}), 1, det));
    EXPECT_TRUE(rational_determ_checked(h, 0, det));
    EXPECT_TRUE(det == 0);
    EXPECT_EQ(err_zyml.error_code, 0);
}
