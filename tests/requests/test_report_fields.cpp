// What the record of a requested group says about the group, on every road, with and without the
// magnetic database: the point group, Laue class and crystal system come from the group's own
// operators; numbers and names come from a table, the database or the identification, and stay
// unset (0, blank) when none of them could give them.
#include "dbrequest_test_util.hpp"

#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>
#include <zymbrel/tables/shubnikov.hpp>

using namespace zyml;
using reqtest::rtrim;

namespace {

const std::string nowhere = std::string(ZYML_TEST_DIR) + "/requests/no_such_directory/";

// The magnetic database either loaded from the shipped files or not loaded, and the directory
// the identification is told to read it from when it needs it.
std::optional<std::string> database_state(bool with_db) {
    deallocate_magnetic_dbase();
    if (!with_db) return nowhere;
    read_magnetic_data(dbreq::magnetic_dir());
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    return dbreq::magnetic_dir();
}

struct described {
    std::string pg, laue, system;
    int spg_number = 0, shub_number = 0;
    std::string mag_pg, bns_label, uni_number;
};

bool operator==(const described& a, const described& b) {
    return a.pg == b.pg && a.laue == b.laue && a.system == b.system && a.spg_number == b.spg_number &&
           a.shub_number == b.shub_number && a.mag_pg == b.mag_pg && a.bns_label == b.bns_label &&
           a.uni_number == b.uni_number;
}

std::ostream& operator<<(std::ostream& os, const described& d) {
    return os << "{" << d.pg << " | " << d.laue << " | " << d.system << " | " << d.spg_number << " | " << d.shub_number
              << " | " << d.mag_pg << " | " << d.bns_label << " | " << d.uni_number << "}";
}

// The unified number is right-aligned in its field; compared without its blanks.
std::string trim(std::string_view s) {
    const std::string r = rtrim(s);
    return r.substr(std::min(r.find_first_not_of(' '), r.size()));
}

described description(const spg_type& g) {
    return {rtrim(g.pg_symbol),  rtrim(g.laue_symbol),   rtrim(g.crystal_system), g.spg_number,
            g.shub_number,       rtrim(g.mag_pg_symbol), rtrim(g.bns_label),      trim(g.uni_number)};
}

const std::string warning_prefix = "  WARNING: ";

}  // namespace

// One group from each road of the request texts. Without the database the identification fails
// with its warning, and the group keeps the point symmetry of its operators; only a group named
// by a BNS or unified symbol takes its numbers and names from the compiled Shubnikov table.
TEST(ReportFields, EveryRoadOfTheRequestTextsWithAndWithoutTheDatabase) {
    const std::vector<std::string> pnma_magnetic{"-x+1/2,y+1/2,z+1/2,-1", "x,-y+1/2,z,1", "x+1/2,y,-z+1/2,1"};
    const described mmm{"mmm", "mmm", "Orthorhombic"};
    described pnma = mmm;
    pnma.spg_number = 62;
    described pn_ma = pnma;  // Pn'ma, BNS 62.443, row 504 of the table, 541st in BNS order
    pn_ma.shub_number = 541;
    pn_ma.mag_pg = "m'mm";
    pn_ma.bns_label = "62.443";
    pn_ma.uni_number = "504";
    described p_anna{"mmm", "mmm", "Orthorhombic", 52, 412, "mmm1'", "52.314", "427"};
    const described superspace_m{"m", "2/m", "Monoclinic"};

    struct road {
        const char* name;
        const char* text;
        bool vector;             // the generators pnma_magnetic passed as a vector
        bool identified;         // the road identifies the group (and warns without the database)
        described with_db, without_db;
    };
    const road roads[] = {
        {"generator text", "-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1", false, true, pn_ma, mmm},
        {"generator vector", "", true, true, pn_ma, mmm},
        {"table number", "62", false, false, pnma, pnma},
        {"Hermann-Mauguin", "P n m a", false, false, pnma, pnma},
        {"Hall", "-P 2ac 2n", false, false, pnma, pnma},
        {"compact Hermann-Mauguin", "Pnma", false, false, pnma, pnma},
        {"BNS", "Pn'ma", false, true, pn_ma, pn_ma},
        {"unified", "UNI Pnna.1'_a[Pncm]", false, true, p_anna, p_anna},
        {"Hall outside the table", "P 2ac' 2n -1'", false, true, pn_ma, mmm},
        {"superspace generators", "x,-y,z,t,1;x,y,z,t+1/2,-1", false, false, superspace_m, superspace_m},
    };
    for (bool with_db : {true, false}) {
        for (const road& r : roads) {
            const std::optional<std::string> path = database_state(with_db);
            std::unique_ptr<spg_type> g;
            testing::internal::CaptureStdout();
            if (r.vector)
                set_spacegroup_gen(r.text, g, static_cast<int>(pnma_magnetic.size()), &pnma_magnetic, std::nullopt, path);
            else
                set_spacegroup_gen(r.text, g, std::nullopt, nullptr, std::nullopt, path);
            const std::string out = testing::internal::GetCapturedStdout();
            const std::string what = std::string(r.name) + (with_db ? " with" : " without") + " the database";
            ASSERT_EQ(err_zyml.error_code, 0) << what << ": " << err_zyml.message;
            ASSERT_NE(g, nullptr) << what;
            EXPECT_EQ(description(*g), with_db ? r.with_db : r.without_db) << what;
            const bool warned = out.find(warning_prefix) != std::string::npos;
            EXPECT_EQ(warned, r.identified && !with_db) << what << ": " << out;
        }
    }
}

// A group named by a BNS or unified symbol is described alike with and without the database, for
// every row of the Shubnikov table (the symbols read as space-group symbols aside).
TEST(ReportFields, BnsAndUnifiedSymbolsAreNamedByTheTableWithoutTheDatabase) {
    set_shubnikov_info();
    const int step = dbreq::sanitized ? 37 : 1;
    std::vector<std::string> texts;
    for (int r = 1; r <= shubnikov_group_count; r += step) {
        texts.push_back(rtrim(shubnikov_info_row(r).bns_symb));
        texts.push_back("UNI " + rtrim(shubnikov_info_row(r).uni_symb));
    }
    std::vector<described> with;
    for (bool with_db : {true, false}) {
        const std::optional<std::string> path = database_state(with_db);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            std::unique_ptr<spg_type> g;
            testing::internal::CaptureStdout();
            set_spacegroup_gen(texts[k], g, std::nullopt, nullptr, std::nullopt, path);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(err_zyml.error_code, 0) << texts[k] << ": " << err_zyml.message;
            const described d = description(*g);
            if (with_db) {
                with.push_back(d);
                continue;
            }
            EXPECT_EQ(d, with[k]) << texts[k];
            // The magnetic groups (space-group symbols take the table roads and are not magnetic).
            if (g->magnetic) {
                EXPECT_NE(d.shub_number, 0) << texts[k];
                EXPECT_NE(d.spg_number, 0) << texts[k];
            }
        }
    }
}

// The magnetic database request: the point symmetry of the entry's operators, whatever the setting.
// Without the database the request fails and builds nothing.
TEST(ReportFields, MagneticDatabaseRequestsByNumberAndSymbol) {
    const struct {
        const char* entry;
        described expected;
    } cases[] = {
        {"1236 :: a,b,c;0,0,0", {"3", "-3", "Trigonal", 0, 1236, "31'", "144.6", "1239"}},
        {"Pn'ma :: -c,b,a;0,0,0", {"mmm", "mmm", "Orthorhombic", 0, 541, "m'mm", "62.443", "504"}},
        {"P_2c3_2", {"3", "-3", "Trigonal", 0, 1236, "31'", "144.6", "1239"}},  // OG symbol
        {"P3_1.1'_c[P3_2]", {"3", "-3", "Trigonal", 0, 1236, "31'", "144.6", "1239"}},  // unified symbol
        {"1", {"1", "-1", "Triclinic", 0, 1, "1", "1.1", "1"}},
        {"1651", {"m-3m", "m-3m", "Cubic", 0, 1651, "m'-3'm'", "230.149", "1651"}},
    };
    for (const auto& c : cases) {
        const dbreq::outcome o = dbreq::magnetic(c.entry);
        ASSERT_EQ(o.code, 0) << c.entry << ": " << o.message;
        EXPECT_EQ(description(*o.g), c.expected) << c.entry;
    }
    const dbreq::outcome none = dbreq::magnetic("1236 :: a,b,c;0,0,0", {.database_path = nowhere});
    EXPECT_EQ(none.code, 1);
}

// Superspace groups from generators, the one of the example block among them: not identified, but
// with the point symmetry of the blocks of physical space and no number.
TEST(ReportFields, SuperspaceGroupsFromGenerators) {
    const struct {
        const char* text;
        described expected;
    } cases[] = {
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", {"m", "2/m", "Monoclinic"}},
        {"x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1", {"m", "2/m", "Monoclinic"}},
        {"-x,-y,z,-t;-x,-y,-z,-t", {"2/m", "2/m", "Monoclinic"}},
        {"-y,x,z,t;x,-y,-z,-t", {"422", "4/mmm", "Tetragonal"}},
        // -1 in physical space without the inversion of superspace (the record is not centred).
        {"x,y,z,t;-x,-y,-z,t", {"-1", "-1", "Triclinic"}},
        {"x,y,z,t,1;-x,-y,z,-t,1;-x,-y,-z,t,-1", {"2/m", "2/m", "Monoclinic"}},
        {"x1,x2,x3,x4,x5;-x1,-x2,-x3,x4,-x5", {"-1", "-1", "Triclinic"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<spg_type> g;
        testing::internal::CaptureStdout();
        set_spacegroup_gen(c.text, g);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.text;
        ASSERT_EQ(err_zyml.error_code, 0) << c.text << ": " << err_zyml.message;
        EXPECT_GT(g->d, 4) << c.text;
        EXPECT_EQ(description(*g), c.expected) << c.text;
    }
}
