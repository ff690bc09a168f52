// Groups from request texts: every road with its outputs, the failures, and the magnetic roads.
#include "requests_test_util.hpp"

#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/subgroups.hpp>
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

#include <zymbrel/groups/report.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

using namespace zyml;
using namespace reqtest;

namespace {

// A request with its standard output.
struct outcome {
    std::unique_ptr<spg_type> g;
    std::string out;
};

outcome run(std::string_view text, const std::optional<std::string>& database_path = std::nullopt) {
    outcome o;
    testing::internal::CaptureStdout();
    set_spacegroup_gen(text, o.g, std::nullopt, nullptr, std::nullopt, database_path);
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

outcome run_vector(std::string_view text, int ngen, const std::vector<std::string>& gen) {
    outcome o;
    testing::internal::CaptureStdout();
    set_spacegroup_gen(text, o.g, ngen, &gen);
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

// Whether the identification of three-dimensional groups is the placeholder that always fails.
bool identification_missing() {
    spg_type g = group_of_hall("P 1");
    identify_group(g);
    const bool missing = err_zyml.message.find("identification not available") != std::string::npos;
    clear_error();
    return missing;
}

// The shipped magnetic database in memory, as the identification of a request needs it.
bool load_shipped_database() {
    if (magnetic_dbase_allocated && magnetic_group_count() == magnetic_group_total) return true;
    deallocate_magnetic_dbase();
    read_magnetic_data(std::string(ZYML_SOURCE_DIR) + "/data/");
    return err_zyml.error_code == 0;
}

std::string warning_of(std::string_view message) {
    std::string m(message);
    m.resize(error_message_length, ' ');
    return "  WARNING: " + m + "\n";
}

// Two spellings of one request build one group, named alike, each keeping the text typed.
void expect_same_group(const char* typed, const char* other) {
    outcome a = run(typed);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    outcome b = run(other);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(a.g->spg_number, b.g->spg_number);
    EXPECT_EQ(a.g->spg_symbol, b.g->spg_symbol);
    EXPECT_EQ(a.g->hall_symbol, b.g->hall_symbol);
    EXPECT_EQ(a.g->bns_symbol, b.g->bns_symbol);
    EXPECT_EQ(a.g->symb_op, b.g->symb_op);
    EXPECT_EQ(op_set(*a.g), op_set(*b.g));
    std::string label(typed);
    std::replace(label.begin(), label.end(), '\t', ' ');
    EXPECT_EQ(a.g->init_label, label);
}

bool any_time_item(const spg_type& g) {
    for (const std::string& s : g.symb_op) {
        const std::string t = rtrim(s);
        if (t.size() >= 3 && (t.compare(t.size() - 3, 3, ",+1") == 0 || t.compare(t.size() - 3, 3, ",-1") == 0))
            return true;
    }
    return false;
}

}  // namespace

TEST(SpaceGroupRequest, BlankTextWithoutGeneratorsFails) {
    for (std::string_view text : {std::string_view(""), std::string_view("    ")}) {
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message,
                  "Set_SpaceGroup@GSPACEGROUPS: Argument not valid to set Space Group!: len_trim(Str) <= 0 .and. n_gen <= 0");
        EXPECT_EQ(o.g, nullptr);
    }
    const std::vector<std::string> gen{"-x,-y,z"};
    outcome o = run_vector(" ", 0, gen);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(o.g, nullptr);
    o = run_vector(" ", -3, gen);  // a negative count is no count
    EXPECT_EQ(err_zyml.error_code, 1);
}

TEST(SpaceGroupRequest, P1Road) {
    for (const char* text : {"P1", "P 1"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0);
        ASSERT_NE(o.g, nullptr);
        EXPECT_EQ(o.g->d, 4);
        EXPECT_EQ(o.g->multip, 1);
        EXPECT_FALSE(o.g->magnetic);
        EXPECT_EQ(o.g->spg_symbol, "P 1");
        EXPECT_EQ(o.g->init_label, "  ");  // nothing else is set on this road
        EXPECT_EQ(o.out, "");
    }
    // Blanks around and inside the symbol do not change the road.
    for (const char* text : {" P1", "P  1", "  P 1  "}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0);
        EXPECT_EQ(o.g->multip, 1);
        EXPECT_EQ(o.g->spg_symbol, "P 1");
    }
    // "p1" is no P1 request: the compact symbol finds row 1 of the table.
    outcome o = run("p1");
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(o.g->init_label, "p1");
    EXPECT_EQ(o.g->spg_number, 1);
    EXPECT_EQ(o.g->hall_symbol, "P 1");
}

// A group without -1' reports no anti-centre, P1 among them, whatever road built it; a group that
// holds -1' keeps its line.
TEST(SpaceGroupRequest, AnAntiCentreLineOnlyForAGroupThatHoldsOne) {
    for (const char* text : {"P1", "P 1", "x,y,z", "x,y,z,+1", "1", "P-1", "Pnma", "x,y,z,-1", "P 2 1'", "-x,-y,-z,-1",
                             "P-1'", "-P 1'"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        bool holds_anti_inversion = false;
        for (const symm_oper_type& op : o.g->op) {
            bool minus_identity = op.time_inv == -1;
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j)
                    minus_identity = minus_identity && rational_eq(op.mat(i, j), make_rational(i == j ? -1 : 0, 1));
            holds_anti_inversion = holds_anti_inversion || minus_identity;
        }
        std::ostringstream report;
        write_spacegroup_info(*o.g, report);
        EXPECT_EQ(report.str().find("Anti-Centre_coord") != std::string::npos, holds_anti_inversion) << report.str();
    }
}

TEST(SpaceGroupRequest, TableNumber) {
    outcome o = run("123");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const spg_type& g = *o.g;
    EXPECT_EQ(g.spg_number, 123);
    EXPECT_EQ(g.spg_symbol, "P 4/m m m");
    EXPECT_EQ(g.hall_symbol, "-P 4 2");
    EXPECT_EQ(rtrim(g.pg_symbol), "4/mmm");
    EXPECT_EQ(rtrim(g.laue_symbol), "4/mmm");
    EXPECT_EQ(rtrim(g.crystal_system), "Tetragonal");
    EXPECT_EQ(rtrim(g.bns_symbol), "");
    EXPECT_EQ(g.lattice_type, "P");
    EXPECT_FALSE(g.magnetic);
    EXPECT_EQ(g.multip, 16);
    EXPECT_FALSE(any_time_item(g));
    EXPECT_EQ(g.symb_op[0], "x,y,z");
    EXPECT_EQ(g.init_label, "123");
    EXPECT_EQ(o.out, "");  // no identification
    EXPECT_EQ(op_set(g), op_set(group_of_hall("-P 4 2")));
}

// A number request is the number alone, with blanks around it. A text that begins with a number
// and is neither a number nor an operator is refused with its name, never built as the group of
// its leading number.
TEST(SpaceGroupRequest, ANumberIsReadOnlyAlone) {
    const auto refusal = [](const std::string& text) {
        return "Set_SpaceGroup@GSPACEGROUPS: \"" + text + "\" names no group: a space-group number is typed alone";
    };
    struct refused {
        const char* text;
        const char* after;  // what the message adds
    };
    for (const refused& c : {refused{"6 2 2", ""}, {"4 2 2", ""}, {"2 2 2", ""}, {"2/3", ""}, {"1/2", ""},
                             {"62/m", ""}, {"62,abc", ""}, {"62 anything", ""}, {"62abc", ""}, {"14 :", ""},
                             {"1e9", ""}, {"6.2e1", ""}, {"-3 x", ""}, {"+62 2", ""}, {"1236 foo", ""},
                             // a keyword typed without "::" names the way to request the group
                             {"62 shub", "; the magnetic group 62 of the database is requested as \"62 :: shub\""},
                             {"3 sup", "; the superspace group 3 of the database is requested as \"3 :: sup\""},
                             {"1652 shub", ""}}) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, refusal(c.text) + c.after);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.out, "");
    }
    // The numbers alone build their groups; an operator that begins with a number is an operator.
    struct built {
        const char* text;
        int number;
        int multip;
    };
    for (const built& c : {built{"62", 62, 8}, {"  62  ", 62, 8}, {"+62", 62, 8}, {"6", 6, 2}, {"4", 4, 2}}) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->spg_number, c.number);
        EXPECT_EQ(o.g->multip, c.multip);
    }
    outcome op = run("1/2-x,-y,-z");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(op.g->multip, 2);
}

// A number that names no space group is refused with the range of the numbers; a number of the
// magnetic database is told how to request that group.
TEST(SpaceGroupRequest, NumbersOutsideTheTableAreRefusedWithTheirRange) {
    const auto refusal = [](const std::string& n, bool magnetic) {
        std::string m = "Set_SpaceGroup@GSPACEGROUPS: no space group has the number " + n +
                        ": space groups are numbered 1 to 230";
        if (magnetic) m += "; the magnetic group " + n + " of the database is requested as \"" + n + " :: shub\"";
        return m;
    };
    struct refused {
        const char* text;
        const char* number;
        bool magnetic;
    };
    for (const refused& c : {refused{"0", "0", false}, {"-3", "-3", false}, {"231", "231", true},
                             // typed alone, though beyond any integer the reader holds
                             {"2147483648", "2147483648", false}, {"99999999999", "99999999999", false},
                             {" 99999999999999999999 ", "99999999999999999999", false},
                             {"-2147483649", "-2147483649", false},
                             {"  231  ", "231", true}, {"1236", "1236", true},
                             // typed without "::", the keyword keeps the number's message
                             {"1236 shub", "1236", true},
                             {"1651", "1651", true}, {"1652", "1652", false}, {"99999", "99999", false}}) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, refusal(c.number, c.magnetic));
        EXPECT_LE(err_zyml.message.size(), error_message_length);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.out, "");
    }
    // Numbers of the table, with blanks around them, keep their meaning.
    for (const char* text : {"62", "  62  ", "230"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->spg_number, std::atoi(text));
    }
}

TEST(SpaceGroupRequest, HermannMauguinRoads) {
    struct hm_case {
        const char* text;
        int number;
        const char* spg_symbol;
        const char* hall;  // the group built, in the setting typed
        const char* lattice;
    };
    const hm_case cases[] = {
        {"P n m a", 62, "P n m a", "-P 2ac 2n", "P"},
        {"p n m a", 62, "P n m a", "-P 2ac 2n", "P"},
        {"Pnma", 62, "P n m a", "-P 2ac 2n", "P"},          // compact
        {"pnma", 62, "P n m a", "-P 2ac 2n", "P"},
        {"P b n m", 62, "P n m a", "-P 2c 2ab", "P"},       // another setting, built from its row
        {"B 2 C B", 41, "A b a 2", "B -2bc 2", "B"},
        {"Aea2", 41, "A b a 2", "A 2 -2ac", "A"},           // e-glide
        {"C m c e", 64, "C m c a", "-C 2bc 2", "C"},
        {"Ccce:1", 68, "C c c a", "C 2 2 -1bc", "C"},       // the e-glide rewriting keeps the suffix
        {"P N N N:1", 48, "P n n n", "P 2 2 -1n", "P"},
        {"F d -3 m", 227, "F d -3 m", "-F 4vw 2vw 3", "F"},
        {"R 3", 146, "R 3", "R 3", "R"},
        {"R 3:R", 146, "R 3", "P 3*", "P"},
        {"I 41/a m d", 141, "I 41/a m d", "-I 4bd 2", "I"},
    };
    for (const hm_case& c : cases) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        const spg_type& g = *o.g;
        EXPECT_EQ(g.spg_number, c.number);
        EXPECT_EQ(rtrim(g.spg_symbol), c.spg_symbol);
        EXPECT_EQ(g.hall_symbol, c.hall);
        EXPECT_EQ(g.lattice_type, c.lattice);
        EXPECT_EQ(op_set(g), op_set(group_of_hall(c.hall)));
        EXPECT_FALSE(g.magnetic);
        EXPECT_FALSE(any_time_item(g));
        EXPECT_EQ(o.out, "");
    }
}

// An e-glide symbol builds exactly what its older symbol builds, with its suffix; any other text
// holding an "e" is no symbol and is refused.
TEST(SpaceGroupRequest, EGlideSymbolsReadAsTheirOlderSymbols) {
    const std::pair<const char*, const char*> same[] = {
        {"Aem2", "Abm2"}, {"Bme2", "Bma2"}, {"B2em", "B2cm"}, {"C2me", "C2mb"}, {"Cm2e", "Cm2a"}, {"Ae2m", "Ac2m"},
        {"Aea2", "Aba2"}, {"Bbe2", "Bba2"}, {"B2eb", "B2cb"}, {"C2ce", "C2cb"}, {"Cc2e", "Cc2a"}, {"Ae2a", "Ac2a"},
        {"Cmce", "Cmca"}, {"Ccme", "Ccmb"}, {"Aema", "Abma"}, {"Aeam", "Acam"}, {"Bbem", "Bbcm"}, {"Bmeb", "Bmab"},
        {"Cmme", "Cmma"}, {"Aemm", "Abmm"}, {"Bmem", "Bmcm"}, {"Ccce", "Ccca"}, {"Aeaa", "Abaa"}, {"Bbeb", "Bbcb"},
        {"c m c e", "C m c a"}, {"Ccce:1", "C c c a:1"}, {"Aeaa:1", "A b a a:1"}, {"Bbeb:1", "B b c b:1"},
        {"Ccme:1", "C c m b:1"},
    };
    for (const auto& [e_form, older] : same) {
        SCOPED_TRACE(e_form);
        outcome e = run(e_form);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        outcome o = run(older);
        ASSERT_EQ(err_zyml.error_code, 0) << older << ": " << err_zyml.message;
        EXPECT_EQ(e.g->spg_number, o.g->spg_number);
        EXPECT_EQ(e.g->hall_symbol, o.g->hall_symbol);
        EXPECT_EQ(op_set(*e.g), op_set(*o.g));
        EXPECT_EQ(e.g->init_label, e_form);
    }
    // Origin choice 1 is its own row.
    outcome first = run("Ccce:1");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(first.g->hall_symbol, "C 2 2 -1bc");
    // Refused as the older symbols with the same suffix are, and every other text with an "e".
    for (const char* text : {"Ccce:2", "Ccca:2", "Cmme:zz", "Cmma:zz", "Cmme:garbage", "Cmce:zz", "Ccce:9", "Aem2:zz",
                             "C m c e:R", "Pmme", "I m m e", "Imme", "Fmme", "Pbce", "Pnne", "Fdde", "R-3e",
                             "P 2/e", "X 2/e", "P 21/c e", "C 1 2/e 1", "P2_1e", "Pnma none", "P n m a e",
                             "Cmce foo", "C 2/m 2/c 2_1/e", "C 2/m 2/m 2/e", "B 2/m 2/e 2/m", "C 2/c 2/c 2/e",
                             "A 2/e 2/a 2/a", "Cm'ce", "Cmce1'", "Ccce'"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: ", 0), 0u) << err_zyml.message;
    }
}

// A symbol that begins with "-" is a Hall symbol, whose lattice letter needs no blank after it.
TEST(SpaceGroupRequest, AHallSymbolWithAMinusNeedsNoBlankAfterItsLatticeLetter) {
    for (const auto& [compact, spaced] : {std::pair{"-P2", "-P 2"}, {"-P2ybc", "-P 2ybc"}, {"-p2ac 2n", "-P 2ac 2n"},
                                          {"-C2c 2", "-C 2c 2"}}) {
        SCOPED_TRACE(compact);
        expect_same_group(compact, spaced);
    }
}

// On the roads of the tables, blanks at either end and runs of blanks between the parts of a
// symbol do not change it: each spelling builds what its single-blank form builds, and the
// request keeps the text as typed.
TEST(SpaceGroupRequest, RunsOfBlanksDoNotChangeASymbol) {
    const std::pair<const char*, const char*> cases[] = {
        {"P  2", "P 2"}, {"P  21", "P 21"}, {"B  2 1 1", "B 2 1 1"}, {"B 2  1 1", "B 2 1 1"},
        {"B 2 1  1", "B 2 1 1"}, {"P 3  2 1", "P 3 2 1"}, {"R  3 2", "R 3 2"},
        {"P 1  21/c 1", "P 1 21/c 1"}, {"P  21/c", "P 21/c"}, {"F d  -3 m:1", "F d -3 m:1"},
        {" P 21/c", "P 21/c"}, {"   P   21/c   ", "P 21/c"}, {" Pnma", "Pnma"}, {" Pnma  ", "Pnma"},
        {"-P  2ybc", "-P 2ybc"}, {" -P 2ybc", "-P 2ybc"},
        {"-P 2ac  2n", "-P 2ac 2n"}, {"  Pn'ma ", "Pn'ma"}, {"  P_a2", "P_a2"}, {" R -3 c", "R -3 c"}, {"R  3:R", "R 3:R"},
        {"  Ccce:1", "Ccce:1"}, {"A e a  2", "A e a 2"},
    };
    for (const auto& [typed, single] : cases) {
        SCOPED_TRACE(typed);
        expect_same_group(typed, single);
    }
    // A failure quotes the text as typed.
    run("P  21/q");
    EXPECT_TRUE(err_zyml.message.ends_with("; \"P  21/q\" matched no table symbol and was read as a Hall symbol"))
        << err_zyml.message;
}

// A tab is a blank, as it is for the Hall parser: each spelling with tabs builds what its spelling
// with blanks builds (a tab once sent "P 3 2 1<tab>" to the Hall parser, which read P 3 1 2), and
// no text of the record holds a tab: the label is the text typed with each tab a blank. Other
// control characters are refused, and the message writes them visibly.
TEST(SpaceGroupRequest, ATabIsABlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"P 3 2 1\t", "P 3 2 1"}, {"P 2 1 1\t", "P 2 1 1"}, {"P\t2 1 1", "P 2 1 1"}, {"A 2\t", "A 2"},
        {"R 3 2\t", "R 3 2"}, {"\tPnma", "Pnma"}, {"P\t21/c", "P 21/c"}, {"P 21/c \t ", "P 21/c"},
        {"-P\t2ybc", "-P 2ybc"}, {"62\t", "62"}, {"\t62", "62"}, {"P_a2\t", "P_a2"},
        {"\tPn'ma", "Pn'ma"}, {"P -2yc\t1'C", "P -2yc 1'C"}, {"P 31 2c\t(0 0 1)", "P 31 2c (0 0 1)"},
    };
    // Roads that keep no label: P1, generator lists and unified symbols.
    const std::pair<const char*, const char*> unlabelled[] = {
        {"P\t1", "P 1"}, {"-x,-y,z;\t-x,y,-z", "-x,-y,z; -x,y,-z"}, {"-x,\t-y,-z", "-x, -y,-z"},
        {"(-x,-y,z)'\t(x,y,-z)", "(-x,-y,z)' (x,y,-z)"}, {"UNI\tPnna.1'_a[Pncm]", "UNI Pnna.1'_a[Pncm]"},
    };
    for (const auto& [typed, blanks] : cases) {
        SCOPED_TRACE(typed);
        expect_same_group(typed, blanks);
    }
    for (const auto& [typed, blanks] : unlabelled) {
        SCOPED_TRACE(typed);
        outcome a = run(typed);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        outcome b = run(blanks);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(op_set(*a.g), op_set(*b.g));
        EXPECT_EQ(a.g->bns_symbol, b.g->bns_symbol);
    }
    for (const auto& [typed, blanks] : cases) {
        outcome o = run(typed);
        ASSERT_NE(o.g, nullptr);
        for (const std::string* text : {&o.g->spg_symbol, &o.g->hall_symbol, &o.g->bns_symbol, &o.g->generators_list})
            EXPECT_EQ(text->find('\t'), std::string::npos) << typed << ": " << *text;
    }
    // The tab that made P 3 2 1 another group.
    outcome p321 = run("P 3 2 1\t");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(p321.g->spg_number, 150);
    EXPECT_EQ(p321.g->spg_symbol, "P 3 2 1");
    EXPECT_EQ(p321.g->hall_symbol, "P 3 2\"");
    outcome r32 = run("R 3 2\t");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(r32.g->multip, 18);
    const std::pair<std::string, const char*> refused[] = {
        {"P 3 2 1\x01", "\\x01 stands in column 8"}, {"P\x0b" "2 1 1", "\\x0b stands in column 2"},
        {"P 3 2 1\f", "\\x0c stands in column 8"},   {"P 3 2 1\r", "\\x0d stands in column 8"},
        {"P\x7f" "21/c", "\\x7f stands in column 2"},  {"P 3 2 1\x1b", "\\x1b stands in column 8"},
        {std::string("\0Pnma", 5), "\\x00 stands in column 1"}, {"x,y,z;-x,-y,-z\x1b", "\\x1b stands in column 15"},
    };
    for (const auto& [text, where] : refused) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(err_zyml.message, std::string("Set_SpaceGroup@GSPACEGROUPS: the control byte ") + where +
                                        " of the request; only blanks and tabs may stand between its words");
    }
}

// The "Space Group symbol" of a request by a BNS or magnetic Hall symbol is the text typed, every
// letter after the first in lower case but those that name translations in a magnetic symbol: the
// lattice letter after "_" and the anti-translation letters after "1'". A symbol of the settings
// table prints the table's Hermann-Mauguin symbol of its type in that case, and a Hall symbol
// beyond the table its translation letters in lower case.
TEST(SpaceGroupRequest, MagneticSymbolsKeepTheCaseOfTheirTranslations) {
    const std::pair<const char*, const char*> cases[] = {
        {"C_Acc2", "C_Acc2"}, {"C_acc2", "C_acc2"}, {"P_C4", "P_C4"}, {"P_c4", "P_c4"},
        {"P_S1", "P_S1"}, {"P_a2", "P_a2"}, {"I_c4_1/acd", "I_c4_1/acd"},
        {"C 2 -2c 1'A", "C 2 -2c 1'A"}, {"C 2 -2c 1'a", "C 2 -2c 1'a"}, {"P 2AC 2AB 1'C", "P 2ac 2ab 1'C"},
        {"P 4 2 1'c (0 0 1)", "P 4 2 1'c (0 0 1)"}, {"P 4 2 (0 0 1) 1'C", "P 4 2 (0 0 1) 1'C"},
        {"-P 2AC 2N", "P n m a"}, {"P 4/M M M", "P 4/m m m"}, {"pnma", "P n m a"},
    };
    for (const auto& [typed, printed] : cases) {
        SCOPED_TRACE(typed);
        outcome o = run(typed);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->spg_symbol, printed);
        outcome back = run(printed);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(op_set(*back.g), op_set(*o.g));
    }
    // The upper and lower case letters name different groups.
    EXPECT_NE(op_set(*run("C_Acc2").g), op_set(*run("C_acc2").g));
    EXPECT_NE(op_set(*run("C 2 -2c 1'A").g), op_set(*run("C 2 -2c 1'a").g));
}

// Operators that map no lattice onto themselves are refused, with the operator named, on every road
// of a generator list; in superspace the coordinates of physical space must not depend on the
// internal ones.
TEST(SpaceGroupRequest, OperatorsThatMapNoLatticeOntoItselfAreRefused) {
    const std::string prefix = "Check_Gener@SPACEG: the operator maps no lattice onto itself, ";
    const std::string fractional = prefix + "its rotation part is not integral: ";
    const std::pair<const char*, std::string> cases[] = {
        {"-x,-y,z+x/2", fractional + "-x,-y,z+x/2"},
        {"-y,x-y,z+x/3", fractional + "-y,x-y,z+x/3"},
        {"-x,-y,z;x/2+y,y,z", fractional + "x/2+y,y,z"},
        {"-x,-y,z,-1;x,y/2,z,+1", fractional + "x,y/2,z,+1"},
        {"(-x,-y,z)' (x,y,z+x/4)", fractional + "(x,y,z+x/4)"},
        {"x1,x2,x3,-x4+x1/2", fractional + "x1,x2,x3,-x4+x1/2"},
        {"-x,-y,z,-t;x+t,y,z,t", prefix + "its coordinates of physical space depend on the internal ones: x+t,y,z,t"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, message);
    }
    const std::vector<std::string> gen{"-x,-y,z", "-x,-y,z+x/2"};
    run_vector("", 2, gen);
    EXPECT_EQ(err_zyml.message, fractional + "-x,-y,z+x/2");
    // Integral operators still build, internal rows that depend on x, y, z among them.
    for (const auto& [text, multip] : {std::pair{"-y,x-y,z;-x,-y,z+1/2", 6}, {"-x+y,y,z", 2},
                                       {"x,-y,-z,x-t;-x,-y,-z,-t", 4}, {"x1,-x2,-x3,x1-x4", 2}}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->multip, multip);
    }
}

// Texts of operator characters with more coordinates than any operator (nine and a time item) are
// refused as operators before a matrix of their order is made: "x,y,z," 60000 times once asked for
// 32 GB and ended the program with std::bad_alloc. A list of more different operators than the
// capacity is refused, and one operator written many ways is one generator (bench_closure and
// bench_requests time these texts).
TEST(SpaceGroupRequest, LongOperatorTextsAreRefusedBeforeTheyAreBuilt) {
    const auto repeated = [](std::string_view unit, std::size_t n) {
        std::string s;
        s.reserve(unit.size() * n);
        for (std::size_t k = 0; k < n; ++k) s += unit;
        return s;
    };
    const std::string dimension = "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: ";
    const std::pair<std::string, std::string> operators[] = {
        // The empty item after the last comma is a coordinate.
        {repeated("x,y,z,", 60000), dimension + "180001 coordinates, more than the 9 of a superspace group of "
                                                "dimension 3+6: x,y,z,x,y,z"},
        {repeated("x,y,z,", 3000), dimension + "9001 coordinates"},
        {std::string(40000, ','), dimension + "40001 coordinates"},
        {std::string(8000, ','), dimension + "8001 coordinates"},
        {"x,y,z,t,x,y,z,t,x,y", dimension + "10 coordinates"},
        {repeated("x1,", 100000), dimension + "100001 coordinates"},
    };
    for (const auto& [text, message] : operators) {
        SCOPED_TRACE(text.substr(0, 20));
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message.rfind(message, 0), 0u) << err_zyml.message;
        EXPECT_EQ(o.g, nullptr);
    }
    // Nine coordinates are read.
    outcome nine = run("x,y,z,-t,u,v,w,p,q;");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(nine.g->d, 10);
    EXPECT_EQ(nine.g->multip, 2);
    // 20000 different generators (about 280 kB): their repeats and values found in linear time,
    // the list refused at the capacity before all are kept, as holding more operators than it.
    std::string list;
    for (int k = 2; k < 20002; ++k) {
        if (!list.empty()) list += ';';
        list += "x,y,z+1/";
        list += std::to_string(k);
    }
    run(list);
    EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: the list holds more than " + std::to_string(maxnum_op - 1) +
                                    " different operators besides the identity: their group has more operators than "
                                    "the capacity (" + std::to_string(maxnum_op) + ")");
    // The same operator written 20000 ways is one generator.
    list.clear();
    for (int k = 0; k < 20000; ++k) {
        if (!list.empty()) list += ';';
        list += "-x,-y,z+";
        list += std::to_string(k);
    }
    outcome same = run(list);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(same.g->multip, 2);
}

// The length of a Hall symbol is the length typed: the blank that a lattice letter after "-" may
// go without is not counted.
TEST(SpaceGroupRequest, AHallSymbolOfTwentyCharactersIsRead) {
    outcome a = run("-I4bd 2c 3 (1 -1 -1)");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(a.g->multip, 96);
    EXPECT_EQ(a.g->hall_symbol, "-I4bd 2c 3 (1 -1 -1)");
    // The symbol keeps its lattice letter after the "-".
    EXPECT_EQ(a.g->spg_symbol, "-I4bd 2c 3 (1 -1 -1)");
    // What it prints reads back as the same group.
    outcome b = run(a.g->hall_symbol);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(op_set(*a.g), op_set(*b.g));
    run("-I4bd 2c 3 (1 -1 -11)");
    EXPECT_NE(err_zyml.message.find("the Hall symbol is longer than 20 characters"), std::string::npos)
        << err_zyml.message;
}

// A Hall symbol followed by a change of basis in operator form, as other programs write it, is
// refused with the form of the shift that is read.
TEST(SpaceGroupRequest, AHallSymbolWithAShiftInOperatorFormIsRefused) {
    for (const char* text : {"-P 1 (x+1/4,y,z)", "C 2 -2c (y-1/8,z,x+1/4)", "I -4 (y,z,x)", "P 2 (x,1/4+y,z)"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: the origin shift is read only as three "
                                         "numbers in twelfths, (0 0 1); \"",
                                         0),
                  0u)
            << err_zyml.message;
        EXPECT_LE(err_zyml.message.size(), error_message_length);
    }
    // Longer than a Hall symbol may be: the message says so.
    run("-P 2ab 2bc (-3 -3 -1)");
    EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: the Hall symbol is longer than 20 "
                                     "characters; ",
                                     0),
              0u)
        << err_zyml.message;
    // The bracketed generator list keeps its road.
    outcome iso = run("(x,y,-z)' (-x,-y,z)");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(iso.g->multip, 4);
}

TEST(SpaceGroupRequest, HallSymbolsOfTheTableInAnyCase) {
    for (const char* text : {"-P 2ac 2n", "-p 2AC 2N", "-P 2Ac 2n"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->spg_number, 62);
        EXPECT_EQ(o.g->hall_symbol, "-P 2ac 2n");
        EXPECT_EQ(o.g->spg_symbol, "P n m a");
        EXPECT_EQ(o.out, "");
    }
}

TEST(SpaceGroupRequest, HallSymbolsBeyondTheTableKeepTheirCase) {
    // 1'C (anti-translation 1/2,1/2,0) and 1'c (0,0,1/2) name different groups.
    outcome upper = run("P -2yc 1'C");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    outcome lower = run("P -2yc 1'c");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(op_set(*upper.g), op_set(group_of_hall("P -2yc 1'C")));
    EXPECT_EQ(op_set(*lower.g), op_set(group_of_hall("P -2yc 1'c")));
    EXPECT_NE(op_set(*upper.g), op_set(*lower.g));
    EXPECT_EQ(upper.g->hall_symbol, "P -2yc 1'C");
    // The lattice letter may be typed in either case.
    outcome typed = run("p -2yc 1'C");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(op_set(*typed.g), op_set(*upper.g));
    // A magnetic group: magnetic, with every time item.
    const spg_type& g = *upper.g;
    EXPECT_TRUE(g.magnetic);
    EXPECT_EQ(g.mag_type, 4);
    EXPECT_EQ(g.anti_centred, 1);
    EXPECT_EQ(g.num_anti_translations, 1);
    // The text with every letter after the first in lower case, but the anti-translation letter
    // after 1', which names the group: "P -2yc 1'c" is the other group.
    EXPECT_EQ(g.spg_symbol, "P -2yc 1'C");
    EXPECT_EQ(g.init_label, "P -2yc 1'C");
    for (const std::string& s : g.symb_op) EXPECT_TRUE(s.ends_with(",+1") || s.ends_with(",-1")) << s;
    if (identification_missing()) {
        EXPECT_EQ(upper.out, warning_of("Identify_Group@SPACEG: identification not available"));
    }
    // Texts the parser cannot read.
    outcome bad = run("Q 2 2");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: ", 0), 0u) << err_zyml.message;
    EXPECT_EQ(bad.g, nullptr);
}

// One operator typed alone, without ";" or time item, matches no symbol and the Hall parser refuses
// it: it is the group of that one generator, as the same text followed by ";" is. Texts that are
// no operator keep the Hall parser's failure.
TEST(SpaceGroupRequest, ALoneOperatorIsTheGroupOfThatGenerator) {
    struct lone {
        const char* text;
        int multip;
        int d;
    };
    for (const lone& c : {lone{"-x,-y,-z", 2, 4}, {"x,y,z", 1, 4}, {"-x,-y,z", 2, 4}, {"x+1/2,y+1/2,z", 2, 4},
                          {"-y,x-y,z", 3, 4}, {"-y,x-y,z+1/3", 3, 4}, {" -x , y+1/2 , -z ", 2, 4},
                          {"x1,-x2,x3,x4", 2, 5}, {"-x,-y,z,-t", 2, 5},
                          // The constant first: no table number is read from its numerator.
                          {"1/2-x,-y,-z", 2, 4}, {"2/3+x,y,z", 3, 4}, {"1/4-y,x,z+1/4", 4, 4},
                          {"3/4-x,y,-z", 2, 4}, {" 1/2+x , 1/2-y , z ", 2, 4}}) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        ASSERT_NE(o.g, nullptr);
        EXPECT_EQ(o.g->multip, c.multip);
        EXPECT_EQ(o.g->d, c.d);
        outcome listed = run(std::string(c.text) + ";");
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(op_set(*o.g), op_set(*listed.g));
        EXPECT_EQ(o.g->magnetic, listed.g->magnetic);
        EXPECT_EQ(o.out, listed.out);
    }
    for (const char* text : {"a,b,c", "x,y", "-x,-y,z+q", "-x,-y", "x,y,,z", "P 2,"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: ", 0), 0u) << err_zyml.message;
        EXPECT_TRUE(err_zyml.message.ends_with("\" matched no table symbol and was read as a Hall symbol"))
            << err_zyml.message;
    }
}

// Spellings users type that match no symbol of the tables: the Hall parser's failure says that the
// text was read as a Hall symbol, and why; the spellings the tables hold build their groups.
TEST(SpaceGroupRequest, TextsThatMatchNoTableSymbolAreReadAsHallSymbols) {
    for (const char* text : {"P21/c", "P63/mmc", "Pca21", "P42/mnm", "I41/amd", "Fd-3m:2", "F d -3 m:2",
                             "P 4/n m m:2", "R -3 c:H", "R -3 c:R", "Q 2 2",
                             // Compact symbols without underscores are no Hall symbols either.
                             "P212121", "P43212", "P3121", "P6122", "P213", "C422", "P42bc", "I41cd",
                             "P-421c", "C112", "I23a", "P21", "P2221", "P4122", "P6522",
                             // Words and typos.
                             "hello", "HELLO", "help", "yes", "Test", "Pe", "Cee", "GEN", "none", "the",
                             // An origin shift stands last.
                             "P 2 (0 0 1) 2", "-P 2ac (1 0 0) 2n", "P (0 0 1) 2"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message.rfind("Get_Generators_from_Hall@GSPACEGROUPS: ", 0), 0u) << err_zyml.message;
        const std::string note = std::string("; \"") + text + "\" matched no table symbol and was read as a Hall symbol";
        EXPECT_TRUE(err_zyml.message.ends_with(note)) << err_zyml.message;
    }
    // A long text is quoted in part, and the message keeps within its length.
    run("P 21/c 21/c 21/c 21/c 21/c 21/c");
    EXPECT_NE(err_zyml.message.find("; \"P 21/c 21/c 21/c 21/c 21...\" matched no table symbol"), std::string::npos)
        << err_zyml.message;
    EXPECT_LE(err_zyml.message.size(), error_message_length);
    struct spelling {
        const char* text;
        int number;
        const char* hall;
    };
    for (const spelling& c : {spelling{"P2_1/c", 14, "-P 2ybc"}, {"P6_3/mmc", 194, "-P 6c 2c"},
                              {"Pca2_1", 29, "P 2c -2ac"}, {"P4_2/mnm", 136, "-P 4n 2n"},
                              {"I4_1/amd", 141, "-I 4bd 2"}, {"Fd-3m", 227, "-F 4vw 2vw 3"},
                              {"F d -3 m:1", 227, "F 4d 2 3 -1d"}, {"P 4/n b m:1", 125, "P 4 2 -1ab"},
                              {"R -3 n:R", 167, "-P 3* 2n"}, {"R -3 c", 167, "-R 3 2\"c"},
                              {"P2_12_12_1", 19, "P 2ac 2ab"}, {"P 21 21 21", 19, "P 2ac 2ab"},
                              {"P4_32_12", 96, "P 4nw 2abw"}, {"P4_2bc", 106, "P 4c -2ab"},
                              {"P 2", 3, "P 2y"}, {"P 2y", 3, "P 2y"}, {"P 1 21 1", 4, "P 2yb"}}) {
        SCOPED_TRACE(c.text);
        outcome o = run(c.text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->spg_number, c.number);
        EXPECT_EQ(o.g->hall_symbol, c.hall);
    }
}

// Hall symbols that end in an origin shift are symbols, not generator lists: those of the tables
// name their rows, the others are read by the Hall parser, primes and shifts with one or two
// blanks included.
TEST(SpaceGroupRequest, HallSymbolsWithAnOriginShiftAreRead) {
    outcome table = run("P 31 2c (0 0 1)");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(table.g->spg_number, 151);
    EXPECT_EQ(table.g->hall_symbol, "P 31 2c (0 0 1)");
    EXPECT_EQ(op_set(*table.g), op_set(group_of_hall("P 31 2c (0 0 1)")));
    for (const char* text : {"P 31 2\"c (0  0 -1)", "P 2c 2^ (0  0  5)", "-P 2ac 2n (3 0 0)", "P 31 2c' (0 0 1)",
                             "P 32 2c 1'c (0 0 -1)", "p 64 2c (0 0 -1)"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(op_set(*o.g), op_set(group_of_hall(text)));
    }
}

TEST(SpaceGroupRequest, BnsSymbolIsMagneticWithEveryTimeItem) {
    outcome o = run("Pn'ma");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const spg_type& g = *o.g;
    EXPECT_TRUE(g.magnetic);
    EXPECT_EQ(g.mag_type, 3);
    EXPECT_EQ(g.multip, 8);
    EXPECT_EQ(g.hall_symbol, "P 2ac' 2n -1'");
    EXPECT_EQ(g.spg_symbol, "Pn'ma");
    EXPECT_EQ(op_set(g), op_set(group_of_text("-x+1/2,y+1/2,z+1/2,-1;x,-y+1/2,z,1;x+1/2,y,-z+1/2,1")));
    int plus = 0, minus = 0;
    for (const std::string& s : g.symb_op) {
        plus += s.ends_with(",+1");
        minus += s.ends_with(",-1");
    }
    EXPECT_EQ(plus, 4);
    EXPECT_EQ(minus, 4);
    if (identification_missing()) {
        EXPECT_EQ(o.out, warning_of("Identify_Group@SPACEG: identification not available"));
        EXPECT_EQ(err_zyml.error_code, 0);  // the warning clears the record
    }
    // The BNS symbol must be typed as stored: "pn'ma" ends in the Hall parser.
    run("pn'ma");
    EXPECT_EQ(err_zyml.error_code, 1);
}

TEST(SpaceGroupRequest, UnifiedSymbolAndGeneratorText) {
    const std::string generators = "-x,y+1/2,z+1/2,1;x+1/2,-y+1/2,z+1/2,1;x+1/2,y,-z,1;x+1/2,y,z,-1";
    const auto expected = op_set(group_of_text(generators));
    for (const char* text : {"UNI Pnna.1'_a[Pncm]", "Pnna.1'_a[Pncm] UNI", "  UNI  Pnna.1'_a[Pncm]  ",
                             "Pnna.1'_a[Pncm]  UNI  ", "-x,y+1/2,z+1/2,1;x+1/2,-y+1/2,z+1/2,1;x+1/2,y,-z,1;x+1/2,y,z,-1"}) {
        SCOPED_TRACE(text);
        outcome o = run(text);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        const spg_type& g = *o.g;
        EXPECT_EQ(op_set(g), expected);
        EXPECT_EQ(g.multip, 16);
        EXPECT_TRUE(g.magnetic);
        EXPECT_EQ(g.mag_type, 4);
        EXPECT_EQ(g.anti_centred, 1);
        EXPECT_TRUE(any_time_item(g));
        EXPECT_EQ(rtrim(g.init_label), "");  // not set on this road
    }
    // A unified symbol that no row holds is refused with its name.
    for (const char* text : {"UNI Pxyz.1", "UNI Pxyz", "Pxyz UNI", "UNI pnna.1'_a[Pncm]", "UNI"}) {
        SCOPED_TRACE(text);
        outcome bad = run(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(bad.g, nullptr);
        EXPECT_EQ(err_zyml.message.rfind("Set_SpaceGroup@GSPACEGROUPS: no magnetic space group has the unified symbol \"", 0),
                  0u)
            << err_zyml.message;
    }
    run("UNI Pxyz");
    EXPECT_TRUE(err_zyml.message.ends_with(" \"Pxyz\"")) << err_zyml.message;
    // Text on both sides of "UNI": what follows it would be lost.
    const std::pair<const char*, const char*> both_sides[] = {
        {"Pnna.1'_a[Pncm]  UNI  trn_to a,b,c", "\"trn_to a,b,c\" after \"Pnna.1'_a[Pncm]\" UNI"},
        {"x,y,z UNI Pnma", "\"Pnma\" after \"x,y,z\" UNI"},
    };
    for (const auto& [text, lost] : both_sides) {
        SCOPED_TRACE(text);
        outcome bad = run(text);
        EXPECT_EQ(bad.g, nullptr);
        EXPECT_EQ(err_zyml.message, std::string("Set_SpaceGroup@GSPACEGROUPS: ") + lost +
                                        " would be lost: the unified symbol stands after \"UNI\", as in "
                                        "\"UNI Pnna.1'_a[Pncm]\"");
    }
}

TEST(SpaceGroupRequest, GeneratorTexts) {
    // With a time item or a second generator after ";" a single generator is a list.
    outcome one = run("-x,-y,-z,1");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(one.g->multip, 2);
    EXPECT_EQ(one.g->centred, 2);
    EXPECT_EQ(one.g->symb_op[1], "-x,-y,-z,+1");  // symbols keep their time items on this road

    outcome two = run("x,y,-z;-x,y,z");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(two.g->multip, 4);
    EXPECT_FALSE(two.g->magnetic);

    // The parenthesised form.
    outcome iso = run("(x,y,-z)' (-x,y,z)");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(op_set(*iso.g), op_set(group_of_text("x,y,-z,-1;-x,y,z,+1")));

    // A superspace list is built and not identified.
    outcome ss = run("-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(ss.g->d, 5);
    EXPECT_NE(dynamic_cast<superspacegroup_type*>(ss.g.get()), nullptr);
    EXPECT_EQ(ss.out, "");

    // A generator the constructor cannot read.
    outcome bad = run("x,y,z+q;-x,-y,z");
    EXPECT_EQ(err_zyml.error_code, 1);
}

// A blank after the sign of a time item keeps its meaning, as after any other sign: the request
// answers as its form without the blank, on the road of a text and of a vector of generators.
TEST(SpaceGroupRequest, ABlankAfterTheSignOfATimeItemKeepsItsMeaning) {
    const std::pair<const char*, const char*> cases[] = {
        {"x,y,z,- 1", "x,y,z,-1"},
        {"-x,y,-z,+ 1;x,y,z,-1", "-x,y,-z,+1;x,y,z,-1"},
        {"x1,-x2,x3,x4+1/2,- 1;-x1,-x2,-x3,-x4,1", "x1,-x2,x3,x4+1/2,-1;-x1,-x2,-x3,-x4,1"},
        {"-x,-y,z,-\t1;x+1/2,y,z,+  1", "-x,-y,z,-1;x+1/2,y,z,+1"},
        {"x,y,z,+ 1", "x,y,z,+1"},
    };
    for (const auto& [spaced, packed] : cases) {
        SCOPED_TRACE(spaced);
        outcome a = run(spaced);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        outcome b = run(packed);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.g->d, b.g->d);
        EXPECT_EQ(a.g->generators_list, b.g->generators_list);
        EXPECT_EQ(a.g->symb_op, b.g->symb_op);
        EXPECT_EQ(a.g->spg_number, b.g->spg_number);
        EXPECT_EQ(a.g->bns_symbol, b.g->bns_symbol);
        EXPECT_EQ(a.g->magnetic, b.g->magnetic);
        EXPECT_EQ(a.g->mag_type, b.g->mag_type);
        const std::vector<std::string> spaced_gens = split(spaced, ';'), packed_gens = split(packed, ';');
        outcome va = run_vector("", static_cast<int>(spaced_gens.size()), spaced_gens);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        outcome vb = run_vector("", static_cast<int>(packed_gens.size()), packed_gens);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(va.out, vb.out);
        EXPECT_EQ(va.g->symb_op, vb.g->symb_op);
        EXPECT_EQ(va.g->magnetic, vb.g->magnetic);
        EXPECT_EQ(va.g->generators_list, vb.g->generators_list);
    }
    // A time item alone on the identity makes a vector of generators magnetic.
    outcome grey = run_vector("", 2, std::vector<std::string>{"-x,-y,z", "x,y,z,- 1"});
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(grey.g->magnetic);
    EXPECT_EQ(grey.g->mag_type, 2);
    // Nothing else is new: a second sign is no time item.
    for (const char* refused : {"x,y,z,--1", "x,y,z,- -1", "-x,-y,z,+-1"}) {
        run(refused);
        EXPECT_EQ(err_zyml.error_code, 1) << refused;
    }
}

TEST(SpaceGroupRequest, GeneratorVectors) {
    const std::vector<std::string> gen{"-x,-y,z", "x+1/2,y+1/2,z", "-x,-y,-z", "unused"};
    outcome o = run_vector("my group", 3, gen);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const spg_type& g = *o.g;
    EXPECT_EQ(g.multip, 8);
    EXPECT_FALSE(g.magnetic);
    EXPECT_FALSE(any_time_item(g));
    EXPECT_EQ(g.init_label, "my group");
    EXPECT_EQ(g.lattice_type, "C");
    if (identification_missing()) {
        EXPECT_EQ(o.out, warning_of("Identify_Group@SPACEG: identification not available"));
    }

    // A time item on any entry makes the group magnetic and keeps the items.
    const std::vector<std::string> mgen{"-x,-y,z", "x,y,z+1/2,-1"};
    outcome m = run_vector("", 2, mgen);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(m.g->magnetic);
    EXPECT_EQ(m.g->mag_type, 4);
    EXPECT_EQ(m.g->anti_centred, 1);
    EXPECT_TRUE(any_time_item(*m.g));

    // A count beyond the vector takes the whole vector.
    outcome all = run_vector("", 9, std::vector<std::string>{"-x,-y,z", "-x,y,-z"});
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(all.g->multip, 4);

    // A constructor failure leaves an allocated group with its label.
    outcome bad = run_vector("bad", 1, std::vector<std::string>{"-x,-y,z+q"});
    EXPECT_EQ(err_zyml.error_code, 1);
    ASSERT_NE(bad.g, nullptr);
    EXPECT_EQ(bad.g->init_label, "bad");
}

TEST(SpaceGroupRequest, LatticeLetters) {
    struct lattice_case {
        std::vector<std::string> gen;
        const char* letter;
    };
    const lattice_case cases[] = {
        {{"x+2/3,y+1/3,z+1/3", "-y,x-y,z"}, "R"},
        {{"x+1/3,y+2/3,z+2/3", "-y,x-y,z"}, "R"},
        {{"x,y+1/2,z+1/2", "x+1/2,y,z+1/2"}, "F"},
        {{"x+1/2,y+1/2,z+1/2"}, "I"},
        {{"x,y+1/2,z+1/2"}, "A"},
        {{"x+1/2,y,z+1/2"}, "B"},
        {{"x+1/2,y,z"}, "P"},
        {{"x+1/5,y,z"}, "X"},
        {{"x+1/3,y+1/3,z"}, "P"},
    };
    for (const lattice_case& c : cases) {
        SCOPED_TRACE(c.gen[0]);
        outcome o = run_vector("", static_cast<int>(c.gen.size()), c.gen);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(o.g->lattice_type, c.letter);
    }
}

TEST(SpaceGroupRequest, EveryTableNumberAndRow) {
    set_spgr_info();
    // Every number builds its default setting without any failure left in the record.
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE(n);
        outcome o = run(std::to_string(n));
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        std::string hall;
        get_spacegroup_symbols(std::to_string(n), nullptr, &hall);
        EXPECT_EQ(o.g->spg_number, n);
        EXPECT_EQ(o.g->hall_symbol, rtrim(hall));
        EXPECT_EQ(op_set(*o.g), op_set(group_of_hall(rtrim(hall))));
        EXPECT_FALSE(rtrim(o.g->crystal_system).empty());
        EXPECT_EQ(o.out, "");
        // The generator list the report prints reads back as the same group.
        outcome back = run(o.g->generators_list);
        ASSERT_EQ(err_zyml.error_code, 0) << o.g->generators_list << ": " << err_zyml.message;
        EXPECT_EQ(op_set(*back.g), op_set(*o.g)) << o.g->generators_list;
    }
    // Every row by its Hermann-Mauguin and its Hall symbol: the group in that row's setting (the
    // first row of a repeated symbol wins).
    for (std::size_t r = 0; r < spgr_info.size(); ++r) {
        const spgr_info_type& row = spgr_info[r];
        for (const std::string& text : {rtrim(row.hm), rtrim(row.hall)}) {
            SCOPED_TRACE(text);
            outcome o = run(text);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_EQ(o.g->spg_number, row.num_spg);
            std::string first_hall;
            for (const spgr_info_type& x : spgr_info)
                if (rtrim(x.hm) == text || rtrim(x.hall) == text) {
                    first_hall = rtrim(x.hall);
                    break;
                }
            EXPECT_EQ(op_set(*o.g), op_set(group_of_hall(first_hall)));
            EXPECT_FALSE(o.g->magnetic);
            EXPECT_EQ(o.out, "");
        }
    }
}

TEST(SpaceGroupRequest, EveryShubnikovRowByBnsUnifiedAndGenerators) {
    set_shubnikov_info();
    int compared = 0;
    for (const shubnikov_info_type& row : shubnikov_info) {
        const std::string bns = rtrim(row.bns_symb);
        const std::string uni = rtrim(row.uni_symb);
        const std::string generators = rtrim(row.generators);
        SCOPED_TRACE(bns + " " + uni);
        const auto expected = op_set(group_of_text(generators));
        const int type = uni.find(".1'_") != std::string::npos ? 4
                         : uni.ends_with(".1'")                 ? 2
                         : uni.ends_with(".1")                  ? 1
                                                                : 3;
        // The magnetic Hall symbol, origin shifts included, reads back as the group it names.
        const std::string mhall = rtrim(row.mhall);
        for (const std::string& text : {bns, "UNI " + uni, generators, mhall}) {
            outcome o = run(text);
            ASSERT_EQ(err_zyml.error_code, 0) << text << ": " << err_zyml.message;
            EXPECT_EQ(op_set(*o.g), expected) << text;
            if (type > 1) {
                EXPECT_TRUE(o.g->magnetic) << text;
            }
            EXPECT_EQ(o.g->mag_type, type) << text;
            // So does the generator list its report prints.
            if (text == bns) {
                outcome back = run(o.g->generators_list);
                ASSERT_EQ(err_zyml.error_code, 0) << o.g->generators_list << ": " << err_zyml.message;
                EXPECT_EQ(op_set(*back.g), expected) << o.g->generators_list;
            }
            // And the "Space Group symbol" it prints for a BNS or magnetic Hall symbol: the letters
            // that name translations keep their case ("C_Acc2", "C 2 -2c 1'A").
            if (text == bns || text == mhall) {
                const std::string symbol = rtrim(o.g->spg_symbol);
                outcome back = run(symbol);
                ASSERT_EQ(err_zyml.error_code, 0) << symbol << ": " << err_zyml.message;
                EXPECT_EQ(op_set(*back.g), expected) << text << " printed as " << symbol;
            }
        }
        ++compared;
    }
    EXPECT_EQ(compared, shubnikov_group_count);
}

// ---- With the identification ----------------------------------------------------------------

TEST(SpaceGroupRequestIdentified, BnsRoadFillsTheShubnikovSymbols) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    outcome o = run("Pn'ma");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const spg_type& g = *o.g;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(rtrim(g.bns_symbol), "Pn'ma");
    EXPECT_EQ(rtrim(g.bns_label), "62.443");
    EXPECT_EQ(rtrim(g.mag_pg_symbol), "m'mm");
    EXPECT_EQ(rtrim(g.uni_symbol), "Pn'ma");
    EXPECT_EQ(g.uni_number, " 504");  // the row, right-aligned in four columns and nothing else
    EXPECT_EQ(g.spg_symbol, "Pn'ma");
}

TEST(SpaceGroupRequestIdentified, UnifiedRoadFillsTheBnsSymbol) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    outcome o = run("UNI Pnna.1'_a[Pncm]");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(rtrim(o.g->bns_symbol), "P_anna");
    EXPECT_EQ(rtrim(o.g->mag_pg_symbol), "mmm1'");
}

// A group typed by its unified symbol is named as the request by its BNS symbol names it, for
// every row of the Shubnikov table, with the database and without it (the names come from the
// table), and each of the two names reads back as the group, time inversion included. The Hall
// symbol read back is the row's magnetic Hall symbol, so the group of the row's generators is
// checked to be the group of that symbol. Only "P1" is named without a Hall symbol.
TEST(SpaceGroupRequestIdentified, UnifiedSymbolsAreNamedAsTheirBnsSymbols) {
    set_shubnikov_info();
    const std::string nowhere = std::string(ZYML_SOURCE_DIR) + "/tests/requests/no_such_directory/";
    for (const bool with_db : {false, true}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        std::optional<std::string> path;
        if (with_db) {
            ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
        } else {
            deallocate_magnetic_dbase();
            path = nowhere;
        }
        std::vector<std::string> without_hall;
        for (const shubnikov_info_type& row : shubnikov_info) {
            const std::string bns = rtrim(row.bns_symb);
            const std::string uni = "UNI " + rtrim(row.uni_symb);
            SCOPED_TRACE(uni);
            const outcome by_uni = run(uni, path);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            const outcome by_bns = run(bns, path);
            ASSERT_EQ(err_zyml.error_code, 0) << bns << ": " << err_zyml.message;
            const std::string symbol = rtrim(by_uni.g->spg_symbol);
            const std::string hall = rtrim(by_uni.g->hall_symbol);
            EXPECT_EQ(symbol, rtrim(by_bns.g->spg_symbol));
            EXPECT_EQ(hall, rtrim(by_bns.g->hall_symbol));
            EXPECT_FALSE(symbol.empty());
            if (hall.empty()) without_hall.push_back(bns);
            const auto expected = op_set(*by_uni.g);
            for (const std::string& printed : {symbol, hall}) {
                if (printed.empty()) continue;
                const outcome back = run(printed, path);
                ASSERT_EQ(err_zyml.error_code, 0) << printed << ": " << err_zyml.message;
                EXPECT_EQ(op_set(*back.g), expected) << "printed " << printed;
            }
        }
        EXPECT_EQ(without_hall, std::vector<std::string>{"P1"});
    }
}

// A group typed in the standard setting of its type is reported as standard: each of the 230
// types as the operator list and as the generator list that its report by number prints, and
// each magnetic group as built from its BNS symbol.
TEST(SpaceGroupRequestIdentified, GroupsTypedInTheStandardSettingAreReportedAsStandard) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    const auto standard = [](const std::string& text) {
        outcome o = run(text);
        EXPECT_EQ(err_zyml.error_code, 0) << text << ": " << err_zyml.message;
        if (!o.g) return;
        EXPECT_NE(o.g->shub_number, 0) << text;
        EXPECT_EQ(o.g->to_standard, "a,b,c;0,0,0") << text;
        EXPECT_EQ(o.g->from_standard, "a,b,c;0,0,0") << text;
    };
    for (int n = 1; n <= 230; ++n) {
        outcome o = run(std::to_string(n));
        ASSERT_EQ(err_zyml.error_code, 0) << n << ": " << err_zyml.message;
        std::string ops;
        for (int i = 0; i < o.g->multip; ++i) {
            if (i > 0) ops += ';';
            ops += rtrim(o.g->symb_op[static_cast<std::size_t>(i)]);
        }
        standard(ops);
        standard(rtrim(o.g->generators_list));
    }
    set_shubnikov_info();
    int magnetic = 0;
    for (const shubnikov_info_type& row : shubnikov_info) {
        outcome o = run(rtrim(row.bns_symb));
        ASSERT_EQ(err_zyml.error_code, 0) << row.bns_symb << ": " << err_zyml.message;
        if (!o.g->magnetic) continue;  // a colourless group is the table's space group
        ++magnetic;
        EXPECT_EQ(o.g->to_standard, "a,b,c;0,0,0") << row.bns_symb;
        EXPECT_EQ(o.g->from_standard, "a,b,c;0,0,0") << row.bns_symb;
    }
    EXPECT_EQ(magnetic, 1421);
    // One operator typed alone is identified like any list.
    outcome lone = run("-x,-y,-z");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(lone.g->spg_number, 2);
    EXPECT_EQ(rtrim(lone.g->bns_label), "2.4");
    EXPECT_EQ(lone.g->to_standard, "a,b,c;0,0,0");
}

// The Hall symbols written for the subgroups of a group whose own Hall symbol has an origin shift
// read back as requests (the writer leaves a few blank, which are not requests).
TEST(SpaceGroupRequestIdentified, HallSymbolsOfSubgroupsReadBack) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    const spg_type parent = group_of_hall("P 61 2 (0 0 -1)");
    int read = 0;
    int shifted = 0;
    for (const int index : {2, 3}) {
        std::vector<spg_type> subgroups(64);
        int nsg = 0;
        testing::internal::CaptureStdout();
        get_subgroups_full(parent, subgroups, nsg, index);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        ASSERT_GT(nsg, 0);
        for (int k = 0; k < nsg; ++k) {
            const spg_type& h = subgroups[static_cast<std::size_t>(k)];
            const std::string hall = rtrim(h.hall_symbol);
            SCOPED_TRACE(hall);
            if (hall.empty()) continue;
            ++read;
            shifted += hall.find('(') != std::string::npos;
            outcome o = run(hall);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_EQ(op_set(*o.g), op_set(h));
        }
    }
    EXPECT_GE(read, 4);
    EXPECT_GE(shifted, 2);
}

TEST(SpaceGroupRequestIdentified, GeneratorVectorIsIdentified) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    const std::vector<std::string> gen{"-x+1/2,y+1/2,z+1/2,-1", "x,-y+1/2,z,1", "x+1/2,y,-z+1/2,1"};
    outcome o = run_vector("", 3, gen);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(rtrim(o.g->bns_symbol), "Pn'ma");
    EXPECT_EQ(o.g->uni_number, " 504");
    EXPECT_EQ(rtrim(o.g->mag_pg_symbol), "m'mm");
}
