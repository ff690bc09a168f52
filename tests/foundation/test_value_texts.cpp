/*
 * Checks the conversions between text and values: reals in a fixed width, values with a standard
 * deviation, fractions, vectors, matrices and changes of setting. The readers build on one
 * another's notation, from a single fraction through three comma-separated components to a basis
 * and origin split by a separator. Failures go to the global err_zyml while a value is still
 * returned or left in the output, so the tests compare message and value, and clear the error
 * between cases. The last two tests fix how blanks and tabs inside such texts are treated.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zyml;

TEST(ValueTexts, StringReal) {
    struct Case { float v; int w; const char* out; };
    // The width is filled exactly, with as many decimals as fit: 3.14159 in 10 places shows
    // 3.1415901, the digits the float really holds. A value too large for that goes to exponent
    // form, 0.1235E+11, which is also 10 characters.
    const Case cases[] = {
        {3.14159f, 10, " 3.1415901"}, {-1.5f, 10, " -1.500000"}, {0.5f, 10, " 0.5000000"},
        {123.4f, 10, " 123.40000"},   {1.235e10f, 10, "0.1235E+11"}, {-0.0005f, 10, "-0.0005000"},
        {-1.235e10f, 12, "-0.12350E+11"},
    };
    for (const auto& c : cases) EXPECT_EQ(string_real(c.v, c.w), c.out) << c.v;
    EXPECT_EQ(string_real(std::numeric_limits<float>::quiet_NaN(), 5), "  NaN");
    // Three places have no room for a sign, so minus infinity shows as INF; two places cannot hold
    // the word and give asterisks.
    EXPECT_EQ(string_real(-std::numeric_limits<float>::infinity(), 3), "INF");
    EXPECT_EQ(string_real(std::numeric_limits<float>::infinity(), 2), "**");
}

TEST(ValueTexts, StringNumStd) {
    struct Case { float v, s; std::string out; };
    // The deviation is given in units of the last decimal shown, and it decides how many decimals
    // there are. For 12.345, 0.199 becomes 2 units of the first decimal, 12.3(2), while 0.1
    // becomes 10 units of the second, 12.35(10). A positive value keeps a blank in the place of
    // the sign. With a deviation of 1.0e-7 the text is padded with blanks to 40 characters.
    const Case cases[] = {
        {1.2345f, 0.005f, " 1.235(5)"},   {-1.2345f, 0.005f, "-1.235(5)"}, {12.345f, 0.02f, " 12.35(2)"},
        {12.345f, 0.199f, " 12.3(2)"},    {12.345f, 0.1f, " 12.35(10)"},   {25.0f, 0.0f, " 25.00000"},
        {1.0e7f, 0.0f, " 0.1000000E+08"}, {1.0e7f, 1.0f, " 0.1000000E+08"},
        {-3.0f, 1.0e-7f, "-3.00000" + std::string(32, ' ')}, {0.0f, 0.5f, " 0.00000"},
    };
    for (const auto& c : cases) EXPECT_EQ(string_numstd(c.v, c.s), c.out) << c.v << " " << c.s;
    // A deviation that is not a finite number still gives a defined text.
    EXPECT_FALSE(string_numstd(1.0f, std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST(ValueTexts, GetNumStd) {
    std::vector<float> v, d;
    int n = 0;
    // The digits in parentheses count in units of the last decimal of the value: 1.234(5) means
    // 0.005, and 2.5(12) means 12 tenths, 1.2. A value without parentheses gets a deviation of 0.
    get_numstd("1.234(5) 7 2.5(12)", v, d, n);
    EXPECT_EQ(err_zyml.error_code, 0);
    ASSERT_EQ(n, 3);
    EXPECT_FLOAT_EQ(v[0], 1.234f);
    EXPECT_FLOAT_EQ(v[1], 7.0f);
    EXPECT_FLOAT_EQ(v[2], 2.5f);
    EXPECT_FLOAT_EQ(d[0], 0.005f);
    EXPECT_FLOAT_EQ(d[1], 0.0f);
    EXPECT_FLOAT_EQ(d[2], 1.2f);
    // A value without decimals takes its deviation as it stands. The rest of the line from ! or #
    // is a comment.
    get_numstd("12(3)  ! a comment", v, d, n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(v[0], 12.0f);
    EXPECT_EQ(d[0], 3.0f);
    // A line holding only a comment gives no values and no error, while a line of blanks is an
    // error, as the failures below show.
    get_numstd("   # only a comment", v, d, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(err_zyml.error_code, 0);
    // Any number of values: all are kept.
    get_numstd("1 2 3 4 5 6 7 8 9 10 11 12", v, d, n);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(v.size(), 12u);

    struct Fail { const char* line; int count; const char* message; };
    // The label in the message tells which piece failed: numm4 and numm2 are the deviation of a
    // value with and without a point, numm3 and numm1 the value itself with and without one, and
    // directive is a word without parentheses. An item whose value was read before its deviation
    // failed is already counted, so 1.5(x) gives 1 and a(1) gives 0.
    const Fail fails[] = {
        {"1.5(2", 0, "Wrong format using Standard values"},
        {"1.5)2(", 0, "Wrong format using Standard values"},
        {"   ", 0, "Blank line into Get_NumStd procedure"},
        {"1.5(x)", 1, "Bad format in Get_NumStd procedure, numm4 -> x  Input string:1.5(x)"},
        {"2 15(x)", 2, "Bad format in Get_NumStd procedure, numm2 -> x  Input string:2 15(x)"},
        {"a(1)", 0, "Bad format in Get_NumStd procedure, numm1 -> a  Input string:a(1)"},
        {"1.a(1)", 0, "Bad format in Get_NumStd procedure, numm3 -> 1.a  Input string:1.a(1)"},
        {"3 abc", 1, "Bad format in Get_NumStd procedure, directive -> abc  Input string:3 abc"},
    };
    for (const auto& f : fails) {
        get_numstd(f.line, v, d, n);
        EXPECT_EQ(n, f.count) << f.line;
        EXPECT_EQ(err_zyml.error_code, 1) << f.line;
        EXPECT_EQ(err_zyml.message, f.message) << f.line;
    }
    // The value of the failed item stays in place with a deviation of 0, so only the error code
    // tells that its deviation was unreadable.
    get_numstd("1.5(x)", v, d, n);
    EXPECT_FLOAT_EQ(v[0], 1.5f);
    EXPECT_EQ(d[0], 0.0f);
    clear_error();
}

TEST(ValueTexts, NumColFromFormat) {
    struct Case { const char* fmt; int cols; };
    // Repeat count times width is summed over the items: 3F10.4, 2X and I5 give 30 + 2 + 5 = 37. A
    // nested group adds nothing, and an unknown item such as A10 or an empty one makes the result
    // 0. Only four digits of a width are read, so 99999F99999 counts as 99999 * 9999 = 999890001.
    // Three such items would pass the largest 32-bit int, and the result is 0 instead of a wrapped
    // sum.
    const Case cases[] = {{"(3F10.4,2X,I5)", 37}, {"(F8.3)", 8}, {"(E12.5)", 12}, {"(2I4,X)", 8},
                          {"(A10)", 0},           {"(F8.3,,I5)", 0}, {"()", 0},  {"(I5,2(F10.4))", 5},
                          {" ( 3f10.4 , 2x ) ", 32}, {"(99999F99999)", 999890001}, {"(99999F9999,99999F9999,99999F9999)", 0}};
    for (const auto& c : cases) EXPECT_EQ(numcol_from_numfmt(c.fmt), c.cols) << c.fmt;
}

TEST(ValueTexts, ReadFract) {
    clear_error();
    struct Case { const char* text; float v; };
    // A lone sign stands for 1 with that sign, the way a coefficient is left out before a letter.
    // A blank or empty text is 0 and not an error.
    const Case cases[] = {{"1/2", 0.5f}, {"-3/4", -0.75f}, {"+", 1.0f}, {"-", -1.0f}, {"0.25", 0.25f},
                          {"   ", 0.0f}, {" 2 ", 2.0f},     {"1.5e1", 15.0f}, {"2/-4", -0.5f},
                          // Free format: each number is the first item of its part, the rest unread.
                          {"", 0.0f},      {"1/2,3", 0.5f},   {"1/2 abc", 0.5f}, {"0.25 x", 0.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(read_fract(c.text), c.v) << c.text;
    EXPECT_EQ(err_zyml.error_code, 0);
    struct Fail { const char* text; const char* message; };
    // The message names the numerator alone when that is what cannot be read, and the whole text
    // when the division has no finite result. 1e39 is well formed but beyond the largest float,
    // about 3.4e38.
    const Fail fails[] = {
        {"a/2", " The provided symbol is illegal: a"},
        {"1/0", " The provided symbol is illegal: 1/0"},  // no infinity returned as a value
        {"0/0", " The provided symbol is illegal: 0/0"},
        {"1.2.3", " The provided symbol is illegal: 1.2.3"},
        {"E5", " The provided symbol is illegal: E5"},
        {"1/", " The provided symbol is illegal:"},
        {"1e39", " The provided symbol is illegal: 1e39"},
    };
    for (const auto& f : fails) {
        clear_error();
        // A failure returns 0, the same value as a blank text, so a caller has to look at the
        // error code to tell them apart.
        EXPECT_EQ(read_fract(f.text), 0.0f) << f.text;
        EXPECT_EQ(err_zyml.error_code, 1) << f.text;
        EXPECT_EQ(err_zyml.message, f.message) << f.text;
    }
    clear_error();
}

TEST(ValueTexts, VectorsFromText) {
    clear_error();
    EXPECT_EQ(get_vec_from_fracstr("1/2,0,-1/4"), (vec3_r{0.5f, 0, -0.25f}));
    // Exactly three components are required; with two or four the whole vector is zero, without
    // keeping the components that could be read.
    EXPECT_EQ(get_vec_from_fracstr("1/2,0"), (vec3_r{0, 0, 0}));
    EXPECT_EQ(err_zyml.message, "The string don't have a correct format to define a vector: 1/2,0");
    clear_error();
    EXPECT_EQ(get_vec_from_fracstr("1,2,3,4"), (vec3_r{0, 0, 0}));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();

    struct Case { const char* text; vec3_r v; };
    // The letters of the second argument give the three axes in order, and only terms with a
    // letter count: the 1/2 in x+1/2 is dropped. A divisor may stand on either side of the letter,
    // so 1/2x and x/2 mean the same, and 3y/4 is 0.75.
    const Case cases[] = {{"x-y", {1, -1, 0}},   {"-x+y/2", {-1, 0.5f, 0}}, {"2z", {0, 0, 2}},
                          {"x+1/2", {1, 0, 0}},  {"-x/2", {-0.5f, 0, 0}},   {"1/2x", {0.5f, 0, 0}},
                          {"3y/4-z", {0, 0.75f, -1}}, {"1/4+x-y+z-1/2", {1, -1, 1}}};
    for (const auto& c : cases) EXPECT_EQ(get_vec_from_string(c.text, "xyz"), c.v) << c.text;
    EXPECT_EQ(err_zyml.error_code, 0);
    // A letter may appear once only. The first x is still in the result when the second is
    // refused, so the returned vector is not zero on this failure.
    const vec3_r dup = get_vec_from_string("x+x", "xyz");
    EXPECT_EQ(dup[0], 1.0f);
    EXPECT_EQ(err_zyml.message, " The provided symbol is illegal: x+x");
    clear_error();

    const mat3_r m = get_mat_from_symb("-y,x-y,z", "xyz");
    // Each comma-separated component fills one row of the matrix, so x-y becomes the second row 1,
    // -1, 0.
    EXPECT_EQ(m, (mat3_r{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}));
}

TEST(ValueTexts, Transformations) {
    clear_error();
    mat3_r m;
    vec3_r o;
    get_transf("a-b,a+b,c;1/2,0,0", m, &o);
    EXPECT_EQ(m, (mat3_r{{{1, -1, 0}, {1, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(o, (vec3_r{0.5f, 0, 0}));
    // Basis and origin may come in either order around the separator; the letters tell which is
    // which.
    get_transf("0,0,1/2;b,a,-c", m, &o);
    EXPECT_EQ(m, (mat3_r{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}));
    EXPECT_EQ(o, (vec3_r{0, 0, 0.5f}));
    // Upper case and enclosing parentheses are accepted as well.
    get_transf("(A,B,C;0,0,0)", m, &o);
    EXPECT_EQ(m, (mat3_r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(err_zyml.error_code, 0);

    get_transf("a,b,c", m, &o);
    EXPECT_EQ(err_zyml.message, " No appropriate separator (;) is present in the input string:a,b,c");
    clear_error();
    get_transf("a,b,c;0,0", m, &o);
    EXPECT_EQ(err_zyml.message, " Bad origin setting...: 0,0");
    clear_error();
    // The message of the inner reader is embedded in the outer one, followed by the text of the
    // origin after the double colon.
    get_transf("a,b,c;1/0,0,0", m, &o);
    EXPECT_EQ(err_zyml.message, " Bad origing setting...:  The provided symbol is illegal: 1/0 :: 1/0,0,0");
    clear_error();
    // The last argument replaces both the axis letters and the separator: x, y, z and then |. A
    // null origin means that only the basis is read.
    get_transf("x+x,y,z|0,0,0", m, nullptr, "xyz|");
    EXPECT_EQ(err_zyml.message, " Bad matrix setting...:  The provided symbol is illegal: x+x");
    EXPECT_EQ(m[0][0], 1.0f);
    clear_error();
    // A failure of the basis is carried into the origin's message too.
    get_transf("x+x,y,z|0,0,0", m, &o, "xyz|");
    EXPECT_EQ(err_zyml.message,
              " Bad origing setting...:  Bad matrix setting...:  The provided symbol is illegal: x+x :: 0,0,0");
    clear_error();
}

TEST(ValueTexts, SymbolFromMatrix) {
    // A coefficient of 1 is left out, and the first term of a component carries no plus.
    EXPECT_EQ(set_symb_from_mat(mat3_r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, "abc"), "a,b,c");
    EXPECT_EQ(set_symb_from_mat(mat3_r{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, "xyz"), "-y,x-y,z");
    // A row of zeros gives an empty component, which is why the text ends in a comma.
    EXPECT_EQ(set_symb_from_mat(mat3_r{{{1, 0, -1}, {0.5f, 0, 0.5f}, {0, 0, 0}}}, "xyz"), "x-z,x/2+z/2,");
    EXPECT_EQ(set_symb_from_mat(mat3_r{{{1, 0, -1}, {0, 1, 0}, {1, 0, -2}}}, "xyz"), "x-z,y,x-2z");
    // Fractions are recovered from the floats, with the numerator before the letter and the
    // denominator after it: 0.75 is 3y/4.
    EXPECT_EQ(set_symb_from_mat(mat3_r{{{2, 0.75f, 0}, {-0.5f, 11.0f / 12, 0}, {0, 0, -1}}}, "xyz"),
              "2x+3y/4,-x/2+11y/12,-z");
    // Round trip through the reader.
    const mat3_r r{{{-1, 1, 0}, {0, 0.5f, -2}, {1, 1, 1}}};
    EXPECT_EQ(get_mat_from_symb(set_symb_from_mat(r, "xyz"), "xyz"), r);
}

// The readers of three-dimensional texts drop or skip blanks, so a blank between two digits, a
// digit and a point, or a letter and a digit would make one number (or another letter) of what
// was typed apart. Each reader refuses such a text in its own words, with the column of the
// blank (the first of a run); blanks elsewhere keep their meaning.
TEST(ValueTexts, BlanksThatWouldJoinNumbersAreRefused) {
    // Shared by the cases whose blank is the fourth character, counted from 1, between a 2 and a
    // 0.
    const std::string join_20 = ": the blank in column 4 would join \"2\" and \"0\" into one number: remove it, or "
                                "separate them with a comma";
    // The call is wrapped in a function so that the loop can clear the error first and then run
    // the reader; calling it while the table is built would leave just the last message.
    struct refused_text {
        std::function<void()> read;
        std::string message;
    };
    mat3_r m;
    vec3_r o;
    // The column is counted in the whole text the caller gave, not in the component: in a,b,c;1/2
    // 0,0,0 the blank is at 10. A tab is printed as \x09, so that it can be seen in the message.
    const refused_text refused[] = {
        {[] { read_fract("1/2 0"); }, " The provided symbol is illegal: 1/2 0" + join_20},
        {[] { read_fract("1 2"); },
         " The provided symbol is illegal: 1 2: the blank in column 2 would join \"1\" and \"2\" into one number: "
         "remove it, or separate them with a comma"},
        {[] { read_fract("1 .5"); },
         " The provided symbol is illegal: 1 .5: the blank in column 2 would join \"1\" and \".5\" into one "
         "number: remove it, or separate them with a comma"},
        {[] { read_fract("0.  25"); },
         " The provided symbol is illegal: 0.  25: the blanks from column 3 would join \"0.\" and \"25\" into one "
         "number: remove them, or separate the numbers with a comma"},
        {[] { read_fract("1/2\t0"); },
         " The provided symbol is illegal: 1/2\\x090: the tab in column 4 would join \"2\" and \"0\" into one "
         "number: remove it, or separate them with a comma"},
        {[] { get_vec_from_fracstr("1/2 0,0,1/4"); },
         "The string don't have a correct format to define a vector: 1/2 0,0,1/4" + join_20},
        {[] { get_vec_from_string("x 2", "xyz"); },
         " The provided symbol is illegal: x 2: the blank in column 2 would join \"x\" and \"2\" into \"x2\": remove "
         "it if \"x2\" is meant, or separate them with a comma"},
        {[] { get_mat_from_symb("-y,x+1/2 4,z", "xyz"); },
         " The provided symbol is illegal: -y,x+1/2 4,z: the blank in column 9 would join \"2\" and \"4\" into one "
         "number: remove it, or separate them with a comma"},
        {[&] { get_transf("a,b,c;1/2 0,0,0", m, &o); }, " Bad origin setting...: a,b,c;1/2 0,0,0: the blank in column 10"
                                                        " would join \"2\" and \"0\" into one number: remove it, or "
                                                        "separate them with a comma"},
        {[&] { get_transf("0,0,1/2 1;b,a,-c", m, &o); }, " Bad origin setting...: 0,0,1/2 1;b,a,-c: the blank in "
                                                         "column 8 would join \"2\" and \"1\" into one number: remove "
                                                         "it, or separate them with a comma"},
        {[&] { get_transf("a 2,b,c;0,0,0", m, nullptr); },
         " Bad matrix setting...: a 2,b,c;0,0,0: the blank in column 2 would join \"a\" and \"2\" into \"a2\": remove "
         "it if \"a2\" is meant, or separate them with a comma"},
    };
    for (const auto& r : refused) {
        clear_error();
        r.read();
        EXPECT_EQ(err_zyml.error_code, 1) << r.message;
        EXPECT_EQ(err_zyml.message, r.message);
    }

    // Blanks next to a sign, a comma, a separator or a "/", at the ends, and between a number and
    // the letter it multiplies read as before.
    clear_error();
    struct fract_text { const char* text; float v; };
    for (const fract_text& f : {fract_text{"1 / 2", 0.5f}, fract_text{" 3/4 ", 0.75f}, fract_text{"1/ 2", 0.5f},
                                fract_text{"1 /4", 0.25f}})
        EXPECT_FLOAT_EQ(read_fract(f.text), f.v) << f.text;
    EXPECT_EQ(get_vec_from_fracstr("1/2, 0 , -1/4"), (vec3_r{0.5f, 0, -0.25f}));
    // A blank after a coefficient is accepted, since 2 and x cannot merge into another number,
    // while x followed by 2 is refused above.
    EXPECT_EQ(get_vec_from_string("2 x - y / 2", "xyz"), (vec3_r{2, -0.5f, 0}));
    EXPECT_EQ(get_mat_from_symb("- y, x - y, z", "xyz"), get_mat_from_symb("-y,x-y,z", "xyz"));
    get_transf("2 a, b, c; 1/2, 0, 0", m, &o);
    EXPECT_EQ(m, (mat3_r{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(o, (vec3_r{0.5f, 0, 0}));
    // The origin is not read without a place for it, so its blanks are not judged.
    get_transf("a,b,c;1/2 0,0,0", m, nullptr);
    EXPECT_EQ(m, (mat3_r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    clear_error();
}

// A tab reads as a blank in every reader of values, vectors, matrices and settings: each text
// with tabs gives what it gives with blanks in their places.
TEST(ValueTexts, ATabReadsAsABlank) {
    // Takes its text by value, so the original with its tabs stays available for the comparison.
    const auto spaced = [](std::string s) {
        for (char& c : s)
            if (c == '\t') c = ' ';
        return s;
    };
    for (const std::string text : {"1/\t2", "\t3/4\t", "1\t/4"}) {
        SCOPED_TRACE(text);
        clear_error();
        // Both sides would also agree if both failed and returned 0, so the error code is checked
        // as well.
        EXPECT_FLOAT_EQ(read_fract(text), read_fract(spaced(text)));
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    }
    for (const std::string text : {"1/2,\t0,\t-1/4", "\t1/2\t,0,1"}) {
        SCOPED_TRACE(text);
        clear_error();
        EXPECT_EQ(get_vec_from_fracstr(text), get_vec_from_fracstr(spaced(text)));
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    }
    clear_error();
    EXPECT_EQ(get_vec_from_string("2\tx -\ty", "xyz"), (vec3_r{2, -1, 0}));
    EXPECT_EQ(get_mat_from_symb("-y,\tx-y,\tz", "xyz"), get_mat_from_symb("-y,x-y,z", "xyz"));
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    mat3_r m, ms;
    vec3_r o, os;
    get_transf("a-b,\ta+b,c;\t1/2,0,0", m, &o);
    // Checked before the text with blanks is read, because that second call could change the
    // shared error state.
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    get_transf("a-b,a+b,c;1/2,0,0", ms, &os);
    EXPECT_EQ(m, ms);
    EXPECT_EQ(o, os);
    // Numbers separated by tabs.
    std::vector<float> values, deviations;
    std::vector<int> integers;
    int count = 0;
    get_num("1\t2.5 -3", values, integers, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values, (std::vector<float>{1, 2.5f, -3}));
    get_numstd("1.25(3)\t7\t", values, deviations, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values, (std::vector<float>{1.25f, 7}));
    // A line of tabs and blanks counts as blank, so it gives the blank-line error and not an
    // unreadable word.
    get_numstd("\t \t", values, deviations, count);
    EXPECT_EQ(err_zyml.message, "Blank line into Get_NumStd procedure");
}
