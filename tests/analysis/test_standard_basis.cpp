// Primitive basis P, quasi-standard basis Mp, correction Mc, perpendicular vectors and the
// pseudo-standard base.
#include <iostream>
#include <sstream>

#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

// Each inner array becomes one column, with j counting columns, so a basis reads as its vectors in
// order. An empty list gives a 3 by 0 matrix, which is what centred passes on when no
// anti-translations are given.
rational_matrix by_columns(std::initializer_list<std::array<rational, 3>> cols) {
    rational_matrix m(3, static_cast<int>(cols.size()));
    int j = 0;
    for (const auto& c : cols) {
        for (int i = 0; i < 3; ++i) m.at0(i, j) = c[static_cast<std::size_t>(i)];
        ++j;
    }
    return m;
}

// A record with the identity alone and the given centrings (and anti-translations).
spg_type centred(std::initializer_list<std::array<rational, 3>> cents, std::initializer_list<std::array<rational, 3>> anti = {}) {
    // The centrings are written straight into the record and no centred operators are added to
    // g.op, so a test can hand over a lattice that no group construction has checked, even an
    // inconsistent one.
    spg_type g = raw_list(ops_of({"x,y,z"}));
    g.num_centrings = static_cast<int>(cents.size());
    g.centrings = by_columns(cents);
    g.num_anti_translations = static_cast<int>(anti.size());
    g.anti_translations = by_columns(anti);
    return g;
}

template <class F>
std::string printed(F&& f) {
    std::ostringstream out;
    // Swaps the buffer of std::cout for a string buffer while f runs; the old one has to go back
    // before out is destroyed, or std::cout would keep writing to a dead buffer.
    auto* old = std::cout.rdbuf(out.rdbuf());
    f();
    std::cout.rdbuf(old);
    return out.str();
}

// Exact comparison of rationals, with no tolerance, so a basis that differs by a sign or by the
// order of its columns does not pass.
bool same(const rational_matrix& a, const rational_matrix& b) { return rational_equal_matrix(a, b); }

bool is_zero(const rational_matrix& a) {
    // A rational is zero exactly when its numerator is, so the denominators are not looked at. A
    // matrix without elements also counts as zero.
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a.data()[k].numerator != 0) return false;
    return true;
}

// Short names keep the matrices below readable as tables: a leading m means minus, so mh is -1/2
// and mt2 is -2/3.
const rational z = r(0), o = r(1), mo = r(-1), h = r(1, 2), mh = r(-1, 2), t1 = r(1, 3), t2 = r(2, 3), mt1 = r(-1, 3),
               mt2 = r(-2, 3);

}  // namespace

TEST(PrimitiveBasis, TheWorkedExamples) {
    struct row {
        spg_type g;
        rational_matrix p;
    };
    // The determinant of each expected matrix is 1 over the number of lattice points in the cell:
    // 1/2 for (1/2,1/2,0), 1/4 for the three face centrings, 1/3 for the pair at thirds. In the
    // second row the centring is the null vector, which adds no point, so the identity is still
    // expected.
    const row rows[] = {
        {raw_list(ops_of({"x,y,z"})), rational_matrix::identity(3)},
        {centred({{z, z, z}}), rational_matrix::identity(3)},
        {centred({{h, h, z}}), by_columns({{mh, mh, z}, {h, mh, z}, {z, z, o}})},
        {centred({{h, h, h}}), by_columns({{mh, mh, mh}, {h, h, mh}, {h, mh, h}})},
        {centred({{z, h, h}, {h, z, h}, {h, h, z}}), by_columns({{z, mh, mh}, {z, h, mh}, {h, z, h}})},
        {centred({{t2, t1, t1}, {t1, t2, t2}}), by_columns({{mt1, t1, t1}, {t2, t1, t1}, {mt1, t1, mt2}})},
    };
    for (const row& c : rows) {
        // Clears what an earlier row may have left, so the error code checked below belongs to
        // this call.
        clear_error();
        EXPECT_TRUE(same(get_p_matrix(c.g), c.p));
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    }
    // With the anti-translations: (0,0,1/2) alone counts two lattice points.
    const spg_type anti = centred({}, {{z, z, h}});
    // Without the second argument the anti-translation is ignored and the cell counts as
    // primitive.
    EXPECT_TRUE(same(get_p_matrix(anti), rational_matrix::identity(3)));
    // With it, (0,0,1/2) is the shortest vector and becomes the first column, followed by a and b;
    // the determinant is 1/2 for two points.
    EXPECT_TRUE(same(get_p_matrix(anti, true), by_columns({{z, z, h}, {o, z, z}, {z, o, z}})));
}

TEST(PrimitiveBasis, EveryRotationStaysIntegralAndFailures) {
    // A body-centred cubic group: P^-1 R P is integral for all 96 operators.
    const spg_type g = hall_group("-I 4 2 3");
    clear_error();
    const rational_matrix p = get_p_matrix(g);
    ASSERT_EQ(err_zyml.error_code, 0);
    // Two lattice points in the cell give exactly 1/2. The sign is checked too, so the basis has
    // to be right-handed.
    EXPECT_EQ(rational_determ(p), r(1, 2));
    const rational_matrix pi = rational_inverse_matrix(p);
    // Inside this loop o is the operator and hides the constant o = 1 declared above.
    for (const auto& o : g.op) {
        // Only the rotation part is copied out, since the product with the 3 by 3 basis has no
        // place for the translation column.
        rational_matrix w(3, 3);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) w.at0(i, j) = o.mat.at0(i, j);
        // W P holds the images of the primitive vectors in the original axes, and P^-1 turns them
        // into primitive coordinates. Whole numbers there mean that the rotation maps the lattice
        // into itself.
        EXPECT_TRUE(is_integer_rational_matrix(matmul(pi, matmul(w, p))));
    }
    // A centring that is no lattice of two points: no triple, the zero matrix.
    plant_error();
    // (1/4,0,0) with b and c spans a quarter of the cell, whereas one centring announces two
    // points and so asks for a half.
    const rational_matrix bad = get_p_matrix(centred({{r(1, 4), z, z}}));
    EXPECT_EQ(err_zyml.message, "Get_P_Matrix@SPACEG: A primitive basis cannot be found");
    EXPECT_TRUE(is_zero(bad));
    // A record claiming more operators than it holds.
    spg_type shortlist = centred({{h, h, z}});
    // The centring (1/2,1/2,0) succeeds in the first test, so here the wrong operator count alone
    // makes the call fail.
    shortlist.multip = 3;
    EXPECT_TRUE(is_zero(get_p_matrix(shortlist)));
    EXPECT_EQ(err_zyml.error_code, 1);
}

// A lattice of thousands of points in the cell (P1 in a cell of 13 x 15 x 21 primitive cells,
// 4095 points, the largest lattice the operator capacity allows): the primitive basis is the
// shortest one, c/21, b/15, a/13, in the order of their lengths (every pair of candidates was once
// compared; the time is measured by the benchmarks).
TEST(PrimitiveBasis, ALatticeOfThousandsOfPoints) {
    const int n[3] = {13, 15, 21};
    spg_type g = raw_list(ops_of({"x,y,z"}));
    // 13 x 15 x 21 = 4095 points, less the origin, which is not stored as a centring: 4094
    // columns.
    g.num_centrings = n[0] * n[1] * n[2] - 1;
    g.centrings = rational_matrix(3, g.num_centrings);
    int col = 0;
    // In an order other than the obvious one, so that the shortest come late.
    for (int i = n[0] - 1; i >= 0; --i)
        for (int j = n[1] - 1; j >= 0; --j)
            for (int k = n[2] - 1; k >= 0; --k) {
                // Without this skip the loops would produce 4095 vectors for 4094 columns, and the
                // last would be written past the end of the matrix.
                if (i == 0 && j == 0 && k == 0) continue;
                g.centrings.at0(0, col) = r(i, n[0]);
                g.centrings.at0(1, col) = r(j, n[1]);
                g.centrings.at0(2, col) = r(k, n[2]);
                ++col;
            }
    clear_error();
    const rational_matrix p = get_p_matrix(g);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const rational d = rational_determ(p);
    // A volume of 1/4095 shows that the three vectors generate the whole lattice. Either sign is
    // accepted, because the signs of the columns are left open below as well.
    EXPECT_TRUE(d == r(1, 4095) || d == r(-1, 4095)) << rational_string(d);
    // Column c along axis 2 - c, of length 1/n.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i) {
            // The expected columns run from the finest division to the coarsest: column 0 is
            // (0,0,1/21), column 1 is (0,1/15,0) and column 2 is (1/13,0,0), each up to its sign.
            const rational want = i == 2 - c ? r(1, n[i]) : r(0);
            EXPECT_TRUE(p.at0(i, c) == want || p.at0(i, c) == r(0) - want)
                << "row " << i << " column " << c << ": " << rational_string(p.at0(i, c));
        }
}

TEST(PrimitiveBasis, ProgressLines) {
    set_zyml_debug(true);
    const std::string centred_text = printed([] { get_p_matrix(centred({{h, h, z}})); });
    const std::string primitive_text = printed([] { get_p_matrix(raw_list(ops_of({"x,y,z"}))); });
    // The debug switch outlives the call, so it is turned off before the checks to keep progress
    // lines out of later tests.
    set_zyml_debug(false);
    // The transformation string lists the columns of P as sums of the old axes: the first column
    // (-1/2,-1/2,0) reads -a/2-b/2. The origin shift after the semicolon stays zero.
    EXPECT_EQ(centred_text,
              "         => Constructing (P,0) matrix....\n"
              "            This matrix transforms the original basis in a primitive basis\n"
              "            Original setting --> Primitive setting transformation: -a/2-b/2,a/2-b/2,c;0,0,0\n");
    EXPECT_EQ(primitive_text,
              "         => Constructing (P,0) matrix....\n"
              "            This matrix transforms the original basis in a primitive basis\n"
              "            The basis is already primitive\n");
}

TEST(CorrectionMatrix, ByLaueClassAndLetter) {
    const rational_matrix id = rational_matrix::identity(3);
    const rational_matrix c_cell = by_columns({{o, mo, z}, {o, o, z}, {z, z, o}});   // letter C
    const rational_matrix f_cell = by_columns({{mo, o, o}, {o, mo, o}, {o, o, mo}}); // letter F
    const rational_matrix i_cell = by_columns({{z, o, o}, {o, z, o}, {o, o, z}});    // letter I
    const rational_matrix s_cell = by_columns({{mo, o, z}, {z, mo, o}, {o, o, o}});  // letter S
    const rational_matrix r_cell = by_columns({{o, mo, z}, {z, o, mo}, {o, o, o}});  // letter R
    const rational_matrix h_cell = by_columns({{o, mo, z}, {o, r(2), z}, {z, z, o}}); // letter H
    // c_cell times halve_c has the columns (1,0,0), (0,-1,0) and (0,0,-1): the C cell with two
    // points shrinks to a primitive one.
    const rational_matrix halve_c = by_columns({{h, h, z}, {h, mh, z}, {z, z, mo}});
    // f_cell times halve_f has determinant 4 x 1/2 = 2, so the cell with four points becomes one
    // with two.
    const rational_matrix halve_f = by_columns({{h, h, z}, {mh, h, z}, {z, z, o}});
    // A half turn about c. s_cell times turn is exactly r_cell, which is why letter S is corrected
    // and letter R gets the identity.
    const rational_matrix turn = by_columns({{mo, z, z}, {z, mo, z}, {z, z, o}});
    // h_cell times reduce_h is the identity: for the first column, 2/3 (1,-1,0) + 1/3 (1,2,0) =
    // (1,0,0), so the triple cell goes back to the primitive one.
    const rational_matrix reduce_h = by_columns({{t2, t1, z}, {mt1, t1, z}, {z, z, o}});
    const rational_matrix mono = by_columns({{z, o, z}, {z, z, o}, {o, z, z}});
    struct row {
        const char* laue;
        const rational_matrix* mp;
        const rational_matrix* mc;
    };
    // The last rows fix how the symbol is matched: a trailing blank does no harm, as in "-3m ",
    // but a leading blank or capitals match no class and give the identity without an error.
    // Letter H is reduced for "6/mmm" and kept for "6/m".
    const row rows[] = {
        {"2/m", &id, &mono},       {"2/m", &c_cell, &mono},    {"4/mmm", &i_cell, &id},  {"4/mmm", &id, &id},
        {"4/mmm", &c_cell, &halve_c}, {"4/m", &f_cell, &halve_f}, {"-3 R", &r_cell, &id},  {"-3 R", &s_cell, &turn},
        {"-3", &s_cell, &turn},    {"-3m1", &h_cell, &reduce_h}, {"-31m", &s_cell, &turn}, {"6/mmm", &h_cell, &reduce_h},
        {"6/m", &h_cell, &id},     {" 2/m", &c_cell, &id},      {"4/MMM", &c_cell, &id},  {"mmm", &c_cell, &id},
        {"-3m ", &h_cell, &reduce_h},
    };
    for (const row& c : rows) {
        clear_error();
        EXPECT_TRUE(same(get_mc_matrix(c.laue, *c.mp), *c.mc)) << c.laue;
        EXPECT_EQ(err_zyml.error_code, 0) << c.laue << ": " << err_zyml.message;
    }
    // "2/m" asks no letter: a matrix of no whole number of lattice points passes.
    rational_matrix half = rational_matrix::identity(3);
    // One-based access, unlike at0: this changes the first diagonal element and gives the
    // determinant 1/2.
    half(1, 1) = h;
    clear_error();
    EXPECT_TRUE(same(get_mc_matrix("2/m", half), mono));
    EXPECT_EQ(err_zyml.error_code, 0);
    // The same matrix fails here because "4/mmm" has to know the letter before it can choose a
    // correction.
    EXPECT_TRUE(is_zero(get_mc_matrix("4/mmm", half)));
    EXPECT_EQ(err_zyml.message, "Get_Lattice_Type_From_Mat@SPACEG: Inverse of the determinant is not integer");
    // The determinants of the five corrections.
    EXPECT_EQ(rational_determ(mono), r(1));
    // A determinant below 1 reduces the cell: 1/2 halves the number of lattice points for C and F,
    // 1/3 divides it by three for H, while mono and turn keep the volume.
    EXPECT_EQ(rational_determ(halve_c), r(1, 2));
    EXPECT_EQ(rational_determ(halve_f), r(1, 2));
    EXPECT_EQ(rational_determ(turn), r(1));
    EXPECT_EQ(rational_determ(reduce_h), r(1, 3));
}

TEST(CorrectionMatrix, ProgressLinesAndTheSharedIdentity) {
    // Sets the shared identity to size 3 first, so that the check for 4 rows at the end proves
    // that the call itself replaced it.
    set_identity_matrix(3);
    set_zyml_debug(true);
    const std::string text = printed([] { get_mc_matrix("2/m", rational_matrix::identity(3)); });
    set_zyml_debug(false);
    EXPECT_EQ(text, "         => Constructing (Mc,0) matrix....\n"
                    "            This matrix corrects (M',0) if (M',0) does not bring the system to a standard setting\n"
                    "            Quasi-standard setting --> Standard setting transformation: b,c,a;0,0,0\n");
    ASSERT_TRUE(identity_matrix.has_value());
    EXPECT_EQ(identity_matrix->rows(), 4);
}

TEST(PerpendicularVectors, Candidates) {
    struct row {
        rational_matrix w;
        std::vector<std::vector<std::int64_t>> t;
    };
    rational_matrix w1 = rational_matrix::from_int_rows({{-1, 0, 4}, {0, -1, 0}, {0, 0, 1}});  // x+4z... as x' = -x+4z
    // The mirror x,y,-z is the twofold rotation -x,-y,z times the inversion and gives the same
    // four vectors. Each vector v satisfies S v = 0, S being the sum of the powers of the
    // rotation: in the third row S has the first row (2,0,4), and (2,0,-1) gives 4 - 4 = 0.
    const row rows[] = {
        {mat("-x,-y,z"), {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}}},
        {mat("x,y,-z"), {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}}},
        {rational_matrix::from_int_rows({{1, 0, 4}, {0, -1, 0}, {0, 0, -1}}), {{0, 1, 0}, {2, 0, -1}, {2, 2, -1}, {2, -2, -1}}},
        {mat("-x,-y,x+y+z"), {{2, 0, -1}, {0, 2, -1}, {1, 1, -1}, {1, -1, 0}}},
    };
    (void)w1;
    for (const row& c : rows) {
        const rational_matrix v = get_vecperp_to_rotaxis(c.w);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        // Fatal on purpose, since the loop below reads four columns by their one-based numbers.
        ASSERT_EQ(v.cols(), 4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(ints(v.column_span(k + 1)), c.t[static_cast<std::size_t>(k)]) << k;
    }
    // The identity, and the inversion once its sign is taken out, leave every direction fixed, so
    // there is no single axis and the rank is 3 instead of 1.
    for (const char* s : {"x,y,z", "-x,-y,-z"}) {
        plant_error();
        EXPECT_TRUE(is_zero(get_vecperp_to_rotaxis(mat(s))));
        EXPECT_EQ(err_zyml.message, "Get_Vecperp_To_Rotaxis@SPACEG: Rank of matrix U is not one");
    }
    EXPECT_TRUE(is_zero(get_vecperp_to_rotaxis(mat("2x,y,z"))));
    EXPECT_EQ(err_zyml.message, "Get_Vecperp_To_Rotaxis@SPACEG:  Determinant is not +-1");
    // The sum of the powers.
    EXPECT_TRUE(same(get_s_matrix(mat("-x,-y,z")), rational_matrix::from_int_rows({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}})));
    // The four powers of a quarter turn cancel in the plane and add up along the axis, which
    // leaves 4 at the c position. The twofold rotation above leaves 2, and the identity, of order
    // 1, is its own sum.
    EXPECT_TRUE(same(get_s_matrix(mat("-y,x,z")), rational_matrix::from_int_rows({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}})));
    EXPECT_TRUE(same(get_s_matrix(mat("x,y,z")), rational_matrix::identity(3)));
}

TEST(PseudoStandardBase, SmallestCells) {
    // All the operators tried with v below have their axis along c, so the candidates found for
    // the twofold rotation serve for each of them.
    const rational_matrix v = get_vecperp_to_rotaxis(mat("-x,-y,z"));
    const rational_vector bz = ivec({0, 0, 1});
    for (const char* s : {"-x,-y,z", "-y,x,z", "x,y,-z", "y,-x,-z"}) {
        rational_vector bx, by;
        // A successful call has to clear an error left from before; the code 0 checked below would
        // otherwise not be reached.
        plant_error();
        EXPECT_TRUE(get_pseudo_standard_base(mat(s), v, bz, bx, by)) << s;
        EXPECT_EQ(err_zyml.error_code, 0);
        EXPECT_EQ(ints(bx), (std::vector<std::int64_t>{1, 0, 0})) << s;
        EXPECT_EQ(ints(by), (std::vector<std::int64_t>{0, 1, 0})) << s;
    }
    // Hexagonal: the first candidate and its image under the threefold rotation.
    {
        rational_vector bx, by;
        EXPECT_TRUE(get_pseudo_standard_base(mat("-y,x-y,z"), v, bz, bx, by));
        EXPECT_EQ(ints(bx), (std::vector<std::int64_t>{1, 0, 0}));
        EXPECT_EQ(ints(by), (std::vector<std::int64_t>{0, 1, 0}));
    }
    // Marker values: the two refused calls below must leave the caller's vectors as they were.
    rational_vector bx = ivec({7, 7, 7}), by = ivec({8, 8, 8});
    EXPECT_FALSE(get_pseudo_standard_base(mat("2x,y,z"), v, bz, bx, by));
    EXPECT_EQ(err_zyml.message, "Get_Pseudo_Standard_Base@SPACEG: Determinant is not +-1");
    EXPECT_EQ(ints(bx), (std::vector<std::int64_t>{7, 7, 7}));
    // The identity is refused by the return value alone, with the error code at 0, so a caller
    // that looks only at the error record would take this for success.
    EXPECT_FALSE(get_pseudo_standard_base(mat("x,y,z"), v, bz, bx, by));
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(ints(by), (std::vector<std::int64_t>{8, 8, 8}));
}

TEST(PseudoStandardBase, AxesInGeneralPositionGetABasisOfTheirPlane) {
    // The twofold rotation -1 + 2 a u^T with u = (3,5,7), a = (1,1,-1): its four candidates span
    // sublattices of index 7 and 14 of the plane u.x = 0; a basis of the plane is taken instead.
    const rational_matrix w = rational_matrix::from_int_rows({{5, 10, 14}, {6, 9, 14}, {-6, -10, -15}});
    ASSERT_EQ(get_rotation_order(w), 2);
    // W leaves a = (1,1,-1) unchanged, since u.a = 3 + 5 - 7 = 1. The axis comes back as -a, which
    // spans the same line.
    const rational_vector bz = get_rotation_axis(w);
    EXPECT_EQ(ints(bz), (std::vector<std::int64_t>{-1, -1, 1}));
    const rational_matrix v = get_vecperp_to_rotaxis(w);
    rational_vector bx, by;
    ASSERT_TRUE(get_pseudo_standard_base(w, v, bz, bx, by));
    // The two plane vectors and the axis become the columns of one matrix. Determinant 1 or -1
    // means that they generate all integer vectors; a pair spanning a sublattice of index 7 would
    // give 7 or -7 here.
    rational_matrix cell(3, 3);
    for (int i = 0; i < 3; ++i) {
        cell.at0(i, 0) = bx[static_cast<std::size_t>(i)];
        cell.at0(i, 1) = by[static_cast<std::size_t>(i)];
        cell.at0(i, 2) = bz[static_cast<std::size_t>(i)];
    }
    const rational d = rational_determ(cell);
    EXPECT_TRUE(d == r(1) || d == r(-1));
    // The same for fourfold and threefold rotations written on skew axes: b is the image of a.
    const rational_matrix m = rational_matrix::from_int_rows({{1, 2, 3}, {0, 1, 4}, {1, 3, 8}});
    ASSERT_EQ(rational_determ(m), r(1));
    // A fourfold, a threefold and a sixfold rotation, then the fourfold one times the inversion,
    // whose determinant of -1 puts the sign change below to use.
    for (const char* s : {"-y,x,z", "-y,x-y,z", "x-y,x,z", "y,-x,-z"}) {
        const rational_matrix ws = matmul(rational_inverse_matrix(m), matmul(mat(s), m));
        const rational_vector axis = get_rotation_axis(ws);
        rational_vector ax, ay;
        ASSERT_TRUE(get_pseudo_standard_base(ws, get_vecperp_to_rotaxis(ws), axis, ax, ay)) << s;
        for (int i = 0; i < 3; ++i) {
            cell.at0(i, 0) = ax[static_cast<std::size_t>(i)];
            cell.at0(i, 1) = ay[static_cast<std::size_t>(i)];
            cell.at0(i, 2) = axis[static_cast<std::size_t>(i)];
        }
        const rational e = rational_determ(cell);
        EXPECT_TRUE(e == r(1) || e == r(-1)) << s;
        // The image is taken under the proper rotation: with three rows, negating a matrix of
        // determinant -1 gives determinant +1.
        rational_matrix a = ws;
        if (rational_determ(ws) == r(-1))
            for (std::size_t k = 0; k < a.size(); ++k) a.data()[k] = -a.data()[k];
        EXPECT_EQ(ints(matmul(a, ax)), ints(ay)) << s;
    }
}

TEST(CandidateSettings, Tables) {
    // One array serves all the calls below, and only its first n places belong to the latest call;
    // the places after them keep older contents.
    candidate_matrices a;
    int n = 0;
    get_a_matrix_crys("2/m", a, n);
    ASSERT_EQ(n, 6);
    const std::vector<rational_matrix> mono{
        rational_matrix::identity(3),
        rational_matrix::from_int_rows({{0, 0, -1}, {0, 1, 0}, {1, 0, -1}}),
        rational_matrix::from_int_rows({{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}),
        rational_matrix::from_int_rows({{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}),
        rational_matrix::from_int_rows({{-1, 0, 0}, {0, -1, 0}, {-1, 0, 1}}),
        rational_matrix::from_int_rows({{1, 0, -1}, {0, -1, 0}, {0, 0, -1}}),
    };
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(same(a[static_cast<std::size_t>(i)], mono[static_cast<std::size_t>(i)])) << i;
    // Trailing blanks in the symbol are ignored, whereas the leading blank of " 2/m" further down
    // makes it an unknown class.
    get_a_matrix_crys("mmm  ", a, n);
    ASSERT_EQ(n, 6);
    const std::vector<rational_matrix> ortho{
        rational_matrix::identity(3),
        rational_matrix::from_int_rows({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}),
        rational_matrix::from_int_rows({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}),
        rational_matrix::from_int_rows({{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}),
        rational_matrix::from_int_rows({{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}),
        rational_matrix::from_int_rows({{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}),
    };
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(same(a[static_cast<std::size_t>(i)], ortho[static_cast<std::size_t>(i)])) << i;
    a[1] = rational_matrix::identity(2);  // a marker the next calls leave alone
    get_a_matrix_crys("m-3", a, n);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(same(a[1], rational_matrix::from_int_rows({{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}})));
    a[1] = rational_matrix::identity(2);
    // A symbol without a table of its own gives the identity as its single candidate. The 2 by 2
    // marker still in a[1] shows that nothing is written beyond that.
    for (const char* t : {"m3", " 2/m", "4/mmm", ""}) {
        get_a_matrix_crys(t, a, n);
        EXPECT_EQ(n, 1) << t;
        EXPECT_TRUE(same(a[0], rational_matrix::identity(3)));
        EXPECT_EQ(a[1].rows(), 2);
    }
    // Every candidate has determinant +1.
    for (const char* t : {"2/m", "mmm", "m-3"}) {
        get_a_matrix_crys(t, a, n);
        // Determinant +1 means that a change of setting keeps both the cell volume and the
        // handedness of the axes.
        for (int i = 0; i < n; ++i) EXPECT_EQ(rational_determ(a[static_cast<std::size_t>(i)]), r(1));
    }

    get_a_matrix_shub("mmm", a, n);
    ASSERT_EQ(n, 6);
    // The same settings as in the table for "mmm" above but in another order: place 1 here is
    // ortho[2] and place 5 is ortho[3], so an index into one table must not be used in the other.
    EXPECT_TRUE(same(a[1], rational_matrix::from_int_rows({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}})));
    EXPECT_TRUE(same(a[5], rational_matrix::from_int_rows({{0, 1, 0}, {1, 0, 0}, {0, 0, -1}})));
    get_a_matrix_shub("2/m", a, n);
    ASSERT_EQ(n, 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(same(a[static_cast<std::size_t>(i)], mono[static_cast<std::size_t>(i)])) << i;
    for (const char* t : {"-3", "-3 R", "-3m", "-3m R", "-3m1", "-31m"}) {
        get_a_matrix_shub(t, a, n);
        EXPECT_EQ(n, 2) << t;
        // The second setting is the half turn about c, the same matrix as turn in the correction
        // test.
        EXPECT_TRUE(same(a[1], rational_matrix::from_int_rows({{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}})));
    }
    for (const char* t : {"4/mmm", "6/mmm", "m-3m", "-1"}) {
        get_a_matrix_shub(t, a, n);
        EXPECT_EQ(n, 1) << t;
    }
    for (const char* t : {"2/m", "mmm", "-3"}) {
        get_a_matrix_shub(t, a, n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(rational_determ(a[static_cast<std::size_t>(i)]), r(1));
    }
}

TEST(QuasiStandardBasis, FailuresLeaveNoMatrix) {
    struct row {
        const char* gens;
        const char* laue;
        const char* message;
    };
    // Each group lacks an axis that its claimed class needs: the inversion alone has none, 4/m has
    // no second axis across the fourfold one, 2/m has one twofold axis of three, 222 has no
    // threefold axis and the single threefold rotation has one of four. The first symbol fails for
    // the blank inside it.
    const row rows[] = {
        {"-x,-y,z", "6/m m", "Get_Mp_Matrix@SPACEG: Unknown Laue class"},
        {"-x,-y,-z", "2/m", "Get_Mp_Matrix@SPACEG: Unable to find the rotation axis of the Laue class"},
        {"-x,-y,z", "4/mmm", "Get_Mp_Matrix@SPACEG: Unable to find the rotation axis of the Laue class"},
        {"-y,x,z;-x,-y,-z", "4/mmm",
         "Get_Mp_Matrix@SPACEG: Unable to find a second rotation axis linearly independent from the first"},
        {"-x,-y,z;-x,-y,-z", "mmm", "Get_Mp_Matrix@SPACEG: Unable to find the three twofold axes"},
        {"-x,-y,z;x,-y,-z", "m-3m", "Get_Mp_Matrix@SPACEG: Unable to find the four threefold axes"},
        {"-y,x-y,z", "m-3", "Get_Mp_Matrix@SPACEG: Unable to find the four threefold axes"},
    };
    for (const row& c : rows) {
        spg_type g = group(c.gens);
        // The symbol is set by hand so that it contradicts the operators; the search for axes
        // follows the symbol.
        g.laue_symbol = c.laue;
        clear_error();
        // The generators contain no centring, so the cell is primitive already and the identity is
        // the right primitive basis to pass.
        const rational_matrix mp = get_mp_matrix(g, rational_matrix::identity(3));
        EXPECT_EQ(err_zyml.message, c.message) << c.gens;
        EXPECT_TRUE(is_zero(mp)) << c.gens;
    }
}

TEST(QuasiStandardBasis, ProgressLines) {
    spg_type g = group("-x,y,-z;-x,-y,-z");
    g.laue_symbol = "2/m";
    set_zyml_debug(true);
    clear_error();
    const std::string text = printed([&] { get_mp_matrix(g, rational_matrix::identity(3)); });
    set_zyml_debug(false);
    // The text is compared character for character, including the missing line break between
    // "rotation axis." and "Building". The axis reported is b, the direction of the twofold
    // rotation -x,y,-z.
    EXPECT_EQ(text, "         => Constructing (M',0) matrix....\n"
                    "            This matrix transforms the primitive basis in a basis with vectors along the symmetry "
                    "axes of the Laue class\n"
                    "            Laue Class: 2/m\n"
                    "            Searching for the twofold axis...\n"
                    "                Axis direction in the primitive setting: [ 0, 1, 0]\n"
                    "            Searching for lattice vectors perpendicular to the rotation axis.Building the complete "
                    "basis...\n"
                    "            Primitive setting --> Quasi-Standard setting transformation: b,c,a;0,0,0\n");
}
