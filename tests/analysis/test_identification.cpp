// The identification chain and the magnetic matching on chosen groups: names, numbers and the
// change of setting (checked by its effect on the operators), the failures and their output, the
// database-missing path, and the origin shift.
#include "analysis_test_util.hpp"
#include "identification_test_util.hpp"
#include "oracle_fixtures.hpp"

#include <zymbrel/databases/magnetic_database.hpp>

using namespace zyml;
using namespace zyml_test;

namespace {

struct identified {
    spg_type g;
    std::string out;
};

identified identify_text(const std::string& gens) {
    identified r;
    r.g = group(gens);
    testing::internal::CaptureStdout();
    identify_group(r.g, shipped_database_dir());
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

}  // namespace

TEST(Identification, NamesNumbersAndSettingOfChosenGroups) {
    struct row {
        const char* gens;
        const char* bns_label;
        const char* bns_symbol;
        int spg_number;
        int mag_type;
    };
    const row rows[] = {
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "62.441", "Pnma", 62, 1},
        {"-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1", "62.443", "Pn'ma", 62, 3},
        {"x,y,z,-1;-x,-y,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z+1/2", "71.534", "Immm1'", 71, 2},
        {"-y,x,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z+1/2;x,y,z,-1", "139.532", "I4/mmm1'", 139, 2},
        {"-y,x,z;-x,-y,-z;x,y,z+1/2,-1;-x,y,-z", "123.348", "P_c4/mmm", 123, 4},
        {"-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2", "225.116", "Fm-3m", 225, 1},
        {"x,y,z", "1.1", "P1", 1, 1},
        {"x,y,z+1/2,-1", "1.3", "P_S1", 1, 4},
    };
    for (const row& t : rows) {
        SCOPED_TRACE(t.gens);
        identified r = identify_text(t.gens);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.g.bns_label, t.bns_label);
        EXPECT_EQ(r.g.bns_symbol, t.bns_symbol);
        EXPECT_EQ(r.g.spg_number, t.spg_number);
        EXPECT_EQ(r.g.mag_type, t.mag_type);
        EXPECT_EQ(std::string(nlabel_bns(r.g.shub_number)), t.bns_label);
        EXPECT_EQ(r.g.uni_number.size(), 4u);
        EXPECT_TRUE(maps_onto_database(r.g)) << r.g.to_standard;
        EXPECT_TRUE(inverse_undoes(r.g)) << r.g.to_standard << " / " << r.g.from_standard;
    }
}

namespace {

// The fields of the point symmetry, trailing blanks dropped.
std::vector<std::string> point_symmetry(const spg_type& g) {
    std::vector<std::string> v{g.pg_symbol, g.laue_symbol, g.crystal_system};
    for (std::string& s : v) s.erase(s.find_last_not_of(' ') + 1);
    return v;
}

// The record fields an identification may write beyond the point symmetry.
std::vector<std::string> naming_fields(const spg_type& g) {
    return {g.lattice_type, g.bns_symbol, g.og_symbol,   g.bns_label,  g.og_label,
            g.to_standard,  g.from_standard, g.uni_symbol, g.uni_number, std::to_string(g.spg_number),
            std::to_string(g.shub_number)};
}

// The record fields an identification may write.
std::vector<std::string> written_fields(const spg_type& g) {
    return {g.pg_symbol,   g.laue_symbol, g.crystal_system, g.lattice_type, g.bns_symbol, g.og_symbol,
            g.bns_label,   g.og_label,    g.to_standard,    g.from_standard, g.uni_symbol, g.uni_number,
            std::to_string(g.spg_number), std::to_string(g.shub_number)};
}

// Generators carried into another setting (basis and origin as a setting symbol).
std::string in_setting(const std::string& gens, const std::string& setting) {
    const rational_matrix s = setting_of(setting);
    const rational_matrix si = rational_inverse_matrix(s);
    std::string out;
    for (const std::string& t : split(gens, ';')) {
        int tinv = 1;
        rational_matrix w(4, 4);
        get_mat_from_symb_int(t, w, &tinv);
        rational_matrix n = matmul(si, matmul(w, s));
        reduced_translation(n);
        if (!out.empty()) out += ";";
        out += get_symb_from_rational_mat(n, "xyz", tinv);
    }
    return out;
}

struct debug_on {
    debug_on() { set_zyml_debug(true); }
    ~debug_on() { set_zyml_debug(false); }
};

}  // namespace

TEST(Identification, DimensionOtherThanFourFailsAtOnce) {
    deallocate_magnetic_dbase();
    spg_type g = group("-x,-y,z");
    for (int d : {3, 5}) {
        spg_type h = g;
        h.d = d;
        testing::internal::CaptureStdout();
        identify_group(h, shipped_database_dir());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, d == 3 ? "Identify_Group@SPACEG: Group dimension < 4."
                                           : "Identify_Group@SPACEG: Superspace groups not implemented yet");
        if (d == 3) {
            EXPECT_EQ(written_fields(h), written_fields(g));
        } else {
            // The point symmetry of the operators is written all the same; nothing is named.
            EXPECT_EQ(point_symmetry(h), (std::vector<std::string>{"2", "2/m", "Monoclinic"}));
            EXPECT_EQ(naming_fields(h), naming_fields(g));
        }
        EXPECT_FALSE(magnetic_dbase_allocated) << "the database was read";
    }
    spg_type h = g;
    h.d = 3;
    clear_error();
    match_shubnikov_group(h, rational_matrix::identity(3), rational_matrix::identity(3), shipped_database_dir());
    EXPECT_EQ(err_zyml.message, "Match_Shubnikov_Group@SPACEG: Group dimension different from 4.");
}

// Operators that decide no point group fail at the point-group step on both roads, through
// identify_group and through identify_shubnikov_group, and leave the same fields: the three of the
// point symmetry blank and nothing else written.
TEST(Identification, APointSymmetryFailureLeavesTheSameFieldsOnBothRoads) {
    ASSERT_TRUE(load_shipped_database());
    auto ops = ops_of({"x,y,z", "-x,-y,z"});
    ops[1].mat(1, 1) = r(-1, 2);
    spg_type start = raw_list(ops);
    start.pg_symbol = "1";
    start.laue_symbol = "-1";
    start.crystal_system = "Triclinic";
    spg_type by_group = start, by_chain = start;
    identify_group(by_group, shipped_database_dir());
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Determinant is not an integer.");
    clear_error();
    identify_shubnikov_group(by_chain, shipped_database_dir());
    EXPECT_EQ(err_zyml.message, "Identify_Crystallographic_PG@SPACEG: Determinant is not an integer.");
    EXPECT_EQ(point_symmetry(by_group), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(written_fields(by_chain), written_fields(by_group));
    EXPECT_EQ(naming_fields(by_chain), naming_fields(start));
}

TEST(Identification, WithoutADatabaseEveryIdentificationFailsQuietly) {
    const std::string nowhere = std::string(ZYML_TEST_DIR) + "/analysis/no_such_directory/";
    deallocate_magnetic_dbase();
    clear_error();
    read_magnetic_data(nowhere);
    ASSERT_EQ(err_zyml.error_code, 1);
    const std::string message = err_zyml.message;
    deallocate_magnetic_dbase();
    const struct {
        const char* gens;
        std::vector<std::string> point_symmetry;
    } cases[] = {
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", {"mmm", "mmm", "Orthorhombic"}},
        {"x,y,z,-1;-y,x,z", {"4", "4/m", "Tetragonal"}},
    };
    for (const auto& c : cases) {
        spg_type g = group(c.gens);
        g.spg_number = 0;
        g.shub_number = 441;  // from an earlier identification: the tail must not read the database
        const std::vector<std::string> before = naming_fields(g);
        testing::internal::CaptureStdout();
        identify_group(g, nowhere);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, message);
        // The operators decide the point symmetry without the database; nothing else is written.
        EXPECT_EQ(point_symmetry(g), c.point_symmetry) << c.gens;
        EXPECT_EQ(naming_fields(g), before);
        EXPECT_FALSE(magnetic_dbase_allocated);
    }
}

TEST(Identification, ALoadedDatabaseIsNotReadAgain) {
    ASSERT_TRUE(load_shipped_database());
    spg_type g = group("-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z");
    identify_group(g, std::string(ZYML_TEST_DIR) + "/analysis/no_such_directory/");
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g.bns_label, "62.441");
}

TEST(Identification, AFailedMatchPrintsOneLineAndKeepsTheMagneticFields) {
    ASSERT_TRUE(load_shipped_database());
    // Pnma recorded as a type-3 group: no database group has its type and operator count.
    spg_type g = group("-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z");
    g.mag_type = 3;
    std::vector<std::string> before = written_fields(g);
    testing::internal::CaptureStdout();
    identify_group(g, shipped_database_dir());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " => Match_Shubnikov_Group@SPACEG: Unable to indentify the magnetic group\n");
    EXPECT_EQ(err_zyml.message, "Match_Shubnikov_Group@SPACEG: Unable to indentify the magnetic group");
    EXPECT_EQ(g.pg_symbol, "mmm");
    EXPECT_EQ(g.laue_symbol, "mmm");
    EXPECT_EQ(g.lattice_type, "P");
    const std::vector<std::string> after = written_fields(g);
    for (std::size_t k = 4; k < after.size(); ++k) EXPECT_EQ(after[k], before[k]) << k;

    // An empty database (allocated, nothing read) has no point operators to meet.
    deallocate_magnetic_dbase();
    allocate_magnetic_dbase();
    spg_type h = group("-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z");
    testing::internal::CaptureStdout();
    identify_group(h, shipped_database_dir());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " => Match_Shubnikov_Group@SPACEG: A symmetry operation of the group cannot be matched against "
              "tabulated symmetry operations\n");
    deallocate_magnetic_dbase();
}

TEST(Identification, FamilyNumberAndUnifiedNumber) {
    ASSERT_TRUE(load_shipped_database());
    // A constructor's group enters with spg_number 1 and leaves with its family's number.
    spg_type g = group("-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1");
    g.spg_number = 1;
    identify_group(g, shipped_database_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g.bns_label, "62.443");
    EXPECT_EQ(g.spg_number, 62);
    EXPECT_EQ(g.uni_number, " 504");  // its own four characters, whatever was there before
    EXPECT_EQ(g.uni_symbol.substr(0, g.uni_symbol.find_last_not_of(' ') + 1), "Pn'ma");
    EXPECT_EQ(g.og_label, "62.3.504");
    // A failed match keeps a number it has; a group without one takes it from its last match.
    g.mag_type = 1;  // recorded without time reversal: nothing matches
    g.spg_number = 7;
    testing::internal::CaptureStdout();
    identify_group(g, shipped_database_dir());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(g.spg_number, 7);
    g.spg_number = 0;
    testing::internal::CaptureStdout();
    identify_group(g, shipped_database_dir());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g.spg_number, 62);
}

TEST(Identification, CubicGroupsTurnedAQuarterAreIdentified) {
    ASSERT_TRUE(load_shipped_database());
    candidate_matrices a;
    int n = 0;
    get_a_matrix_shub("m-3", a, n);
    ASSERT_EQ(n, 2);
    EXPECT_TRUE(rational_determ(a[1]) == r(1));
    struct row {
        const char* gens;
        const char* label;
    };
    const row rows[] = {
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z+1/2;z,x,y;-x,-y,-z", "205.33"},                    // Pa-3
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z+1/2;z,x,y;-x,-y,-z,-1", "205.35"},                 // Pa-3'
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z+1/2;z,x,y;-x,-y,-z;x+1/2,y+1/2,z+1/2", "206.37"},  // Ia-3
    };
    for (const row& t : rows)
        for (const char* setting : {"a,b,c;0,0,0", "-b,a,c;0,0,0", "-b,a,c;1/4,0,1/3"}) {
            SCOPED_TRACE(std::string(t.label) + " in " + setting);
            spg_type g = group(in_setting(t.gens, setting));
            debug_on debug;
            testing::internal::CaptureStdout();
            identify_group(g, shipped_database_dir());
            const std::string out = testing::internal::GetCapturedStdout();
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_EQ(g.bns_label, t.label);
            EXPECT_TRUE(maps_onto_database(g)) << g.to_standard;
            EXPECT_NE(out.find("         => Matching representation against standard cubic magnetic groups...\n"),
                      std::string::npos);
            EXPECT_NE(out.find("            Original setting --> Standard magnetic setting: " + g.to_standard + "\n"),
                      std::string::npos);
            const std::string done = "            Trying to match magnetic space group " +
                                     std::string(spacegroup_label_bns(g.shub_number)) + ", setting ";
            EXPECT_NE(out.find(done), std::string::npos) << out;
        }
}

// A group on the axes of its standard setting is reported on those axes: a,b,c;0,0,0 when it is
// the standard group itself (whatever candidate setting named it), a,b,c with the origin shift
// when only its origin differs. A group whose own axes are not the standard ones keeps the
// change that named it.
TEST(Identification, AGroupOnTheStandardAxesIsReportedOnThem) {
    ASSERT_TRUE(load_shipped_database());
    struct row {
        const char* gens;
        const char* setting;  // the group is typed in this setting of the standard group
        const char* label;
        const char* change;   // the whole change, or its basis followed by ";"
    };
    const row rows[] = {
        {"-x,-y,z;x,-y,-z;x+1/2,y+1/2,z+1/2;-x,-y,-z", "a,b,c;0,0,0", "71.533", "a,b,c;0,0,0"},    // Immm
        {"-y,x,z;-x,-y,-z;x+1/2,y+1/2,z+1/2", "a,b,c;0,0,0", "87.75", "a,b,c;0,0,0"},              // I4/m
        {"-x,-y,z;x,-y,-z,-1;x+1/2,y+1/2,z+1/2;-x,-y,-z", "a,b,c;0,0,0", "71.536", "a,b,c;0,0,0"},  // Im'm'm
        {"-x,y,-z;x+1/2,y+1/2,z", "a,b,c;0,0,0", "5.13", "a,b,c;0,0,0"},                           // C2
        {"-x,y,-z,-1;x+1/2,y+1/2,z", "a,b,c;0,0,0", "5.15", "a,b,c;0,0,0"},                        // C2'
        {"-x,y,-z;x+1/2,y+1/2,z;x,y,z,-1", "a,b,c;0,0,0", "5.14", "a,b,c;0,0,0"},                  // C21'
        {"-x,y,-z;x+1/2,y+1/2,z;x+1/2,y,z,-1", "a,b,c;0,0,0", "5.17", "a,b,c;0,0,0"},              // C_a2
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "a,b,c;1/4,0,0", "62.441", "a,b,c;"},            // Pnma
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "a,b,c;1/8,1/3,5/24", "62.441", "a,b,c;"},
        {"-y,x,z;-x,-y,-z;x,y,z+1/2,-1;-x,y,-z", "a,b,c;0,1/2,1/4", "123.348", "a,b,c;"},         // P_c4/mmm
        {"-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2", "a,b,c;1/4,1/4,1/4", "225.116",
         "a,b,c;"},  // Fm-3m
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "c,a,b;0,0,0", "62.441", "b,c,a;0,0,0"},         // Pnma on other axes
        // Origins that are not whole numbers of 24ths, and the shift each is reported with.
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", "a,b,c;1/48,1/3,1/7", "62.441", "a,b,c;-1/48,1/6,5/14"},
        {"-y,x,z;-x,-y,-z;x,y,z+1/2,-1;-x,y,-z", "a,b,c;1/48,0,5/48", "123.348", "a,b,c;23/48,1/2,19/48"},
        {"-y,x,z;-x,-y,-z;x,y,z+1/2,-1;-x,y,-z", "a,b,c;3/7,1/7,0", "123.348", "a,b,c;1/14,5/14,0"},
        {"-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2", "a,b,c;1/7,2/7,3/7", "225.116",
         "a,b,c;-1/7,5/7,4/7"},
    };
    for (const row& t : rows) {
        SCOPED_TRACE(std::string(t.label) + " in " + t.setting);
        identified r = identify_text(in_setting(t.gens, t.setting));
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(r.g.bns_label, t.label);
        EXPECT_TRUE(maps_onto_database(r.g)) << r.g.to_standard;
        EXPECT_TRUE(inverse_undoes(r.g)) << r.g.to_standard << " / " << r.g.from_standard;
        const std::string change = t.change;
        if (change.ends_with(";")) {
            EXPECT_TRUE(r.g.to_standard.starts_with(change)) << r.g.to_standard;
            EXPECT_TRUE(r.g.from_standard.starts_with(change)) << r.g.from_standard;
        } else {
            EXPECT_EQ(r.g.to_standard, change);
        }
    }
}

TEST(OriginShift, CongruencesModuloTheLattice) {
    const rational_matrix id = rational_matrix::identity(3);
    auto shift_of = [&](const std::vector<std::string>& gen, const std::vector<std::string>& tab, const rational_matrix& p,
                        rational_vector& x) {
        std::vector<symm_oper_type> g, t;
        for (const auto& s : gen) g.push_back(op(s));
        for (const auto& s : tab) t.push_back(op(s));
        x = rational_vector::from_ints({7, 7, 7});
        bool found = false;
        plant_error();
        get_origin_shift(static_cast<int>(gen.size()), g, t, p, x, found);
        EXPECT_TRUE(planted_error_survives());
        clear_error();
        return found;
    };
    rational_vector x;
    // Translations that agree already.
    EXPECT_TRUE(shift_of({"-x,-y,z+1/2"}, {"-x,-y,z+1/2"}, id, x));
    EXPECT_EQ(ints(x), (std::vector<std::int64_t>{0, 0, 0}));
    // A twofold axis along c moved by (1/4, 0, 0): the translation changes by (1/2, 0, 0).
    EXPECT_TRUE(shift_of({"-x,-y,z"}, {"-x+1/2,-y,z"}, id, x));
    EXPECT_EQ(rational_simplify(-2 * x[0] - rational{1, 2}).denominator, 1);
    EXPECT_EQ(rational_simplify(-2 * x[1]).denominator, 1);
    // No shift changes the translation along the axis.
    EXPECT_FALSE(shift_of({"-x,-y,z"}, {"-x,-y,z+1/2"}, id, x));
    EXPECT_EQ(ints(x), (std::vector<std::int64_t>{7, 7, 7}));
    // A centring vector is a lattice vector of the primitive basis.
    const rational_matrix ip = rational_matrix::from_rows({{rational{-1, 2}, rational{1, 2}, rational{1, 2}},
                                                            {rational{1, 2}, rational{-1, 2}, rational{1, 2}},
                                                            {rational{1, 2}, rational{1, 2}, rational{-1, 2}}});
    EXPECT_TRUE(shift_of({"-x,-y,z"}, {"-x+1/2,-y+1/2,z+1/2"}, ip, x));
    EXPECT_FALSE(shift_of({"-x,-y,z"}, {"-x+1/2,-y+1/2,z+1/2"}, id, x));
    // Several generators: each must be met by the one shift (the inversion allows only halves,
    // the twofold axes would need quarters).
    EXPECT_FALSE(shift_of({"-x,-y,z", "-x,y,-z", "-x,-y,-z"}, {"-x+1/2,-y+1/2,z", "-x+1/2,y,-z+1/2", "-x+1,-y,-z"}, id, x));
    EXPECT_TRUE(shift_of({"-x,-y,z", "-x,y,-z", "-x,-y,-z"}, {"-x+1/2,-y+1/2,z", "-x+1/2,y,-z+1/2", "-x+1/2,-y+1/2,-z+1/2"}, id, x));
    // Pnma's generators against those of Pnma with the origin at (1/8, 1/4, 3/8).
    EXPECT_TRUE(shift_of({"-x+1/2,-y,z+1/2", "-x,y+1/2,-z", "-x,-y,-z"},
                         {"-x+1/4,-y+1/2,z+1/2", "-x+3/4,y+1/2,-z+1/4", "-x+3/4,-y+1/2,-z+1/4"}, id, x));
    // What a failed inverse used to make into a match: a singular basis finds nothing.
    EXPECT_FALSE(shift_of({"-x,-y,z"}, {"-x+1/3,-y,z"}, rational_matrix(3, 3), x));
    // Different rotations, no generators, too few operators.
    EXPECT_FALSE(shift_of({"-x,-y,z"}, {"-x,y,-z"}, id, x));
    EXPECT_FALSE(shift_of({}, {}, id, x));
    bool found = true;
    std::vector<symm_oper_type> one = {op("x,y,z")};
    get_origin_shift(2, one, one, id, x, found);
    EXPECT_FALSE(found);
}
