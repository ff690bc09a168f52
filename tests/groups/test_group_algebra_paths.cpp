// Group comparison and multiplication tables against direct computation, and the paths of the
// closure and the canonical order that ordinary groups do not take: fractional linear parts,
// terms beyond the exact range, lists that are no group, and the inverse search without the
// integer form.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

#include <internal/groups/group_build.hpp>

namespace {

using namespace zyml;

spg_type group_of(const char* generators) {
    spg_type g;
    spaceg_constructor_str(generators, g);
    EXPECT_EQ(err_zyml.error_code, 0) << generators << ": " << err_zyml.message;
    return g;
}

std::vector<symm_oper_type> ops_of(std::initializer_list<const char*> symbols) {
    std::vector<symm_oper_type> v;
    for (const char* s : symbols) v.push_back(get_op_from_symb(s));
    return v;
}

// The record of the group of operators whose rotation parts are not integral. The constructors
// refuse such a list (its operators map no lattice onto itself); the closure and the canonical
// order under them still handle it exactly, and are built on here directly.
spg_type record_of(std::initializer_list<const char*> generators) {
    std::vector<rational_matrix> given{get_op_from_symb("x,y,z").mat};
    std::vector<int> tinv{1};
    std::string list;
    for (const char* s : generators) {
        const symm_oper_type op = get_op_from_symb(s);
        given.push_back(op.mat);
        tinv.push_back(op.time_inv);
        list += list.empty() ? s : std::string(";") + s;
    }
    spg_type g;
    EXPECT_TRUE(detail::build_group_record(given, tinv, list, g)) << list << ": " << err_zyml.message;
    return g;
}

// 1-based position of op among ops (exact matrices and time inversion), 0 when absent.
int position(const std::vector<symm_oper_type>& ops, const symm_oper_type& op) {
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (equal_symm_oper(ops[k], op)) return static_cast<int>(k) + 1;
    return 0;
}

TEST(GroupComparison, SameOrderIsNotEnough) {
    // Pairs of different groups of one order: equal_group must look at the operators.
    const std::pair<const char*, const char*> different[] = {
        {"-x,-y,z;-x,y,-z", "-x,-y,z;-x,-y,-z"},      // 222 and 2/m
        {"-y,x,z", "-x,-y,z;-x,y,-z"},                // 4 and 222
        {"-x,-y,z;x+1/2,y+1/2,z", "-x,-y,z;x,y,z+1/2"},  // C2 and a P2 with a c translation
        {"-x,-y,z,-1", "-x,-y,z"},                    // 2' and 2: the time inversion differs
        {"-x,-y,z;-x,y,-z,-1", "-x,-y,z,-1;-x,y,-z"},  // 22'2' and 2'22'
    };
    for (const auto& [a, b] : different) {
        const spg_type ga = group_of(a), gb = group_of(b);
        EXPECT_FALSE(equal_group(ga, gb)) << a << " / " << b;
        EXPECT_FALSE(equal_group(gb, ga)) << b << " / " << a;
        EXPECT_TRUE(equal_group(ga, ga));
    }
    // One group with its operators in another order (and with the identity first) is equal.
    const spg_type g = group_of("-y,x,z;-x,y,-z;-x,-y,-z");
    spg_type shuffled = g;
    std::reverse(shuffled.op.begin() + 1, shuffled.op.end());
    std::rotate(shuffled.op.begin() + 1, shuffled.op.begin() + 4, shuffled.op.end());
    EXPECT_TRUE(equal_group(g, shuffled));
    EXPECT_TRUE(equal_group(shuffled, g));
    // One operator changed: no longer equal.
    shuffled.op[5] = get_op_from_symb("x+1/2,y,z");
    EXPECT_FALSE(equal_group(g, shuffled));
}

TEST(GroupTables, ProductTableOfANonAbelianGroup) {
    // 4/mmm with a glide (non-abelian, with translations): table(i, j) is the position of
    // op(i) x op(j), in this order.
    const spg_type g = group_of("-y,x,z+1/2;-x,y,-z;-x,-y,-z");
    ASSERT_EQ(g.multip, 16);
    const std::vector<symm_oper_type> ops(g.op.begin(), g.op.begin() + g.multip);
    array2<int> table;
    get_multip_op_table(ops, table);
    ASSERT_EQ(table.rows(), g.multip);
    int asymmetric = 0;
    for (int i = 1; i <= g.multip; ++i)
        for (int j = 1; j <= g.multip; ++j) {
            const int k = position(ops, multiply_symm_oper(ops[i - 1], ops[j - 1]));
            ASSERT_GT(k, 0);
            EXPECT_EQ(table(i, j), k) << g.symb_op[i - 1] << " x " << g.symb_op[j - 1];
            if (table(i, j) != table(j, i)) ++asymmetric;
        }
    EXPECT_GT(asymmetric, 0);  // the group is not abelian: swapped operands would show
    // The table of the closure gives the same products.
    std::vector<symm_oper_type> gens = ops_of({"x,y,z", "-y,x,z+1/2", "-x,y,-z", "-x,-y,-z"});
    int multip = 0;
    array2<int> closure_table;
    get_ops_from_generators(4, gens, multip, &closure_table);
    ASSERT_EQ(multip, 16);
    for (int i = 1; i <= multip; ++i)
        for (int j = 1; j <= multip; ++j)
            EXPECT_EQ(closure_table(i, j), position(gens, multiply_symm_oper(gens[i - 1], gens[j - 1])));
    // The inverses.
    const std::vector<int> inv = get_inv_op(ops);
    for (int i = 1; i <= g.multip; ++i)
        EXPECT_TRUE(equal_symm_oper(multiply_symm_oper(ops[i - 1], ops[inv[i - 1] - 1]), ops[0])) << i;
}

TEST(GroupPaths, FractionalLinearPartsAreOrderedAndClosedExactly) {
    // The permutations of x, y, z in the basis a, 2b, 4c, with the inversion: linear parts with
    // denominators 2 whose products have denominators 4 (the scales change on the way).
    spg_type refused;
    spaceg_constructor_str("y/2,2x,z;x,z/2,2y;-x,-y,-z", refused);
    EXPECT_EQ(err_zyml.message, "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is "
                                "not integral: y/2,2x,z");
    const spg_type g = record_of({"y/2,2x,z", "x,z/2,2y", "-x,-y,-z"});
    ASSERT_EQ(g.multip, 12);
    EXPECT_EQ(g.centred, 2);
    EXPECT_EQ(g.numops, 6);
    EXPECT_EQ(g.mag_type, 1);
    EXPECT_EQ(g.symb_op[0], "x,y,z,+1");
    const std::vector<symm_oper_type> ops(g.op.begin(), g.op.begin() + g.multip);
    int quarters = 0;
    for (int i = 0; i < g.multip; ++i) {
        EXPECT_EQ(g.symb_op[i], string_from_op(ops[i]));
        // Proper operators first, then their products with the inversion, in the same order.
        EXPECT_EQ(ops[i].det, i < 6 ? 1 : -1);
        if (i >= 6) {
            EXPECT_TRUE(equal_symm_oper(ops[i], multiply_symm_oper(ops[6], ops[i - 6])));
        }
        for (int j = 0; j < g.multip; ++j) EXPECT_GT(position(ops, multiply_symm_oper(ops[i], ops[j])), 0);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) quarters += ops[i].mat(r, c).denominator == 4;
    }
    EXPECT_GT(quarters, 0);
    // The canonical order of the same list, shuffled, gives the same order back.
    std::vector<symm_oper_type> list = ops;
    std::rotate(list.begin() + 1, list.begin() + 5, list.end());
    int centred = 0, anti_centred = 0, numops = 0, nc = 0, na = 0, mag_type = 0;
    rational_vector centre, anti_centre;
    rational_matrix centrings, anti_translations;
    reorder_operators(12, list, centred, centre, anti_centred, anti_centre, numops, nc, na, centrings,
                      anti_translations, mag_type);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(centred, 2);
    EXPECT_EQ(numops, 6);
    std::vector<std::string> a, b;
    for (int i = 0; i < 12; ++i) {
        a.push_back(string_from_op(list[i]));
        b.push_back(g.symb_op[i]);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

TEST(GroupPaths, MessagesOfTheClosureAndTheCanonicalOrder) {
    // Translations whose common denominator leaves the exact range.
    spg_type g = group_of("-x,-y,z");
    spaceg_constructor_str("x+1/2147483647,y,z;x,y+1/2147483629,z;x,y,z+1/2147483587", g);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message,
              "Get_OPS_from_Generators@SPACEG: The terms of the operators exceed the range of exact arithmetic! The "
              "provided generators may not form a group!");
    EXPECT_EQ(g.multip, 2);  // the record as it was
    std::vector<symm_oper_type> ops = ops_of({"x,y,z", "x+1/2147483647,y,z", "x,y+1/2147483629,z", "x,y,z+1/2147483587"});
    int multip = 0;
    get_ops_from_generators(4, ops, multip);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(multip, 4);
    // A list that is no group: the canonical order counts 8 operators for its centring and
    // inversion, and reports the difference.
    std::vector<symm_oper_type> partial = ops_of({"x,y,z", "-x,-y,-z", "x+1/2,y+1/2,z", "-x,-y,z"});
    int centred = 0, anti_centred = 0, numops = 0, nc = 0, na = 0, mag_type = 0;
    rational_vector centre, anti_centre;
    rational_matrix centrings, anti_translations;
    reorder_operators(4, partial, centred, centre, anti_centred, anti_centre, numops, nc, na, centrings,
                      anti_translations, mag_type);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Reorder_Operators@SPACEG: Warning in Multip=   4 Calculated Multip:    8");
    EXPECT_FALSE(err_zyml.error_flag);
}

// A rotation entry outside the 32-bit range is refused wherever it stands in the text, before any
// product is formed; entries at the limits are read.
TEST(GroupPaths, RotationEntriesBeyondThirtyTwoBitsAreRefused) {
    const std::string overflow =
        "Get_OPS_from_Generators@SPACEG: The terms of the operators exceed the range of exact arithmetic! The "
        "provided generators may not form a group!";
    // Rotation parts that are not integral map no lattice onto themselves: the constructors refuse
    // them before the closure, which refuses their terms when it is called alone.
    const std::string fractional =
        "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is not integral: ";
    // So are integral ones of another determinant than 1 or -1, whatever the size of their terms.
    const std::string determinant =
        "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part has determinant ";
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"2147483649x+y,2147483648x+y,z", overflow},  // on the diagonal, determinant 1: its powers leave every range
        {"x,2147483649y,z", determinant + "2147483649: x,2147483649y,z"},
        {"-x,-x+y,z;-x+y,y,-z+2748364813y", overflow},  // off the diagonal of a second generator: an involution
        {"-x+2147483648y,y,z", overflow},               // one past the largest 32-bit entry
        {"-x-2147483649y,y,z", overflow},               // one past the smallest
        {"-x+y,y,-z+4294967297x/2", fractional + "-x+y,y,-z+4294967297x/2"},  // a numerator beyond the range
        {"-x,-y,z;x,y,z+y/4294967296", fractional + "x,y,z+y/4294967296"},    // a denominator beyond the range
    };
    for (const auto& [text, message] : refused) {
        spg_type g = group_of("-x,-y,z");
        spaceg_constructor_str(text, g);
        EXPECT_EQ(err_zyml.error_code, 1) << text;
        EXPECT_EQ(err_zyml.message, message) << text;
        EXPECT_EQ(g.multip, 2) << text;  // the record as it was
        // The same generators as a vector, and through the closure alone.
        std::vector<std::string> items;
        std::stringstream in(text);
        for (std::string item; std::getline(in, item, ';');) items.push_back(item);
        spg_type h;
        spaceg_constructor_genv(items, h);
        EXPECT_EQ(err_zyml.message, message) << text;
        items.insert(items.begin(), "x,y,z");
        std::vector<symm_oper_type> ops;
        for (const std::string& item : items) ops.push_back(get_op_from_symb(item));
        int multip = 0;
        get_ops_from_generators(static_cast<int>(ops.size()), ops, multip);
        EXPECT_EQ(err_zyml.message, overflow) << text;
    }
    // At the limits the entries are read exactly.
    for (const std::string text : {"-x+2147483647y,y,z", "-x-2147483648y,y,z"}) {
        spg_type g;
        spaceg_constructor_str(text, g);
        EXPECT_EQ(err_zyml.error_code, 0) << text << ": " << err_zyml.message;
        EXPECT_EQ(g.multip, 2) << text;
    }
}

TEST(GroupPaths, InversesWithoutTheIntegerForm) {
    // Denominators whose common multiple leaves the exact range: the inverses are searched on the
    // rational matrices.
    const std::vector<symm_oper_type> ops =
        ops_of({"x,y,z", "x+1/2147483647,y,z", "-x,-y,-z", "x,y+1/2147483629,z", "x+2147483646/2147483647,y,z",
                "x,y+2147483628/2147483629,z"});
    const std::vector<int> inv = get_inv_op(ops);
    EXPECT_EQ(inv, (std::vector<int>{1, 5, 3, 6, 2, 4}));
    array2<int> table;
    get_multip_op_table(ops, table);
    EXPECT_EQ(table(2, 5), 1);
    EXPECT_EQ(table(3, 3), 1);
    EXPECT_EQ(table(2, 4), 0);  // outside the list
}

}  // namespace
