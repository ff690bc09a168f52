// Groups from entries of the magnetic database: naming an entry, the record built from it, the
// settings, the release of the database, and the failures.
#include "dbrequest_test_util.hpp"

#include <zymbrel/groups/report.hpp>

#include <cstdint>
#include <sstream>

using namespace zyml;
using namespace dbreq;
using reqtest::op_set;
using reqtest::rtrim;

namespace {

const std::string path = magnetic_dir();

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : rtrim(s.substr(first));
}

// The record of a magnetic group fields that do not depend on how the entry was named.
void expect_same_record(const spg_type& a, const spg_type& b, const std::string& what) {
    EXPECT_EQ(a.shub_number, b.shub_number) << what;
    EXPECT_EQ(a.multip, b.multip) << what;
    EXPECT_EQ(a.numops, b.numops) << what;
    EXPECT_EQ(a.mag_type, b.mag_type) << what;
    EXPECT_EQ(a.bns_symbol, b.bns_symbol) << what;
    EXPECT_EQ(a.symb_op, b.symb_op) << what;
    EXPECT_EQ(op_set(a), op_set(b)) << what;
}

}  // namespace

TEST(MagneticDbaseRequest, NumbersAtAndBeyondTheEnds) {
    const outcome last = magnetic("1651");
    ASSERT_EQ(last.code, 0) << last.message;
    EXPECT_EQ(last.g->shub_number, 1651);
    EXPECT_FALSE(magnetic_dbase_allocated);

    struct case_t {
        const char* text;
        const char* message;
    };
    // The number in four columns, a wider one as typed, and the range of the entries.
    const std::string range = " is illegal! The entries are numbered 1 to 1651";
    for (const case_t& c : {case_t{"0", "   0"}, case_t{"1652", "1652"}, case_t{"-5", "  -5"}, case_t{"12345", "12345"},
                            case_t{"2147483647", "2147483647"}, case_t{"-2147483648", "-2147483648"}, case_t{"+99999", "+99999"},
                            case_t{"-12345", "-12345"}}) {
        const outcome o = magnetic(c.text);
        EXPECT_EQ(o.code, 1) << c.text;
        EXPECT_EQ(o.message, " => The number of the Shubnikov group: " + std::string(c.message) + range);
        ASSERT_NE(o.g, nullptr);  // initialised only
        EXPECT_EQ(o.g->multip, 1);
        EXPECT_FALSE(magnetic_dbase_allocated) << c.text;
    }
    // keepdb keeps the database loaded, after a rejection too.
    const outcome kept = magnetic("0", {.keepdb = true});
    EXPECT_EQ(kept.code, 1);
    EXPECT_TRUE(magnetic_dbase_allocated);
    deallocate_magnetic_dbase();
}

TEST(MagneticDbaseRequest, EntryByEveryNameAndExactLabels) {
    for (const char* bns : sample({"C_c2/c", "Pn'ma", "P_a2_1/c", "P4/mmm1'"})) {
        const int n = entry_of_bns(bns);
        ASSERT_GT(n, 0) << bns;
        read_magnetic_data(path);
        const std::string og(spacegroup_label_og(n)), uni(spacegroup_label_unified(n));
        deallocate_magnetic_dbase();
        const outcome by_number = magnetic(std::to_string(n));
        ASSERT_EQ(by_number.code, 0) << by_number.message;
        for (const std::string& name : {std::string(bns), og, uni}) {
            const outcome o = magnetic(name);
            ASSERT_EQ(o.code, 0) << name << ": " << o.message;
            expect_same_record(*by_number.g, *o.g, name);
            EXPECT_EQ(o.g->init_label, name);
        }
    }
    // Case and leading blanks count.
    for (const char* text : sample({" Pn'ma", "pn'ma", "Pn'ma.1"})) {
        const outcome o = magnetic(text);
        EXPECT_EQ(o.code, 1) << text;
        EXPECT_EQ(o.message, " => The BNS/UNI/OG symbol: " + rtrim(text) + " is illegal!");
        EXPECT_FALSE(magnetic_dbase_allocated);
    }
}

// A number is typed alone: a number with a tail is refused by name, before the database is read.
TEST(MagneticDbaseRequest, ANumberWithATailIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"1236 foo", "1236 foo"}, {"62,abc", "62,abc"}, {"62/m", "62/m"}, {"  62 2 ", "62 2"}, {"1236 Pn'ma", "1236 Pn'ma"}};
    for (const auto& [text, named] : cases) {
        SCOPED_TRACE(text);
        const outcome o = magnetic(text);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.message,
                  std::string("Set_SpaceGroup_DBase@GSPACEGROUPS: \"") + named + "\" names no group: a database number is typed alone");
        EXPECT_FALSE(magnetic_dbase_allocated);
    }
    const outcome alone = magnetic("  1236  ");
    ASSERT_EQ(alone.code, 0) << alone.message;
    EXPECT_EQ(alone.g->shub_number, 1236);
}

TEST(MagneticDbaseRequest, ModesAndBlankText) {
    const outcome ok = dbase("1", "shubnikov", {.database_path = path});
    EXPECT_EQ(ok.code, 0) << ok.message;
    ASSERT_NE(ok.g, nullptr);
    EXPECT_EQ(dynamic_cast<superspacegroup_type*>(ok.g.get()), nullptr);
    for (const char* mode : {"SHUB", "GEN", "", "magnetic"}) {  // no database read
        const outcome o = dbase("1", mode, {.database_path = path});
        EXPECT_EQ(o.code, 1) << mode;
        EXPECT_EQ(o.g, nullptr) << mode;
        EXPECT_NE(o.message.find("Unknown database mode"), std::string::npos) << o.message;
    }
    for (const char* text : {"", "   "}) {
        const outcome o = magnetic(text);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, "Set_SpaceGroup_DBase@GSPACEGROUPS: Argument not valid to set Space Group!");
        EXPECT_EQ(o.g, nullptr);
    }
}

TEST(MagneticDbaseRequest, RecordOfPnma) {
    const int n = entry_of_bns("Pn'ma");
    const outcome o = magnetic("Pn'ma");
    ASSERT_EQ(o.code, 0) << o.message;
    EXPECT_EQ(o.out, "");
    const spg_type& g = *o.g;
    EXPECT_EQ(g.d, 4);
    EXPECT_TRUE(g.magnetic);
    EXPECT_TRUE(g.standard_setting);
    EXPECT_EQ(g.spg_number, 0);
    EXPECT_EQ(g.shub_number, n);
    EXPECT_EQ(g.mag_type, 3);
    EXPECT_EQ(g.bns_symbol, "Pn'ma");
    EXPECT_EQ(g.og_symbol, "Pn'ma");
    EXPECT_EQ(g.bns_label.substr(0, 3), "62.");
    EXPECT_EQ(g.crystal_system, "Orthorhombic");
    EXPECT_EQ(g.mag_pg_symbol, "m'mm");
    EXPECT_EQ(g.parent_spg, "Pnma");
    EXPECT_EQ(g.parent_number, 62);
    EXPECT_EQ(rtrim(g.transform_from_parent), "");
    EXPECT_EQ(g.lattice_type, "P");
    EXPECT_EQ(g.mag_lattice_type, "PP");
    EXPECT_EQ(g.multip, 8);
    EXPECT_EQ(g.numops, 8);
    EXPECT_EQ(g.num_centrings, 0);
    EXPECT_EQ(g.num_anti_translations, 0);
    EXPECT_EQ(g.centred, 1);
    EXPECT_EQ(g.anti_centred, 2);
    EXPECT_EQ(g.centre_of_symmetry, "Non-centrosymmetric, Anti-centric with -1' at origin ");
    const int row = litvin2it_row(n);
    EXPECT_EQ(g.hall_symbol, trimmed((shubnikov_info_row(row).mhall)));
    EXPECT_EQ(g.uni_symbol, trimmed((shubnikov_info_row(row).uni_symb)));
    EXPECT_EQ(g.uni_number, fmt_i(row, 4) + "   ");
    EXPECT_EQ(g.to_standard, "a,b,c;0,0,0");
    EXPECT_EQ(g.from_standard, "a,b,c;0,0,0");
    EXPECT_EQ(g.setting_text, "a,b,c;0,0,0");
    // Operators: the magnetic Hall symbol's group, written with their time items.
    EXPECT_EQ(op_set(g), op_set(reqtest::group_of_hall(g.hall_symbol)));
    EXPECT_EQ(g.symb_op[0], "x,y,z,+1");
    int primed = 0;
    for (int k = 0; k < g.multip; ++k) {
        const std::string& s = g.symb_op[static_cast<std::size_t>(k)];
        primed += s.ends_with(",-1");
        EXPECT_TRUE(s.ends_with(",-1") || s.ends_with(",+1")) << s;
        EXPECT_EQ(g.op[static_cast<std::size_t>(k)].det, assign_int_rational(rational_determ([&] {
                      rational_matrix r(3, 3);
                      for (int i = 1; i <= 3; ++i)
                          for (int j = 1; j <= 3; ++j) r(i, j) = g.op[static_cast<std::size_t>(k)].mat(i, j);
                      return r;
                  }())));
    }
    EXPECT_EQ(primed, 4);
}

TEST(MagneticDbaseRequest, GreyCentredAndTypeFourEntries) {
    // Grey: twice the listed positions, the listed ones without time inversion first.
    const outcome grey = magnetic("P4/mmm1'");
    ASSERT_EQ(grey.code, 0) << grey.message;
    const spg_type& g = *grey.g;
    EXPECT_EQ(g.mag_type, 2);
    EXPECT_EQ(g.multip, 32);
    EXPECT_EQ(g.num_anti_translations, 0);
    EXPECT_EQ(g.anti_translations.cols(), 0);
    EXPECT_EQ(g.centred, 2);  // -1 at the origin, although the listed moments all vanish
    EXPECT_EQ(g.numops, 8);
    EXPECT_EQ(g.centre_of_symmetry, "Centrosymmetric with centre at origin");
    EXPECT_EQ(g.parent_spg, "P4/mmm");
    EXPECT_EQ(g.parent_number, 123);
    EXPECT_EQ(g.symb_op[0], "x,y,z,+1");
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(g.op[static_cast<std::size_t>(k)].time_inv, 1);
        EXPECT_EQ(g.op[static_cast<std::size_t>(16 + k)].time_inv, -1);
        EXPECT_TRUE(rational_equal_matrix(g.op[static_cast<std::size_t>(k)].mat, g.op[static_cast<std::size_t>(16 + k)].mat));
    }
    EXPECT_EQ(op_set(g), op_set(reqtest::group_of_hall(g.hall_symbol)));

    // Centred: the listed operators, then the same shifted by the centring.
    const outcome centred = magnetic("1651");
    const spg_type& c = *centred.g;
    ASSERT_EQ(c.num_centrings, 1);
    EXPECT_EQ(reqtest::reduced(c.centrings(1, 1)), reqtest::frac(1, 2));
    EXPECT_EQ(c.multip, 96);
    EXPECT_EQ(c.lattice_type, "I");
    EXPECT_EQ(c.mag_lattice_type, "II");
    for (int k = 0; k < 48; ++k) {
        const symm_oper_type& a = c.op[static_cast<std::size_t>(k)];
        const symm_oper_type& b = c.op[static_cast<std::size_t>(48 + k)];
        EXPECT_EQ(a.time_inv, b.time_inv);
        EXPECT_EQ(a.det, b.det);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(rational_eq(b.mat(i, 4), rational_modulo_lat(a.mat(i, 4) + make_rational(1, 2))));
            EXPECT_FALSE(rational_integer_lt(b.mat(i, 4), 0));
            EXPECT_TRUE(rational_integer_lt(b.mat(i, 4), 1));
        }
    }

    // Type 4: the anti-translation, the lattice letters and the parent from the OG symbol.
    const outcome t4 = magnetic("P_a2_1/c");
    const spg_type& a = *t4.g;
    EXPECT_EQ(a.mag_type, 4);
    EXPECT_EQ(a.anti_centred, 1);
    EXPECT_EQ(a.mag_lattice_type, "Pa");
    EXPECT_EQ(a.lattice_type, "P");
    EXPECT_EQ(a.parent_spg, "P2_1/c");
    EXPECT_EQ(a.parent_number, 14);
    ASSERT_EQ(a.num_anti_translations, 1);
    EXPECT_EQ(reqtest::reduced(a.anti_translations(1, 1)), reqtest::frac(1, 2));
    EXPECT_EQ(reqtest::reduced(a.anti_translations(2, 1)), reqtest::frac(0, 1));
    EXPECT_EQ(a.centred, 2);
    EXPECT_EQ(a.numops, 4);
    // A centred type-4 group keeps its centring letter in lattice_type.
    const outcome cc = magnetic("C_c2/c");
    ASSERT_EQ(cc.code, 0) << cc.message;
    EXPECT_EQ(cc.g->lattice_type, "C");
    EXPECT_EQ(cc.g->mag_lattice_type, "Cc");
    int primed_translations = 0;
    for (const symm_oper_type& op : cc.g->op) {
        bool unit = op.time_inv == -1;
        for (int i = 1; i <= 3 && unit; ++i)
            for (int j = 1; j <= 3 && unit; ++j) unit = rational_eq(op.mat(i, j), assign_rational_int(i == j ? 1 : 0));
        primed_translations += unit;
    }
    EXPECT_GT(cc.g->num_anti_translations, 0);
    EXPECT_EQ(cc.g->num_anti_translations, primed_translations);
}

TEST(MagneticDbaseRequest, SettingsAndTheirTexts) {
    const outcome standard = magnetic("Pn'ma");
    // A setting after "::" takes the place of the argument; init_label keeps the whole text.
    const outcome moved = magnetic("Pn'ma :: -c,b,a;0,0,0", {.setting = "a,b,c;0,0,0"});
    ASSERT_EQ(moved.code, 0) << moved.message;
    EXPECT_EQ(moved.g->init_label, "Pn'ma :: -c,b,a;0,0,0");
    EXPECT_FALSE(moved.g->standard_setting);
    EXPECT_EQ(moved.g->setting_text, "-c,b,a;0,0,0");
    EXPECT_EQ(moved.g->from_standard, "-c,b,a;0,0,0");
    EXPECT_EQ(moved.g->to_standard, "c,b,-a;0,0,0");
    expect_moved(*standard.g, *moved.g, "-c,b,a;0,0,0");
    for (const std::string& s : moved.g->symb_op) EXPECT_TRUE(s.ends_with(",+1") || s.ends_with(",-1")) << s;

    // With trn_to the argument leads to the standard: the group is moved by its inverse.
    const outcome back = magnetic("Pn'ma", {.setting = "a,-c,b;1/2,0,0", .trn_to = true});
    ASSERT_EQ(back.code, 0) << back.message;
    const std::string inverse = inverse_setting("a,-c,b;1/2,0,0", 4);
    EXPECT_EQ(back.g->to_standard, "a,-c,b;1/2,0,0");
    EXPECT_EQ(back.g->from_standard, inverse);
    EXPECT_EQ(back.g->setting_text, inverse);
    expect_moved(*standard.g, *back.g, inverse);
    // ... and trn_to inverts a setting written after "::" as well.
    const outcome back2 = magnetic("Pn'ma :: a,-c,b;1/2,0,0", {.trn_to = true});
    ASSERT_EQ(back2.code, 0) << back2.message;
    EXPECT_EQ(back2.g->to_standard, "a,-c,b;1/2,0,0");
    EXPECT_EQ(op_set(*back2.g), op_set(*back.g));

    // A supercell through trn_to: four times the operators.
    const outcome big = magnetic("Pn'ma", {.setting = "-c/2,b,a/2;0,0,0", .trn_to = true});
    ASSERT_EQ(big.code, 0) << big.message;
    EXPECT_EQ(big.g->multip, 32);
    expect_moved(*standard.g, *big.g, inverse_setting("-c/2,b,a/2;0,0,0", 4));

    // A setting that fails: the database is released, the symbols are not written.
    const outcome bad = magnetic("Pn'ma", {.setting = "-a,b,c;0,0,0"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.message, "The determinant of the transformation matrix should be positive");
    ASSERT_NE(bad.g, nullptr);
    EXPECT_FALSE(bad.g->standard_setting);
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(rtrim(bad.g->symb_op[0]), "");
    const outcome unreadable = magnetic("Pn'ma :: a,b");
    EXPECT_EQ(unreadable.code, 1);
}

TEST(MagneticDbaseRequest, ParentNotationAndKeepdb) {
    struct case_t {
        const char* parent;
        const char* spg;
        int number;
        const char* transform;
    };
    for (const case_t& c : {case_t{"Pnma 62 a,b,c;0,0,0", "Pnma", 62, "a,b,c;0,0,0"},
                            case_t{"Pnma  62   -c,b,a;0,0,0  more", "Pnma", 62, "-c,b,a;0,0,0"},
                            case_t{"Pnma xyz", "Pnma", 0, "xyz"}}) {
        const outcome o = magnetic("Pn'ma", {.parent = c.parent});
        ASSERT_EQ(o.code, 0) << o.message;
        EXPECT_EQ(o.g->parent_spg, c.spg);
        EXPECT_EQ(o.g->parent_number, c.number);
        EXPECT_EQ(rtrim(o.g->transform_from_parent), c.transform);
    }
    const outcome x1 = magnetic("Pn'ma", {.xyz_type = "x1x2x3", .keepdb = true});
    EXPECT_EQ(x1.g->symb_op[0], "x1,x2,x3,+1");
    EXPECT_TRUE(magnetic_dbase_allocated);
    const outcome plain = magnetic("Pn'ma");
    EXPECT_EQ(plain.g->symb_op[0], "x,y,z,+1");
    EXPECT_FALSE(magnetic_dbase_allocated);
}

namespace {

// Entries made no group by an edit that the reading of the file lets pass: one operator changed
// alike in the operator list and in the general position, none of the table's generators, so
// that the entry still agrees with itself and with the table. Lines counted from the entry's
// header: `position` is a line of the general position (0 its first), `list_line` a line of the
// operator list, where `list_from` becomes `list_to`.
struct damaged_entry {
    const char* bns;
    int number;
    int position;
    const char* from;
    const char* to;
    int list_line;
    const char* list_from;
    const char* list_to;
    std::vector<const char*> requests;
    const char* fault;
};
const damaged_entry damaged_entries[] = {
    // The identity of P2 shifted by a/2.
    {"P2", 8, 0, "0 0 0 1 1 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 0 1", "1 0 0 2 1 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 0 1", 3,
     "1 0 0 0 1 1  3", "1 1 0 0 2 1  3", {"P2", "8"}, "the identity is not in the list"},
    // The fourfold rotation y,-x,z of P4 (4-) shifted by c/4: the inverse of -y,x,z is gone.
    {"P4", 661, 2, "0 0 0 1 0 -1 0 1 0 0 0 0 1 0 -1 0 1 0 0 0 0 1", "0 0 1 4 0 -1 0 1 0 0 0 0 1 0 -1 0 1 0 0 0 0 1", 3,
     "15 0 0 0 1 1", "15 0 0 1 4 1", {"P4", "661 :: -a,-b,c;0,0,0"}, "operator 2, -y,x,z,+1, has no inverse in the list"},
    // The twofold axis x+1/2,-y+1/2,-z+1/2 of Pn'ma primed: its moment matrix negated and its time
    // inversion in the list -1.
    {"Pn'ma", 541, 1, "1 1 1 2 1 0 0 0 -1 0 0 0 -1 1 0 0 0 -1 0 0 0 -1", "1 1 1 2 1 0 0 0 -1 0 0 0 -1 -1 0 0 0 1 0 0 0 1", 3,
     "2 1 1 1 2 1", "2 1 1 1 2 -1", {"Pn'ma", "541", "Pn'ma :: -c,b,a;0,0,0"},
     "the product of operators 2 and 3, -x+1/2,-y,z+1/2,+1, is not in the list"},
    // The time-reversed screw axis -x+y,-x,z+1/6 of P_c3_1 (type 4) shifted by c/6.
    {"P_c3_1", 1236, 5, "0 0 1 6 -1 -1 0 1 0 0 0 0 1 1 1 0 -1 0 0 0 0 -1", "0 0 1 3 -1 -1 0 1 0 0 0 0 1 1 1 0 -1 0 0 0 0 -1", 5,
     "5 0 0 1 6 -1", "5 0 0 1 3 -1", {"P_c3_1", "1236"}, "operator 5, -y,x-y,z+5/6,-1, has no inverse in the list"},
    // The operator x+1/4,-z+1/4,y+3/4 of Ia'-3'd' shifted by c/2 (operator 19 of its list).
    {"Ia'-3'd'", 1651, 1, "1 1 3 4 1 0 0 0 0 1 0 -1 0 1 0 0 0 0 1 0 -1 0", "1 1 1 4 1 0 0 0 0 1 0 -1 0 1 0 0 0 0 1 0 -1 0", 7,
     "19 1 1 3 4 1", "19 1 1 1 4 1", {"Ia'-3'd'", "1651 :: a,b,c;1/2,0,0"},
     "operator 2, x+1/4,-z+1/4,y+1/4,+1, has no inverse in the list"},
};

std::string refusal_of(const damaged_entry& e) {
    return "Set_SpaceGroup_DBase@GSPACEGROUPS: entry " + std::to_string(e.number) + " (" + e.bns +
           ") of magnetic_data.txt is no group: " + e.fault;
}

}  // namespace

// Requests on altered copies of the shipped database.
class MagneticDbaseEdited : public testing::Test {
protected:
    dbtest::temp_dir dir;
    std::size_t header_of(dbtest::edited_text& t, const std::string& bns) {
        read_magnetic_data(path);
        int n = 1;
        while (n < magnetic_group_count() && spacegroup_label_bns(n) != bns) ++n;
        const std::string prefix = fmt_i(nlabelparts_bns(n)[0], 0) + " " + fmt_i(nlabelparts_bns(n)[1], 0) + " \"";
        deallocate_magnetic_dbase();
        return t.find_line(prefix, 200);
    }
    // The line of the first position of the general position after an entry's header.
    static std::size_t first_position(const dbtest::edited_text& t, std::size_t header) {
        std::size_t i = header + 1;
        while (i < t.size() && t.line(i).find('"') == std::string::npos) ++i;
        return i + 1;  // i is the line of the first Wyckoff site
    }
    // Edits the two lines of the entry; false when they are not as expected.
    bool damage(dbtest::edited_text& t, const damaged_entry& e) {
        const std::size_t header = header_of(t, e.bns);
        const std::size_t at = first_position(t, header) + static_cast<std::size_t>(e.position);
        const std::size_t list = header + static_cast<std::size_t>(e.list_line);
        std::string list_line = t.line(list);
        const std::size_t in_list = list_line.find(e.list_from);
        if (t.line(at) != e.from || in_list == std::string::npos) return false;
        t.set(at, e.to);
        t.set(list, list_line.replace(in_list, std::string_view(e.list_from).size(), e.list_to));
        return true;
    }
    outcome request(const dbtest::edited_text& t, std::string_view text) {
        dir.write("magnetic_data.txt", t.str());
        return magnetic(text, {.database_path = dir.slash()});
    }
};

// An entry whose unified symbol is not the table's is refused when the file is read (the table's
// symbol would otherwise be printed beside a warning): the request gets the reader's message, and
// no entry of that file builds.
TEST_F(MagneticDbaseEdited, UnifiedSymbolOtherThanTheTablesIsRefused) {
    dbtest::edited_text t(dbtest::shipped_magnetic_text());
    const std::size_t h = header_of(t, "Pn'ma");
    ASSERT_NE(h, std::string::npos);
    std::string line = t.line(h);
    const std::size_t at = line.find("\"Pn'ma\"");
    ASSERT_NE(at, std::string::npos);
    line.replace(at, 7, "\"Pn'maX\"");
    t.set(h, line);
    const outcome o = request(t, "Pn'ma");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.message, "entry 541 (Pn'ma) of magnetic_data.txt: the unified symbol is \"Pn'maX\" (line " +
                             std::to_string(h + 1) + "), the table's Pn'ma");
    EXPECT_EQ(o.out, "");
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(request(t, "1").message, o.message);
}

TEST_F(MagneticDbaseEdited, InconsistentEntriesAreRejected) {
    {
        // A multiplicity that is not the listed positions times the centrings: the file is refused
        // when it is read, for every request.
        dbtest::edited_text t(dbtest::shipped_magnetic_text());
        const std::size_t site = first_position(t, header_of(t, "Pn'ma")) - 1;
        ASSERT_EQ(t.line(site), "8 8 \"d\"");
        t.set(site, "8 16 \"d\"");
        const outcome o = request(t, "Pn'ma");
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, "entry 541 (Pn'ma) of magnetic_data.txt: the Wyckoff site 1 (d) has the multiplicity 16 (line " +
                                 std::to_string(site + 1) + "), but its 8 positions and 0 centrings make 8");
        EXPECT_FALSE(magnetic_dbase_allocated);
        EXPECT_EQ(request(t, "Pnma.1'").message, o.message);
    }
    {
        // A grey entry whose first listed position carries a moment: its first operator would
        // be the identity with time inversion.
        dbtest::edited_text t(dbtest::shipped_magnetic_text());
        const std::size_t p = first_position(t, header_of(t, "P4/mmm1'"));
        ASSERT_EQ(t.line(p).substr(0, 8), "0 0 0 1 ");
        t.set(p, "0 0 0 1 1 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 0 1");
        const outcome o = request(t, "P4/mmm1'");
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.message.find("not the identity without time inversion"), std::string::npos) << o.message;
        EXPECT_FALSE(magnetic_dbase_allocated);
    }
}

TEST_F(MagneticDbaseEdited, AnEntryThatIsNoGroupIsRefused) {
    for (const damaged_entry& e : damaged_entries) {
        SCOPED_TRACE(e.bns);
        dbtest::edited_text t(dbtest::shipped_magnetic_text());
        ASSERT_TRUE(damage(t, e));
        dir.write("magnetic_data.txt", t.str());
        for (const char* text : e.requests) {
            SCOPED_TRACE(text);
            const outcome o = magnetic(text, {.database_path = dir.slash()});
            EXPECT_EQ(o.code, 1);
            EXPECT_EQ(o.message, refusal_of(e));
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(magnetic_dbase_allocated);
        }
        // The same entry as shipped is a group.
        const outcome shipped = magnetic(e.requests.front());
        EXPECT_EQ(shipped.code, 0) << shipped.message;
    }
}

// Every entry of the database is built, each through its own request, from a copy in which the
// entries above are no group: those alone are refused. One quarter of the entries per test (each
// holds an edited one); the sanitizer build takes every 40th besides the edited ones. The reports
// of the entries built (with the inverse index the program fills) are those that the program
// printed before the file was checked when read and the identity put first: a hash of each
// quarter's reports, taken from that program's output.
class MagneticDbaseEveryEntry : public MagneticDbaseEdited, public testing::WithParamInterface<int> {};

TEST_P(MagneticDbaseEveryEntry, BuildsUnlessItIsNoGroup) {
    static constexpr std::uint64_t report_hashes[] = {0xb342dd683379b96bULL, 0xd93a8e2943957f63ULL, 0x56ddc953bd86e81aULL,
                                                      0x1f563bdae560d7acULL};
    dbtest::edited_text t(dbtest::shipped_magnetic_text());
    for (const damaged_entry& e : damaged_entries) ASSERT_TRUE(damage(t, e)) << e.bns;
    dir.write("magnetic_data.txt", t.str());
    const int quarter = (magnetic_group_total + 3) / 4;
    const int from = GetParam() * quarter + 1;
    const int to = std::min(magnetic_group_total, from + quarter - 1);
    int refused = 0;
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a, 64 bits
    for (int n = from; n <= to; ++n) {
        const auto edited = std::find_if(std::begin(damaged_entries), std::end(damaged_entries),
                                         [n](const damaged_entry& e) { return e.number == n; });
        const bool is_edited = edited != std::end(damaged_entries);
        if (sanitized && !is_edited && n % 40 != 1) continue;
        const outcome o = magnetic(std::to_string(n), {.database_path = dir.slash()});
        if (is_edited) {
            EXPECT_EQ(o.message, refusal_of(*edited));
            ++refused;
            continue;
        }
        EXPECT_EQ(o.code, 0) << n << ": " << o.message;
        ASSERT_NE(o.g, nullptr);
        EXPECT_EQ(o.g->shub_number, n);
        o.g->inv = get_inv_op(o.g->op);
        std::ostringstream report;
        write_spacegroup_info(*o.g, report);
        for (const char c : report.str()) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    }
    EXPECT_GT(refused, 0);
    if (!sanitized) {
        EXPECT_EQ(hash, report_hashes[GetParam()]) << std::hex << "0x" << hash;
    }
    if (GetParam() == 3) {
        EXPECT_EQ(to, magnetic_group_total);
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, MagneticDbaseEveryEntry, testing::Range(0, 4));

// Two lines of a general position swapped: the file still agrees with itself (the operator list
// is a set), and the entry builds as shipped, the identity first and every other operator where
// it was, whichever two lines moved.
TEST_F(MagneticDbaseEdited, TheIdentityComesFirstWhereverTheFileListsIt) {
    struct swap_case {
        const char* bns;
        int position;  // its line and the next are swapped (0 the first of the general position)
    };
    for (const swap_case& c : {swap_case{"Pn'ma", 0}, swap_case{"P_c3_1", 0}, swap_case{"P2_1/c", 0}, swap_case{"Pn'ma", 3},
                               swap_case{"I4_1/a'c'd'", 0}, swap_case{"P4/mmm1'", 0}}) {
        SCOPED_TRACE(std::string(c.bns) + " " + std::to_string(c.position));
        dbtest::edited_text t(dbtest::shipped_magnetic_text());
        const std::size_t at = first_position(t, header_of(t, c.bns)) + static_cast<std::size_t>(c.position);
        const std::string first = t.line(at), second = t.line(at + 1);
        t.set(at, second);
        t.set(at + 1, first);
        const outcome swapped = request(t, c.bns);
        ASSERT_EQ(swapped.code, 0) << swapped.message;
        const outcome shipped = magnetic(c.bns);
        ASSERT_EQ(shipped.code, 0) << shipped.message;
        EXPECT_EQ(swapped.g->symb_op[0], "x,y,z,+1");
        if (c.position == 0) {
            EXPECT_EQ(swapped.g->symb_op, shipped.g->symb_op);  // the two lines held the identity
            EXPECT_EQ(swapped.g->inv, shipped.g->inv);
            EXPECT_EQ(get_inv_op(swapped.g->op), get_inv_op(shipped.g->op));
        } else {
            std::vector<std::string> moved = shipped.g->symb_op;
            const std::size_t k = static_cast<std::size_t>(c.position);
            std::swap(moved[k], moved[k + 1]);
            EXPECT_EQ(swapped.g->symb_op, moved);
        }
        EXPECT_EQ(swapped.g->numops, shipped.g->numops);
        EXPECT_EQ(swapped.g->centre_of_symmetry, shipped.g->centre_of_symmetry);
    }
}

TEST_F(MagneticDbaseEdited, ReaderFailuresEndTheRequestOnly) {
    dbtest::edited_text t(dbtest::shipped_magnetic_text());
    t.keep_lines(t.find_line("62 443 \"", 200));
    const outcome early = request(t, "1");
    EXPECT_EQ(early.code, 1);
    EXPECT_FALSE(early.message.empty());
    read_magnetic_data(dir.slash());
    EXPECT_EQ(early.message, err_zyml.message);  // the reader's own message
    // An unreadable item: the reader's message too.
    dbtest::edited_text u(dbtest::shipped_magnetic_text());
    const std::size_t h = header_of(u, "Pn'ma");
    ASSERT_EQ(u.line(h + 1), "3");
    u.set(h + 1, "three");
    const outcome unreadable = request(u, "Pn'ma");
    EXPECT_EQ(unreadable.code, 1);
    read_magnetic_data(dir.slash());
    EXPECT_EQ(unreadable.message, err_zyml.message);
    EXPECT_FALSE(magnetic_dbase_allocated);
    const outcome missing = magnetic("1", {.database_path = dir.slash() + "nowhere/"});
    EXPECT_EQ(missing.code, 1);
    const outcome next = magnetic("1");
    EXPECT_EQ(next.code, 0) << next.message;
}

TEST(MagneticDbaseRequest, ShippedDatabaseThroughTheVariable) {
    dbtest::clean_environment env;
    env.env.set("ZYMBREL_DB", magnetic_dir());
    for (const char* text : {"1236 :: a,b,c;0,0,0 shub", "Pn'ma :: -c,b,a;0,0,0 shub", "Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to"}) {
        const outcome o = line(text, true);
        EXPECT_EQ(o.code, 0) << text << ": " << o.message;
        ASSERT_NE(o.g, nullptr);
        EXPECT_TRUE(o.g->magnetic);
    }
}
