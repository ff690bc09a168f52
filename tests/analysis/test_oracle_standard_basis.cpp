// The standard basis P . Mp . Mc of the 530 Hall settings and of five random settings of each,
// against the standard settings of spglib (tools/oracle_analysis.py): in that basis every
// rotation is one of the reference rotations, and after one of the candidate settings of the
// magnetic matching the rotations are those of the standard setting of the group's number and the
// lattice letter is the standard one.
#include <set>

#include "oracle_fixtures.hpp"

using namespace zyml_test;

namespace {

using block_key = std::array<std::int64_t, 9>;

// The distinct rotation blocks of g in the basis b (columns in g's basis); false when one is not
// integral.
bool rotations_in(const spg_type& g, const rational_matrix& b, std::set<block_key>& out) {
    // A false return can leave out partly filled, because keys are inserted as the loop goes;
    // callers must test the result before they read the set.
    out.clear();
    const rational_matrix bi = rational_inverse_matrix(b);
    std::set<block_key> seen;
    for (int k = 0; k < g.multip; ++k) {
        rational_matrix w(3, 3);
        block_key raw{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                w.at0(i, j) = g.op[static_cast<std::size_t>(k)].mat.at0(i, j);
                // Taking the numerator alone presumes integral blocks in g's own basis; two blocks
                // that differ in a denominator would collapse to one key.
                raw[static_cast<std::size_t>(3 * i + j)] = w.at0(i, j).numerator;
            }
        // Centrings repeat the same block with other translations, so repeats are skipped before
        // the costly products. For Fm-3m the 192 operators leave 48 distinct blocks.
        if (!seen.insert(raw).second) continue;
        // b holds the new basis vectors as columns, so a rotation W becomes B^-1 W B.
        const rational_matrix c = matmul(bi, matmul(w, b));
        block_key key{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The test on the denominator needs lowest terms: 2/2 has to count as the integer
                // 1.
                const rational x = rational_simplify(c.at0(i, j));
                if (x.denominator != 1) return false;
                key[static_cast<std::size_t>(3 * i + j)] = x.numerator;
            }
        out.insert(key);
    }
    return true;
}

// Entries 0 to 23 of mod6 serve the non-hexagonal classes and 24 to 35 the hexagonal ones. Each is
// taken with both signs, which adds the improper partners: 48 keys are inserted in the first case,
// 24 in the second.
std::set<block_key> reference_rotations(bool hexagonal) {
    std::set<block_key> s;
    for (std::size_t k = hexagonal ? 24 : 0; k < (hexagonal ? 36u : 24u); ++k)
        for (int sign : {1, -1}) {
            block_key key{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) key[static_cast<std::size_t>(3 * i + j)] = sign * mod6[k][i][j];
            s.insert(key);
        }
    return s;
}

// The match is exact, so a symbol with trailing blanks would be sent to the non-hexagonal family.
// Trigonal classes count as hexagonal here, the "R" variants included.
bool hexagonal_class(const std::string& laue) {
    return laue == "-3" || laue == "-3m" || laue == "-31m" || laue == "6/m" || laue == "6/mmm" || laue == "-3 R" ||
           laue == "-3m R" || laue == "-3m1";
}

// What a group has to reproduce after the change of basis: the same set of rotation blocks and the
// same lattice letter.
struct standard_setting {
    std::set<block_key> rotations;
    std::string letter;
};

// The standard setting of each number: spglib's first Hall setting of it, read from its operators
// (its rotations, and the letter of its pure translations).
const std::map<int, standard_setting>& standards() {
    // Built once, on the first call, and shared by the tests.
    static const std::map<int, standard_setting> table = [] {
        std::map<int, standard_setting> t;
        for (const setting_row& row : settings_530()) {
            if (t.count(row.number)) continue;
            standard_setting s;
            // One column per operator is an upper bound for the centrings; ncent tells how many
            // columns are filled.
            rational_matrix centrings(3, static_cast<int>(row.ops.size()));
            int ncent = 0;
            for (const std::string& text : row.ops) {
                const symm_oper_type o = get_op_from_symb(text);
                block_key key{};
                bool identity = true;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        key[static_cast<std::size_t>(3 * i + j)] = o.mat.at0(i, j).numerator;
                        identity = identity && o.mat.at0(i, j) == rational{i == j ? 1 : 0, 1};
                    }
                s.rotations.insert(key);
                // The zero translation is left out because it is the identity itself. A primitive
                // setting therefore ends with ncent 0 and an F setting with 3.
                if (identity && (o.mat.at0(0, 3).numerator != 0 || o.mat.at0(1, 3).numerator != 0 ||
                                 o.mat.at0(2, 3).numerator != 0)) {
                    for (int i = 0; i < 3; ++i) centrings.at0(i, ncent) = o.mat.at0(i, 3);
                    ++ncent;
                }
            }
            s.letter = get_lattice_type_l(ncent, centrings);
            t[row.number] = s;
        }
        return t;
    }();
    return table;
}

// g is a copy because the identification writes its symbols. The order matters: the Laue class is
// looked up from the point-group symbol, and get_mc_matrix and get_a_matrix_shub take the Laue
// symbol.
void check(spg_type g, int number, const std::string& label) {
    ASSERT_TRUE(identify_pointgroup(g)) << label << ": " << err_zyml.message;
    ASSERT_TRUE(identify_laueclass(g)) << label;
    // The matrix functions return no status, so the error record is cleared first and tested after
    // each of them.
    clear_error();
    const rational_matrix p = get_p_matrix(g);
    ASSERT_EQ(err_zyml.error_code, 0) << label << ": " << err_zyml.message;
    const rational_matrix mp = get_mp_matrix(g, p);
    ASSERT_EQ(err_zyml.error_code, 0) << label << ": " << err_zyml.message;
    const rational_matrix mc = get_mc_matrix(g.laue_symbol, mp);
    ASSERT_EQ(err_zyml.error_code, 0) << label << ": " << err_zyml.message;
    // m is kept apart from b: the rotations need the whole change from g's basis, while the
    // lattice letter is derived further down from m without p.
    const rational_matrix m = matmul(mp, mc);
    const rational_matrix b = matmul(p, m);
    const rational det = rational_simplify(rational_determ(b));
    EXPECT_EQ(det.denominator, 1) << label;
    EXPECT_GT(det.numerator, 0) << label;

    std::set<block_key> rot;
    ASSERT_TRUE(rotations_in(g, b, rot)) << label;
    const std::set<block_key> ref = reference_rotations(hexagonal_class(g.laue_symbol));
    // This tests inclusion, not equality, since a group may hold fewer rotations than its family,
    // as 222 does in the cubic one.
    for (const block_key& k : rot) EXPECT_TRUE(ref.count(k)) << label;

    const standard_setting& want = standards().at(number);
    candidate_matrices a;
    int n = 0;
    get_a_matrix_shub(g.laue_symbol, a, n);
    bool matched = false;
    for (int i = 0; i < n && !matched; ++i) {
        const rational_matrix& ai = a[static_cast<std::size_t>(i)];
        if (!rotations_in(g, matmul(b, ai), rot) || rot != want.rotations) continue;
        // A failure for one candidate just rules that candidate out, so its error must not carry
        // over to the next.
        clear_error();
        const std::string letter = get_lattice_type_from_mat(matmul(m, ai));
        matched = err_zyml.error_code == 0 && letter == want.letter;
    }
    EXPECT_TRUE(matched) << label << " (" << g.laue_symbol << ")";
}

}  // namespace

TEST(OracleStandardBasis, TheHallSettings) {
    // The index advances for skipped rows too, so the sampling depends on the position in the
    // table.
    int index = 0;
    for (const setting_row& row : settings_530())
        if (!sampled_out(index++, 3))
            check(group(joined(row.ops)), row.number, std::to_string(row.hall) + " " + row.hall_symbol);
}

TEST(OracleStandardBasis, RandomSettings) {
    // The map points into the rows of settings_530(), so that table has to outlive the loop below.
    std::map<int, const setting_row*> by_hall;
    for (const auto& r : settings_530()) by_hall[r.hall] = &r;
    int index = 0;
    for (const random_row& rnd : random_settings()) {
        if (sampled_out(index++, 13)) continue;
        const setting_row& row = *by_hall.at(rnd.hall);
        // A change of basis does not alter the space-group number, so the row of the untransformed
        // setting still gives the expected one.
        check(group(joined(transformed_ops(row.ops, rnd))), row.number,
              std::to_string(row.hall) + " " + row.hall_symbol + " setting " + std::to_string(rnd.k));
    }
}
