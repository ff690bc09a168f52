// Records, allocation, and the operator algebra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

// The time item may be left out of the text: "x,y,z" parses as a plain operator, which
// string_from_op later writes with ",+1".
symm_oper_type op(const char* s) { return get_op_from_symb(s); }

std::vector<symm_oper_type> ops_of(std::initializer_list<const char*> list) {
    std::vector<symm_oper_type> v;
    for (const char* s : list) v.push_back(op(s));
    return v;
}

}  // namespace

TEST(Records, AllocationAndInitialValues) {
    symm_oper_type o;
    // The second allocation has to replace the first completely: the operator ends as the identity
    // with 4 rows, and the shared identity_matrix shrinks from 6 rows to 4 along with it.
    allocate_op(6, o);
    allocate_op(4, o);
    EXPECT_EQ(o.mat.rows(), 4);
    EXPECT_EQ(string_from_op(o), "x,y,z,+1");
    ASSERT_TRUE(identity_matrix.has_value());
    EXPECT_EQ(identity_matrix->rows(), 4);

    std::vector<symm_oper_type> list(3);
    // A count of 0 empties the list of three and leaves identity_matrix at 4 rows, although order
    // 5 was asked for.
    allocate_operators(5, 0, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(identity_matrix->rows(), 4);

    spg_type g;
    // Order 4 includes the translation column, so the centre has 4 - 1 = 3 coordinates. The
    // inverse list is engaged but empty, which differs from the unset one of a fresh record below.
    allocate_spacegroup(4, 0, g);
    EXPECT_EQ(g.multip, 0);
    EXPECT_EQ(g.d, 4);
    EXPECT_TRUE(g.op.empty());
    ASSERT_TRUE(g.inv.has_value());
    EXPECT_TRUE(g.inv->empty());
    EXPECT_EQ(g.centre_coord.size(), 3u);

    superspacegroup_type ss;
    EXPECT_TRUE(ss.magnetic);
    EXPECT_FALSE(ss.inv.has_value());
    init_spacegroup(ss);
    EXPECT_TRUE(ss.magnetic);
    EXPECT_FALSE(ss.standard_setting);
    EXPECT_EQ(ss.spg_number, 1);
    EXPECT_EQ(ss.lattice_type, "P");
    // Initial texts are padded with blanks to a fixed width, so comparing with "1" or testing for
    // an empty string would fail.
    EXPECT_EQ(ss.pg_symbol, "1      ");
    EXPECT_EQ(ss.spg_symbol, std::string(40, ' '));
    EXPECT_EQ(ss.generators_list, std::string(6, ' '));
    EXPECT_EQ(ss.ssg_symbol, std::string(10, ' '));

    spg_type big;
    // init_spacegroup sets multip back to 1 but keeps the 48 allocated operators: the length of
    // the list does not tell how many operators count.
    allocate_spacegroup(4, 48, big);
    init_spacegroup(big);
    EXPECT_EQ(big.multip, 1);
    EXPECT_EQ(big.op.size(), 48u);

    group_type base;
    init_spacegroup(base);
    EXPECT_EQ(base.d, 4);
}

TEST(Records, KVectorsAndConditions) {
    kvector_type kv;
    // The coefficients have one row per vector and one column per Q coefficient, here 3 by 2.
    allocate_kvector(3, 2, kv);
    EXPECT_EQ(kv.num_vectors, 3);
    EXPECT_EQ(kv.q_coeffs.rows(), 3);
    EXPECT_EQ(kv.q_coeffs.cols(), 2);
    EXPECT_EQ(kv.max_sintl, std::vector<float>(3, 1.0f));
    allocate_kvector(5, 2, kv);
    EXPECT_EQ(kv.q_coeffs.rows(), 5);
    // With vectors but no Q coefficients the record stays as it was, with 5 rows and 2
    // coefficients. Zero vectors, in the next call, releases the array.
    allocate_kvector(4, 0, kv);
    EXPECT_EQ(kv.num_q_coeffs, 2);
    EXPECT_EQ(kv.q_coeffs.rows(), 5);
    allocate_kvector(0, 0, kv);
    EXPECT_EQ(kv.num_vectors, 0);
    EXPECT_FALSE(kv.q_coeffs.allocated());

    // maxnum_op is shared by the whole program, so it is saved here and put back at the end of the
    // test.
    const int saved = maxnum_op;
    set_conditions_numop_eps(4096);
    EXPECT_EQ(maxnum_op, 4096);
    EXPECT_FLOAT_EQ(epss, 0.001f);
    // Without arguments the operator limit keeps its last value, while the tolerance is set again
    // to its start-up value.
    set_conditions_numop_eps();
    EXPECT_EQ(maxnum_op, 4096);
    // Without a tolerance the start-up value 0.001, never the initial 1.0e-5; with one, that one.
    set_eps_math();
    set_conditions_numop_eps(std::nullopt, 0.25f);
    EXPECT_FLOAT_EQ(epss, 0.25f);
    set_conditions_numop_eps();
    EXPECT_FLOAT_EQ(epss, 0.001f);
    set_eps_math();
    EXPECT_FLOAT_EQ(epss, 1.0e-5f);
    maxnum_op = saved;
}

TEST(Algebra, ProductAndEquality) {
    // The translation becomes -1/2 along x and z and is brought into [0, 1), giving 1/2. In the
    // next product 1/2 + 1/2 = 1 becomes 0.
    symm_oper_type p = multiply_symm_oper(op("-x,-y,-z"), op("-x+1/2,-y,-z+1/2"));
    EXPECT_EQ(string_from_op(p), "x+1/2,y,z+1/2,+1");
    EXPECT_EQ(string_from_op(multiply_symm_oper(op("x,y,z+1/2"), op("x,y,z+1/2"))), "x,y,z,+1");
    EXPECT_EQ(multiply_symm_oper(op("x,y,z,-1"), op("-x,y,z,-1")).time_inv, 1);

    symm_oper_type a = op("-x,y,z");
    symm_oper_type b = a;
    // The stored determinant takes no part in the comparison; the time inversion does.
    b.det = 7;
    EXPECT_TRUE(equal_symm_oper(a, b));
    b.time_inv = -1;
    EXPECT_FALSE(equal_symm_oper(a, b));

    // Operands of different orders are refused.
    clear_error();
    symm_oper_type bad = multiply_symm_oper(op("x,y,z"), op("x,y,z,t"));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(bad.mat.rows(), 0);

    // A product whose exact entries leave 64 bits is reported, not wrapped.
    symm_oper_type big = op("x,y,z");
    // The first entry of the square would be 2^80, far above the 64-bit limit.
    big.mat(1, 1) = make_rational(std::int64_t{1} << 40, 1);
    clear_error();
    (void)multiply_symm_oper(big, big);
    EXPECT_EQ(err_zyml.error_code, 1);
}

TEST(Algebra, GroupsInverseIndexAndTable) {
    spg_type g1, g2;
    // Swapping the generators must not matter to equal_group. The third group has one generator
    // less and so lacks some of the operators.
    spaceg_constructor_str("-x,-y,z;-x,y,-z", g1);
    spaceg_constructor_str("-x,y,-z;-x,-y,z", g2);
    EXPECT_TRUE(equal_group(g1, g2));
    spg_type g3;
    spaceg_constructor_str("-x,-y,z", g3);
    EXPECT_FALSE(equal_group(g1, g3));
    group_type one_a, one_b;
    one_a.multip = one_b.multip = 1;
    EXPECT_TRUE(equal_group(one_a, one_b));

    // Indices count from 1, and 0 means that the inverse is not in the list. The inverse of the
    // fourfold rotation -y,x,z is y,-x,z, so items 3 and 4 point at each other.
    auto list = ops_of({"x,y,z", "-x,-y,z", "-y,x,z", "y,-x,z"});
    EXPECT_EQ(get_inv_op(list), (std::vector<int>{1, 2, 4, 3}));
    auto missing = ops_of({"x,y,z", "-y,x,z"});
    EXPECT_EQ(get_inv_op(missing), (std::vector<int>{1, 0}));

    array2<int> table;
    get_multip_op_table(list, table);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_GT(table(i, j), 0);
    // Applying -y,x,z twice gives -x,-y,z, which is item 2. The shorter list lacks that operator,
    // so its entry (2, 2) is 0.
    EXPECT_EQ(table(3, 3), 2);
    get_multip_op_table(missing, table);
    EXPECT_EQ(table(2, 2), 0);
}

TEST(Algebra, CentreCentringAndLatticeTests) {
    symm_oper_type scratch;
    allocate_op(4, scratch);
    // A translation does not stop an operator from being a centre, but a time inversion of -1
    // does.
    EXPECT_TRUE(is_op_inversion_centre(op("-x+1/2,-y,-z,+1")));
    EXPECT_FALSE(is_op_inversion_centre(op("-x,-y,-z,-1")));
    EXPECT_TRUE(is_op_lattice_centring(op("x,y,z")));
    EXPECT_TRUE(is_op_lattice_centring(op("x+1/2,y+1/2,z,+1")));
    EXPECT_FALSE(is_op_lattice_centring(op("x+1/2,y+1/2,z,-1")));
    // The tests use an identity of the operator's own order.
    allocate_op(4, scratch);
    EXPECT_TRUE(is_op_inversion_centre(op("-x,-y,-z,-t")));
    EXPECT_FALSE(is_op_inversion_centre(op("-x,-y,-z,t")));

    // Each column is one centring vector, here (1/2, 1/2, 0). Taking it from (3/2, -1/2, 2) leaves
    // (1, -1, 2), which is integral; taking it from (1/2, 0, 0) leaves -1/2 along the second axis.
    rational_matrix ltr(3, 1);
    ltr(1, 1) = rational{1, 2};
    ltr(2, 1) = rational{1, 2};
    const std::vector<rational> v1 = {{3, 2}, {-1, 2}, {2, 1}};
    const std::vector<rational> v2 = {{1, 2}, {0, 1}, {0, 1}};
    const std::vector<rational> v3 = {{1, 1}, {0, 1}, {5, 1}};
    EXPECT_TRUE(is_lattice_vec_rat(v1, ltr));
    EXPECT_FALSE(is_lattice_vec_rat(v2, ltr));
    EXPECT_TRUE(is_lattice_vec_rat(v3, rational_matrix(3, 0)));
    // 2/2, 0/3 and -4/2 are the integers 1, 0 and -2, so fractions not in lowest terms must pass
    // too.
    const std::vector<rational> unreduced = {{2, 2}, {0, 3}, {-4, 2}};
    EXPECT_TRUE(is_lattice_vec_rat(unreduced, rational_matrix(3, 0)));
    EXPECT_TRUE(is_lattice_vec_real({1.5f, 0.5f, 0.0f}, ltr));

    // The second component below is off by 0.0005, which this tolerance accepts.
    set_eps_math(0.001f);
    spg_type c;
    spaceg_constructor_str("x+1/2,y+1/2,z", c);
    EXPECT_TRUE(is_vec_lattice_centring({0.5f, 0.5005f, 0.0f}, &c));
    EXPECT_FALSE(is_vec_lattice_centring({0.5f, 0.5005f, 0.0f}, &c, true));
    EXPECT_FALSE(is_vec_lattice_centring({0.5f, 0.0f, 0.0f}, &c));

    array3<int> mats(3, 3, 3);
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 3; ++i) mats(i, i, k) = 1;
    // A negative diagonal entry does not make a matrix hexagonal. A first column with two nonzero
    // entries does, provided the count passed reaches that matrix.
    mats(1, 1, 2) = -1;
    EXPECT_FALSE(is_hexa(3, mats));
    mats(2, 1, 3) = 1;  // column 1 = (1, 1, 0)
    EXPECT_TRUE(is_hexa(3, mats));
    EXPECT_FALSE(is_hexa(1, mats));
}

TEST(Algebra, SpinOperators) {
    spin_oper_type a;
    for (int i = 0; i < 3; ++i) {
        a.rot[i][i] = 1;
        a.spin_rot[i][i] = 1.0f;
    }
    a.tr = {0.5f, 0.0f, 0.0f};
    spin_oper_type p = multiply_spin_oper(a, a);
    // Here 0.5 + 0.5 stays 1.0: unlike multiply_symm_oper, the spin product does not reduce
    // translations into the cell.
    EXPECT_FLOAT_EQ(p.tr[0], 1.0f);
    EXPECT_FALSE(equal_spin_oper(p, a));
    spin_oper_type b = a;
    b.det = -1;
    // The spin rotation differs by 0.0005, within the tolerance set next, and changing the
    // determinant does not separate the two operators either.
    b.spin_rot[0][0] = 1.0005f;
    set_eps_math(0.001f);
    EXPECT_TRUE(equal_spin_oper(a, b));
    spin_group_type g1, g2;
    g1.multip = g2.multip = 2;
    g1.op = {a, a};
    g2.op = {a, b};
    EXPECT_TRUE(equal_spin_group(g1, g2));
}
