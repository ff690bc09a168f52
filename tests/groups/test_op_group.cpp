// The group arithmetic over operator indices (op_group): products, inverses, the table, the
// generated subgroups and the conversions, against the record routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

#include <internal/groups/group_build.hpp>
#include <internal/groups/op_group.hpp>

namespace {

using zyml::detail::op_bits;
using zyml::detail::op_group;

struct group_case {
    const char* name;
    const char* generators;
    int order;
};

// Non-abelian groups of every kind the records hold: centred, magnetic (with anti-translation),
// superspace, and a setting whose linear parts are not integral (a group closed exactly, whose
// record the constructors refuse to make: see construct).
const group_case cases[] = {
    {"Fm-3m", "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2", 192},
    {"P21/c", "-x,y+1/2,-z+1/2;-x,-y,-z", 4},
    {"P6_122", "-y,x-y,z+1/3;-x,-y,z+1/2;y,x,-z+1/3", 12},
    {"magnetic", "-x,-y,z,-1;-x,y,-z,+1;x+1/2,y+1/2,z,-1;-x,-y,-z,+1", 16},
    {"superspace", "-x,-y,z,-t+1/2;x,-y,-z,t;x+1/2,y+1/2,z,t", 8},
    {"fractional", "-2y,x/2,z;-x,-y,-z;x,-y,-z", 16},
};

// The group of the generator texts as the constructors build it. Operators whose rotation parts
// are not integral map no lattice onto themselves and the constructors refuse them; their record
// is built by the closure and canonical order under the constructors, which handle it exactly.
bool construct(const std::vector<std::string>& texts, zyml::spg_type& out) {
    bool integral = true;
    std::vector<zyml::rational_matrix> given;
    std::vector<int> tinv;
    std::string list;
    for (const std::string& t : texts) {
        const zyml::symm_oper_type op = zyml::get_op_from_symb(t);
        for (int i = 1; i < op.mat.rows(); ++i)
            for (int j = 1; j < op.mat.rows(); ++j) integral = integral && zyml::is_integer(op.mat(i, j));
        if (given.empty()) {
            given.push_back(zyml::get_op_from_symb(op.mat.rows() == 5 ? "x,y,z,t" : "x,y,z").mat);
            tinv.push_back(1);
        }
        given.push_back(op.mat);
        tinv.push_back(op.time_inv);
        list += (list.empty() ? "" : ";") + t;
    }
    if (integral) {
        zyml::spaceg_constructor_genv(texts, out);
        return zyml::err_zyml.error_code == 0;
    }
    zyml::spaceg_constructor_genv(texts, out);
    EXPECT_EQ(zyml::err_zyml.message.rfind("Check_Gener@SPACEG: the operator maps no lattice onto itself", 0), 0u)
        << list << ": " << zyml::err_zyml.message;
    return zyml::detail::build_group_record(given, tinv, list, out);
}

zyml::spg_type build(const group_case& c) {
    std::vector<std::string> texts;
    for (std::string_view rest = c.generators; !rest.empty();) {
        const std::size_t semi = std::min(rest.find(';'), rest.size());
        texts.emplace_back(rest.substr(0, semi));
        rest.remove_prefix(std::min(semi + 1, rest.size()));
    }
    zyml::spg_type g;
    EXPECT_TRUE(construct(texts, g)) << c.name << ": " << zyml::err_zyml.message;
    EXPECT_EQ(g.multip, c.order) << c.name;
    return g;
}

// Index of the operator equal to op among the group's (translations of both in [0, 1)), or -1.
int index_of(const zyml::spg_type& g, const zyml::symm_oper_type& op) {
    for (int k = 0; k < g.multip; ++k)
        if (zyml::equal_symm_oper(op, g.op[static_cast<std::size_t>(k)])) return k;
    return -1;
}

TEST(OpGroup, TableAndInversesAgreeWithTheRecordProducts) {
    for (const group_case& c : cases) {
        const zyml::spg_type g = build(c);
        op_group og;
        ASSERT_TRUE(og.assign(g)) << c.name;
        ASSERT_EQ(og.size(), g.multip);
        EXPECT_TRUE(og.closed()) << c.name;
        const std::int32_t* t = og.table();
        const int n = og.size();
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const zyml::symm_oper_type p = zyml::multiply_symm_oper(g.op[i], g.op[j]);
                const int k = index_of(g, p);
                ASSERT_EQ(t[i * n + j], k) << c.name << " " << g.symb_op[i] << " x " << g.symb_op[j];
                ASSERT_EQ(og.product(i, j), k);
            }
            const int v = og.inverse(i);
            ASSERT_GE(v, 0) << c.name;
            EXPECT_EQ(t[i * n + v], 0) << c.name << " " << g.symb_op[i];
            EXPECT_EQ(t[v * n + i], 0) << c.name << " " << g.symb_op[i];
        }
    }
}

TEST(OpGroup, ProductsWithoutTheTableAndFindModuloTheLattice) {
    const zyml::spg_type g = build(cases[2]);
    op_group og;
    ASSERT_TRUE(og.assign(g));
    // Before any table: the direct products.
    const int n = og.size();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(og.product(i, j), index_of(g, zyml::multiply_symm_oper(g.op[i], g.op[j])));
    // An operator shifted by a lattice vector is the same operator; another one is not there.
    for (int k = 0; k < n; ++k) {
        zyml::symm_oper_type op = g.op[k];
        op.mat(1, 4) = op.mat(1, 4) + 1;
        op.mat(3, 4) = op.mat(3, 4) - 2;
        EXPECT_EQ(og.find(op), k);
        EXPECT_TRUE(og.equal(k, k));
        op.time_inv = -op.time_inv;
        EXPECT_EQ(og.find(op), -1);
    }
    zyml::symm_oper_type half = g.op[0];
    half.mat(1, 4) = zyml::make_rational(1, 5);
    EXPECT_EQ(og.find(half), -1);
    zyml::symm_oper_type back;
    og.to_symm_oper(3, back);
    EXPECT_TRUE(zyml::equal_symm_oper(back, g.op[3]));
}

TEST(OpGroup, ListsThatAreNoGroup) {
    // The first two operators of P 21/c and a pure translation: products fall outside.
    std::vector<zyml::symm_oper_type> ops(3);
    int ti = 1;
    for (int k = 0; k < 3; ++k) zyml::allocate_op(4, ops[k]);
    zyml::get_mat_from_symb_int("-x,y+1/2,-z+1/2", ops[1].mat, &ti);
    zyml::get_mat_from_symb_int("x+1/3,y,z", ops[2].mat, &ti);
    op_group og;
    ASSERT_TRUE(og.assign(ops, 3));
    EXPECT_FALSE(og.closed());
    EXPECT_EQ(og.product(1, 1), 0);
    EXPECT_EQ(og.product(2, 2), -1);
    EXPECT_EQ(og.product(0, 2), 2);
    EXPECT_EQ(og.inverse(2), -1);
    // Operators of different orders are refused.
    zyml::allocate_op(5, ops[2]);
    EXPECT_FALSE(og.assign(ops, 3));
    EXPECT_EQ(og.size(), 0);
}

TEST(OpGroup, SubgroupsGeneratedByIndicesMatchTheConstructors) {
    for (const group_case& c : cases) {
        const zyml::spg_type g = build(c);
        op_group og;
        ASSERT_TRUE(og.assign(g));
        const int n = og.size();
        // Pairs of operators (a sample for the large group) as generators.
        const int step = n > 16 ? 7 : 1;
        for (int a = 1; a < n; a += step)
            for (int b = a; b < n; b += step) {
                op_bits gens(n);
                gens.set(a);
                gens.set(b);
                const op_bits h = og.closure(gens);
                EXPECT_TRUE(h.test(0) && h.test(a) && h.test(b));
                std::vector<std::string> texts{g.symb_op[a]};
                if (b != a) texts.push_back(g.symb_op[b]);
                zyml::spg_type expected;
                ASSERT_TRUE(construct(texts, expected)) << zyml::err_zyml.message;
                ASSERT_EQ(h.count(), expected.multip) << c.name << " " << texts[0];
                for (int k = 0; k < expected.multip; ++k) EXPECT_TRUE(h.test(og.find(expected.op[k])));
                // The closure of a closed set is itself.
                EXPECT_EQ(og.closure(h), h);
                zyml::spg_type made;
                ASSERT_TRUE(og.make_group(gens, made)) << zyml::err_zyml.message;
                EXPECT_EQ(made.symb_op, expected.symb_op);
                EXPECT_EQ(made.generators_list, expected.generators_list);
                EXPECT_EQ(made.numops, expected.numops);
                EXPECT_EQ(made.centred, expected.centred);
                EXPECT_EQ(made.mag_type, expected.mag_type);
            }
        // The whole group from all its operators; the trivial group from none.
        op_bits all(n);
        for (int k = 0; k < n; ++k) all.set(k);
        EXPECT_EQ(og.closure(all), all);
        EXPECT_EQ(og.closure(op_bits(n)).count(), 1);
        zyml::spg_type trivial, expected;
        const bool made = og.make_group(op_bits(n), trivial);
        zyml::spaceg_constructor_genv({g.symb_op[0]}, expected);
        EXPECT_EQ(made, zyml::err_zyml.error_code == 0) << c.name;
        EXPECT_EQ(trivial.multip, expected.multip);
        EXPECT_EQ(trivial.symb_op, expected.symb_op);
    }
}

TEST(OpGroup, Bitsets) {
    op_bits b(130);
    EXPECT_EQ(b.next(-1), -1);
    for (int k : {0, 63, 64, 129}) b.set(k);
    EXPECT_EQ(b.count(), 4);
    std::vector<int> seen;
    for (int k = b.next(-1); k >= 0; k = b.next(k)) seen.push_back(k);
    EXPECT_EQ(seen, (std::vector<int>{0, 63, 64, 129}));
    op_bits c(130);
    c.set(64);
    EXPECT_TRUE(b.contains(c));
    EXPECT_FALSE(c.contains(b));
    c.reset(64);
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(c < b);
}

}  // namespace
