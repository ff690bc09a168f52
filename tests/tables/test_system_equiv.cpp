// The setting-equivalence table: Schoenflies symbols, the four transformations of every type
// and the filler; and each transformation, applied to the group of its type's reference
// setting, gives a group of the same type (tests/tables/fixtures/system_equiv_gemmi.tsv,
// written by tools/oracle_system_equiv.py with gemmi, cctbx and spglib), of the order the
// library's own constructor finds for the transformed generators.
#include <gtest/gtest.h>

#include "sanitizer_builds.hpp"

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/spacegroups.hpp>

#include "table_groups.hpp"
#include "triplet_text.hpp"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tabletest;

namespace {

// Indexed by f - 1. The last three defaults begin with a blank where a minus sign could stand, and
// the comparisons keep that blank because only trailing blanks are trimmed.
const std::array<std::string, 4> defaults{"x,y,z", " x,y,z", " x,y,z", " x,y,z"};

// Values other than the default of each transformation, with the numbers of the types that
// hold them.
const std::array<std::string, 4> listed_values{
    // transf_1
    std::string(
        R"("z,x,y" 3-15; "-z,y,x" 38-41; "x-1/4,y-1/4,z-1/4" 48; "x-1/4,y-1/4,z" 50, 59; )"
        R"("x,y-1/4,z-1/4" 68; "x-7/8,y-7/8,z-7/8" 70, 203; "x-3/4,y-1/4,z" 85, 129-130; )"
        R"("x-3/4,y-3/4,z-3/4" 86, 126, 201, 222, 224; "x,y-3/4,z-7/8" 88; "x-3/4,y-3/4,z" 125; )"
        R"("x-3/4,y-1/4,z-3/4" 133-134, 137-138; "x,y-1/4,z-7/8" 141-142; )"
        R"("y,-x+y,z" 146, 148, 155, 160-161, 166-167; "x,y,z-1/6" 151, 154; "x,y,z-5/6" 153)"
    ),
    // transf_2
    std::string(
        R"("-z,x,-y" 3-10, 12; "-z,x,-y+1/4" 11; "-z+1/4,x,-y" 13, 15; "-z+1/4,x,-y+1/4" 14; )"
        R"(" x,y,z+1/4" 20, 49, 66, 74, 84, 91, 95, 128, 140, 163, 165; " y,x,z" 26, 63; )"
        R"(" x+1/4,y,z" 28-29, 67; " y+1/4,x,z" 30; " x+1/4,y+1/4,z" 32-34; " -z,y,x" 38-41; )"
        R"(" x-1/8,y-1/8,z" 43; " x-1/4,y-1/4,z-1/4" 48, 226; " x-1/4,y-1/4,z" 50, 59; " y,z,x" 51; )"
        R"(" z+1/4,x+1/4,y" 52; " x-1/4,y,z" 53; " y,z+1/4,x" 54; " x+1/4,y+1/4,z+1/4" 56; )"
        R"(" -z,-y-1/4,-x" 57; " x,y,z-1/4" 58, 72, 124, 132, 192-193; " z+1/4,x,y+1/4" 60; )"
        R"(" y+1/4,x+1/4,z" 62; " y,x+1/4,z" 64; " x,y-1/4,z-1/4" 68; " x-7/8,y-7/8,z-7/8" 70, 203; )"
        R"(" x-3/4,y-1/4,z" 85; " x-3/4,y-3/4,z-3/4" 86, 126, 201, 222, 224; " x,y-3/4,z-7/8" 88; )"
        R"(" x,y-1/2,z" 90, 102; " x,y-1/2,z+1/8" 92; " x,y+1/2,z+1/4" 94, 136; " x,y-1/2,z-1/8" 96; )"
        R"(" x+1/2,y,z+1/4" 122; " x-3/4,y-3/4,z" 125; " x-3/4,y+1/4,z" 129; " x-3/4,y+1/4,z+1/4" 130; )"
        R"(" x-3/4,y+1/4,z-1/2" 133, 137; " x-3/4,y+1/4,z-3/4" 134, 138; " x,y-1/4,z-7/8" 141; )"
        R"(" x,y-1/4,z-9/8" 142; "-2x+y,-x-y,z" 146, 148, 155, 160-161, 166-167; )"
        R"(" x,y,z+1/6" 151, 154, 178; " x,y,z+1/3" 152-153, 179-180; " x,y,z-1/3" 181; )"
        R"(" x+1/8,y+1/8,z+1/8" 227; " x+3/8,y+3/8,z+3/8" 228)"
    ),
    // transf_3
    std::string(
        R"("-x,z,y" 3-4, 6, 10; " z,-x+y,-x-y" 5, 8-9, 12; " z,-x,-y" 7; "-x,z,y+1/4" 11; )"
        R"(" z-1/4,-x,-y" 13; " z-1/4,-x,-y+1/4" 14; " z-1/4,-x+y,-x-y" 15; )"
        R"("-y,x,z" 16, 18, 25-27, 47, 55; "-y,x,z+1/4" 17, 49, 58; "-x,-y,z" 19, 31, 61; )"
        R"(" x-y,x+y,z" 20-21, 35, 37, 63, 65; " x+y+z,-x-y+z,x-y-z" 22, 42, 69; )"
        R"(" x+z,-y+z,x-y" 23, 44-45, 71, 122; "-y+z,-x+z,-x-y" 24, 46; "-x-1/4,-y,z" 28-29, 53; )"
        R"("-y-1/4,x,z" 30; "-y-1/4,x+1/4,z" 32, 34, 62; "-x-1/4,-y+1/4,z" 33; "-x-y,x-y,z" 36; )"
        R"("-y+z,-y-z,x" 38-41; " x+y+z+1/2,-x-y+z-1/2,x-y-z-1/4" 43; "-y+1/4,x-1/4,z-1/4" 48; )"
        R"("-y+1/4,x-1/4,z" 50, 59; "-y,z,-x" 51; " z-1/4,x+1/4,y" 52; "-y,z+1/4,-x" 54; )"
        R"("-y-1/4,x+1/4,z+1/4" 56; "-z,y+1/4,x" 57; " z-1/4,x,y+1/4" 60; " x-y+1/4,x+y+1/4,z" 64, 67; )"
        R"(" x-y,x+y,z+1/4" 66; " x-y+1/4,x+y-1/4,z-1/4" 68; " x+y+z-15/8,-x-y+z+5/8,x-y-z+5/8" 70; )"
        R"(" x+z+1/4,-y+z+1/4,x-y" 72; " x+z+1/2,-y+z,x-y" 73; " x+z+1/4,-y+z-1/4,x-y" 74; )"
        R"(" y+z,x+z,x+y" 79-80, 82, 87, 97, 107-110, 119-121, 139, 197, 199, 204, 206, 211, 214, 217, 220, 229-230; )"
        R"(" x,y,z+1/4" 84, 91, 95, 124, 132, 136, 176, 178-179, 182, 188, 190; " x-3/4,y-1/4,z" 85; )"
        R"(" x-3/4,y-3/4,z-3/4" 86, 201, 222, 224; " y+z-13/8,x+z-7/8,x+y-3/4" 88; )"
        R"(" x+1/2,y,z" 90, 102, 127, 135; " x+1/2,y,z+1/8" 92; " x+1/2,y,z+1/4" 94, 128; )"
        R"(" x+1/2,y,z+3/8" 96; " y+z+1/8,x+z+1/8,x+y" 98; " x-1/4,y-3/4,z" 125; )"
        R"(" x-1/4,y-3/4,z-3/4" 126; " x-1/4,y-1/4,z" 129; " x-1/4,y-1/4,z+1/4" 130; )"
        R"(" x-3/4,y-1/4,z-1/2" 133; " x-3/4,y-1/4,z-3/4" 134; " x-1/4,y-1/4,z-1/2" 137; )"
        R"(" x-1/4,y-1/4,z-3/4" 138; " y+z+1/4,x+z+3/4,x+y+1/2" 140; " y+z-3/4,x+z-3/4,x+y" 141; )"
        R"(" y+z,x+z-1/2,x+y+1/2" 142; " x+z,-x+y+z,-y+z" 146, 148, 155, 160-161, 166-167; )"
        R"(" x,y,z+1/6" 151; " x,y,z-1/6" 153; " x,y,z+1/2" 154; )"
        R"("-x+y+z,x-y+z,x+y-z" 196, 202, 209-210, 216, 219, 225; "-x+y+z-7/8,x-y+z-7/8,x+y-z-7/8" 203; )"
        R"("-x+y+z+1/4,x-y+z+1/4,x+y-z+1/4" 226; "-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8" 227; )"
        R"("-x+y+z+3/8,x-y+z+3/8,x+y-z+3/8" 228)"
    ),
    // transf_4
    std::string(
        R"(" z,x,y" 3-4, 6-7, 10-11; "-x,z,y" 5, 8-9, 12-15; "-y,-z,x" 38-41; " x-1/4,y-1/4,z-1/4" 48; )"
        R"(" x-1/4,y-1/4,z" 50; " x-1/4,y-1/4,z+1/4" 59; " x,y-1/4,z-1/4" 68; )"
        R"(" x-7/8,y-7/8,z-7/8" 70, 203; " x-3/4,y-1/4,z" 85, 129; )"
        R"(" x-3/4,y-3/4,z-3/4" 86, 126, 201, 222, 224; " x,y-3/4,z-7/8" 88; " x-3/4,y-3/4,z" 125; )"
        R"(" x-3/4,y-1/4,z-3/4" 134; " x+1/2,y,z" 136; " x,y-1/4,z-7/8" 141; )"
        R"(" y,-x+y,3z" 146, 148, 155, 160-161, 166-167; " x,y,z+1/6" 151; " x,y,z-1/6" 153; )"
        R"(" x,y,z+1/2" 154; " x+1/8,y+1/8,z+1/8" 227; " x+3/8,y+3/8,z+3/8" 228)"
    ),
};

// Point groups in order of the International Tables numbers: last number, capital letter and
// subscript of the Schoenflies symbols.
struct point_group_range {
    // Last type number of the range, inclusive; the range starts one past the last number of the
    // entry before it, so the order of the entries matters.
    int last;
    const char* letter;
    const char* subscript;
};
// The running number in a symbol restarts at 1 in each range. Type 5 lies in the range 3 to 5 of
// "C" and "_2", so its number is 5 - 3 + 1 = 3 and its symbol C3_2.
const point_group_range point_groups[] = {
    {1, "C", "_1"},     {2, "C", "_i"},     {5, "C", "_2"},     {9, "C", "_s"},     {15, "C", "_2h"},
    {24, "D", "_2"},    {46, "C", "_2v"},   {74, "D", "_2h"},   {80, "C", "_4"},    {82, "S", "_4"},
    {88, "C", "_4h"},   {98, "D", "_4"},    {110, "C", "_4v"},  {122, "D", "_2d"},  {142, "D", "_4h"},
    {146, "C", "_3"},   {148, "C", "_3i"},  {155, "D", "_3"},   {161, "C", "_3v"},  {167, "D", "_3d"},
    {173, "C", "_6"},   {174, "C", "_3h"},  {176, "C", "_6h"},  {182, "D", "_6"},   {186, "C", "_6v"},
    {190, "D", "_3h"},  {194, "D", "_6h"},  {199, "T", ""},     {206, "T", "_h"},   {214, "O", ""},
    {220, "T", "_d"},   {230, "O", "_h"}};

// Picks a transformation by its number, 1 to 4, so that the tests can loop over the fields; a
// number other than 1, 2 or 3 gives transf_4. The result refers into the row and lives only as
// long as the row does.
const std::string& field(const zyml::system_equiv_type& row, int f) {
    switch (f) {
        case 1: return row.transf_1;
        case 2: return row.transf_2;
        case 3: return row.transf_3;
        default: return row.transf_4;
    }
}

// Takes the type number counted from 1 and fills the table before indexing it, so a test that
// starts here needs no other test to have run first. The reference points into the shared table
// itself.
const zyml::system_equiv_type& row(int n) {
    zyml::set_system_equiv();
    return zyml::system_equiv[n - 1];
}

TEST(SystemEquiv, FillOnceAndWidths) {
    // An earlier test in the same process may already have filled the table, so emptiness is
    // checked only while the flag is still unset.
    if (!zyml::system_equiv_loaded) {
        EXPECT_TRUE(zyml::system_equiv.empty());
    }
    zyml::set_system_equiv();
    ASSERT_TRUE(zyml::system_equiv_loaded);
    // Fatal on a mismatch, because the loops below index rows up to 229 without another bounds
    // check.
    ASSERT_EQ(zyml::system_equiv.size(), 230u);
    // Stored widths in the order symbol, transf_1 to transf_4. Fields are padded with blanks to
    // these sizes, which add up to 6 + 17 + 18 + 32 + 18 = 91, the length of the blank record
    // checked at the end.
    const std::array<std::size_t, 5> widths{6, 17, 18, 32, 18};
    std::array<std::size_t, 5> longest{};
    for (int n = 1; n <= 230; ++n) {
        const auto& r = row(n);
        const std::array<const std::string*, 5> texts{&r.schoenflies, &r.transf_1, &r.transf_2, &r.transf_3, &r.transf_4};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(texts[k]->size(), widths[k]) << n;
            longest[k] = std::max(longest[k], rtrim(*texts[k]).size());
        }
        EXPECT_NE(r.transf_1[0], ' ') << n;
    }
    // For each field some row fills the whole width, so no width is larger than its longest text.
    // For transf_3 that is type 70, whose text has 32 characters.
    EXPECT_EQ(longest, widths);
    // A second call leaves a changed row as it is.
    const zyml::system_equiv_type saved = zyml::system_equiv[0];
    zyml::system_equiv[0].transf_1 = "changed          ";
    zyml::set_system_equiv();
    EXPECT_EQ(zyml::system_equiv[0].transf_1, "changed          ");
    // The table is shared by the tests of the process, so the changed row must be put back or
    // later tests would read it.
    zyml::system_equiv[0] = saved;
    // The default record is all blanks.
    const zyml::system_equiv_type blank;
    EXPECT_EQ(blank.schoenflies + blank.transf_1 + blank.transf_2 + blank.transf_3 + blank.transf_4, std::string(91, ' '));
}

TEST(SystemEquiv, RowsPrintedInFull) {
    // Each entry holds the symbol at index 0 and transf_f at index f, so the loop below can use f
    // for both sides.
    const std::map<int, std::array<std::string, 5>> printed{
        {1, {"C1_1", "x,y,z", " x,y,z", " x,y,z", " x,y,z"}},
        {5, {"C3_2", "z,x,y", "-z,x,-y", " z,-x+y,-x-y", "-x,z,y"}},
        {43, {"C19_2v", "x,y,z", " x-1/8,y-1/8,z", " x+y+z+1/2,-x-y+z-1/2,x-y-z-1/4", " x,y,z"}},
        {88, {"C6_4h", "x,y-3/4,z-7/8", " x,y-3/4,z-7/8", " y+z-13/8,x+z-7/8,x+y-3/4", " x,y-3/4,z-7/8"}},
        {146, {"C4_3", "y,-x+y,z", "-2x+y,-x-y,z", " x+z,-x+y+z,-y+z", " y,-x+y,3z"}},
        {227, {"O7_h", "x,y,z", " x+1/8,y+1/8,z+1/8", "-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8", " x+1/8,y+1/8,z+1/8"}},
        {230, {"O10_h", "x,y,z", " x,y,z", " y+z,x+z,x+y", " x,y,z"}},
    };
    for (const auto& [n, expected] : printed) {
        const auto& r = row(n);
        EXPECT_EQ(rtrim(r.schoenflies), expected[0]) << n;
        for (int f = 1; f <= 4; ++f) EXPECT_EQ(rtrim(field(r, f)), expected[f]) << n << " transf_" << f;
    }
    // Compared without trimming to check the padding too: six characters of text and twelve blanks
    // make the width of 18.
    EXPECT_EQ(row(1).transf_2, " x,y,z" + std::string(12, ' '));
    EXPECT_EQ(row(70).transf_3, " x+y+z-15/8,-x-y+z+5/8,x-y-z+5/8");
    EXPECT_EQ(rtrim(row(142).transf_2), " x,y-1/4,z-9/8");
}

TEST(SystemEquiv, SchoenfliesSymbols) {
    // Start of the current range, carried from one point group to the next.
    int first = 1;
    for (const point_group_range& pg : point_groups) {
        for (int n = first; n <= pg.last; ++n)
            EXPECT_EQ(rtrim(row(n).schoenflies), pg.letter + std::to_string(n - first + 1) + pg.subscript) << n;
        first = pg.last + 1;
    }
    // The last range must end at 230; otherwise some types would have gone unchecked or been
    // looked up past the table.
    EXPECT_EQ(first, 231);
}

// Every value of every row: the default where no value is listed for the type.
TEST(SystemEquiv, AllTransformations) {
    for (int f = 1; f <= 4; ++f) {
        std::map<int, std::string> expected;
        // Items are split at semicolons, since the quoted values contain commas themselves. An
        // item is one quoted value followed by its type numbers.
        for (const std::string& item : split(listed_values[f - 1], ';')) {
            const std::size_t open = item.find('"'), close = item.rfind('"');
            const std::string value = item.substr(open + 1, close - open - 1);
            // After the closing quote commas separate numbers or ranges: "85, 129-130" gives type
            // 85 and then types 129 and 130.
            for (const std::string& range : split(item.substr(close + 1), ',')) {
                const std::string r = trim(range);
                const std::size_t dash = r.find('-');
                // Without a dash find returns npos, and substr(0, npos) takes the whole text, so a
                // single number needs no case of its own here.
                const int a = std::stoi(r.substr(0, dash));
                const int b = dash == std::string::npos ? a : std::stoi(r.substr(dash + 1));
                // emplace refuses a key that is already there, which exposes a type listed under
                // two values of the same field.
                for (int n = a; n <= b; ++n) EXPECT_TRUE(expected.emplace(n, value).second) << "type " << n << " listed twice";
            }
        }
        int default_rows = 0;
        for (int n = 1; n <= 230; ++n) {
            const std::string value = rtrim(field(row(n), f));
            const auto it = expected.find(n);
            EXPECT_EQ(value, it == expected.end() ? defaults[f - 1] : it->second) << n << " transf_" << f;
            default_rows += value == defaults[f - 1];
        }
        // Counts rows from the table's own text as a cross-check on the list. For transf_1 the
        // list names 49 types, which leaves 230 - 49 = 181 defaults.
        EXPECT_EQ(default_rows, (std::array<int, 4>{181, 130, 75, 183})[f - 1]) << "transf_" << f;
    }
}

// The transformations of the seven rhombohedral types of determinant 3 in transf_2 and
// transf_4 give a cell of the lattice only when read as the old coordinates in terms of the
// new ones (a threefold cell); all others as the new coordinates in terms of the old.
bool read_backwards(int n, int f) {
    static const std::set<int> rhombohedral{146, 148, 155, 160, 161, 166, 167};
    // transf_3 of these types is left out although its determinant is also 3: " x+z,-x+y+z,-y+z"
    // is read forwards like the rest.
    return (f == 2 || f == 4) && rhombohedral.count(n) > 0;
}

// Reads a symbol such as "x,y,z+1/4" into a 4x4 matrix with the translation in the fourth column.
// The error record keeps its state between calls, so it is cleared first to make the check speak
// for this symbol alone. The check is not fatal, and the matrix is returned even after a failure.
zyml::rational_matrix matrix_of_symbol(const std::string& symbol) {
    zyml::rational_matrix m(4, 4);
    zyml::clear_error();
    zyml::get_mat_from_symb_int(symbol, m);
    EXPECT_EQ(zyml::err_zyml.error_code, 0) << symbol << ": " << zyml::err_zyml.message;
    return m;
}

TEST(SystemEquiv, TransformedGroupsKeepTheirType) {
    const auto lines = fixture_lines("tables/fixtures/system_equiv_gemmi.tsv");
    // Five lines for each type: one "ref" line and then one for each of the four transformations,
    // 1150 in all.
    ASSERT_EQ(lines.size(), 230u * 5u);
    // Reading position shared by the outer and inner loops. Each line is consumed exactly once and
    // in order, so the checks of type and field number below are fatal: after a slip all later
    // lines would be compared with the wrong rows.
    std::size_t at = 0;
#if ZYML_TEST_ASAN
    // With a stride of 5 the types 1, 6, 11 up to 226 are closed, 46 in all; the fixture lines of
    // the others are still compared with the table.
    const int stride = 5;  // the group closures for a sample of the types in the sanitizer build
#else
    const int stride = 1;
#endif
    for (int n = 1; n <= 230; ++n) {
        // Columns: the tag, the type number, the Hall symbol of the reference setting and the
        // group order.
        const auto& ref = lines[at++];
        ASSERT_EQ(ref.size(), 4u);
        ASSERT_EQ(ref[0], "ref");
        ASSERT_EQ(std::stoi(ref[1]), n);
        // Generators of the reference group and of its lattice.
        const bool closures = (n - 1) % stride == 0;
        std::vector<std::string> gen;
        int ngen = 0;
        if (closures) {
            zyml::clear_error();
            zyml::get_generators_from_hall(ref[2], gen, ngen);
            ASSERT_EQ(zyml::err_zyml.error_code, 0) << ref[2];
            EXPECT_EQ(static_cast<int>(group_of_hall(ref[2]).size()), std::stoi(ref[3])) << ref[2];
            // The unit translations of the old cell must be transformed along with the rotations,
            // because they can become fractional in the new cell. For type 146 transf_4 reads z =
            // 3z', so "x,y,z+1" turns into a shift of 1/3 along the new z, a centring vector that
            // the closure would otherwise lack.
            gen.insert(gen.end(), {"x+1,y,z", "x,y+1,z", "x,y,z+1"});
        }
        for (int f = 1; f <= 4; ++f) {
            // Columns: type, field number, quoted symbol, reading direction, group order, and the
            // types found by cctbx and by spglib.
            const auto& l = lines[at++];
            ASSERT_EQ(l.size(), 7u);
            SCOPED_TRACE("type " + std::to_string(n) + " transf_" + std::to_string(f) + " " + l[2]);
            ASSERT_EQ(std::stoi(l[0]), n);
            ASSERT_EQ(std::stoi(l[1]), f);
            // The quotes in the fixture protect the leading blank, so it is part of the
            // comparison.
            EXPECT_EQ(l[2], "\"" + rtrim(field(row(n), f)) + "\"");
            EXPECT_EQ(l[3], read_backwards(n, f) ? "x=Px'+p" : "x'=Px+p");
            EXPECT_EQ(std::stoi(l[5]), n) << "type found by cctbx";
            EXPECT_EQ(std::stoi(l[6]), n) << "type found by spglib";
            // Skipping is possible only here, after the line has been consumed and its text
            // compared.
            if (!closures) continue;
            // The library's constructor closes the transformed generators and lattice vectors
            // into a group of the order the oracle found.
            zyml::rational_matrix t = matrix_of_symbol(trim(field(row(n), f)));
            // From here on t takes old coordinates to new ones. A symbol that gives the old
            // coordinates in terms of the new ones is the inverse of that, so it is inverted
            // first.
            if (read_backwards(n, f)) t = zyml::rational_inverse_matrix(t);
            const zyml::rational_matrix t_inv = zyml::rational_inverse_matrix(t);
            std::vector<std::string> moved;
            for (const std::string& g : gen) {
                const zyml::rational_matrix m = matrix_of_symbol(g);
                // Read from the right: t_inv goes to the old coordinates, m acts there, and t
                // returns to the new ones. With "z,x,y" the twofold "-x,y,-z" becomes "-x,-y,z",
                // so its axis moves from b to c.
                const zyml::rational_matrix c = zyml::rational_matmul_matmat(zyml::rational_matmul_matmat(t, m), t_inv);
                // Indices count from 1, and only the 3x3 rotation part is tested; the fourth
                // column holds the translation, which may be fractional.
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j) EXPECT_EQ(c(i, j).denominator, 1) << "rotation not integral";
                // Written back as text, because group_of_generators takes its generators as
                // symbols.
                moved.push_back(zyml::get_symb_from_rational_mat(c));
            }
            zyml::spg_type h;
            ASSERT_TRUE(group_of_generators(moved, h));
            EXPECT_EQ(h.multip, std::stoi(l[4]));
        }
    }
    // All fixture lines must have been used up by the two loops.
    EXPECT_EQ(at, lines.size());
}

}  // namespace
