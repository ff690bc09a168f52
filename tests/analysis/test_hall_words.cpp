// Hall words of the operators of a group: the candidate table, the roles and the texts.
#include <algorithm>
#include <sstream>

#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

std::string words_of(const spg_type& g, std::optional<std::array<int, 3>> ish = std::nullopt) {
    std::string s;
    plant_error();
    search_hall_operators(s, g, ish);
    EXPECT_TRUE(planted_error_survives()) << s;
    return s;
}

// The words of an operator list (identity first), as a bare primitive record.
std::string words_of_list(std::initializer_list<const char*> list, const char* lattice = "P",
                          std::optional<std::array<int, 3>> ish = std::nullopt) {
    spg_type g = raw_list(ops_of(list));
    g.lattice_type = lattice;
    return words_of(g, ish);
}

TEST(HallWords, NothingToWrite) {
    spg_type empty;
    empty.lattice_type = "P";
    EXPECT_EQ(words_of(empty), " 0");
    EXPECT_EQ(words_of(group("x,y,z")), " 0");
    EXPECT_EQ(words_of(group("-x,-y,-z")), " 0");
    EXPECT_EQ(words_of(group("x,y,z,-1")), " 0");
    EXPECT_EQ(words_of(group("-x,-y,-z;x,y,z,-1")), " 0");
    // Translations that are not sums of the steps.
    EXPECT_EQ(words_of_list({"x,y,z", "-x+1/6,-y,z"}), " 0");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z+1/12"}), " 0");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z+1/8"}), " 0");
}

TEST(HallWords, P212121) {
    EXPECT_EQ(words_of(group("-x+1/2,-y,z+1/2;x+1/2,-y+1/2,-z;-x,y+1/2,-z+1/2")), " 2ac   2ab");
}

TEST(HallWords, SingleOperatorsAsPrincipal) {
    const std::pair<const char*, const char*> cases[] = {
        {"x-y,x,z+1/6", " 61"},  {"x-y,x,z+5/6", " 65"}, {"x-y,x,z+1/2", " 6c"},
        {"-y,x-y,z+1/3", " 31"}, {"-y,x-y,z+2/3", " 32"}, {"-y,x,z+1/4", " 4w"},
        {"-y,x,z+3/4", " 4cw"},  {"-x,-y,z+1/2", " 2c"},  {"x,y,-z", "-2"},
        {"-x,-y,z", " 2"},       {"-y,x,-z", "-4"},       {"-x+y,-x,-z", "-6"},
        {"y,-x+y,-z", "-3"},
        {"-x,y,-z", " 2y"},      {"-x,-y,z,-1", " 2'"},  {"-x+1/2,-y,z+1/2,-1", " 2ac'"},
        // An inversion with time reversal off the origin, with its translation.
        {"-x+1/2,-y,-z,-1", "-1a'"},
    };
    for (const auto& [symbol, word] : cases) EXPECT_EQ(words_of_list({"x,y,z", symbol}), word) << symbol;
}

TEST(HallWords, SecondWordsAfterThreefoldAndFourfold) {
    // [1,-1,0]: the default axis of a second twofold after a threefold, left out.
    EXPECT_EQ(words_of_list({"x,y,z", "-y,x-y,z", "-y,-x,-z"}), " 3   2");
    // [1,1,0] keeps its letter, the double quote.
    EXPECT_EQ(words_of_list({"x,y,z", "-y,x-y,z", "y,x,-z"}), " 3   2\"");
    // A twofold along x taken for want of one of the "^" kind keeps its x.
    EXPECT_EQ(words_of_list({"x,y,z", "-y,x-y,z", "x-y,-y,-z"}), " 3   2x");
    // After a fourfold the second word's default axis is x, for a twofold only: the reader
    // supplies no axis to a second fourfold, so it keeps its x.
    EXPECT_EQ(words_of_list({"x,y,z", "-y,x,z", "x,-y,-z"}), " 4   2");
    EXPECT_EQ(words_of_list({"x,y,z", "-y,x,z", "x,-z,y"}), " 4   4x");
}

TEST(HallWords, RotationsTheReaderBuildsExactly) {
    const std::pair<const char*, const char*> cases[] = {
        // The negative sense of a rotation comes first; the word is that of its positive partner.
        {"y,-x,z+3/4;-x,-y,z+1/2", " 4w"},
        {"-x+y,-x,z+1/3", " 32"},
        {"y,-x,-z", "-4"},
        // A twofold along a of a hexagonal cell has no word; the one along a+b comes after it.
        {"-y,x-y,z;x-y,-y,-z;y,x,-z", " 3   2\""},
        // The twofold along a-b after a principal along a+b+c, its letter left out; the other face
        // diagonals are no words there.
        {"z,x,y;-z,-y,-x;-x,-z,-y;-y,-x,-z", " 3*   2"},
        // A fourfold along b is the principal over the twofold along c.
        {"-x,-y,z;z,y,-x", " 4y   2"},
    };
    for (const auto& [gens, word] : cases) {
        spg_type g = group(gens);
        g.lattice_type.assign(1, 'P');
        EXPECT_EQ(words_of(g), word) << gens;
    }
}

TEST(HallWords, InversionsOfACentredGroup) {
    // The inversion times the C centring is passed over; the centring letters are removed.
    EXPECT_EQ(words_of_list({"x,y,z", "-x+1/2,-y+1/2,-z"}, "C"), " 0");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x+1/2,-y+1/2,-z+1/2"}, "C"), " 2  -1c");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x+1/2,-y,-z"}, "C"), " 2  -1a");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x+1/2,-y+1/2,-z+1/2"}, "I"), " 2");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x+3/4,-y+1/2,-z+1/2"}, "I"), " 2  -1u");
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x+1/2,-y+1/2,-z+1/2"}, "F"), " 2  -1c");
}

TEST(HallWords, OriginShift) {
    // With the shift (0,0,3) twelfths the translation becomes t + (W - I)(0,0,1/4).
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z"}, "P", std::array<int, 3>{0, 0, 3}), " 2");
    EXPECT_EQ(words_of_list({"x,y,z", "x,y,-z"}, "P", std::array<int, 3>{0, 0, 3}), "-2c");
    // A negative shift of many cells is brought into [0, 12) twelfths like any other.
    EXPECT_EQ(words_of_list({"x,y,z", "x,y,-z"}, "P", std::array<int, 3>{0, 0, -1197}), "-2c");
    // The inversion at the origin gains the translation -2 ish / 12 and is written.
    EXPECT_EQ(words_of_list({"x,y,z", "-x,-y,z", "-x,-y,-z"}, "P", std::array<int, 3>{0, 0, 3}), " 2  -1c");
}

TEST(HallWords, TranslationLettersAreNeverCut) {
    // (3/4,3/4,3/4) decomposes into a, b, c, u, v, w: all six letters are kept, then written n, d.
    EXPECT_EQ(words_of_list({"x,y,z", "-x+3/4,-y+3/4,z+3/4"}), " 2nd");
    // The reader reads it back as the same operator.
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall("P 2nd", gen, ngen);
    ASSERT_EQ(ngen, 1);
    EXPECT_TRUE(equal_symm_oper(op(gen[0]), op("-x+3/4,-y+3/4,z+3/4")));
}

TEST(HallWords, EveryDistinctOperatorIsACandidate) {
    // The operators of Pm-3m with the threefold rotations and rotoinversions last and z,x,y first
    // among them: sixteen candidates of other kinds come before it, and it is still the third word.
    spg_type g = hall_group("-P 4 2 3");
    ASSERT_EQ(g.multip, 48);
    auto order3 = [](const symm_oper_type& o) { return std::abs(get_rotation_order(o.mat)) == 3; };
    std::stable_partition(g.op.begin() + 1, g.op.end(), [&](const symm_oper_type& o) { return !order3(o); });
    const auto zxy = std::find_if(g.op.begin(), g.op.end(), [](const symm_oper_type& o) {
        return equal_symm_oper(o, op("z,x,y"));
    });
    ASSERT_NE(zxy, g.op.end());
    const auto first3 = std::find_if(g.op.begin(), g.op.end(), order3);
    std::iter_swap(zxy, first3);
    g.lattice_type = "P";
    const std::string s = words_of(g);
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    ASSERT_GE(w.size(), 3u) << s;
    EXPECT_EQ(w[2], "3") << s;
}

TEST(HallWords, InversionWordAfterManyCandidates) {
    // Pn-3n with its inversion off the origin (1/4,1/4,1/4) moved to the end of the list: more than
    // ten candidates of other kinds come before it, and it is still the fourth word.
    spg_type g = hall_group("P 4n 2 3 -1n");
    ASSERT_EQ(g.multip, 48);
    const auto inv = std::find_if(g.op.begin(), g.op.end(), [](const symm_oper_type& o) {
        return equal_symm_oper(o, op("-x+1/2,-y+1/2,-z+1/2"));
    });
    ASSERT_NE(inv, g.op.end());
    std::rotate(inv, inv + 1, g.op.end());
    g.lattice_type = "P";
    EXPECT_EQ(words_of(g), " 4n   2   3  -1n");
}

TEST(HallWords, ScrewsAndTranslationsOfThreefoldAndSixfoldAxes) {
    const std::pair<const char*, const char*> cases[] = {
        // A threefold with (0,0,1/6), in neither thirds nor quarters, has no word; a sixfold has.
        {"-y,x-y,z+1/6", " 0"},
        {"x-y,x,z+1/3", " 62"},
        {"x-y,x,z+2/3", " 64"},
        // A threefold with a translation in quarters off its axis takes the general letters.
        {"-y,x-y,z+1/4", " 3w"},
        // The inversion-rotation of order 3 with a half translation along c.
        {"y,-x+y,-z+1/2", "-3c"},
        // Along a and b the screw digit stands before the axis letter; a sixfold screw by half
        // the axis is a letter after it.
        {"x+1/3,-z,y-z", " 31x"},
        {"z,y+5/6,-x+z", " 65y"},
        {"z,y+1/2,-x+z", " 6yb"},
    };
    for (const auto& [symbol, word] : cases) EXPECT_EQ(words_of_list({"x,y,z", symbol}), word) << symbol;
}

}  // namespace
