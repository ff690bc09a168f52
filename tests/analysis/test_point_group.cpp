// Point group, Laue class and crystal system of a group.
#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

// The symbols as the library writes them; the system keeps its blank padding to twelve characters.
struct identified {
    std::string pg, laue, system;
};

// Works on a copy, so the caller's record stays unidentified. The Laue class is derived from the
// point-group symbol and must come second. The checks are EXPECT_ because the ASSERT_ macros
// cannot be used in a function that returns a value.
identified identify(spg_type g) {
    identified out;
    EXPECT_TRUE(identify_pointgroup(g)) << err_zyml.message;
    EXPECT_TRUE(identify_laueclass(g)) << err_zyml.message;
    EXPECT_TRUE(identify_crystal_system(g)) << err_zyml.message;
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    out.pg = g.pg_symbol;
    out.laue = g.laue_symbol;
    out.system = g.crystal_system;
    return out;
}

}  // namespace

// Each row gives generators separated by semicolons, from which group() makes the full operator
// list. Settings that differ only in how the axes lie share one symbol, so several rows expect the
// same answer.
TEST(PointGroup, TheThirtyTwoClassesInSeveralSettings) {
    struct row {
        const char* gens;
        const char* pg;
        const char* laue;
        const char* system;
    };
    // Example: x,-y,-z and x,y,-z multiply to x,-y,z. The group holds the identity, a twofold axis
    // along a and mirrors normal to b and c, hence "mm2" although the axis is not along c.
    const row rows[] = {
        {"x,y,z", "1", "-1", "Triclinic   "},
        {"-x,-y,-z", "-1", "-1", "Triclinic   "},
        {"-x,y,-z", "2", "2/m", "Monoclinic  "},
        {"x,y,-z", "m", "2/m", "Monoclinic  "},
        {"-x,y,-z;-x,-y,-z", "2/m", "2/m", "Monoclinic  "},
        {"-x,-y,z;-x,y,-z", "222", "mmm", "Orthorhombic"},
        {"-x,-y,z;x,-y,z", "mm2", "mmm", "Orthorhombic"},
        {"x,-y,-z;x,y,-z", "mm2", "mmm", "Orthorhombic"},   // twofold axis along a
        {"-x,y,-z;x,y,-z", "mm2", "mmm", "Orthorhombic"},   // along b
        {"-x,-y,z;-x,y,-z;-x,-y,-z", "mmm", "mmm", "Orthorhombic"},
        {"-y,x,z", "4", "4/m", "Tetragonal  "},
        {"y,-x,-z", "-4", "4/m", "Tetragonal  "},
        {"-y,x,z;-x,-y,-z", "4/m", "4/m", "Tetragonal  "},
        {"-y,x,z;x,-y,-z", "422", "4/mmm", "Tetragonal  "},
        {"-y,x,z;-x,y,z", "4mm", "4/mmm", "Tetragonal  "},
        {"y,-x,-z;x,-y,-z", "-4m2", "4/mmm", "Tetragonal  "},  // -42m
        {"y,-x,-z;-x,y,z", "-4m2", "4/mmm", "Tetragonal  "},   // -4m2
        {"-y,x,z;x,-y,-z;-x,-y,-z", "4/mmm", "4/mmm", "Tetragonal  "},
        {"-y,x-y,z", "3", "-3", "Trigonal    "},
        {"-y,x-y,z;-x,-y,-z", "-3", "-3", "Trigonal    "},
        {"-y,x-y,z;y,x,-z", "32", "-3m", "Trigonal    "},      // 321
        {"-y,x-y,z;-y,-x,-z", "32", "-3m", "Trigonal    "},    // 312
        {"-y,x-y,z;-y,-x,z", "3m", "-3m", "Trigonal    "},     // 3m1
        {"-y,x-y,z;y,x,z", "3m", "-3m", "Trigonal    "},       // 31m
        {"-y,x-y,z;y,x,-z;-x,-y,-z", "-3m", "-3m", "Trigonal    "},
        {"-y,x-y,z;-y,-x,-z;-x,-y,-z", "-3m", "-3m", "Trigonal    "},
        {"z,x,y;-y,-x,-z", "32", "-3m", "Trigonal    "},       // rhombohedral axes
        {"x-y,x,z", "6", "6/m", "Hexagonal   "},
        {"-x+y,-x,-z", "-6", "6/m", "Hexagonal   "},
        {"x-y,x,z;-x,-y,-z", "6/m", "6/m", "Hexagonal   "},
        {"x-y,x,z;y,x,-z", "622", "6/mmm", "Hexagonal   "},
        {"x-y,x,z;-y,-x,z", "6mm", "6/mmm", "Hexagonal   "},
        {"-x+y,-x,-z;-y,-x,-z", "-6m2", "6/mmm", "Hexagonal   "},
        {"-x+y,-x,-z;y,x,-z", "-6m2", "6/mmm", "Hexagonal   "},  // -62m
        {"x-y,x,z;y,x,-z;-x,-y,-z", "6/mmm", "6/mmm", "Hexagonal   "},
        {"z,x,y;-x,-y,z;-x,y,-z", "23", "m-3", "Cubic       "},
        {"z,x,y;-x,-y,z;-x,y,-z;-x,-y,-z", "m-3", "m-3", "Cubic       "},
        {"z,x,y;-y,x,z", "432", "m-3m", "Cubic       "},
        {"z,x,y;y,-x,-z", "-43m", "m-3m", "Cubic       "},
        {"z,x,y;-y,x,z;-x,-y,-z", "m-3m", "m-3m", "Cubic       "},
    };
    for (const row& c : rows) {
        const identified got = identify(group(c.gens));
        if (std::string(c.gens) == "x,y,z") {
            // The record of the group of the identity alone, as the constructors make it: no -1'.
            EXPECT_EQ(group(c.gens).anti_centred, 1);
        }
        EXPECT_EQ(got.pg, c.pg) << c.gens;
        EXPECT_EQ(got.laue, c.laue) << c.gens;
        EXPECT_EQ(got.system, c.system) << c.gens;
    }
}

// The limit L is the largest number of rotations, distinct up to sign, that the operator count
// permits: it is divided by the number of lattice translations, and by 2 when an inversion is
// present.
TEST(PointGroup, CentringsTimeReversalAndLimits) {
    // Fm-3m: 192 operators, L = 192 / 4 / 2 = 24.
    const spg_type fm3m = hall_group("-F 4 2 3");
    ASSERT_EQ(fm3m.multip, 192);
    // m-3m has 48 blocks, 24 up to sign, which just reaches the limit of 24.
    EXPECT_EQ(identify(fm3m).pg, "m-3m");
    // {1, -1}: L = 2 / 2 = 1 and -1 is no new representative.
    EXPECT_EQ(identify(group("-x,-y,-z")).pg, "-1");
    // A magnetic group with -1' and without -1 is centric.
    const spg_type primed = group("-x,y,-z;-x,-y,-z,-1");
    // In both fields the value 1 means that the inversion is absent. These two checks make sure
    // that the record has -1' alone, the case that the next line is about.
    ASSERT_EQ(primed.centred, 1);
    ASSERT_NE(primed.anti_centred, 1);
    // The four blocks are the identity, the twofold axis, the inversion and the mirror; time
    // reversal is ignored, so the result is 2/m and not 2.
    EXPECT_EQ(identify(primed).pg, "2/m");
    EXPECT_EQ(identify(group("-x,-y,z;-x,y,-z;-x,-y,-z,-1")).pg, "mmm");
    // Anti-translations count in the limit like centrings.
    EXPECT_EQ(identify(group("-x,-y,z;x+1/2,y,z,-1")).pg, "2");
}

TEST(PointGroup, Failures) {
    // 25 rotations distinct up to sign in a list of 48 with one centring: L = 48 / 2 = 24.
    std::vector<symm_oper_type> ops;
    // The first 24 entries of mod6, with zero translation.
    for (int k = 0; k < 24; ++k) {
        symm_oper_type o = op("x,y,z");
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) o.mat.at0(i, j) = r(mod6[static_cast<std::size_t>(k)][i][j]);
        ops.push_back(o);
    }
    // A threefold rotation on hexagonal axes, which is not among the 24 above and so makes the
    // 25th. The padding that follows has the identity as its block: it raises the operator count
    // to 48 without adding a representative.
    ops.push_back(op("-y,x-y,z"));
    while (ops.size() < 48) ops.push_back(op("x,y,z+1/2"));
    spg_type many = raw_list(ops);
    // The list is not a group, so the number of centrings is set by hand. It does not count the
    // zero translation, which is why 1 halves the limit.
    many.num_centrings = 1;
    EXPECT_FALSE(identify_pointgroup(many));
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: nRepSymOp > numops");
    EXPECT_EQ(many.pg_symbol, "");
    // The two functions treat their output differently on failure: the point-group symbol is
    // blanked, whereas the crystal system keeps its former value.
    spg_type many2 = many;
    many2.crystal_system = "kept";
    EXPECT_FALSE(identify_crystal_system(many2));
    EXPECT_EQ(err_zyml.message, "Identify_Crystal_System@SPACEG: nRepSymOp > numops");
    EXPECT_EQ(many2.crystal_system, "kept");
    // Without the centring the 25 fit (L = 48); nine threefold representatives match no rule.
    many.num_centrings = 0;
    // Counts that match no rule can still end in success with the symbol "1", so a true result
    // with "1" does not prove that the group is trivial.
    EXPECT_TRUE(identify_pointgroup(many));
    EXPECT_EQ(many.pg_symbol, "1");

    // Eight threefold representatives but 16 representatives in all: no symbol, yet "Cubic".
    std::vector<symm_oper_type> sixteen;
    // Positions in mod6 counted from one, hence the k - 1 below.
    for (int k : {1, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4, 13, 14, 17, 18}) {
        symm_oper_type o = op("x,y,z");
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) o.mat.at0(i, j) = r(mod6[static_cast<std::size_t>(k - 1)][i][j]);
        sixteen.push_back(o);
    }
    spg_type cubic16 = raw_list(sixteen);
    EXPECT_FALSE(identify_pointgroup(cubic16));
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Unable to identify point group");
    // The crystal system is decided by the eight threefold representatives, without regard to the
    // total of 16 that makes the point group fail.
    EXPECT_TRUE(identify_crystal_system(cubic16));
    EXPECT_EQ(cubic16.crystal_system, "Cubic       ");

    // A block with a determinant that is not a whole number, and one with a trace that is not.
    auto bad = ops_of({"x,y,z", "-x,-y,z"});
    // Round brackets count from one, at0 from zero. The block becomes diag(-1/2, -1, 1), with
    // determinant 1/2.
    bad[1].mat(1, 1) = r(-1, 2);
    spg_type nondet = raw_list(bad);
    // A symbol from before, to show that a failed identification clears it.
    nondet.pg_symbol = "2";
    EXPECT_FALSE(identify_pointgroup(nondet));
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Determinant is not an integer.");
    EXPECT_EQ(nondet.pg_symbol, "");
    EXPECT_FALSE(identify_crystal_system(nondet));
    EXPECT_EQ(err_zyml.message, "Identify_Crystal_System@SPACEG: Determinant is not an integer.");
    // The block becomes diag(-3/2, -2/3, 1). Its determinant is 1, so the test of the trace is
    // reached, and -3/2 - 2/3 + 1 = -7/6 fails it.
    bad[1].mat(1, 1) = r(-3, 2);
    bad[1].mat(2, 2) = r(-2, 3);  // determinant 1, trace 1/6
    spg_type nontrace = raw_list(bad);
    EXPECT_FALSE(identify_pointgroup(nontrace));
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Trace is not an integer.");

    // A record that claims more operators than it holds fails instead of reading beyond them.
    spg_type shortlist = raw_list(ops_of({"x,y,z"}));
    shortlist.multip = 4;
    EXPECT_FALSE(identify_pointgroup(shortlist));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_FALSE(identify_crystal_system(shortlist));
}

TEST(PointGroup, ErrorRecordOnEntry) {
    spg_type g = group("-x,-y,z;x,-y,z");
    // identify_pointgroup starts from a clear record ...
    plant_error();
    EXPECT_TRUE(identify_pointgroup(g));
    EXPECT_EQ(err_zyml.error_code, 0);
    // ... identify_laueclass and identify_crystal_system leave a pending failure alone.
    plant_error();
    // This relies on the symbol that identify_pointgroup has just written to g. Because an old
    // failure stays in the record, the returned value is what tells whether these two calls
    // succeeded.
    EXPECT_TRUE(identify_laueclass(g));
    EXPECT_TRUE(planted_error_survives());
    EXPECT_TRUE(identify_crystal_system(g));
    EXPECT_TRUE(planted_error_survives());
    EXPECT_EQ(g.crystal_system, "Orthorhombic");
}

// The Laue class depends on pg_symbol alone, so the records here carry no operators.
TEST(LaueClass, TableAndFailures) {
    struct row {
        const char* pg;
        const char* laue;
    };
    // "31m" keeps its orientation and gives "-31m", while "3m" gives "-3m". The last row shows
    // that a trailing blank is ignored.
    const row rows[] = {{"4mm", "4/mmm"}, {"31m", "-31m"}, {"3m", "-3m"},     {"m2m", "mmm"}, {"-43m", "m-3m"},
                        {"1", "-1"},      {"m", "2/m"},    {"-42m", "4/mmm"}, {"6mm", "6/mmm"}, {"23", "m-3"},
                        {"m-3m ", "m-3m"}};
    for (const row& c : rows) {
        spg_type g;
        g.pg_symbol = c.pg;
        clear_error();
        EXPECT_TRUE(identify_laueclass(g)) << c.pg;
        EXPECT_EQ(g.laue_symbol, c.laue) << c.pg;
    }
    // Near misses: settings the lookup does not list, the empty symbol, wrong case and a leading
    // blank. The match is case-sensitive and tolerates blanks only at the end.
    for (const char* pg : {"-62m", "3m1", "", "4MM", " 4mm", "312"}) {
        spg_type g;
        g.pg_symbol = pg;
        g.laue_symbol = "kept";
        // identify_laueclass does not clear the record itself, so each round has to begin with a
        // clean one.
        clear_error();
        EXPECT_FALSE(identify_laueclass(g)) << pg;
        EXPECT_EQ(err_zyml.message, "Identify_Laue_Class@SPACEG: Inconsistent crystallographic point group.");
        EXPECT_EQ(g.laue_symbol, "kept");
    }
}

// For "Cubic" with its padding the last non-blank is at 4 and the erasure starts at 5. For a
// string of blanks the search returns npos, npos + 1 wraps to 0, and the whole string goes.
std::string detail_trim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The point symmetry written in one call, for three-dimensional and superspace groups alike, and
// the placeholders of the numbers cleared.
TEST(PointSymmetry, FromTheOperatorsOfAnyDimension) {
    // With three coordinates a fourth field is the time reversal; with t present it is the fifth.
    // The systems are written without padding because the results are trimmed before the
    // comparison.
    const struct {
        const char* gens;
        const char* pg;
        const char* laue;
        const char* system;
    } rows[] = {
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "mmm", "mmm", "Orthorhombic"},
        {"x,y,z,-1;-y,x,z", "4", "4/m", "Tetragonal"},
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", "m", "2/m", "Monoclinic"},
        // -1 among the blocks of physical space although the record has no superspace inversion.
        {"x,y,z,t;-x,-y,-z,t", "-1", "-1", "Triclinic"},
        {"-x,-y,-z,-t", "-1", "-1", "Triclinic"},
        {"-y,x-y,z,t;-x,-y,-z,-t", "-3", "-3", "Trigonal"},
    };
    for (const auto& row : rows) {
        spg_type g;
        init_spacegroup(g);
        clear_error();
        spaceg_constructor_str(row.gens, g);
        ASSERT_EQ(err_zyml.error_code, 0) << row.gens << ": " << err_zyml.message;
        // Unlike identify_laueclass, identify_point_symmetry must not let an earlier failure
        // stand: the record has to be clear after it succeeds.
        set_failure("left by an earlier call");
        EXPECT_TRUE(identify_point_symmetry(g)) << row.gens << ": " << err_zyml.message;
        EXPECT_EQ(err_zyml.error_code, 0);
        EXPECT_EQ(detail_trim(g.pg_symbol), row.pg) << row.gens;
        EXPECT_EQ(detail_trim(g.laue_symbol), row.laue) << row.gens;
        EXPECT_EQ(detail_trim(g.crystal_system), row.system) << row.gens;
    }

    // Operators that decide no point group: the three fields blank, the failure kept.
    auto bad = ops_of({"x,y,z", "-x,-y,z"});
    bad[1].mat(1, 1) = r(-1, 2);
    spg_type nondet = raw_list(bad);
    // The fields start with plausible values, so that a failure that left them standing would
    // show. Here the crystal system is blanked too, which identify_crystal_system alone does not
    // do.
    nondet.pg_symbol = "1";
    nondet.laue_symbol = "-1";
    nondet.crystal_system = "Triclinic";
    EXPECT_FALSE(identify_point_symmetry(nondet));
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Determinant is not an integer.");
    EXPECT_EQ(detail_trim(nondet.pg_symbol), "");
    EXPECT_EQ(detail_trim(nondet.laue_symbol), "");
    EXPECT_EQ(detail_trim(nondet.crystal_system), "");

    spg_type fresh;
    init_spacegroup(fresh);
    // After this call, 0 and a blank symbol stand for "not determined".
    clear_undetermined_numbers(fresh);
    EXPECT_EQ(fresh.spg_number, 0);
    EXPECT_EQ(fresh.shub_number, 0);
    EXPECT_EQ(detail_trim(fresh.mag_pg_symbol), "");
}
