// The description lines of the printed reports (crystal system, point group, Laue class and the
// numbers), for one request of each road, with and without the shipped database: what the
// group's operators decide is always shown; a number nothing determined is never shown.
#include "driver_test_util.hpp"

namespace {

using namespace drvtest;

// The labels of the description lines, as the two layouts print them (value after ": ").
const std::vector<std::string> labels = {
    "Crystal system",     "Crystallographic Point group", "Laue class",
    "Space Group number", "Shubnikov Group number",       "SuperSpace Group number",
    "Magnetic Point Group", "Magnetic Point group",
};

// The value of every description line of a report ("" for a line not printed).
std::map<std::string, std::string> description_lines(const std::string& report) {
    std::map<std::string, std::string> values;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        for (const std::string& label : labels) {
            const std::size_t at = line.find(label + ": ");
            if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
            std::string v = line.substr(at + label.size() + 2);
            v.erase(0, std::min(v.find_first_not_of(' '), v.size()));
            v.erase(v.find_last_not_of(' ') + 1);
            values[label] = v;
        }
    }
    return values;
}

using lines = std::map<std::string, std::string>;

struct session_case {
    const char* request;
    lines with_db;
    lines without_db;         // empty: the request fails without the database
    bool warns_without_db;    // the identification's warning is printed
};

const lines orthorhombic_pnma_magnetic = {{"Crystal system", "Orthorhombic"},
                                          {"Crystallographic Point group", "mmm"},
                                          {"Laue class", "mmm"},
                                          {"Space Group number", "62"},
                                          {"Shubnikov Group number", "541"},
                                          {"Magnetic Point Group", "m'mm"}};
const lines orthorhombic_unnamed = {
    {"Crystal system", "Orthorhombic"}, {"Crystallographic Point group", "mmm"}, {"Laue class", "mmm"}};
const lines superspace_m = {{"Crystal system", "Monoclinic"},
                            {"Crystallographic Point group", "m"},
                            {"Laue class", "2/m"},
                            {"SuperSpace Group number", "0"}};

lines without(lines l, const std::string& label) {
    l.erase(label);
    return l;
}

}  // namespace

TEST(ReportLines, OneRequestOfEachRoadWithAndWithoutTheDatabase) {
    const session_case cases[] = {
        // Four of the examples of input that the program prints with its question: the
        // Shubnikov group type 1236 in its standard setting and Pn'ma in the setting Pcmn', both
        // taken from the magnetic database ("shub"), the symbol Pn'ma alone, and the generators
        // of a magnetic superspace group.
        {"1236 :: a,b,c;0,0,0 shub",
         {{"Crystal system", "Trigonal"},
          {"Crystallographic Point group", "3"},
          {"Laue class", "-3"},
          {"Shubnikov Group number", "1236"},
          {"Magnetic Point Group", "31'"}},
         {},
         false},
        {"Pn'ma :: -c,b,a;0,0,0 shub", without(orthorhombic_pnma_magnetic, "Space Group number"), {}, false},
        {"Pn'ma", orthorhombic_pnma_magnetic, orthorhombic_pnma_magnetic, true},
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", superspace_m, superspace_m, false},
        // The other roads.
        {"x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1", superspace_m, superspace_m, false},
        {"-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1", orthorhombic_pnma_magnetic, orthorhombic_unnamed, true},
        {"x,-y,z;-x,y+1/2,-z",
         {{"Crystal system", "Monoclinic"},
          {"Crystallographic Point group", "2/m"},
          {"Laue class", "2/m"},
          {"Space Group number", "11"}},
         {{"Crystal system", "Monoclinic"}, {"Crystallographic Point group", "2/m"}, {"Laue class", "2/m"}},
         true},
        {"P 2ac' 2n -1'", orthorhombic_pnma_magnetic, orthorhombic_unnamed, true},
        {"123 :: a,-c,b;1/2,0,0",
         {{"Crystal system", "Tetragonal"},
          {"Crystallographic Point group", "4/mmm"},
          {"Laue class", "4/mmm"},
          {"Space Group number", "123"}},
         {{"Crystal system", "Tetragonal"},
          {"Crystallographic Point group", "4/mmm"},
          {"Laue class", "4/mmm"},
          {"Space Group number", "123"}},
         false},
        {"UNI Pnna.1'_a[Pncm]",
         {{"Crystal system", "Orthorhombic"},
          {"Crystallographic Point group", "mmm"},
          {"Laue class", "mmm"},
          {"Space Group number", "52"},
          {"Shubnikov Group number", "412"},
          {"Magnetic Point Group", "mmm1'"}},
         {{"Crystal system", "Orthorhombic"},
          {"Crystallographic Point group", "mmm"},
          {"Laue class", "mmm"},
          {"Space Group number", "52"},
          {"Shubnikov Group number", "412"},
          {"Magnetic Point Group", "mmm1'"}},
         true},
    };
    for (bool with_db : {true, false}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        std::string input;
        for (const session_case& c : cases) input += std::string(c.request) + "\n-1\n";
        input += "\n";
        const run_result r = run_kestrum(input, with_db);
        EXPECT_EQ(r.status, 0);
        const auto pieces = requests_of(r.out);
        // A request that fails prints no index prompt, which the input answers all the same: the
        // "-1" is read as the next request and fails too.
        std::size_t at = 1;
        for (const session_case& c : cases) {
            SCOPED_TRACE(c.request);
            ASSERT_LT(at, pieces.size());
            const std::string& piece = pieces[at];
            const lines& expected = with_db ? c.with_db : c.without_db;
            if (expected.empty()) {
                EXPECT_EQ(piece.find("General Space Group"), std::string::npos) << piece;
                EXPECT_EQ(piece.rfind("\n    ", 0), 0u) << piece;
                at += 2;
                continue;
            }
            EXPECT_EQ(description_lines(piece), expected) << piece;
            EXPECT_EQ(piece.find("  WARNING: ") != std::string::npos, !with_db && c.warns_without_db) << piece;
            ++at;
        }
    }
}

// The subgroups of a group searched without the database: none is identified, each report shows
// the point symmetry of the subgroup's operators and no number.
TEST(ReportLines, SubgroupsWithoutTheDatabase) {
    const run_result r = run_kestrum("Pnma\n2\n\n", false);
    EXPECT_EQ(r.status, 0);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 3u);
    const std::string& piece = pieces[1];
    const std::size_t first = piece.find(index_prompt);
    ASSERT_NE(first, std::string::npos);
    const std::string body = piece.substr(first + index_prompt.size());
    // Index-2 subgroups of mmm: mmm itself (a doubled cell), 222, mm2 and 2/m.
    const std::set<std::string> point_groups = {"mmm", "222", "mm2", "2/m"};
    std::size_t reports = 0;
    for (std::size_t at = body.find("     General Space Group\n"); at != std::string::npos;
         at = body.find("     General Space Group\n", at + 1)) {
        const std::size_t end = body.find("     General Space Group\n", at + 1);
        const lines l = description_lines(body.substr(at, end == std::string::npos ? std::string::npos : end - at));
        ASSERT_EQ(l.count("Crystallographic Point group"), 1u);
        EXPECT_EQ(point_groups.count(l.at("Crystallographic Point group")), 1u) << l.at("Crystallographic Point group");
        EXPECT_EQ(l.count("Space Group number"), 0u);
        EXPECT_EQ(l.count("Shubnikov Group number"), 0u);
        ++reports;
    }
    EXPECT_EQ(reports, 7u);
}
