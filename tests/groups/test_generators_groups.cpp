// Generator lists, closure, canonical order and the group constructors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

#include <internal/groups/group_build.hpp>

using namespace zyml;

namespace {

std::vector<symm_oper_type> ops_of(std::initializer_list<const char*> list) {
    std::vector<symm_oper_type> v;
    for (const char* s : list) v.push_back(get_op_from_symb(s));
    return v;
}

std::vector<std::string> symbols(const std::vector<symm_oper_type>& ops, int n) {
    std::vector<std::string> s;
    for (int k = 0; k < n; ++k) s.push_back(string_from_op(ops[static_cast<std::size_t>(k)]));
    return s;
}

std::string text(const rational& r) { return std::to_string(r.numerator) + "/" + std::to_string(r.denominator); }

struct capacity_guard {
    int saved = maxnum_op;
    ~capacity_guard() { maxnum_op = saved; }
};

}  // namespace

TEST(GeneratorList, SplittingAndChecking) {
    struct gen_case {
        const char* text;
        int d;
        bool time_given;
        std::vector<std::string> gens;
    };
    const std::vector<gen_case> cases = {
        {"x,y,z", 4, false, {}},
        {"-x,-y,z;-x,y,-z,-1", 4, true, {"-x,-y,z,+1", "-x,y,-z,-1"}},
        {"-x,-y,z;-x,-y,z;x,y,z", 4, false, {"-x,-y,z"}},
        {"x,y,z,-1", 4, true, {"x,y,z,-1"}},
        {"x,y,z,1;-x,y,z", 4, true, {"-x,y,z,+1"}},
        {"(x,y,z);(-x,-y,z);(x,-y,-z)'", 4, true, {"-x,-y,z,+1", "x,-y,-z,-1"}},
        {"-x,-y,z;", 4, false, {"-x,-y,z"}},
        {"x+1,y,z;-x,-y,-z;-x,-y,-z,+1", 4, true, {"-x,-y,-z,+1"}},
        {"-x,-y,1/2+z;x,y,-z", 4, false, {"-x,-y,1/2+z", "x,y,-z"}},
        {"-x,-y,z;;x,-y,z,-1", 4, true, {"-x,-y,z,+1", "x,-y,z,-1"}},
    };
    for (const auto& c : cases) {
        int d = 0, n = -1;
        bool tg = !c.time_given;
        std::vector<std::string> gen;
        get_generators_from_str(c.text, d, gen, n, &tg);
        EXPECT_EQ(err_zyml.error_code, 0) << c.text << ": " << err_zyml.message;
        EXPECT_EQ(d, c.d) << c.text;
        EXPECT_EQ(tg, c.time_given) << c.text;
        EXPECT_EQ(n, static_cast<int>(c.gens.size())) << c.text;
        EXPECT_EQ(gen, c.gens) << c.text;
    }
    std::string iso = "(x,y,z)' (-x,-y,z)";
    iso_to_jones_notation(iso);
    EXPECT_EQ(iso, "x,y,z,-1;-x,-y,z,+1");
}

// A blank after the sign of a time item keeps its meaning: a list answers as its form without the
// blank, and a kept generator writes its time item "+1" or "-1".
TEST(GeneratorList, ABlankAfterTheSignOfATimeItemKeepsItsMeaning) {
    struct spaced_list {
        const char* spaced;
        const char* packed;
        std::vector<std::string> gens;
    };
    const std::vector<spaced_list> cases = {
        {"-x,y,-z,+ 1;x,y,z,-1", "-x,y,-z,+1;x,y,z,-1", {"-x,y,-z,+1", "x,y,z,-1"}},
        {"-x,y,-z,+1;x,y,z,- 1", "-x,y,-z,+1;x,y,z,-1", {"-x,y,-z,+1", "x,y,z,-1"}},
        {"-x,-y,z;x,y,z+1/2,-\t 1", "-x,-y,z;x,y,z+1/2,-1", {"-x,-y,z,+1", "x,y,z+1/2,-1"}},
        {"-x,-y,z, - 1", "-x,-y,z, -1", {"-x,-y,z,-1"}},
        {"-x,-y,z,+  1", "-x,-y,z,+1", {"-x,-y,z,+1"}},
        {"x1,-x2,x3,x4+1/2,- 1;-x1,-x2,-x3,-x4,1", "x1,-x2,x3,x4+1/2,-1;-x1,-x2,-x3,-x4,1",
         {"x1,-x2,x3,x4+1/2,-1", "-x1,-x2,-x3,-x4,+1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spaced);
        int d = 0, n = 0, pd = 0, pn = 0;
        bool tg = false, ptg = false;
        std::vector<std::string> gen, pgen;
        get_generators_from_str(c.packed, pd, pgen, pn, &ptg);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        get_generators_from_str(c.spaced, d, gen, n, &tg);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(d, pd);
        EXPECT_EQ(tg, ptg);
        EXPECT_EQ(gen, pgen);
        EXPECT_EQ(gen, c.gens);

        // The generator check on the lists split at their ";".
        const auto items_of = [](std::string_view list) {
            std::vector<std::string> items;
            for (std::size_t start = 0;;) {
                const std::size_t semi = list.find(';', start);
                items.emplace_back(list.substr(start, semi - start));
                if (semi == std::string_view::npos) return items;
                start = semi + 1;
            }
        };
        const std::vector<std::string> items = items_of(c.spaced);
        std::vector<std::string> checked, pchecked;
        int kept = 0;
        check_gener(items_of(c.packed), pchecked, kept);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        check_gener(items, checked, kept);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(checked, pchecked);

        // The constructors build the group of the list without the blank.
        spg_type a, b;
        spaceg_constructor_str(c.spaced, a);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        spaceg_constructor_str(c.packed, b);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(a.generators_list, b.generators_list);
        EXPECT_EQ(a.symb_op, b.symb_op);
        EXPECT_EQ(a.magnetic, b.magnetic);
        EXPECT_EQ(a.mag_type, b.mag_type);
        spg_type v;
        spaceg_constructor_genv(items, v);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(v.symb_op, b.symb_op);
        EXPECT_EQ(v.magnetic, b.magnetic);
    }
    // A list of the identity alone with a time item is the magnetic P1.1, however its time item is
    // spaced.
    for (const char* identity : {"x,y,z,+ 1", "x,y,z,  1", "x,y,z, + 1"}) {
        SCOPED_TRACE(identity);
        spg_type g;
        g.magnetic = false;
        spaceg_constructor_str(identity, g);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_TRUE(g.magnetic);
        EXPECT_EQ(g.spg_symbol, "P1.1");
        spg_type v;
        spaceg_constructor_genv({identity}, v);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(v.spg_symbol, "P1.1");
    }
}

// Every kept generator writes its time item "+1" or "-1", however it was typed (blanks around it
// or after its sign, a leading zero), in the list reader and in the generator check alike.
TEST(GeneratorList, TimeItemsAreWrittenPlusOrMinusOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"x,y,z,-01", "x,y,z,-1"},       {"-x,-y,z,01", "-x,-y,z,+1"},    {"-x,-y,z,+01", "-x,-y,z,+1"},
        {"-x,-y,z, 1", "-x,-y,z,+1"},    {"-x,-y,z, -1 ", "-x,-y,z,-1"},  {"-x,-y,z,-\t001", "-x,-y,z,-1"},
        {"x1,x2,x3,x4+1/2,-01", "x1,x2,x3,x4+1/2,-1"},
    };
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        int d = 0, n = 0;
        std::vector<std::string> gen;
        get_generators_from_str(typed, d, gen, n);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(gen, std::vector<std::string>{written});
        check_gener({typed}, gen, n);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(gen, std::vector<std::string>{written});
        spg_type g;
        spaceg_constructor_str(typed, g);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(g.generators_list, written);
    }
}

// A tab reads as a blank in every list, operator and setting that the library reads, as on the
// program's line; a tab that would join two numbers is refused as a blank is.
TEST(GeneratorList, ATabReadsAsABlank) {
    const std::pair<const char*, const char*> lists[] = {
        {"x,\t-y,z;-x,y,z", "x, -y,z;-x,y,z"},
        {"x,-y,z;\t-x,y,z\t", "x,-y,z;-x,y,z"},
        {"x,-y,z\t;-x,y,z;\t", "x,-y,z;-x,y,z"},
        {"-x,-y,z,-\t1;\tx,y,-z", "-x,-y,z,-1;x,y,-z"},
        {"x1,-x2,x3,\tx4+1/2", "x1,-x2,x3,x4+1/2"},
    };
    for (const auto& [tabbed, spaced] : lists) {
        SCOPED_TRACE(tabbed);
        int d = 0, n = 0, sd = 0, sn = 0;
        bool tg = false, stg = true;
        std::vector<std::string> gen, sgen;
        get_generators_from_str(spaced, sd, sgen, sn, &stg);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        get_generators_from_str(tabbed, d, gen, n, &tg);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(d, sd);
        EXPECT_EQ(tg, stg);
        ASSERT_EQ(gen.size(), sgen.size());
        for (std::size_t k = 0; k < gen.size(); ++k) EXPECT_EQ(gen[k].find('\t'), std::string::npos) << gen[k];
        spg_type a, b;
        spaceg_constructor_str(tabbed, a);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        spaceg_constructor_str(spaced, b);
        EXPECT_EQ(a.symb_op, b.symb_op);
    }
    rational_matrix m(4, 4), s(4, 4);
    get_mat_from_symb_int("x,\ty+1/2,\t-z", m);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    get_mat_from_symb_int("x,y+1/2,-z", s);
    EXPECT_TRUE(rational_equal_matrix(m, s));
    get_mat_from_symb_int("a,\tb,c;\t1/2,0,\t0", m);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    get_mat_from_symb_int("a,b,c;1/2,0,0", s);
    EXPECT_TRUE(rational_equal_matrix(m, s));
    EXPECT_EQ(get_dimension_symmop("x,y,z,\t-1\t"), 4);
    EXPECT_EQ(inverse_setting("a,b,c;\t1/2,0,0", 4), "a,b,c;-1/2,0,0");
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    // The joining-blank rule is the same for a tab, which its message names.
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str("x,y,z+1/2\t4", d, gen, n);
    EXPECT_EQ(err_zyml.message, "Get_Mat_From_Symb_Int@SPACEG: the tab in column 10 of \"x,y,z+1/2\\x094\" would join "
                                "\"2\" and \"4\" into one number: remove it, or separate them with a comma");
    EXPECT_EQ(inverse_setting("a,b,c;1/2\t0,0,0", 4), "a,b,c;1/2\t0,0,0");
    EXPECT_EQ(err_zyml.error_code, 1);
}

TEST(GeneratorList, Failures) {
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str("-x,-y,z;x,-y,z,t", d, gen, n);
    EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: Generators with different dimensions.");
    EXPECT_FALSE(err_zyml.error_flag);
    EXPECT_EQ(n, 0);
    get_generators_from_str("x,y", d, gen, n);
    EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: Dimension must be at least 4 (3+1)");
    get_generators_from_str("-x,-y,z;x,y/0,z", d, gen, n);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_TRUE(gen.empty());
}

// A generator whose blank would join two numbers is refused, with the column in the generator
// the reader was given; the bracketed form, which is cut at its blanks before its operators are
// read, is judged as typed, with the column in the whole list.
TEST(GeneratorList, BlanksThatWouldJoinNumbersAreRefused) {
    const std::string number = " into one number: remove it, or separate them with a comma";
    const std::pair<const char*, std::string> cases[] = {
        {"x,y,z;x+1/2 4,-y,z", "the blank in column 6 of \"x+1/2 4,-y,z\" would join \"2\" and \"4\"" + number},
        {"-x,-y,z; x+1/2 4,-y,z", "the blank in column 7 of \" x+1/2 4,-y,z\" would join \"2\" and \"4\"" + number},
        {"-x,y,-z;x,-y,z+1/2 0,-1", "the blank in column 11 of \"x,-y,z+1/2 0,-1\" would join \"2\" and \"0\"" + number},
        {"x1,-x2,x3,x4+1/2;-x1,-x2,x3,x 4",
         "the blank in column 13 of \"-x1,-x2,x3,x 4\" would join \"x\" and \"4\" into \"x4\": remove it if \"x4\" "
         "is meant, or separate them with a comma"},
        {"(x+1/2 4,-y,z) (-x,-y,z)'",
         "the blank in column 7 of \"(x+1/2 4,-y,z) (-x,-y,z)'\" would join \"2\" and \"4\"" + number},
        // With no room to quote the operator, the message names the one its column counts in; the
        // first operator's columns are those of the list.
        {"x1,-x2,x3,x4,1;x \t  \t1,x2,x3,x4+1/2,-1",
         "the blanks and tabs from column 2 of the second operator would join a letter and a number: remove them, or "
         "separate them with a comma"},
        {"x \t 1,y,z;-x,-y,z",
         "the blanks and tabs from column 2 would join \"x\" and \"1\" into \"x1\": remove them if \"x1\" is meant, "
         "or separate the letter and the number with a comma"},
        {"x,y,z;-x,y,z;x,-y,z;-x,-y,z;x,y,-z;-x,y,-z;x,-y,-z;-x,-y,-z;y,x,z;-y,x,z;y,-x,z;-y,-x,z  1",
         "the blanks from column 8 of the 12th operator would join a letter and a number: remove them, or separate "
         "them with a comma"},
    };
    for (const auto& [list, message] : cases) {
        int d = 0, n = -1;
        std::vector<std::string> gen;
        get_generators_from_str(list, d, gen, n);
        EXPECT_EQ(err_zyml.error_code, 1) << list;
        EXPECT_EQ(err_zyml.message, "Get_Mat_From_Symb_Int@SPACEG: " + message);
        EXPECT_EQ(n, 0) << list;
        EXPECT_TRUE(gen.empty()) << list;
    }
    // Blanks elsewhere keep their meaning: the group is the one of the list without them.
    spg_type spaced, packed;
    spaceg_constructor_str("x, -y, z; -x, y+1/ 2, -z; 1/2 - x, y, z", spaced);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    spaceg_constructor_str("x,-y,z;-x,y+1/2,-z;1/2-x,y,z", packed);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    ASSERT_EQ(spaced.multip, packed.multip);
    EXPECT_EQ(symbols(spaced.op, spaced.multip), symbols(packed.op, packed.multip));
}

TEST(GeneratorList, ManyGeneratorsAndLongItems) {
    // More than 40 separators, long items: nothing is cut or dropped.
    std::string list;
    for (int k = 0; k < 60; ++k) list += "x,y,z+" + std::to_string(k % 7) + "/7;";
    list += "-x,-y,z+1/2+1/4-1/4-1/4+1/4+1/4-1/4-1/4+1/4+1/4-1/4-1/4+1/4+1/4-1/4-1/4+1/4-1/2";
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str(list, d, gen, n);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(n, 7);
    spg_type g;
    spaceg_constructor_str(list, g);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g.multip, 14);
}

// A list whose different operators fill the capacity with the identity is refused before any
// closure. Its count is told exactly: the list is read on only as far as one more different
// operator, which makes it "more than" the count (repeats, other texts of the same operators and
// the identity do not count).
TEST(GeneratorList, ListsBeyondTheCapacityAreRefusedWithTheirCount) {
    capacity_guard guard;
    // Translations along z: "x,y,z+1/2;x,y,z+1/3;..." up to 1/last, or k/den for k = 1..count.
    const auto unit_fractions = [](int last) {
        std::string list;
        for (int k = 2; k <= last; ++k) list += (k > 2 ? ";x,y,z+1/" : "x,y,z+1/") + std::to_string(k);
        return list;
    };
    const auto multiples = [](int count, int den) {
        std::string list;
        for (int k = 1; k <= count; ++k)
            list += (k > 1 ? ";x,y,z+" : "x,y,z+") + std::to_string(k) + "/" + std::to_string(den);
        return list;
    };
    struct count_case {
        int capacity;
        std::string list;
        std::string count;  // "" when the list is kept
    };
    const std::vector<count_case> cases = {
        // Long lists: repeats found through hashes.
        {4096, unit_fractions(4096), "4095"},
        {4096, unit_fractions(4097), "more than 4095"},
        {4096, multiples(20000, 20011), "more than 4095"},
        {4096, unit_fractions(4096) + ";x,y,z+2/4;x,y,z+1;x,y,z+1/3;" + unit_fractions(4096), "4095"},
        {4096, unit_fractions(4095), ""},
        // Short lists: repeats found by comparing pairs.
        {8, unit_fractions(8), "7"},
        {8, unit_fractions(9), "more than 7"},
        {8, unit_fractions(8) + ";x,y,z+4/8;-x,-y,z", "more than 7"},
        {8, unit_fractions(8) + ";x,y,z+4/8;x,y,z+2", "7"},
        {8, unit_fractions(7), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + ": " + c.list.substr(0, 40) + "... " +
                     std::to_string(c.list.size()) + " characters");
        maxnum_op = c.capacity;
        int d = 0, n = 0;
        std::vector<std::string> gen;
        get_generators_from_str(c.list, d, gen, n);
        if (c.count.empty()) {
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_EQ(n, c.capacity - 2);
            continue;
        }
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_FALSE(err_zyml.error_flag);
        // A list that fills the capacity with the identity has a group of at least the capacity;
        // a longer one, of more.
        const std::string cap = std::to_string(c.capacity);
        const std::string group = c.count.starts_with("more")
                                      ? "their group has more operators than the capacity (" + cap + ")"
                                      : "their group has at least as many operators as the capacity (" + cap + ")";
        EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: the list holds " + c.count +
                                        " different operators besides the identity: " + group);
        EXPECT_TRUE(gen.empty());
    }
    // An item after the count is read as any other: one that maps no lattice onto itself is
    // named, before a further different operator is met.
    maxnum_op = 8;
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str(unit_fractions(8) + ";-x,-y,z+x/2;-x,-y,z", d, gen, n);
    EXPECT_EQ(err_zyml.message,
              "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is not integral: "
              "-x,-y,z+x/2");
}

TEST(Closure, EdgeCases) {
    capacity_guard guard;
    maxnum_op = 4096;
    int multip = 0;
    auto one = ops_of({"x,y,z"});
    get_ops_from_generators(1, one, multip);
    EXPECT_EQ(multip, 1);
    EXPECT_EQ(err_zyml.error_code, 0);

    auto inv = ops_of({"x,y,z", "-x,-y,-z"});
    inv[1].det = 5;
    get_ops_from_generators(2, inv, multip);
    EXPECT_EQ(multip, 2);
    EXPECT_EQ(inv[1].det, -1);

    auto three = ops_of({"x,y,z", "-x,-y,z", "-x,y,-z"});
    array2<int> table;
    get_ops_from_generators(3, three, multip, &table);
    EXPECT_EQ(multip, 4);
    EXPECT_EQ(symbols(three, 4), (std::vector<std::string>{"x,y,z,+1", "-x,-y,z,+1", "-x,y,-z,+1", "x,-y,-z,+1"}));
    ASSERT_EQ(table.rows(), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(table(i, 1), i);
        EXPECT_EQ(table(1, i), i);
    }
    EXPECT_EQ(table(2, 3), 4);
    EXPECT_EQ(table(4, 4), 1);

    maxnum_op = 4;
    auto capped = ops_of({"x,y,z", "-x,-y,z", "-x,y,-z"});
    get_ops_from_generators(3, capped, multip);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message,
              "Get_OPS_from_Generators@SPACEG: Max_Order (    4) reached! The provided generators may not form a group!");
    EXPECT_FALSE(err_zyml.error_flag);
    maxnum_op = 5;
    capped = ops_of({"x,y,z", "-x,-y,z", "-x,y,-z"});
    get_ops_from_generators(3, capped, multip);
    EXPECT_EQ(err_zyml.error_code, 0);

    maxnum_op = 500;
    auto long_chain = ops_of({"x,y,z", "x,y,z+1/1000"});
    get_ops_from_generators(2, long_chain, multip);
    EXPECT_EQ(multip, 500);
    EXPECT_EQ(err_zyml.error_code, 1);
    maxnum_op = 4096;
    long_chain = ops_of({"x,y,z", "x,y,z+1/1000"});
    get_ops_from_generators(2, long_chain, multip);
    EXPECT_EQ(multip, 1000);
    EXPECT_EQ(err_zyml.error_code, 0);

    // A generator of infinite order stops at the capacity, with no overflow.
    long_chain = ops_of({"x,y,z", "2x,y,z"});
    get_ops_from_generators(2, long_chain, multip);
    EXPECT_EQ(err_zyml.error_code, 1);

    auto grey = ops_of({"x,y,z", "-x,-y,z", "x,y,z,-1"});
    get_ops_from_generators(3, grey, multip);
    EXPECT_EQ(multip, 4);
    EXPECT_EQ(symbols(grey, 4), (std::vector<std::string>{"x,y,z,+1", "-x,-y,z,+1", "x,y,z,-1", "-x,-y,z,-1"}));
}

// A group beyond the capacity ends in time that grows with the operators found, not with the
// square of the capacity: "x+y,y,z" generates infinitely many operators.
TEST(Closure, LargeCapacityFailsFast) {
    capacity_guard guard;
    maxnum_op = 100000;
    const std::string message =
        "Get_OPS_from_Generators@SPACEG: Max_Order (*****) reached! The provided generators may not form a group!";
    spg_type g;
    spaceg_constructor_str("x+y,y,z", g);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, message);
    EXPECT_EQ(g.multip, 0);
    maxnum_op = 5000;
    spaceg_constructor_str("x+y,y,z;-x,-y,-z;x,y,z+1/2", g);
    EXPECT_EQ(err_zyml.message,
              "Get_OPS_from_Generators@SPACEG: Max_Order ( 5000) reached! The provided generators may not form a group!");

    // The list form: the given operators first, then as many more as the capacity holds, all
    // of them different.
    maxnum_op = 20000;
    auto ops = ops_of({"x,y,z", "x+y,y,z", "-x,-y,-z"});
    int multip = 0;
    get_ops_from_generators(3, ops, multip);
    EXPECT_EQ(err_zyml.error_code, 1);
    ASSERT_EQ(multip, 20000);
    EXPECT_EQ(string_from_op(ops[1]), "x+y,y,z,+1");
    EXPECT_EQ(string_from_op(ops[2]), "-x,-y,-z,+1");
    std::vector<std::string> all = symbols(ops, multip);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// The centrings of a lattice given by translations (the road of a change of setting) are the
// centrings that the constructor lists for the group of those translations, in its order, under
// the constructor's rule: a lattice that reaches the capacity of points is refused as that group
// is, one point fewer than the capacity is closed.
TEST(Closure, LatticeCentringsAsTheConstructorListsThem) {
    struct lattice_case {
        std::vector<std::vector<rational>> translations;
        int points;
    };
    const auto q = [](std::int64_t n, std::int64_t d) { return rational{n, d}; };
    const std::vector<lattice_case> cases = {
        {{{q(1, 2), q(1, 2), q(0, 1)}}, 2},
        {{{q(1, 2), q(1, 2), q(1, 2)}, {q(1, 3), q(0, 1), q(0, 1)}}, 6},
        {{{q(2, 3), q(1, 3), q(1, 3)}, {q(1, 3), q(2, 3), q(2, 3)}}, 3},                      // R
        {{{q(0, 1), q(1, 2), q(1, 2)}, {q(1, 2), q(0, 1), q(1, 2)}, {q(1, 2), q(1, 2), q(0, 1)}}, 4},  // F
        {{{q(2, 4), q(0, 1), q(3, 12)}, {q(0, 1), q(5, 15), q(0, 1)}}, 12},  // entries held unreduced
        {{{q(1, 16), q(0, 1), q(0, 1)}, {q(0, 1), q(1, 16), q(0, 1)}, {q(0, 1), q(0, 1), q(1, 8)}}, 2048},
        {{{q(1, 13), q(0, 1), q(0, 1)}, {q(0, 1), q(1, 15), q(0, 1)}, {q(0, 1), q(0, 1), q(1, 21)}}, 4095},
        {{{q(1, 97), q(0, 1), q(0, 1)}}, 97},
        {{{q(1, 2), q(0, 1), q(0, 1), q(1, 2)}, {q(0, 1), q(0, 1), q(1, 4), q(0, 1)}}, 8},  // superspace
    };
    capacity_guard guard;
    for (const auto& c : cases) {
        const int m = static_cast<int>(c.translations.front().size());
        SCOPED_TRACE(std::to_string(c.points) + " points in dimension " + std::to_string(m));
        std::vector<rational_vector> given;
        std::vector<std::string> texts;
        for (const auto& t : c.translations) {
            rational_vector v(static_cast<std::size_t>(m));
            std::string item;
            for (int j = 0; j < m; ++j) {
                v[static_cast<std::size_t>(j)] = t[static_cast<std::size_t>(j)];
                item += std::string(1, xyz[static_cast<std::size_t>(j)]) + "+" + text(t[static_cast<std::size_t>(j)]) + ",";
            }
            given.push_back(std::move(v));
            texts.push_back(item + "1");
        }
        // The capacity of one more point than the lattice has: the group and the lattice are closed.
        maxnum_op = c.points + 1;
        spg_type built;
        spaceg_constructor_genv(texts, built);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        ASSERT_EQ(built.num_centrings, c.points - 1);
        rational_matrix centrings;
        int nc = -1;
        ASSERT_TRUE(detail::lattice_centrings(given, m, centrings, nc)) << err_zyml.message;
        ASSERT_EQ(nc, c.points - 1);
        for (int k = 1; k <= nc; ++k)
            for (int r = 1; r <= m; ++r) {
                EXPECT_EQ(centrings(r, k).numerator, built.centrings(r, k).numerator) << "centring " << k;
                EXPECT_EQ(centrings(r, k).denominator, built.centrings(r, k).denominator) << "centring " << k;
            }
        // The capacity of exactly the lattice's points: the group is refused (by the check of its
        // generators when they fill the capacity already), the lattice by the closure's message,
        // nothing stored.
        maxnum_op = c.points;
        spg_type refused;
        spaceg_constructor_genv(texts, refused);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(refused.multip, 0);
        rational_matrix untouched;
        nc = -1;
        EXPECT_FALSE(detail::lattice_centrings(given, m, untouched, nc));
        EXPECT_EQ(err_zyml.error_code, 1);
        char field[8];
        std::snprintf(field, sizeof field, "%5d", c.points);
        EXPECT_EQ(err_zyml.message, "Get_OPS_from_Generators@SPACEG: Max_Order (" + std::string(field) +
                                        ") reached! The provided generators may not form a group!");
        EXPECT_EQ(nc, -1);
        EXPECT_EQ(untouched.cols(), 0);
    }
    // The program's capacity: the cell of 16 x 16 x 16 primitive cells is no group, on either
    // road; the lattice of 13 x 15 x 21 = 4095 points, the largest that is, keeps the order of
    // the constructor (its generators first, then their products).
    maxnum_op = 4096;
    const std::string max_order =
        "Get_OPS_from_Generators@SPACEG: Max_Order ( 4096) reached! The provided generators may not form a group!";
    const std::vector<rational_vector> cubic = {{q(1, 16), q(0, 1), q(0, 1)}, {q(0, 1), q(1, 16), q(0, 1)},
                                                {q(0, 1), q(0, 1), q(1, 16)}};
    rational_matrix centrings;
    int nc = -1;
    EXPECT_FALSE(detail::lattice_centrings(cubic, 3, centrings, nc));
    EXPECT_EQ(err_zyml.message, max_order);
    EXPECT_EQ(nc, -1);
    spg_type p1;
    spaceg_constructor_str("x+1/16,y,z;x,y+1/16,z;x,y,z+1/16", p1);
    EXPECT_EQ(err_zyml.message, max_order);
    EXPECT_EQ(p1.multip, 0);
    const std::vector<rational_vector> largest = {{q(1, 13), q(0, 1), q(0, 1)}, {q(0, 1), q(1, 15), q(0, 1)},
                                                  {q(0, 1), q(0, 1), q(1, 21)}};
    ASSERT_TRUE(detail::lattice_centrings(largest, 3, centrings, nc)) << err_zyml.message;
    ASSERT_EQ(nc, 4094);
    const auto column = [&](int k) {
        std::string s;
        for (int r = 1; r <= 3; ++r) s += text(centrings(r, k)) + " ";
        return s;
    };
    EXPECT_EQ(column(1), "1/13 0/1 0/1 ");
    EXPECT_EQ(column(2), "0/1 1/15 0/1 ");
    EXPECT_EQ(column(3), "0/1 0/1 1/21 ");
    EXPECT_EQ(column(4094), "12/13 14/15 20/21 ");
}

// The capacity at the largest int: every bound on it holds without overflow, and a group of
// thousands of operators is built under it as under any capacity above its order.
TEST(Closure, CapacityAtTheLargestInt) {
    capacity_guard guard;
    maxnum_op = std::numeric_limits<int>::max();
    std::string list;
    for (int k = 1; k <= 4095; ++k) list += (k > 1 ? ";x,y,z+" : "x,y,z+") + std::to_string(k) + "/4096";
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str(list, d, gen, n);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(n, 4095);
    spg_type g;
    spaceg_constructor_str(list, g);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g.multip, 4096);
    spaceg_constructor_str("x+1/16,y,z;x,y+1/16,z;x,y,z+1/16", g);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g.multip, 4096);
    EXPECT_EQ(g.num_centrings, 4095);
    rational_matrix centrings;
    int nc = 0;
    const std::vector<rational_vector> line = {{rational{1, 5000}, rational{0, 1}, rational{0, 1}}};
    ASSERT_TRUE(detail::lattice_centrings(line, 3, centrings, nc)) << err_zyml.message;
    EXPECT_EQ(nc, 4999);
    auto ops = ops_of({"x,y,z", "-x,-y,z", "x,y,z+1/4096"});
    int multip = 0;
    get_ops_from_generators(3, ops, multip);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(multip, 8192);
}

// A capacity of 0, 1 or below leaves room for no operator besides the identity: a list of one is
// refused with its count and the capacity as it counts (a negative one as 0), the closure of a
// list of operators with Max_Order, never with a crash or a count that wraps.
TEST(Closure, CapacitiesOfZeroOneAndBelow) {
    capacity_guard guard;
    const std::string one = "Check_Gener@SPACEG: the list holds 1 different operators besides the identity: their group "
                            "has more operators than the capacity (";
    const std::string more = "Check_Gener@SPACEG: the list holds more than 1 different operators besides the identity: "
                             "their group has more operators than the capacity (";
    const std::pair<int, const char*> capacities[] = {
        {std::numeric_limits<int>::min(), "0"}, {-5, "0"}, {-1, "0"}, {0, "0"}, {1, "1"}};
    for (const auto& [capacity, counted] : capacities) {
        SCOPED_TRACE(capacity);
        maxnum_op = capacity;
        int d = 0, n = -1;
        std::vector<std::string> gen;
        get_generators_from_str("-x,-y,z", d, gen, n);
        EXPECT_EQ(err_zyml.message, one + counted + ")");
        EXPECT_EQ(n, 0);
        EXPECT_TRUE(gen.empty());
        std::vector<std::string> out;
        check_gener({"x,y,z,-1"}, out, n);
        EXPECT_EQ(err_zyml.message, one + counted + ")");
        spg_type g;
        spaceg_constructor_str("-x,-y,z;x,y,-z", g);
        EXPECT_EQ(err_zyml.message, more + counted + ")");
        EXPECT_EQ(g.multip, 0);
        spaceg_constructor_genv({"-x,-y,-z"}, g);
        EXPECT_EQ(err_zyml.message, one + counted + ")");
        EXPECT_EQ(g.multip, 0);
        // The list form holds at least the operators given: its closure stops there.
        auto ops = ops_of({"x,y,z", "-x,-y,z", "x,y,-z"});
        int multip = 0;
        get_ops_from_generators(3, ops, multip);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message,
                  "Get_OPS_from_Generators@SPACEG: Max_Order (    3) reached! The provided generators may not form a group!");
        EXPECT_EQ(multip, 3);
    }
    // Two leave room for the identity and one operator: a list of one fills it.
    maxnum_op = 2;
    int d = 0, n = 0;
    std::vector<std::string> gen;
    get_generators_from_str("-x,-y,z", d, gen, n);
    EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: the list holds 1 different operators besides the identity: their "
                                "group has at least as many operators as the capacity (2)");
}

TEST(CanonicalOrder, CasesOfTheCentreCentringAndTimeReversal) {
    struct order_case {
        std::vector<const char*> list;
        int centred, anti_centred, numops, mag_type, num_centrings, num_anti;
        std::string centre;
        std::vector<std::string> result;
    };
    const std::vector<order_case> cases = {
        {{"x,y,z", "-x,-y,-z"}, 2, 1, 1, 1, 0, 0, "0/1 0/1 0/1", {"x,y,z,+1", "-x,-y,-z,+1"}},
        {{"x,y,z", "-x+1/2,-y,-z"}, 0, 1, 1, 1, 0, 0, "1/4 0/1 0/1", {"x,y,z,+1", "-x+1/2,-y,-z,+1"}},
        {{"x,y,z", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,-z", "-x,-y,-z"},
         2, 1, 1, 1, 1, 0, "0/1 0/1 0/1",
         {"x,y,z,+1", "-x,-y,-z,+1", "x+1/2,y+1/2,z,+1", "-x+1/2,-y+1/2,-z,+1"}},
        {{"x,y,z", "-x+1/2,-y,-z", "-x,-y+1/2,-z", "x+1/2,y+1/2,z"},
         0, 1, 1, 1, 1, 0, "1/4 0/1 0/1",
         {"x,y,z,+1", "-x+1/2,-y,-z,+1", "x+1/2,y+1/2,z,+1", "-x,-y+1/2,-z,+1"}},
        {{"x,y,z,+1", "x,y,z,-1"}, 1, 1, 1, 2, 0, 0, "0/1 0/1 0/1", {"x,y,z,+1", "x,y,z,-1"}},
        {{"x,y,z,+1", "-x,-y,-z,-1"}, 1, 2, 2, 3, 0, 0, "0/1 0/1 0/1", {"x,y,z,+1", "-x,-y,-z,-1"}},
        {{"x,y,z,+1", "x+1/2,y,z,-1"}, 1, 1, 1, 4, 0, 1, "0/1 0/1 0/1", {"x,y,z,+1", "x+1/2,y,z,-1"}},
        {{"x,y,z"}, 1, 1, 1, 1, 0, 0, "0/1 0/1 0/1", {"x,y,z,+1"}},
        {{"x,y,z", "-x,-y,z,-1", "x,y,z,-1", "-x,-y,z"},
         1, 1, 2, 2, 0, 0, "0/1 0/1 0/1", {"x,y,z,+1", "-x,-y,z,+1", "x,y,z,-1", "-x,-y,z,-1"}},
        {{"x,y,z", "-x,-y,z,-1", "x+1/2,y,z,-1", "-x+1/2,-y,z"},
         1, 1, 2, 4, 0, 1, "0/1 0/1 0/1", {"x,y,z,+1", "-x+1/2,-y,z,+1", "x+1/2,y,z,-1", "-x,-y,z,-1"}},
    };
    for (const auto& c : cases) {
        std::vector<symm_oper_type> ops;
        for (const char* s : c.list) ops.push_back(get_op_from_symb(s));
        for (auto& o : ops) o.det = (o.mat(1, 1).numerator < 0 && o.mat(2, 2).numerator < 0 && o.mat(3, 3).numerator < 0) ? -1 : 1;
        int centred, anti_centred, numops, nc, na, mag;
        rational_vector cc, acc;
        rational_matrix cen, anti;
        reorder_operators(static_cast<int>(ops.size()), ops, centred, cc, anti_centred, acc, numops, nc, na, cen, anti, mag);
        const std::string label = c.list.size() > 1 ? c.list[1] : c.list[0];
        EXPECT_EQ(err_zyml.error_code, 0) << label << ": " << err_zyml.message;
        EXPECT_EQ(centred, c.centred) << label;
        EXPECT_EQ(anti_centred, c.anti_centred) << label;
        EXPECT_EQ(numops, c.numops) << label;
        EXPECT_EQ(mag, c.mag_type) << label;
        EXPECT_EQ(nc, c.num_centrings) << label;
        EXPECT_EQ(na, c.num_anti) << label;
        EXPECT_EQ(text(cc[0]) + " " + text(cc[1]) + " " + text(cc[2]), c.centre) << label;
        EXPECT_EQ(symbols(ops, static_cast<int>(ops.size())), c.result) << label;
    }
}

TEST(CanonicalOrder, MismatchAndSort) {
    auto ops = ops_of({"x,y,z", "-x,-y,-z", "x+1/2,y,z"});
    int centred, anti_centred, numops, nc, na, mag;
    rational_vector cc, acc;
    rational_matrix cen, anti;
    reorder_operators(3, ops, centred, cc, anti_centred, acc, numops, nc, na, cen, anti, mag);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Reorder_Operators@SPACEG: Warning in Multip=   3 Calculated Multip:    4");
    EXPECT_FALSE(err_zyml.error_flag);
    EXPECT_EQ(numops, 1);
    EXPECT_EQ(nc, 1);
    EXPECT_EQ(centred, 2);
    EXPECT_EQ(text(cen(1, 1)), "1/2");

    auto t = ops_of({"x,y,z,+1", "x,y,z,-1", "-x,y,z,+1", "-x,y,z,-1"});
    std::vector<int> perm;
    sort_oper(4, t, "tim", &perm);
    EXPECT_EQ(perm, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(t[1].time_inv, 1);
    auto u = ops_of({"x,y,z,+1", "x,y,z,-1", "-x,y,z,+1", "-x,y,z,-1"});
    sort_oper(4, u, "TIM", &perm);
    EXPECT_EQ(perm, (std::vector<int>{1, 2, 3, 4}));
    sort_oper(4, u, "det", &perm);
    EXPECT_EQ(perm, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Constructors, P1AndSmallGroups) {
    spg_type g;
    spaceg_constructor_str("x,y,z", g);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(g.multip, 1);
    EXPECT_EQ(g.symb_op, (std::vector<std::string>{"x,y,z,+1"}));
    EXPECT_EQ(g.generators_list, "x,y,z,+1");
    EXPECT_EQ(g.spg_symbol, "P 1");
    EXPECT_EQ(g.uni_symbol, " ");
    EXPECT_FALSE(g.magnetic);

    spg_type gm;
    gm.magnetic = false;
    spaceg_constructor_str("x,y,z,+1", gm);
    EXPECT_TRUE(gm.magnetic);
    EXPECT_EQ(gm.spg_symbol, "P1.1");
    EXPECT_EQ(gm.uni_symbol, "P1.1");

    spg_type grey;
    grey.magnetic = true;
    spaceg_constructor_str("x,y,z,-1", grey);
    EXPECT_EQ(grey.symb_op, (std::vector<std::string>{"x,y,z,+1", "x,y,z,-1"}));
    EXPECT_TRUE(grey.magnetic);
    EXPECT_EQ(grey.mag_type, 2);

    spg_type g4;
    spaceg_constructor_str("-x,-y,z;-x,y,-z", g4, std::nullopt, true);
    EXPECT_EQ(g4.multip, 4);
    EXPECT_EQ(g4.generators_list, "-x,-y,z;-x,y,-z");
    EXPECT_FALSE(g4.magnetic);
    ASSERT_TRUE(g4.inv.has_value());
    EXPECT_EQ(*g4.inv, (std::vector<int>{1, 2, 3, 4}));
    for (const auto& o : g4.op) EXPECT_EQ(o.time_inv, 1);

    spg_type gv;
    gv.magnetic = true;
    spaceg_constructor_genv({"-x,-y,z", "-x,y,-z"}, gv);
    EXPECT_EQ(gv.multip, 4);
    EXPECT_TRUE(gv.magnetic);
    EXPECT_FALSE(gv.inv.has_value());

    spg_type gx;
    spaceg_constructor_str("-x,-y,z;-x,y,-z", gx, "x1x2x3");
    EXPECT_EQ(gx.symb_op[1], "-x1,-x2,x3,+1");
}

// P1 is magnetic when any operator of its list carries a time item, whatever their order, on both
// constructors, as every other group is.
TEST(Constructors, P1IsMagneticWhenAnyOperatorCarriesATimeItem) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"x,y,z"}, false},
        {{"x,y,z", "x,y,z"}, false},
        {{"x,y,z,+1"}, true},
        {{"x,y,z,+1", "x,y,z"}, true},
        {{"x,y,z", "x,y,z,+1"}, true},
        {{"x,y,z", "x+1,y,z,1"}, true},
    };
    for (const auto& [items, magnetic] : cases) {
        std::string list;
        for (const std::string& item : items) list += (list.empty() ? "" : ";") + item;
        SCOPED_TRACE(list);
        spg_type s;
        s.magnetic = !magnetic;
        spaceg_constructor_str(list, s);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(s.multip, 1);
        EXPECT_EQ(s.magnetic, magnetic);
        spg_type v;
        v.magnetic = !magnetic;
        spaceg_constructor_genv(items, v);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(v.magnetic, magnetic);
        EXPECT_EQ(v.spg_symbol, s.spg_symbol);
    }
}

TEST(Constructors, SuperspaceAndFailures) {
    superspacegroup_type ss;
    spaceg_constructor_genv({"x,y,z,t"}, ss);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(ss.multip, 1);
    EXPECT_EQ(ss.d, 5);
    EXPECT_EQ(ss.ssg_symbol, "P1.1(a,b,g)0");
    EXPECT_EQ(ss.generators_list, "x,y,z,t,+1");
    EXPECT_FALSE(ss.magnetic);

    p1_constructor(11, false, ss);
    EXPECT_EQ(err_zyml.message, "The maximum dimension of a superspace group is 9!");
    EXPECT_TRUE(err_zyml.error_flag);

    // A space-group record cannot hold a superspace P1: an error, not a silent success.
    spg_type plain;
    spaceg_constructor_genv({"x,y,z,t"}, plain);
    EXPECT_EQ(err_zyml.error_code, 1);

    superspacegroup_type s2;
    spaceg_constructor_str("-x,-y,z,-t;x+1/2,y+1/2,z,t+1/2", s2);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(s2.multip, 4);
    EXPECT_EQ(s2.d, 5);
    EXPECT_EQ(s2.num_centrings, 1);
    EXPECT_EQ(s2.centrings.rows(), 4);
    superspacegroup_type s3;
    spaceg_constructor_str("-x,-y,z,-t,-u,v;z,x,y,v,t,u;x,y+1/2,z+1/2,t,u,v;x,y,z,t,u+1/2,v+1/2;x,y,z,t,u,v,-1", s3);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(s3.multip, 384);
    for (int i = 0; i < s3.multip; ++i) EXPECT_EQ(s3.symb_op[i], string_from_op(s3.op[i]));
    spaceg_constructor_str("x,y,z,t+1/3;-x,-y,z,-t", s3, "x1x2x3");
    EXPECT_EQ(s3.symb_op[1], "-x1,-x2,x3,-x4,+1");
    EXPECT_EQ(s3.symb_op[2], "x1,x2,x3,x4+1/3,+1");

    // A failed build leaves the group as it was.
    capacity_guard guard;
    spg_type keep;
    spaceg_constructor_str("-x,-y,z", keep);
    const std::vector<std::string> before = keep.symb_op;
    maxnum_op = 4;
    spaceg_constructor_str("-x,-y,z;-x,y,-z", keep);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(keep.symb_op, before);
    EXPECT_EQ(keep.generators_list, "-x,-y,z");
    maxnum_op = 4096;
    spaceg_constructor_str("-x,-y,z;x,y/0,z", keep);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(keep.symb_op, before);
}

TEST(Constructors, MagneticTypesAndCentres) {
    struct mag_case {
        const char* gens;
        int multip, mag_type, numops, centred, num_centrings, num_anti;
    };
    const std::vector<mag_case> cases = {
        {"-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2", 192, 1, 24, 2, 3, 0},
        {"-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2;x,y,z,-1", 384, 2, 24, 2, 3, 0},
        {"-x,-y,z,+1;-x,y,-z,+1;z,x,y,+1;y,x,-z,+1;-x,-y,-z,+1;x+1/2,y+1/2,z+1/2,-1", 96, 4, 24, 2, 0, 1},
        {"-x,-y,z,-1;-x,y,-z;-x,-y,-z", 8, 3, 4, 2, 0, 0},
        {"-x+1/2,-y,z+1/2;-x,y+1/2,-z+1/2;-x,-y,-z", 8, 1, 4, 2, 0, 0},
    };
    for (const auto& c : cases) {
        spg_type g;
        spaceg_constructor_str(c.gens, g);
        ASSERT_EQ(err_zyml.error_code, 0) << c.gens << ": " << err_zyml.message;
        EXPECT_EQ(g.multip, c.multip) << c.gens;
        EXPECT_EQ(g.mag_type, c.mag_type) << c.gens;
        if (c.mag_type == 4) {
            // The half without time inversion first.
            for (int k = 0; k < g.multip; ++k)
                EXPECT_EQ(g.op[static_cast<std::size_t>(k)].time_inv, k < g.multip / 2 ? 1 : -1) << c.gens;
        }
        EXPECT_EQ(g.numops, c.numops) << c.gens;
        EXPECT_EQ(g.centred, c.centred) << c.gens;
        EXPECT_EQ(g.num_centrings, c.num_centrings) << c.gens;
        EXPECT_EQ(g.num_anti_translations, c.num_anti) << c.gens;
        EXPECT_EQ(g.symb_op[0], "x,y,z,+1");
    }
}

TEST(Constructors, TypedTextNeverBreaksTheBuild) {
    // Random texts over the characters of generator lists: every build ends,
    // with a group or with a message, and leaves the error record consistent.
    capacity_guard guard;
    maxnum_op = 512;
    const std::string alphabet = "xyzt,;+-/0123456789() '";
    std::uint32_t seed = 12345u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const std::vector<std::string> seeds = {"-x,-y,z;-x,y,-z", "x,y,z+1/2,-1;-x,-y,-z", "(x,y,z)' (-x,-y,z)",
                                            "-x,-y,z,-t;x+1/2,y,z,t+1/3", "x/0,y,z", "x,y,z+1/2147483647;x,y,z+1/2147483646"};
    for (int k = 0; k < 3000; ++k) {
        std::string text = seeds[static_cast<std::size_t>(k) % seeds.size()];
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits && k >= static_cast<int>(seeds.size()); ++e) {
            const std::size_t pos = next() % (text.size() + 1);
            const char c = alphabet[next() % alphabet.size()];
            if (next() % 2 == 0 && pos < text.size())
                text[pos] = c;
            else
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(pos), c);
        }
        spg_type g;
        testing::internal::CaptureStdout();
        spaceg_constructor_str(text, g);
        testing::internal::GetCapturedStdout();
        if (err_zyml.error_code == 0) {
            ASSERT_GE(g.multip, 1) << text;
            ASSERT_EQ(static_cast<int>(g.symb_op.size()), g.multip) << text;
        } else {
            ASSERT_FALSE(err_zyml.message.empty()) << text;
        }
    }
}
