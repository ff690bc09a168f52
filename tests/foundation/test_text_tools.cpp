/*
 * Checks the helpers that trim, count, split, search, replace and sort plain text. Positions they
 * return start at 1. Many results come back through reference or pointer arguments that the tests
 * reuse, so a call must overwrite what the last one left. get_words also reports through the
 * global err_zyml, which has to be cleared between failing cases.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/strings.hpp>

#include <string>
#include <vector>

using namespace zyml;

TEST(TextTools, BlanksAndCase) {
    EXPECT_EQ(pack_string("  a b  c "), "abc");
    EXPECT_EQ(u_case("ab1-z; q"), "AB1-Z; Q");
    EXPECT_EQ(l_case("ABC-z"), "abc-z");
    EXPECT_EQ(strip_string("name.ext.bak", "."), "name.ext");
    EXPECT_EQ(strip_string("name  ", "/"), "name");
}

TEST(TextTools, Counting) {
    // Matches do not overlap: abababa holds aba at 1, 3 and 5, but the one at 3 shares letters
    // with the first, which leaves 2.
    EXPECT_EQ(string_count("abababa", "aba"), 2);
    EXPECT_EQ(string_count("x", "y"), 0);
    EXPECT_EQ(string_count("a b c", "   "), 0);  // a blank pattern would never end
    EXPECT_EQ(string_count("a b c", ""), 0);
    EXPECT_EQ(num_items("a,b,,c", ","), 3);
    EXPECT_EQ(num_items("ab cd"), 2);
    EXPECT_EQ(num_items("a"), 0);
    EXPECT_EQ(num_items("   "), 0);
}

TEST(TextTools, Paths) {
    EXPECT_EQ(get_dirname("a/b/c.txt"), "a/b/");
    EXPECT_EQ(get_filename("a/b/c.txt"), "c.txt");
    EXPECT_EQ(get_filename("c.txt  "), "c.txt");
    EXPECT_EQ(get_dirname("c.txt"), "");
    EXPECT_EQ(get_extension("file.cif"), "cif");
    EXPECT_EQ(get_extension("file.cif", true), ".cif");
    EXPECT_EQ(get_extension("file"), "");
    // 6 characters of label, 10 of date, 8 of label and 12 of time make 36, so the second label
    // starts at index 16.
    const std::string dt = get_datetime();
    EXPECT_EQ(dt.size(), 36u);
    EXPECT_EQ(dt.substr(0, 6), "Date: ");
    EXPECT_EQ(dt.substr(16, 8), "  Time: ");
}

TEST(TextTools, SeparatorAndSubstringPositions) {
    std::vector<int> pos;
    int n = -1;
    // The comma at position 5 lies inside quotes and does not separate.
    get_separator_pos("a,\"b,c\",d", ",", pos, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pos, (std::vector<int>{2, 8}));
    // Every occurrence is counted and kept, however many there are.
    get_separator_pos("1,2,3,4,5,6,7,8,9", ",", pos, n);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(pos.size(), 8u);
    get_separator_pos("   ", ",", pos, n);
    EXPECT_EQ(n, 0);
    // Unlike string_count, this search also finds matches that overlap.
    get_substring_positions("aaa", "aa", pos, n);
    EXPECT_EQ(pos, (std::vector<int>{1, 2}));
    get_substring_positions(std::string(500, 'x'), "x", pos, n);
    EXPECT_EQ(n, 500);
    EXPECT_EQ(pos.back(), 500);
}

TEST(TextTools, CutString) {
    std::string line = "  alpha beta";
    std::string word;
    int wl = 0, rest = 0;
    // The line is consumed as it is read: its first word moves to word, the blanks around that
    // word go, and rest holds the length left, 4 for beta.
    cut_string(line, &rest, &word, &wl);
    EXPECT_EQ(word, "alpha");
    EXPECT_EQ(wl, 5);
    EXPECT_EQ(line, "beta");
    EXPECT_EQ(rest, 4);
    cut_string(line, &rest, &word, &wl);
    EXPECT_EQ(word, "beta");
    EXPECT_EQ(rest, 0);
    cut_string(line, &rest, &word, &wl);
    EXPECT_EQ(wl, 0);
    EXPECT_EQ(word, "");
}

TEST(TextTools, GetWords) {
    std::vector<std::string> dire(5);
    int n = 0;
    clear_error();
    get_words("one\ttwo \"three four\"  five", dire, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(dire[1], "two");
    EXPECT_EQ(dire[2], "three four");
    EXPECT_EQ(err_zyml.error_code, 0);

    get_words("a;b;c", dire, n, ";");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(dire[2], "c");

    get_words("\" \" x", dire, n);
    EXPECT_EQ(n, 0);

    std::vector<std::string> two(2);
    get_words("a b c", two, n);
    // The count runs past the two places of the vector, so n must not bound an index before the
    // error code has been checked.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(two[1], "b");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Dimension of DIRE exceeded");

    clear_error();
    get_words("a \"b c", dire, n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(err_zyml.message, "Non balanced quotes!");
    clear_error();
}

TEST(TextTools, SubstringReplace) {
    struct Case { const char* in; const char* sub; const char* rep; const char* out; };
    // A longer replacement uses up the blank before the match, as in "a 1" to "a11", while one of
    // equal length leaves it. In the last case aab becomes aba, which holds ab again, and then
    // baa.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"x1 y1", "1", "11", "x11 y11"},
        {"a 1", "1", "11", "a11"},
        {"a 1", "1", "2", "a 2"},
        {"abc", "z", "zz", "abc"},
        {"aab", "ab", "ba", "baa"},  // new occurrences formed at a join are replaced too
    };
    for (const auto& c : cases) {
        std::string s = c.in, warning = "x";
        substring_replace(s, c.sub, c.rep, warning);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_TRUE(warning.empty());
    }
    std::string s = "1" + std::string(1100, 'a') + "1";
    std::string warning;
    substring_replace(s, "1", "11", warning);
    EXPECT_FALSE(warning.empty());
}

TEST(TextTools, Sorting) {
    std::vector<std::string> v{"b", "a", "c", "a"};
    sort_strings(v);
    EXPECT_EQ(v, (std::vector<std::string>{"a", "a", "b", "c"}));
    std::vector<std::string> part{"b", "a", "c", "a"};
    int marker = 0;
    sort_pr_partition(part, marker);
    // The marker is the 1-based start of the upper part: measured against b, items 1 and 2 are not
    // above it and items 3 and 4 not below it.
    EXPECT_EQ(marker, 3);
    EXPECT_EQ(part, (std::vector<std::string>{"a", "a", "c", "b"}));
    std::vector<std::string> one{"z"};
    sort_strings(one);
    EXPECT_EQ(one[0], "z");
    std::vector<std::string> many;
    // 211 is prime and i stays below it, so the 200 numbers are distinct and out of order. They
    // sort as text, "10" before "2".
    for (int i = 0; i < 200; ++i) many.push_back(std::to_string((i * 7919) % 211));
    sort_strings(many);
    for (std::size_t i = 1; i < many.size(); ++i) EXPECT_LE(compare_text(many[i - 1], many[i]), 0);
    EXPECT_EQ(compare_text("ab", "ab  "), 0);
    EXPECT_TRUE(equal_sets_text({"a", "b"}, 2, {"b ", "a"}, 2));
    EXPECT_FALSE(equal_sets_text({"a", "c"}, 2, {"b", "a"}, 2));
    EXPECT_FALSE(equal_sets_text({"a"}, 1, {"a", "b"}, 2));
    EXPECT_TRUE(equal_sets_text({}, 0, {}, 0));
}
