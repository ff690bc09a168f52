// Inputs that once made the group routines allocate without bound, accept what is not a group,
// write texts they cannot read back, change a record on failure, read out of bounds or overflow.
// Each is refused with a message or gives the right result.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>
#include <zymbrel/groups/inverse_setting.hpp>
#include <zymbrel/groups/report.hpp>

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace zyml;

namespace {

// Runs f with the standard output captured (the reader prints singular matrices).
template <class F>
void quietly(F f) {
    testing::internal::CaptureStdout();
    f();
    testing::internal::GetCapturedStdout();
}

bool same_values(const rational_matrix& a, const rational_matrix& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols()) return false;
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j)
            if (!(a(i, j) == b(i, j))) return false;
    return true;
}

// The operator read from symb, written, and read again: the same matrix and time inversion.
void expect_reads_back(const std::string& symb) {
    clear_error();
    symm_oper_type op;
    quietly([&] { op = get_op_from_symb(symb); });
    ASSERT_EQ(err_zyml.error_code, 0) << symb << ": " << err_zyml.message;
    const std::string written = string_from_op(op);
    clear_error();
    symm_oper_type again;
    quietly([&] { again = get_op_from_symb(written); });
    ASSERT_EQ(err_zyml.error_code, 0) << symb << " -> " << written << ": " << err_zyml.message;
    EXPECT_TRUE(same_values(op.mat, again.mat)) << symb << " -> " << written;
    EXPECT_EQ(op.time_inv, again.time_inv) << symb;
    EXPECT_EQ(op.det, again.det) << symb;
}

std::string commas(std::size_t n) { return "x" + std::string(n, ',') + "y"; }

constexpr const char* tag = "Get_Mat_From_Symb_Int@SPACEG: ";

}  // namespace

TEST(HostileSymbols, MalformedTermsAndSingularMatricesAreRefused) {
    struct refused {
        const char* symbol;
        int d;
        const char* message_start;  // after the reader's tag
    };
    const std::vector<refused> cases = {
        // Digits around a letter, a second slash, a zero denominator behind a slash.
        {"x,y44,z", 4, "Error in the symbol of the operator: unreadable term in item 'y44'"},
        {"x,2y3,z", 4, "Error in the symbol of the operator: unreadable term in item '2y3'"},
        {"x,y,z+1/2/0", 4, "Error in the symbol of the operator: unreadable term in item 'z+1/2/0'"},
        {"x,y/2/3,z", 4, "Error in the symbol of the operator: unreadable term in item 'y/2/3'"},
        {"2/3x/4,y,z", 4, "Error in the symbol of the operator: unreadable term"},
        {"x,y,z+1/", 4, "Error in the symbol of the operator: unreadable term"},
        {"x,/2y,z", 4, "Error in the symbol of the operator: unreadable term"},
        {"x,y,z+99999999999999999999", 4, "Error in the symbol of the operator: unreadable term"},
        {"x,y,z/9223372036854775808", 4, "Error in the symbol of the operator: unreadable term"},
        {"x,y,z/0", 4, "Error in the symbol of the operator: zero denominator"},
        // Singular, decided exactly (a floating-point determinant called the first one regular).
        {"x,y/2000003+z/2000029,3y/2000003+3z/2000029", 4, "The matrix of the operator is singular! -> det=0"},
        {"x,y/4611686018427387847+z/9223372036854775783,2y/4611686018427387847+2z/9223372036854775783", 4,
         "The matrix of the operator is singular! -> det=0"},
        // A superspace operator must act on the space coordinates through a regular block.
        {"t+1/2,1-y,4x/4,z", 5, "The 3 x 3 block of the superspace operator is singular! -> det=0"},
        {"x,y,t,z", 5, "The 3 x 3 block of the superspace operator is singular! -> det=0"},
        // Beyond ten coordinates.
        {"x,y,z,t,u,v,w,p,q,r,x", 12, "Error in the dimension of the symbol operator"},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        quietly([&] { get_mat_from_symb_int(c.symbol, m); });
        EXPECT_EQ(err_zyml.error_code, 1) << c.symbol;
        EXPECT_EQ(err_zyml.message.rfind(std::string(tag) + c.message_start, 0), 0u)
            << c.symbol << " -> " << err_zyml.message;
    }
}

TEST(HostileSymbols, WhatTheLibraryWritesReadsBack) {
    const std::vector<std::string> symbols = {
        // Terms that leave 32 bits, and translations that overflowed the former determinant.
        "x+1/2147483647,y+1/2147483629,z+1/2147483587",
        "999983x/999979+999979y/999983,999979x/999983+999983y/999979,z",
        "x,y,-z+131073/4295032832",
        "x+9223372036854775806/9223372036854775807,y,z",
        "-9223372036854775807x,y,z",
        "x/9223372036854775807,y,z,-1",
        "x,y/2000003+z/2000029,3y/2000003+4z/2000029",
        // The nine coordinates of a superspace group of dimension 3+6, the most an operator has.
        "x1,x2,x3,x9,x5,x6,x7,x8,x4",
        "x,y,z,t,u,v,w,p,q",
    };
    for (const auto& s : symbols) expect_reads_back(s);
    // A group whose translations need more than 32 bits: every symbol it writes reads back.
    spg_type g;
    spaceg_constructor_str("x,y,-z+1/65536+1/65537", g);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    ASSERT_EQ(g.multip, 2);
    for (const auto& s : g.symb_op) expect_reads_back(s);
    EXPECT_EQ(g.symb_op[1], "x,y,-z+131073/4295032832,+1");
}

TEST(HostileSymbols, ManyCommasAreRefusedBeforeAnythingIsAllocated) {
    for (std::size_t n : {12u, 20000u, 100000u}) {
        const std::string text = commas(n);
        symm_oper_type op = get_op_from_symb(text);
        EXPECT_EQ(err_zyml.error_code, 1) << n;
        // The count of coordinates first: the text is cut with the message.
        EXPECT_EQ(err_zyml.message.rfind(std::string(tag) + "Error in the dimension of the symbol operator: " +
                                             std::to_string(n + 1) + " coordinates, more than the 9 of a superspace "
                                             "group of dimension 3+6: x,,,",
                                         0),
                  0u)
            << err_zyml.message;
        EXPECT_EQ(op.mat.rows(), 0);

        int d = 0, ngen = 0;
        std::vector<std::string> gen;
        get_generators_from_str(text, d, gen, ngen);
        EXPECT_EQ(err_zyml.error_code, 1) << n;
        EXPECT_EQ(ngen, 0);
        std::vector<std::string> out;
        check_gener({text}, out, ngen);
        EXPECT_EQ(err_zyml.error_code, 1) << n;

        spg_type g;
        spaceg_constructor_str(text, g);
        EXPECT_EQ(err_zyml.error_code, 1) << n;
        spaceg_constructor_genv({text}, g);
        EXPECT_EQ(err_zyml.error_code, 1) << n;
        EXPECT_EQ(g.multip, 0);
    }
    // Ten coordinates are one more than any group has.
    for (const char* text : {"x,y,z,t,u,v,w,p,q,r", "x1,x2,x3,x4,x5,x6,x7,x8,x9,x10,-1"}) {
        const symm_oper_type op = get_op_from_symb(text);
        EXPECT_EQ(err_zyml.message.rfind(std::string(tag) + "Error in the dimension of the symbol operator: 10 "
                                                            "coordinates, more than the 9",
                                         0),
                  0u)
            << text << ": " << err_zyml.message;
        EXPECT_EQ(op.mat.rows(), 0) << text;
    }
}

TEST(HostileGroups, GeneratorsThatAreNotAGroupModuloLatticeTranslations) {
    struct group_case {
        const char* generators;
        const char* refused_operator;  // the first operator whose rotation part is not integral
        int multip;                    // of the closure of the operators alone; 0: no group
    };
    const std::vector<group_case> cases = {
        // 15 of the 36 products of the former list were not in it.
        {"x-y+1/2,x,5x/3+z", "x-y+1/2,x,5x/3+z", 0},
        {"x/2+1/3,2y,z;-x,-y,z", "x/2+1/3,2y,z", 0},
        // Lists that close exactly, to a group of operators that map no lattice onto itself.
        {"y/2,2x,z", "y/2,2x,z", 2},
        {"-x,-y,-z;y/2,2x,z", "y/2,2x,z", 4},
        {"x-y,x,5x/3+z", "x-y,x,5x/3+z", 6},
        {"-x,-y,z+x/2", "-x,-y,z+x/2", 2},
        {"-y,x-y,z+x/3", "-y,x-y,z+x/3", 3},
    };
    for (const auto& c : cases) {
        // The constructors refuse the list, naming the operator, and leave the record as it was.
        const std::string message = std::string("Check_Gener@SPACEG: the operator maps no lattice onto itself, its "
                                                "rotation part is not integral: ") +
                                    c.refused_operator;
        spg_type g;
        spaceg_constructor_str(c.generators, g);
        EXPECT_EQ(err_zyml.error_code, 1) << c.generators;
        EXPECT_EQ(err_zyml.message, message) << c.generators;
        EXPECT_EQ(g.multip, 0) << c.generators;
        std::vector<std::string> items;
        std::stringstream in(c.generators);
        for (std::string item; std::getline(in, item, ';');) items.push_back(item);
        spaceg_constructor_genv(items, g);
        EXPECT_EQ(err_zyml.message, message) << c.generators;
        EXPECT_EQ(g.multip, 0) << c.generators;
        // The closure routine alone still closes such operators exactly, or reports the list.
        std::vector<symm_oper_type> ops = {get_op_from_symb("x,y,z")};
        for (const std::string& item : items) ops.push_back(get_op_from_symb(item));
        int multip = 0;
        get_ops_from_generators(static_cast<int>(ops.size()), ops, multip);
        if (c.multip == 0) {
            EXPECT_EQ(err_zyml.error_code, 1) << c.generators;
            EXPECT_NE(err_zyml.message.find("form a group"), std::string::npos) << err_zyml.message;
        } else {
            EXPECT_EQ(err_zyml.error_code, 0) << c.generators << ": " << err_zyml.message;
            EXPECT_EQ(multip, c.multip) << c.generators;
        }
    }
    // Superspace: the coordinates of physical space must not depend on the internal ones, and the
    // internal rows must be integral too.
    for (const auto& [generators, message] : std::vector<std::pair<const char*, const char*>>{
             {"-x,-y,z,t;x+t,y,z,t", "its coordinates of physical space depend on the internal ones: x+t,y,z,t"},
             {"x1,x2,x3,-x4+x1/2", "its rotation part is not integral: x1,x2,x3,-x4+x1/2"},
         }) {
        spg_type g;
        spaceg_constructor_str(generators, g);
        EXPECT_EQ(err_zyml.message, std::string("Check_Gener@SPACEG: the operator maps no lattice onto itself, ") + message)
            << generators;
    }
    // Integral operators of superspace whose internal rows depend on x, y, z build.
    spg_type ss;
    spaceg_constructor_str("x,-y,-z,x-t;-x,-y,-z,-t", ss);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(ss.multip, 4);
}

// An integral rotation part maps a lattice onto itself only with determinant 1 or -1 (in
// superspace the whole linear part: its blocks of physical and internal space both). Any other
// operator is refused before the closure, naming it and its determinant, on every road of a
// generator list; unimodular operators still build.
TEST(HostileGroups, IntegralOperatorsOfAnotherDeterminantAreRefused) {
    struct determinant_case {
        std::string generators;
        std::string refused;  // the message after "its rotation part has determinant "
    };
    std::string long_list;  // more generators than the short lists compare in pairs
    for (int k = 1; k <= 40; ++k) long_list += "x,y,z+" + std::to_string(k) + "/41;";
    const std::vector<determinant_case> cases = {
        {"x,y,2z", "2: x,y,2z"},
        {"-x,-y,3z", "3: -x,-y,3z"},
        {"2x,y,z;-x,-y,z", "2: 2x,y,z"},  // the first operator of the list
        {"-x,-y,z;x,y,-2z", "-2: x,y,-2z"},
        {"-y,x,2z+1/2", "2: -y,x,2z+1/2"},
        {"x+y,x-y,z", "-2: x+y,x-y,z"},  // off the diagonal
        {"-x,-y,-z;x+y,y,z;x,y,2z", "2: x,y,2z"},  // after a unimodular operator of infinite order
        {long_list + "x,y,2z", "2: x,y,2z"},
        // Superspace: the block of x, y and z, or the internal one.
        {"2x1,x2,x3,x4", "2: 2x1,x2,x3,x4"},
        {"x1,x2,x3,2x4", "2: x1,x2,x3,2x4"},
        {"-x1,-x2,x3,-2x4+1/2", "-2: -x1,-x2,x3,-2x4+1/2"},
        {"x,-y,-z,x-3t", "-3: x,-y,-z,x-3t"},
        {"x1,x2,x3,x4,x5;x1,x2,x3,x4+x5,x4-x5", "-2: x1,x2,x3,x4+x5,x4-x5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.generators.substr(0, 60));
        const std::string message =
            "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part has determinant " + c.refused;
        spg_type g = [] {
            spg_type p;
            spaceg_constructor_str("-x,-y,z", p);
            return p;
        }();
        spaceg_constructor_str(c.generators, g);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, message);
        EXPECT_EQ(g.multip, 2);  // the record as it was
        std::vector<std::string> items;
        std::stringstream in(c.generators);
        for (std::string item; std::getline(in, item, ';');)
            if (!item.empty()) items.push_back(item);
        spg_type h;
        spaceg_constructor_genv(items, h);
        EXPECT_EQ(err_zyml.message, message);
        EXPECT_EQ(h.multip, 0);
        int d = 0, n = 0;
        std::vector<std::string> gen;
        get_generators_from_str(c.generators, d, gen, n);
        EXPECT_EQ(err_zyml.message, message);
        EXPECT_EQ(n, 0);
    }
    // Integral operators of determinant 1 or -1 build, whatever their entries.
    const std::vector<std::pair<std::string, int>> unimodular = {
        {"y,x,-z", 2}, {"-y,x-y,z", 3}, {"-x,-y,-z", 2}, {"-x+2y,y,z", 2}, {"x,-y,-z,x-t;-x,-y,-z,-t", 4},
        {"x1,x2,x3,-x5,x4-x5", 3},
    };
    for (const auto& [generators, multip] : unimodular) {
        spg_type g;
        spaceg_constructor_str(generators, g);
        EXPECT_EQ(err_zyml.error_code, 0) << generators << ": " << err_zyml.message;
        EXPECT_EQ(g.multip, multip) << generators;
    }
}

TEST(HostileGroups, AFailedBuildLeavesTheRecordAsItWas) {
    const std::vector<std::string> failing = {"x,y,z,t,+1", "", ";;", "x,y,z,t", "x,y,z;x,y", "x-y+1/2,x,5x/3+z",
                                              "x,y/2/3,z", commas(30)};
    for (const auto& text : failing) {
        spg_type g;
        spaceg_constructor_str("-x,-y,z;x,-y,-z", g, std::nullopt, true);
        ASSERT_EQ(err_zyml.error_code, 0);
        g.magnetic = false;
        const spg_type before = g;
        spaceg_constructor_str(text, g);
        EXPECT_EQ(err_zyml.error_code, 1) << '"' << text << '"';
        EXPECT_EQ(g.numops, before.numops) << text;
        EXPECT_EQ(g.magnetic, before.magnetic) << text;
        EXPECT_EQ(g.pg_symbol, before.pg_symbol) << text;
        EXPECT_EQ(g.spg_symbol, before.spg_symbol) << text;
        EXPECT_EQ(g.multip, before.multip) << text;
        EXPECT_EQ(g.d, before.d) << text;
        EXPECT_EQ(g.symb_op, before.symb_op) << text;
        EXPECT_EQ(g.generators_list, before.generators_list) << text;
        EXPECT_EQ(g.inv, before.inv) << text;
        spaceg_constructor_genv({text}, g);
        EXPECT_EQ(err_zyml.error_code, 1) << '"' << text << '"';
        EXPECT_EQ(g.numops, before.numops) << text;
        EXPECT_EQ(g.magnetic, before.magnetic) << text;
        EXPECT_EQ(g.symb_op, before.symb_op) << text;
    }
    // The P1 constructor checks before it stores.
    superspacegroup_type ss;
    ss.spg_symbol = "kept";
    p1_constructor(11, true, ss);
    EXPECT_EQ(err_zyml.message, "The maximum dimension of a superspace group is 9!");
    EXPECT_EQ(ss.spg_symbol, "kept");
    EXPECT_TRUE(ss.magnetic);
    EXPECT_EQ(ss.numops, 0);
}

TEST(HostileSettings, InverseSettingsReadBackOrAreRefused) {
    struct setting_case {
        const char* setting;
        int d;
        const char* inverse;  // nullptr: refused
    };
    const std::vector<setting_case> cases = {
        {"65536a,b,c;1/65537,0,0", 4, "a/65536,b,c;-1/4295032832,0,0"},
        {"a,b,c;1/4294967311,0,0", 4, "a,b,c;-1/4294967311,0,0"},
        {"a,-c,b;1/2,0,0", 4, "a,c,-b;-1/2,0,0"},
        {"a,b;1/3,0", 3, "a,b;-1/3,0"},
        // Coordinate letters are no setting.
        {"x,y", 3, nullptr},
        // Order 2 has no letter b: such a setting cannot be read or written back.
        {"a;1/2", 2, nullptr},
        {"x", 2, nullptr},
        {"a,b,c;0,0,0", 12, nullptr},
        {"a,b,c;0,0,0", 100000, nullptr},
        {"a,b,c;0,0,0", INT_MIN, nullptr},
    };
    for (const auto& c : cases) {
        clear_error();
        std::string inv;
        quietly([&] { inv = inverse_setting(c.setting, c.d); });
        if (c.inverse == nullptr) {
            EXPECT_EQ(err_zyml.error_code, 1) << c.setting << " " << c.d;
            EXPECT_EQ(inv, c.setting);
            continue;
        }
        ASSERT_EQ(err_zyml.error_code, 0) << c.setting << ": " << err_zyml.message;
        EXPECT_EQ(inv, c.inverse) << c.setting;
        // The inverse reads, and its inverse is the setting again.
        const std::string back = inverse_setting(inv, c.d);
        ASSERT_EQ(err_zyml.error_code, 0) << inv << ": " << err_zyml.message;
        rational_matrix a(c.d, c.d), b(c.d, c.d);
        get_mat_from_symb_int(c.setting, a);
        get_mat_from_symb_int(back, b);
        if (std::string(c.setting).find('b') != std::string::npos) {
            EXPECT_TRUE(same_values(a, b)) << c.setting << " -> " << inv << " -> " << back;
        }
    }
}

TEST(HostileReport, InconsistentRecordsAreErrorsNotReads) {
    auto superspace = [] {
        superspacegroup_type g;
        g.d = 5;
        g.multip = 0;
        g.num_mod_vectors = 1;
        g.mod_vectors.allocate(3, 1);
        return g;
    };
    struct report_case {
        const char* name;
        superspacegroup_type g;
        bool info_fails;
        bool dump_fails;
    };
    std::vector<report_case> cases;
    {
        auto g = superspace();
        g.mod_vectors.allocate(1, 1);  // one row where three are read
        cases.push_back({"one-row vectors", g, true, true});
    }
    {
        auto g = superspace();
        g.num_mod_vectors = INT_MAX;
        cases.push_back({"count INT_MAX", g, true, true});
    }
    {
        auto g = superspace();
        g.mod_vectors.release();
        g.num_mod_vectors = INT_MAX;
        cases.push_back({"unallocated, count INT_MAX", g, true, true});
    }
    {
        auto g = superspace();
        g.num_q_coeffs = INT_MAX;
        cases.push_back({"Q count without coefficients", g, false, true});
    }
    {
        auto g = superspace();
        g.num_q_coeffs = 2;
        g.q_coeffs.allocate(1, 1);
        cases.push_back({"Q count beyond the coefficients", g, true, true});
    }
    {
        auto g = superspace();
        g.num_mod_vectors = -1;
        cases.push_back({"negative count", g, true, true});
    }
    {
        auto g = superspace();
        g.harmonics = {};
        g.max_sintl = {1.0f, 2.0f};
        g.num_mod_vectors = 1;
        cases.push_back({"consistent", g, false, false});
    }
    for (int d : {INT_MIN, -1, 12, INT_MAX}) {
        auto g = superspace();
        g.d = d;
        cases.push_back({"order outside 0 to 11", g, true, true});
    }
    for (const auto& c : cases) {
        std::ostringstream info, dump;
        clear_error();
        write_spacegroup_info(c.g, info);
        EXPECT_EQ(err_zyml.error_code, c.info_fails ? 1 : 0) << c.name << ": " << err_zyml.message;
        if (c.info_fails) {
            EXPECT_TRUE(info.str().empty()) << c.name;
            EXPECT_EQ(err_zyml.message.rfind("Write_SpaceGroup_Info@SPACEG: inconsistent group record: ", 0), 0u);
        }
        clear_error();
        write_spacegroup_bin(c.g, dump);
        EXPECT_EQ(err_zyml.error_code, c.dump_fails ? 1 : 0) << c.name << ": " << err_zyml.message;
        if (c.dump_fails) {
            EXPECT_TRUE(dump.str().empty()) << c.name;
            EXPECT_EQ(err_zyml.message.rfind("Write_SpaceGroup_Bin@SPACEG: inconsistent group record: ", 0), 0u);
        }
    }
}

TEST(HostileGeometry, HugeRotationEntriesGiveNoSymbolAndNoOverflow) {
    // The 6-fold rotoinversion conjugated by a shear with a large entry k: its determinant and
    // trace are exactly those of -6, and the terms of its square leave 32 bits (the square itself
    // does not).
    auto conjugated = [](std::int64_t k) {
        const std::int64_t w[3][3] = {{0, 1, 0}, {-1, -1, 0}, {0, 0, -1}};
        const std::int64_t u[3][3] = {{1, k, 0}, {0, 1, 0}, {0, 0, 1}}, ui[3][3] = {{1, -k, 0}, {0, 1, 0}, {0, 0, 1}};
        std::int64_t t[3][3] = {}, r[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int q = 0; q < 3; ++q) t[i][j] += u[i][q] * w[q][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int q = 0; q < 3; ++q) r[i][j] += t[i][q] * ui[q][j];
        rotation_i3 out{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) out[i][j] = static_cast<int>(r[i][j]);
        return out;
    };
    struct rotation_case {
        const char* name;
        rotation_i3 w;
        int type;
        bool symbol;
    };
    const std::vector<rotation_case> cases = {
        // Determinant 1 - 2^32 and trace 3: they only wrap to the identity's.
        {"wrapped identity", {{{65537, 0, 0}, {0, -65535, 0}, {0, 0, 1}}}, 0, false},
        {"wrapped mirror", {{{65537, 0, 0}, {0, -65535, 0}, {0, 0, -1}}}, 0, false},
        {"-6 with entries of 2^30", conjugated(40000), -6, true},
        {"-6 with entries of 2^20", conjugated(1000), -6, true},
        {"-6 with small entries", conjugated(3), -6, true},
        {"entries at the limits", {{{INT_MIN, INT_MAX, 0}, {0, INT_MIN, 0}, {0, 0, 1}}}, 0, false},
        {"2-fold with INT_MIN", {{{-1, INT_MIN, 0}, {0, -1, 0}, {0, 0, 1}}}, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(axes_rotation(c.w), c.type) << c.name;
        const std::string s = symmetry_symbol(c.w, {0.5f, 0.0f, 0.25f});
        EXPECT_EQ(!s.empty(), c.symbol) << c.name << ": " << s;
    }
}
