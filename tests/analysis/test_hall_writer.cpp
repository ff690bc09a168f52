// Hall symbol of a group given by its generators: the symbols, the failures, and the read-back of
// every symbol written.
#include "analysis_test_util.hpp"

#include <latch>
#include <thread>

#include <internal/analysis/hall_symbol_of_group.hpp>

using namespace zyml_test;

namespace {

struct written {
    std::string symbol;
    std::string warning;  // handed back by the writer
    std::string printed;  // standard output
    int error_code = 0;
    std::string message;
};

written write(const std::vector<std::string>& gen, std::optional<std::array<int, 3>> ish = std::nullopt) {
    written w;
    plant_error();
    testing::internal::CaptureStdout();
    w.symbol = get_hall_from_generators(static_cast<int>(gen.size()), gen, ish, &w.warning);
    w.printed = testing::internal::GetCapturedStdout();
    w.error_code = err_zyml.error_code;
    w.message = err_zyml.message;
    return w;
}

// The group of a Hall symbol as the reader and the constructor make it.
bool same_group(const std::string& hall, const std::vector<std::string>& gen) {
    std::vector<std::string> hgen;
    int n = 0;
    clear_error();
    get_generators_from_hall(hall, hgen, n);
    if (err_zyml.error_code != 0) return false;
    spg_type a, b;
    spaceg_constructor_genv(hgen, a);
    if (err_zyml.error_code != 0) return false;
    spaceg_constructor_genv(gen, b);
    return err_zyml.error_code == 0 && equal_group(a, b);
}

struct example {
    std::vector<std::string> gen;
    const char* symbol;
};

// The writer gives c.symbol for c.gen, with no error, nothing printed and no warning, and the
// symbol gives back the group.
void expect_written(const example& c) {
    const written w = write(c.gen);
    EXPECT_EQ(w.symbol, c.symbol) << c.gen[0] << " " << w.warning;
    EXPECT_EQ(w.error_code, 0) << c.symbol << ": " << w.message;
    EXPECT_EQ(w.printed, "") << c.symbol;
    EXPECT_EQ(w.warning, "") << c.symbol;
    EXPECT_TRUE(same_group(w.symbol, c.gen)) << c.symbol;
}

TEST(HallWriter, Examples) {
    const example cases[] = {
        {{"-x,-y,z", "x,-y,-z"}, "P 2 2"},
        {{"x,y,z,-1"}, "P 1'"},
        {{"-x,-y,-z"}, "-P 1"},
        {{"-x,-y,z", "x,y,z+1/2,-1"}, "P 2 1'c"},
        {{"-y,x-y,z", "-x,-y,-z,-1"}, "P -3'"},
        // The centring word "1ab" of a C lattice is not written.
        {{"x+1/2,y+1/2,z", "-x,-y,z"}, "C 2"},
        {{"-x+1/2,-y,z+1/2", "x+1/2,-y+1/2,-z", "-x,y+1/2,-z+1/2"}, "P 2ac 2ab"},
        {{"-x,-y,z", "-x,y,-z", "z,x,y", "-x,-y,-z"}, "-P 2 2 3"},
        {{"-x,-y,z", "-x,y,-z", "z,x,y", "y,x,-z", "-x,-y,-z", "x,y+1/2,z+1/2", "x+1/2,y,z+1/2"}, "-F 4 2 3"},
        {{"-y,x,z", "-x,-y,-z"}, "-P 4"},
        // The inversion of P41 at the origin implies the centring (0,0,1/2): lattice X, and the
        // reader finds the centring from the words.
        {{"-y,x,z+1/4", "-x,-y,-z"}, "-X 4w"},
        {{"-x,-y,z", "x+1/2,y+1/2,z,-1"}, "P 2 1'C"},
        {{"-x,-y,z", "x+1/2,y+1/2,z+1/2,-1"}, "P 2 1'I"},
        {{"-x,-y,z", "-x,-y,-z", "x,y,z,-1"}, "-P 2 1'"},
        // The triclinic lattice with the anti-translation (0,0,1/2) is written with the letter c.
        {{"x,y,z+1/2,-1"}, "P 1 1'c"},
        {{"-x,-y,-z", "x,y,z+1/2,-1"}, "-P 1 1'c"},
        // -1' makes the rotoinversions primed rotations.
        {{"-x,-y,z", "x,y,-z,-1"}, "P 2 -1'"},
        // Words written in fields leave no blank at the end of the symbol.
        {{"-x+1/2,-y,z+1/2", "-x,y+1/2,-z"}, "P 2ac 2n"},
        // A screw digit stands right after the order digit, before the axis letter.
        {{"x+1/3,-z,y-z"}, "P 31x"},
        {{"-x+z,y+1/3,-x"}, "P 31y"},
        {{"x+2/3,-z,y-z,-1"}, "P 32x 1'"},
    };
    for (const auto& c : cases) expect_written(c);
}

TEST(HallWriter, GroupsOfStandardSettingsWhateverTheirGenerators) {
    // Each word is an operator of the group that the reader builds exactly: a rotation of positive
    // sense, a twofold along the direction its letter names, a principal the first word can hold.
    const example cases[] = {
        // Rotations of negative sense given: their positive partners are written.
        {{"y,-x,z+3/4"}, "P 4w"},
        {{"y,-x+y,z+1/3"}, "P 64"},
        {{"-x+y,-x,z+1/3"}, "P 32"},
        {{"y,-x+y,z+5/6"}, "P 61"},
        {{"y,-x,z+3/4", "x,-y,-z+1/2"}, "P 4w 2c"},
        {{"y+1/4,-x+1/4,z+3/4", "x,-y,-z+1/2", "-x,-y,-z", "x+1/2,y+1/2,z+1/2"}, "-I 4bd 2c"},
        // Twofold axes along a of a hexagonal cell (x-y,-y,-z) have no word: the one along a+b has.
        {{"x-y,-y,-z", "y,x,-z"}, "P 3 2\""},
        {{"-y,x-y,z", "x-y,-y,-z+1/2", "-x,-y,-z"}, "-P 3 2\"c"},
        {{"-y,x-y,z", "x-y,-y,-z", "x+2/3,y+1/3,z+1/3"}, "R 3 2\""},
        {{"-y,x-y,z", "-x+y,y,z"}, "P 3 -2\""},
        // Rhombohedral axes: the threefold along a+b+c is the principal, never a twofold.
        {{"-x,-z,-y", "y,z,x"}, "P 3* 2"},
        {{"-x+1/2,-z+1/2,-y+1/2", "y,z,x", "-x,-y,-z"}, "-P 3* 2n"},
        // Cubic groups given by negative fourfolds and threefolds.
        {{"y+1/4,-x+1/4,z+3/4", "y,z,x"}, "P 4bd 2ab 3"},
        {{"y+3/4,-x+3/4,z+1/4", "x+1/2,-y+1/2,-z", "y,z,x"}, "P 4acd 2ab 3"},
        {{"y+3/4,-x,z+3/4", "x+1/4,z+1/4,-y", "y,z,x", "-x,-y,-z", "x,y+1/2,z+1/2", "x+1/2,y,z+1/2"}, "-F 4vw 2vw 3"},
        // A fourfold along b or a is the principal; the second word lies off its axis.
        {{"z,y,-x", "x,-y,-z"}, "P 4y 2"},
        {{"-x,-y,z", "-x,z,y"}, "P 4x 2^"},
    };
    for (const auto& c : cases) expect_written(c);
}

// One group, one symbol: a group of a row of the tables gets the row's symbol whatever
// generators describe it and in whatever order; a group with -1' off the origin gets that word;
// a group of the settings table seen from another origin gets the row's symbol with the shift.
TEST(HallWriter, OneSymbolForEachGroup) {
    const example cases[] = {
        // -1' off the origin, written with its translation beside the primed words.
        {{"-x,y,-z,-1", "x,-y,-z", "-x+1/2,-y+1/2,-z+1/2,-1"}, "P 2' 2 -1n'"},
        {{"-x,-y,z", "-x+1/2,-y+1/2,-z+1/2,-1"}, "P 2 -1n'"},
        // The translations of the words as the table reduces them modulo the centrings, and the
        // table's choice among operators of the same kind.
        {{"-y+1/2,x+1/2,z+1/2", "x,-y,-z", "x+1/2,y+1/2,z+1/2"}, "I 4 2"},
        {{"-x+1/2,y+1/2,-z+1/2", "-x,-y,-z", "x+1/2,y+1/2,z"}, "-C 2yc"},
        {{"-x+1/2,y+1/2,-z", "x+1/2,y+1/2,z"}, "C 2y"},
        {{"-y,x+1/2,z+1/4", "x+1/2,-y,-z+3/4", "-x,-y+1/2,-z+1/4", "x+1/2,y+1/2,z+1/2"}, "I 4bw 2bw -1bw"},
        {{"-y+1/2,x,z+3/4", "x+1/2,y+1/2,z+1/2"}, "I 4bw"},
        {{"x+1/2,y+1/2,z+1/2", "-y+1/2,x,z+3/4"}, "I 4bw"},
        // A magnetic group of the Shubnikov table.
        {{"-x,y+1/2,z+1/2,-1", "x+1/2,-y,z+1/2", "x+1/2,y+1/2,-z"}, "P 2ab' 2bc -1'"},
        // The settings table's P 32 2" seen from the origin (1/2,0,0).
        {{"-y+1/2,x-y+1/2,z+2/3", "-x+y,-x+1/2,z+1/3", "y+1/2,x+1/2,-z", "x-y,-y,-z+1/3", "-x,-x+y+1/2,-z+2/3"},
         "P 32 2\" (6 0 0)"},
        // Cc (C -2yc) seen from the origin (5/12,5/12,5/12), given by either glide of the coset of
        // the centring: the same shift whichever operator stands for the glide.
        {{"x,-y+5/6,z+1/2", "x+1/2,y+1/2,z"}, "C -2yc (0 -1 0)"},
        {{"x+1/2,-y+1/3,z+1/2", "x+1/2,y+1/2,z"}, "C -2yc (0 -1 0)"},
        // A group of the Shubnikov table seen from another origin, whose words give no symbol.
        {{"y+1/4,x+3/4,-z+1/2,-1", "x-y+3/4,-y+1/2,-z+1/6,-1"}, "P 31 2\"' (0 9 3)"},
        // Where the words write the group from its own origin, they are kept.
        {{"-x+1/2,-y+1/2,z"}, "P 2ab"},
        // A group written from another origin, whose table symbol with the shift is too long: the
        // shift with 10 written as -2.
        {{"-y+3/4,x+1/12,z+3/4", "x+1/2,-y+1/3,-z+2/3", "z+3/4,x+5/6,y+5/12"}, "P 4cd 2ac 3 (-2 8 1)"},
    };
    for (const auto& c : cases) {
        expect_written(c);
        // The same symbol from the generators in the reverse order.
        const std::vector<std::string> reversed(c.gen.rbegin(), c.gen.rend());
        EXPECT_EQ(write(reversed).symbol, c.symbol) << c.gen[0];
    }
}

TEST(HallWriter, Failures) {
    struct failure_case {
        std::vector<std::string> gen;
        int ngen;
        const char* message;
    };
    const failure_case cases[] = {
        {{"-x,-y,z"}, 0, "Get_Hall_from_SpG@GSPACEGROUPS: Number of generators is zero!"},
        // Only the twofold along x of these can be written, from any origin in twelfths.
        {{"-x+1/8,-y,z", "x,-y,-z"}, 2, "Get_Hall_from_SpG@GSPACEGROUPS: Not operators for Orthorhombic spacegroup!"},
        // No operator can be written: the text " 0" of the word search is no word.
        {{"-x+1/8,-y,z"}, 1, "Get_Hall_from_SpG@GSPACEGROUPS: Not operators for Monoclinic spacegroup!"},
        // The failed look-up of the twofold among the cubic rotations is reported, not lost.
        {{"-x,-x+y,-z", "x,y,-z"}, 2,
         " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P m -3 m"},
        // Rotation entries at the 32-bit limit are read, and the look-up among the rotations of the
        // hexagonal family fails without leaving that range; one beyond it is refused as it is read.
        {{"-x,-x+y,z", "-x+y,y,-z+2147483647y"}, 2,
         " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P 6/m m m"},
        {{"-x,-x+y,z", "-x+y,y,-z+2748364813y"}, 2,
         "Get_OPS_from_Generators@SPACEG: The terms of the operators exceed the range of exact arithmetic! The "
         "provided generators may not form a group!"},
    };
    for (const auto& c : cases) {
        written w;
        plant_error();
        w.symbol = get_hall_from_generators(c.ngen, c.gen, std::nullopt, &w.warning);
        EXPECT_EQ(w.symbol, "  ") << c.message;
        EXPECT_EQ(err_zyml.error_code, 1) << c.message;
        EXPECT_EQ(err_zyml.message, c.message);
    }
    // A generator the constructor cannot read leaves the constructor's message.
    const written w = write({"x,y"});
    EXPECT_EQ(w.symbol, "  ");
    EXPECT_EQ(w.error_code, 1);
    EXPECT_NE(w.message, "earlier failure");
}

TEST(HallWriter, LatticeLettersAsTheReaderBuildsThem) {
    const example cases[] = {
        // The reverse rhombohedral centring, "S" of the lattice-letter routine, is "T" for the reader.
        {{"-y,x-y,z", "x+1/3,y+2/3,z+1/3"}, "T 3"},
        // The centring (1/3,1/3,2/3), (2/3,2/3,1/3), "X" for the lattice-letter routine, is the
        // reader's "S".
        {{"x+1/3,y+1/3,z+2/3"}, "S 1"},
        {{"-y,x-y,z", "x+2/3,y+1/3,z+1/3"}, "R 3"},
        // A centring implied by the generators, none of which is a pure translation.
        {{"-x,-y,z", "-x+1/2,-y+1/2,z"}, "C 2"},
        {{"-x,-y,z", "x,-y,-z", "-x+1/2,-y,z+1/2", "x,-y+1/2,-z+1/2"}, "F 2 2"},
        // A centring with no letter: explicit centring words after the lattice X, the same when
        // the centring is implied by the generators.
        {{"-x,-y,z", "x+1/2,y,z"}, "X 2 1a"},
        {{"-x,-y,z", "-x+1/2,-y,z"}, "X 2 1a"},
    };
    for (const auto& c : cases) {
        const written w = write(c.gen);
        EXPECT_EQ(w.symbol, c.symbol) << c.gen[0] << " " << w.warning;
        EXPECT_EQ(w.error_code, 0) << c.symbol << ": " << w.message;
        EXPECT_TRUE(same_group(w.symbol, c.gen)) << c.symbol;
    }
}

TEST(HallWriter, AntiTranslationOfTheBodyCentre) {
    // The anti-translations of this A-centred group are (1/2,1/2,1/2) and (1/2,0,0), which differ by
    // the centring: both name the letter a, whichever comes first. No generator is a pure
    // anti-translation.
    const std::vector<std::string> a = {"x,y+1/2,z+1/2", "-x,-y,z", "-x+1/2,-y+1/2,z+1/2,-1"};
    const spg_type g = group("x,y+1/2,z+1/2;-x,-y,z;-x+1/2,-y+1/2,z+1/2,-1");
    int anti = 0;
    for (int i = 0; i < g.multip; ++i) anti += is_op_anti_lattice(g.op[i]) ? 1 : 0;
    EXPECT_EQ(anti, 2);
    EXPECT_EQ(write(a).symbol, "A 2 1'a");
    EXPECT_EQ(write({"-x+1/2,-y+1/2,z+1/2,-1", "-x,-y,z", "x,y+1/2,z+1/2"}).symbol, "A 2 1'a");
    // The same on a rhombohedral lattice, where it belongs to no letter but n.
    const std::vector<std::string> r = {"-x,-y,-z", "-x+1/2,-y+1/2,-z+1/2,-1", "x+2/3,y+1/3,z+1/3"};
    const written w = write(r);
    EXPECT_EQ(w.symbol, "-R 1 1'n");
    EXPECT_TRUE(same_group(w.symbol, r));
}

// The letter of the anti-translations and the symbol do not follow the order of the generators.
TEST(HallWriter, GroupsWithAntiTranslationsWhateverTheGenerators) {
    const std::vector<std::vector<std::string>> cases[] = {
        {{"y+1/2,-x+1/2,z+1/2,-1", "z,-x+1/2,-y,-1", "z+1/2,x+1/2,y,1", "-x,-y,-z+1/2,-1"},
         {"-x,-y,-z+1/2,-1", "z+1/2,x+1/2,y,1", "y+1/2,-x+1/2,z+1/2,-1", "z,-x+1/2,-y,-1"}},
        {{"-x,-y,z", "-x,y,-z", "x+1/2,y+1/2,z", "x+1/2,y,z+1/2", "x+1/2,y+1/2,z+1/2,-1"},
         {"x,y,z+1/2,-1", "-x,y,-z", "x+1/2,y,z+1/2", "-x,-y,z", "x+1/2,y+1/2,z"}},
        {{"-x,-y,z", "x+1/2,y+1/2,z", "x,y+1/2,z,-1"}, {"x+1/2,y,z,-1", "x+1/2,y+1/2,z", "-x,-y,z"}},
    };
    const char* symbols[] = {"-F 4 2 3 1'n", "F 2 2 1'n", "C 2 1'a"};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        for (const auto& gen : cases[c]) {
            SCOPED_TRACE(gen[0]);
            const written w = write(gen);
            EXPECT_EQ(w.error_code, 0) << w.message;
            EXPECT_EQ(w.symbol, symbols[c]);
            EXPECT_TRUE(same_group(w.symbol, gen));
        }
    }
}

TEST(HallWriter, InversionWordOfCubicGroups) {
    // With the centre off the origin the inversion is the fourth word, and it is written.
    for (const char* hall : {"P 2 2 3 -1n", "F 4d 2 3 -1d", "P 4n 2 3 -1n"}) {
        std::vector<std::string> gen;
        int n = 0;
        clear_error();
        get_generators_from_hall(hall, gen, n);
        const written w = write(gen);
        EXPECT_EQ(w.symbol.substr(0, std::string(hall).size()), hall);
        EXPECT_TRUE(same_group(w.symbol, gen)) << w.symbol;
    }
}

TEST(HallWriter, OriginShiftOfTrigonalAndHexagonalGroups) {
    // The twofold axes of P3112 do not meet the c axis at the origin; the operator -y,-x,-z+2/3 has
    // no Hall word there. The symbol, the settings table's, moves the origin along c, and no
    // warning is printed.
    const std::vector<std::string> gen = {"-y,x-y,z+1/3", "-y,-x,-z+2/3"};
    const written w = write(gen);
    EXPECT_EQ(w.symbol, "P 31 2c (0 0 1)");  // the settings table's symbol
    EXPECT_EQ(w.printed, "");
    EXPECT_EQ(w.error_code, 0);
    EXPECT_TRUE(same_group(w.symbol, gen));
    // The caller's own shift is written as given, in fields of three characters.
    EXPECT_EQ(write(gen, std::array<int, 3>{0, 0, 1}).symbol, "P 31 2c (0  0  1)");
    const written far = write(gen, std::array<int, 3>{0, 0, 13});
    EXPECT_EQ(far.symbol, "P 31 2c (0  0 13)");
    EXPECT_TRUE(same_group(far.symbol, gen));
    const std::vector<std::string> p6122 = {"x-y,x,z+1/6", "-y,-x,-z+5/6"};
    const written w6 = write(p6122);
    EXPECT_EQ(w6.symbol, "P 61 2 (0 0 -1)");
    EXPECT_TRUE(same_group(w6.symbol, p6122));
}

TEST(HallWriter, GroupsWrittenFromAnotherOrigin) {
    // Groups whose operators have no words at the origin of their setting are written from an
    // origin that is an inversion centre or lies on their axes, and that origin follows the
    // symbol in twelfths. The shifts that the symbols read back to are checked by the reader.
    struct shifted_case {
        std::vector<std::string> gen;
        std::string symbol;
    };
    const shifted_case cases[] = {
        // Twofold at x = 1/12, with and without a second twofold: groups of the settings table
        // seen from another origin, written as the table writes a shift.
        {{"-x+1/6,-y,z", "x,-y,-z"}, "P 2 2 (1 0 0)"},
        {{"-x+1/6,-y,z"}, "P 2 (1 0 0)"},
        // Monoclinic inversion centre off the origin: its word is the "-" of the lattice.
        {{"-x,-y,z", "-x+1/2,-y+1/2,-z+1/2"}, "-P 2ab (3 3 3)"},
        // A threefold axis off the origin.
        {{"-y+1/3,x-y+1/6,z"}, "P 3 (2 2 0)"},
    };
    for (const shifted_case& c : cases) {
        const written w = write(c.gen);
        EXPECT_EQ(w.symbol, c.symbol);
        EXPECT_EQ(w.printed, "");
        EXPECT_TRUE(same_group(w.symbol, c.gen)) << w.symbol;
    }
    // Groups of these symbols, from origins in twelfths: triclinic, monoclinic, trigonal and
    // hexagonal inversion centres, threefold axes of cubic groups, a centre off the axes.
    for (const char* hall : {"-P 1 (1 2 3)", "-P 2yc (2 0 5)", "-C 2yc (1 1 1)", "-P 3 (1 1 0)", "-R 3 (1 2 3)",
                             "P 61 2 (1 2 3)", "-P 6c 2c (4 2 1)", "P 2ac 2ab 3 (0 2 0)", "-F 2 2 3 (1 2 3)",
                             "P 4bd 2ab 3 (1 7 0)", "-P 4a 2bc 3 (1 2 3)", "P 2 2 3 -1n (1 0 1)"}) {
        std::vector<std::string> gen;
        int n = 0;
        clear_error();
        get_generators_from_hall(hall, gen, n);
        ASSERT_EQ(err_zyml.error_code, 0) << hall;
        const written w = write(gen);
        EXPECT_NE(w.symbol, "  ") << hall << w.warning;
        EXPECT_EQ(w.error_code, 0) << hall;
        EXPECT_EQ(w.printed, "") << hall;
        EXPECT_TRUE(same_group(w.symbol, gen)) << hall << " written " << w.symbol;
    }
}

TEST(HallWriter, SymbolsThatDoNotReadBackAreNeverReturned) {
    // A lone twofold along a face diagonal: the first word has no letter for its axis.
    const std::vector<std::string> gen = {"-y,-x,-z", "x+1/2,y+1/2,z+1/2"};
    const written w = write(gen);
    EXPECT_EQ(w.symbol, "  ");
    EXPECT_EQ(w.error_code, 0);
    EXPECT_NE(w.warning.find("-y,-x,-z; x+1/2,y+1/2,z+1/2"), std::string::npos) << w.warning;
    EXPECT_EQ(w.printed, w.warning);
    // The symbol of a subgroup only: a monoclinic symbol keeps the word of the twofold alone, and
    // drops the inversion off the origin (at 1/8, no origin of a symbol).
    const std::vector<std::string> sub = {"-x,-y,z", "-x+1/4,-y+1/4,-z+1/4"};
    const written m = write(sub);
    EXPECT_EQ(m.symbol, "  ");
    EXPECT_EQ(m.error_code, 0);
    EXPECT_NE(m.warning.find("\"C 2\""), std::string::npos) << m.warning;
    EXPECT_NE(m.warning.find("-x,-y,z; -x+1/4,-y+1/4,-z+1/4"), std::string::npos) << m.warning;
    // The words of an orthorhombic group are not moved to the caller's origin: the symbol with
    // the shift would be another group.
    const written shifted = write({"-x,-y,z", "x,-y,-z"}, std::array<int, 3>{0, 0, 1});
    EXPECT_EQ(shifted.symbol, "  ");
    EXPECT_EQ(shifted.error_code, 0);
    EXPECT_NE(shifted.warning.find("P 2 2 (0  0  1)"), std::string::npos) << shifted.warning;
    // A generator whose element has thirds off the lines parallel to c is named as well, and only
    // by the call that fails.
    const std::vector<std::string> third = {"x,-y,-z+1/3", "-x,-y,-z+1/2"};
    const written a = write(third);
    EXPECT_EQ(a.symbol, "  ");
    EXPECT_NE(a.printed.find(" => Warning! operator: x,-y,-z+1/3  cannot be written with a legal Hall symbol\n"),
              std::string::npos)
        << a.printed;
    EXPECT_NE(a.printed.find("does not give back the group generated by: x,-y,-z+1/3; -x,-y,-z+1/2\n"), std::string::npos)
        << a.printed;
    const written b = write({"-x,-y,z"});
    EXPECT_EQ(b.symbol, "P 2");
    EXPECT_EQ(b.printed, "");
    EXPECT_EQ(b.warning, "");
}

TEST(HallWriter, ErrorRecordAfterSuccess) {
    plant_error();
    const std::vector<std::string> gen = {"-x,-y,z"};
    EXPECT_EQ(get_hall_from_generators(1, gen), "P 2");
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(err_zyml.message, "");
}

TEST(HallWriter, SymbolOfAGroupAlreadyBuilt) {
    // The same symbol as from the generators; the record keeps its texts.
    for (const char* gens : {"-x,-y,z;x,y,z+1/2,-1", "-y,x-y,z+1/3;-y,-x,-z+2/3", "-x,-y,z;-x+1/2,-y,z"}) {
        spg_type g = group(gens);
        g.laue_symbol = "laue";
        g.pg_symbol = "pg";
        g.crystal_system = "system";
        g.lattice_type.assign(1, 'L');
        std::vector<std::string> gen;
        int ngen = 0;
        get_generators_from_str(gens, g.d, gen, ngen);
        const written from_generators = write(gen);
        std::string warning;
        testing::internal::CaptureStdout();
        const std::string s = zyml::analysis_detail::hall_symbol_of_group(g, gen, std::nullopt, &warning);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s, from_generators.symbol) << gens;
        EXPECT_EQ(warning, from_generators.warning) << gens;
        EXPECT_EQ(printed, from_generators.printed) << gens;
        EXPECT_EQ(g.laue_symbol, "laue");
        EXPECT_EQ(g.pg_symbol, "pg");
        EXPECT_EQ(g.crystal_system, "system");
        EXPECT_EQ(g.lattice_type, "L");
    }
}

}  // namespace

namespace {

// The writer from eight threads at once, each of them among the first calls (the index of the
// table groups is built on the first call): every thread gets the symbols that one thread gets.
// tools/run_tests.sh runs this suite under ThreadSanitizer ("tsan" mode).
TEST(Threads, HallSymbolsFromEightThreads) {
    const std::vector<std::vector<std::string>> lists = {
        {"-x,-y,z", "x,-y,-z"},
        {"-y+1/2,x+1/2,z+1/2", "x,-y,-z", "x+1/2,y+1/2,z+1/2"},
        {"-x,y+1/2,z+1/2,-1", "x+1/2,-y,z+1/2", "x+1/2,y+1/2,-z"},
        {"-x,-y,z", "-x+1/2,-y+1/2,-z+1/2,-1"},
        {"-x+1/6,-y,z", "x,-y,-z"},
        {"-x,-y,z", "-x+1/2,-y,z"},
    };
    constexpr int thread_count = 8;
    std::vector<std::vector<std::string>> got(thread_count);
    std::latch start(thread_count);
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 3; ++round)
                for (const auto& gen : lists) {
                    std::string warning;
                    got[static_cast<std::size_t>(t)].push_back(
                        get_hall_from_generators(static_cast<int>(gen.size()), gen, std::nullopt, &warning) + "|" +
                        std::to_string(err_zyml.error_code));
                }
        });
    for (std::thread& th : threads) th.join();
    testing::internal::GetCapturedStdout();
    std::vector<std::string> one;
    for (int round = 0; round < 3; ++round)
        for (const auto& gen : lists) {
            const written w = write(gen);
            one.push_back(w.symbol + "|" + std::to_string(w.error_code));
        }
    for (int t = 0; t < thread_count; ++t) EXPECT_EQ(got[static_cast<std::size_t>(t)], one) << "thread " << t;
    EXPECT_EQ(one[1], "I 4 2|0");
}

}  // namespace
