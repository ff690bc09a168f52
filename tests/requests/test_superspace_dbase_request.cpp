// Groups from entries of the superspace database (the hand-made one of these tests): the record,
// the centrings, the inversion centre, the per-operator blocks, the settings and the failures.
#include "dbrequest_test_util.hpp"

#include <filesystem>

#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/report.hpp>

using namespace zyml;
using namespace dbreq;
using reqtest::op_set;
using reqtest::rtrim;

namespace {

const superspacegroup_type& ss(const outcome& o) { return dynamic_cast<const superspacegroup_type&>(*o.g); }

// The blocks of every operator agree with its matrix.
void expect_blocks(const superspacegroup_type& g) {
    const int d = g.d, m = d - 4;
    ASSERT_EQ(g.rot.n3, g.multip);
    for (int k = 1; k <= g.multip; ++k) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(k - 1)].mat;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) EXPECT_EQ(g.rot(i, j, k), assign_int_rational(a(i, j)));
            EXPECT_EQ(g.ext_trans(i, k), assign_real_rational_cp(a(i, d)));
        }
        for (int i = 1; i <= m; ++i) {
            EXPECT_EQ(g.int_trans(i, k), assign_real_rational_cp(a(3 + i, d)));
            for (int j = 1; j <= 3; ++j) EXPECT_EQ(g.m_block(i, j, k), assign_int_rational(a(3 + i, j)));
            for (int j = 1; j <= m; ++j) EXPECT_EQ(g.eps_block(i, j, k), assign_int_rational(a(3 + i, 3 + j)));
        }
    }
}

}  // namespace

TEST(SuperspaceDbaseRequest, RecordsOfTheEntries) {
    struct case_t {
        const char* entry;
        int d, multip, numops, centrings, centred;
        const char* lattice;
        const char* standard;
        const char* centre;
        const char* pg;  // point group of the listed operators' blocks of physical space
    };
    for (const case_t& c : {
             case_t{"1", 5, 1, 1, 0, 1, "P", "a,b,c,d;0,0,0,0", "Acentric", "1"},
             case_t{"2", 5, 2, 1, 0, 2, "P", "a,b,c,d;0,0,0,0", "Centrosymmetric with centre at origin", "-1"},
             case_t{"3", 5, 4, 2, 1, 1, "C", "a,b,c,d;0,0,0,0", "Acentric", "2"},
             case_t{"P-1(abg)s", 5, 2, 1, 0, 0, "P", "a,b,c,d;0,0,0,0", "Centrosymmetric with centre at : [ 1/4 0 0 1/4 ]",
                    "-1"},
             case_t{"5", 6, 2, 1, 0, 2, "P", "a,b,c,d,e;0,0,0,0,0", "Centrosymmetric with centre at origin", "-1"},
             case_t{"6", 7, 6, 1, 2, 2, "R", "a,b,c,d,e,f;0,0,0,0,0,0", "Centrosymmetric with centre at origin", "-1"},
         }) {
        const outcome o = superspace(c.entry);
        ASSERT_EQ(o.code, 0) << c.entry << ": " << o.message;
        EXPECT_EQ(o.out, "");
        const superspacegroup_type& g = ss(o);
        EXPECT_EQ(g.d, c.d) << c.entry;
        EXPECT_EQ(g.num_mod_vectors, c.d - 4);
        EXPECT_EQ(g.multip, c.multip) << c.entry;
        EXPECT_EQ(g.numops, c.numops) << c.entry;
        EXPECT_EQ(g.num_centrings, c.centrings) << c.entry;
        EXPECT_EQ(g.centred, c.centred) << c.entry;
        EXPECT_EQ(g.lattice_type, c.lattice) << c.entry;
        EXPECT_EQ(g.to_standard_ssg, c.standard);
        EXPECT_EQ(g.setting_text, c.standard);
        EXPECT_EQ(g.centre_of_symmetry, c.centre);
        EXPECT_TRUE(g.standard_setting);
        EXPECT_FALSE(g.magnetic);
        EXPECT_EQ(g.mag_type, 1);
        EXPECT_EQ(g.anti_centred, 1);
        EXPECT_EQ(g.num_anti_translations, 0);
        EXPECT_EQ(g.init_label, c.entry);
        EXPECT_EQ(g.transform_from_parent, "a,b,c;0,0,0");
        EXPECT_EQ(g.mod_vectors.rows(), 3);
        EXPECT_EQ(g.mod_vectors.cols(), c.d - 4);
        EXPECT_EQ(g.max_sintl, std::vector<float>(static_cast<std::size_t>(c.d - 4), 0.0f));
        EXPECT_EQ(rtrim(g.generators_list), "");
        EXPECT_EQ(rtrim(g.pg_symbol), c.pg) << c.entry;
        EXPECT_FALSE(g.inv && *g.inv != std::vector<int>(static_cast<std::size_t>(g.multip), 0));
        for (int k = 0; k < g.multip; ++k) {
            EXPECT_EQ(g.op[static_cast<std::size_t>(k)].time_inv, 1);
            EXPECT_EQ(std::count(g.symb_op[static_cast<std::size_t>(k)].begin(), g.symb_op[static_cast<std::size_t>(k)].end(), ','),
                      c.d - 2)
                << g.symb_op[static_cast<std::size_t>(k)];  // no time item
        }
        expect_blocks(g);
    }
}

TEST(SuperspaceDbaseRequest, NamesCentringsAndInversion) {
    const outcome o = superspace("Cmmm(00g)s00");
    ASSERT_EQ(o.code, 0) << o.message;
    const superspacegroup_type& g = ss(o);
    EXPECT_EQ(g.spg_number, 3);
    EXPECT_EQ(g.parent_number, 65);
    EXPECT_EQ(g.bravais_number, 2);
    EXPECT_EQ(g.bravais_class, "Cmmm(00g)");
    EXPECT_EQ(g.ssg_symbol, "Cmmm(00g)s00");
    EXPECT_EQ(g.spg_symbol, "Cmmm(00g)s00");
    EXPECT_EQ(g.ssg_label, "65.1.1.1");
    EXPECT_EQ(g.parent_spg, "Cmmm");
    // The point symmetry is that of the operators (the hand-made entry lists two of them, a
    // two-fold axis along a), not that of the label.
    EXPECT_EQ(rtrim(g.pg_symbol), "2");
    EXPECT_EQ(rtrim(g.laue_symbol), "2/m");
    EXPECT_EQ(rtrim(g.crystal_system), "Monoclinic");
    EXPECT_EQ(g.symb_op[0], "x,y,z,t");
    EXPECT_EQ(g.symb_op[1], "x,-y,-z,-t+1/2");
    // The centred copy: the listed operators times the centring, translations in [0,1).
    for (int k = 0; k < 2; ++k) {
        symm_oper_type t;
        allocate_op(5, t);
        t.mat(1, 5) = make_rational(1, 2);
        t.mat(2, 5) = make_rational(1, 2);
        const symm_oper_type expected = multiply_symm_oper(g.op[static_cast<std::size_t>(k)], t);
        EXPECT_TRUE(rational_equal_matrix(g.op[static_cast<std::size_t>(2 + k)].mat, expected.mat)) << k;
    }
    EXPECT_EQ(g.symb_op[3], "x+1/2,-y+1/2,-z,-t+1/2");
    // A class whose centring table is empty gives no centrings (never a negative count).
    const outcome none = superspace("5");
    EXPECT_EQ(none.g->num_centrings, 0);
    EXPECT_EQ(rtrim(none.g->crystal_system), "Triclinic");  // its operators: 1 and -1
    EXPECT_EQ(none.g->lattice_type, "P");
    // Two centrings of a 3+3 class; a "P" group with centrings would be "X".
    const outcome r = superspace("6");
    ASSERT_EQ(r.g->num_centrings, 2);
    EXPECT_EQ(reqtest::centring_set(*r.g).size(), 2u);
    // The inversion off the origin.
    const outcome off = superspace("4");
    ASSERT_EQ(off.g->centre_coord.size(), 4u);
    EXPECT_EQ(reqtest::reduced(off.g->centre_coord(1)), reqtest::frac(1, 4));
    EXPECT_EQ(reqtest::reduced(off.g->centre_coord(4)), reqtest::frac(1, 4));
    EXPECT_EQ(off.g->op[1].det, -1);
    // Labels are matched exactly: case, prefixes and class labels do not name a group.
    for (const char* text : {"cmmm(00g)s00", "Cmmm(00g)", "P-1(abg)"}) {
        const outcome bad = superspace(text);
        EXPECT_EQ(bad.code, 1) << text;
        EXPECT_EQ(bad.message, "The space group label: " + std::string(text) + " has not been found in the database!");
        ASSERT_NE(bad.g, nullptr);
        EXPECT_EQ(bad.g->multip, 1);
    }
    const outcome beyond = superspace("7");
    EXPECT_EQ(beyond.code, 1);
    EXPECT_FALSE(ssg_dbase_allocated);
    // A number is typed alone: with a tail it is refused by name, not read as its first number.
    for (const char* text : {"3 foo", "3 Cmmm(00g)s00", "3,x", "3/"}) {
        const outcome tail = superspace(text);
        EXPECT_EQ(tail.code, 1) << text;
        EXPECT_EQ(tail.message, "Set_SpaceGroup_DBase@GSPACEGROUPS: \"" + std::string(text) +
                                    "\" names no group: a database number is typed alone");
        EXPECT_EQ(tail.g, nullptr);
        EXPECT_FALSE(ssg_dbase_allocated);
    }
}

// Copies of the hand-made database with one line of ssg_datafile.txt edited: the entry whose
// operators then make no group is refused, by number and by label, with a message that names it,
// its file and what is wrong; every other entry still builds.
TEST(SuperspaceDbaseRequest, AnEntryThatIsNoGroupIsRefused) {
    struct case_t {
        std::size_t line;  // of ssg_datafile.txt, from 1
        const char* from;
        const char* to;
        int entry;
        const char* label;
        const char* fault;
    };
    const char* const inversion =
        "-1 0 0 0 0 0 0  0 -1 0 0 0 0 0  0 0 -1 0 0 0 0  0 0 0 -1 0 0 0  0 0 0 0 -1 0 0  0 0 0 0 0 -1 0  0 0 0 0 0 0 1";
    const case_t cases[] = {
        // The last centring of the 3+3 class, (2/3,1/3,1/3,0,0,0), given the sixth component -1/3.
        {24, "0 0 0 0 0 0 1  1 2 2 0 0 0 3  2 1 1 0 0 0 3", "0 0 0 0 0 0 1  1 2 2 0 0 0 3  2 1 1 0 0 -1 3", 6,
         "R-1(abg)(abg)(abg)0", "operator 3, x+1/3,y+2/3,z+2/3,t,u,v, has no inverse in the list"},
        // The inversion of that group given the entry (5,2) 1: it is no longer its own inverse.
        {59, inversion,
         "-1 0 0 0 0 0 0  0 -1 0 0 1 0 0  0 0 -1 0 0 0 0  0 0 0 -1 0 0 0  0 0 0 0 -1 0 0  0 0 0 0 0 -1 0  0 0 0 0 0 0 1", 6,
         "R-1(abg)(abg)(abg)0", "operator 2, -x,-y,-z,-t,y-u,-v, has no inverse in the list"},
        // The centring of the class of Cmmm(00g)s00 made the null vector: each operator twice.
        {14, "0 0 0 0 1  1 1 0 0 2", "0 0 0 0 1  0 0 0 0 1", 3, "Cmmm(00g)s00", "operators 1 and 3 are the same, x,y,z,t"},
        // The only operator of P1(abg)0 shifted by a/2.
        {29, "1 0 0 0 0  0 1 0 0 0  0 0 1 0 0  0 0 0 1 0  0 0 0 0 1", "2 0 0 0 0  0 2 0 0 0  0 0 2 0 0  0 0 0 2 0  1 0 0 0 2", 1,
         "P1(abg)0", "the identity is not in the list"},
    };
    const std::string fixture = superspace_dir();
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.line);
        dbtest::temp_dir dir;
        ASSERT_TRUE(dbtest::write_superspace_with_line(dir, fixture, c.line, c.to, c.from));
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            const outcome o = superspace(std::to_string(n), {.database_path = dir.slash()});
            if (n != c.entry) {
                EXPECT_EQ(o.code, 0) << o.message;
                continue;
            }
            const outcome by_label = superspace(c.label, {.database_path = dir.slash()});
            for (const outcome* refused : {&o, &by_label}) {
                EXPECT_EQ(refused->code, 1);
                EXPECT_EQ(refused->message, "Set_SpaceGroup_DBase@GSPACEGROUPS: entry " + std::to_string(n) + " (" + c.label +
                                                ") of ssg_datafile.txt is no group: " + c.fault);
                EXPECT_EQ(refused->out, "");
            }
            EXPECT_FALSE(ssg_dbase_allocated);
        }
    }
}

TEST(SuperspaceDbaseRequest, Settings) {
    const char* setting = "a2,-a1,a3,a4;0,0,1/2,0";
    for (const char* entry : {"3", "4"}) {
        const outcome standard = superspace(entry);
        const outcome moved = superspace(entry, {.setting = setting});
        ASSERT_EQ(moved.code, 0) << moved.message;
        EXPECT_FALSE(moved.g->standard_setting);
        EXPECT_EQ(moved.g->setting_text, setting);
        EXPECT_EQ(moved.g->to_standard_ssg, inverse_setting(setting, 5));
        EXPECT_EQ(rtrim(moved.g->from_standard), "");
        expect_moved(*standard.g, *moved.g, setting);
        expect_blocks(ss(moved));
        // With trn_to the inverse is applied and recorded as from_standard.
        const outcome back = superspace(entry, {.setting = setting, .trn_to = true});
        ASSERT_EQ(back.code, 0) << back.message;
        const std::string inverse = inverse_setting(setting, 5);
        EXPECT_EQ(back.g->from_standard, inverse);
        EXPECT_EQ(back.g->setting_text, inverse);
        expect_moved(*standard.g, *back.g, inverse);
    }
    // A setting after "::", a doubled cell (more operators, blocks for all), a 3+3 setting.
    const outcome doubled = superspace("3 :: a1,a2,2a3,a4;0,0,0,0");
    ASSERT_EQ(doubled.code, 0) << doubled.message;
    EXPECT_EQ(doubled.g->multip, 8);
    expect_blocks(ss(doubled));
    expect_moved(*superspace("3").g, *doubled.g, "a1,a2,2a3,a4;0,0,0,0");
    const outcome r = superspace("6 :: a2,-a1,a3,a4,a5,a6;0,0,1/2,0,0,0");
    ASSERT_EQ(r.code, 0) << r.message;
    expect_moved(*superspace("6").g, *r.g, "a2,-a1,a3,a4,a5,a6;0,0,1/2,0,0,0");
    // A new internal axis with a component along a, b or c would make the coordinates of physical
    // space depend on the internal ones ("x+2t+1/2,-y,-z,-t+1/2"): refused, with the setting named.
    // A new axis of physical space may take an internal component (the modulation vector changes).
    for (const auto& [entry, mixed] : {std::pair{"3", "a,b,c,d+a;0,0,0,0"}, {"3", "a1,a2,a3,a4-a2;0,0,0,0"},
                                       {"6", "a1,a2,a3,a4,a5,a6+a3;0,0,0,0,0,0"}}) {
        SCOPED_TRACE(mixed);
        const outcome refused = superspace(std::string(entry) + " :: " + mixed);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.message, std::string("Change_Setting_SpaceG@SPACEG: the setting ") + mixed +
                                       " gives an internal axis a component along a, b or c, which no superspace "
                                       "group allows");
        // The setting itself is wrong, whatever the database holds: it is refused before the
        // database is read, so also where there is none, and with trn_to (its inverse mixes alike).
        const std::string missing = (std::filesystem::temp_directory_path() / "no_superspace_database/").string();
        for (const bool back : {false, true}) {
            const outcome without = superspace(entry, {.setting = mixed, .database_path = missing, .trn_to = back});
            EXPECT_EQ(without.message, refused.message);
            EXPECT_FALSE(ssg_dbase_allocated);
        }
    }
    const outcome external = superspace("3 :: a+d,b,c,d;0,0,0,0");
    ASSERT_EQ(external.code, 0) << external.message;
    expect_moved(*superspace("3").g, *external.g, "a+d,b,c,d;0,0,0,0");
    for (int k = 0; k < external.g->multip; ++k) {
        const rational_matrix& a = external.g->op[static_cast<std::size_t>(k)].mat;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(a(i, 4).numerator, 0) << external.g->symb_op[static_cast<std::size_t>(k)];
    }
    // A failed setting: the blocks stay zero, the database is released.
    const outcome bad = superspace("3", {.setting = "-a1,a2,a3,a4;0,0,0,0"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.message, "The determinant of the transformation matrix should be positive");
    EXPECT_FALSE(bad.g->standard_setting);
    EXPECT_EQ(ss(bad).rot(1, 1, 1), 0);
    EXPECT_FALSE(ssg_dbase_allocated);
}

TEST(SuperspaceDbaseRequest, DatabaseLifetimeAndLocation) {
    // keepdb keeps the superspace arrays; without it they go, and a loaded magnetic database stays.
    read_magnetic_data(magnetic_dir());
    ASSERT_TRUE(magnetic_dbase_allocated);
    superspace("2", {.keepdb = true});
    EXPECT_TRUE(ssg_dbase_allocated);
    superspace("2");
    EXPECT_FALSE(ssg_dbase_allocated);
    EXPECT_TRUE(magnetic_dbase_allocated);
    deallocate_magnetic_dbase();

    // The database does not ship: without a directory the reader's missing-variable message.
    dbtest::clean_environment env;
    const outcome o = line("13232  :: sup", true);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    ASSERT_NE(o.g, nullptr);
    int n = 0;
    read_single_ssg("13232", n);
    EXPECT_EQ(o.message, err_zyml.message);
    EXPECT_NE(o.message.find("environment variable is not defined"), std::string::npos) << o.message;
    // Through the variable it works.
    env.env.set("ZYMBREL_DB", superspace_dir());
    const outcome found = line("3 :: sup", true);
    EXPECT_EQ(found.code, 0) << found.message;
}
