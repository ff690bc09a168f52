// Laue class and point group of reduced operator sets, settings told apart; look-ups in mod6.
#include <algorithm>

#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

struct texts {
    std::string laue, pg;
    bool ok;
};

// The error state is cleared here because get_laue_pg keeps a pending failure, which would
// otherwise be taken for one of this call.
texts laue_pg(const std::vector<symm_oper_type>& ops, bool centro) {
    texts t;
    clear_error();
    t.ok = get_laue_pg(ops, static_cast<int>(ops.size()), centro, t.laue, t.pg);
    return t;
}

// The reduced set of a group built from generators.
std::vector<symm_oper_type> reduced(const std::string& gens, bool* centro = nullptr) {
    const spg_type g = group(gens);
    // The inversion is passed on as a flag because a reduced list need not hold it: the sets with
    // a centre written out further down have no -x,-y,-z.
    if (centro) *centro = g.centred != 1;
    return std::vector<symm_oper_type>(g.op.begin(), g.op.begin() + g.numops);
}

// The same set with operator `first` moved to the front (after the identity).
std::vector<symm_oper_type> with_first(std::vector<symm_oper_type> ops, const std::string& first) {
    const symm_oper_type f = op(first);
    // Operators are compared by their rotation part alone, so a translation does not prevent a
    // match.
    auto it = std::find_if(ops.begin(), ops.end(), [&](const symm_oper_type& o) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!rational_eq(o.mat.at0(i, j), f.mat.at0(i, j))) return false;
        return true;
    });
    EXPECT_NE(it, ops.end()) << first;
    // EXPECT_NE records the failure but does not stop the function, so this return keeps the end
    // iterator from being dereferenced.
    if (it == ops.end()) return ops;
    // The operator is copied before the erase, which invalidates the iterator.
    const symm_oper_type moved = *it;
    ops.erase(it);
    ops.insert(ops.begin() + 1, moved);
    return ops;
}

// Drops the translation column, so that the rotation part can be multiplied by a 3 by 3 change of
// axes.
rational_matrix leading(const rational_matrix& a) {
    rational_matrix b(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b.at0(i, j) = a.at0(i, j);
    return b;
}

}  // namespace

TEST(LauePG, ClassesAndSettings) {
    struct row {
        const char* gens;
        const char* laue;
        const char* pg;
    };
    // Rows that differ in one operator tell the settings apart. With the fourfold inversion axis
    // y,-x,-z, the mirror -x,y,z gives -4m2 and the diagonal mirror y,x,z gives -42m. The
    // direction of the main axis counts too: y,x,z gives 31m beside -y,x-y,z, but 3m beside z,x,y,
    // whose axis is the body diagonal.
    const row rows[] = {
        {"-x,-y,-z", "-1", "-1"},
        {"x,y,z", "-1", "1"},
        {"x,y,-z", "2/m", "m"},
        {"-x,y,-z;-x,-y,-z", "2/m", "2/m"},
        {"-x,-y,z;-x,y,-z", "mmm", "222"},
        {"x,-y,-z;x,y,-z", "mmm", "2mm"},
        {"-x,y,-z;x,y,-z", "mmm", "m2m"},
        {"-x,-y,z;x,-y,z", "mmm", "mm2"},
        {"-y,x,z", "4/m", "4"},
        {"y,-x,-z", "4/m", "-4"},
        {"-y,x,z;-x,-y,-z", "4/m", "4/m"},
        {"-y,x,z;-x,y,z", "4/mmm", "4mm"},
        {"-y,x,z;x,-y,-z", "4/mmm", "422"},
        {"y,-x,-z;-x,y,z", "4/mmm", "-4m2"},
        {"y,-x,-z;y,x,z", "4/mmm", "-42m"},
        {"-y,x,z;x,-y,-z;-x,-y,-z", "4/mmm", "4/mmm"},
        {"-y,x-y,z", "-3", "3"},
        {"-y,x-y,z;-x,-y,-z", "-3", "-3"},
        {"-y,x-y,z;-y,-x,-z", "-31m", "312"},
        {"-y,x-y,z;y,x,-z", "-3m", "32"},
        {"-y,x-y,z;y,x,z", "-31m", "31m"},
        {"-y,x-y,z;-y,-x,z", "-3m", "3m"},
        {"-y,x-y,z;-y,-x,-z;-x,-y,-z", "-31m", "-31m"},
        {"-y,x-y,z;y,x,-z;-x,-y,-z", "-3m", "-3m"},
        {"z,x,y;-y,-x,-z", "-3m", "32"},  // rhombohedral axes
        {"z,x,y;y,x,z", "-3m", "3m"},
        {"z,x,y;y,x,z;-x,-y,-z", "-3m", "-3m"},
        {"x-y,x,z", "6/m", "6"},
        {"-x+y,-x,-z", "6/m", "-6"},
        {"x-y,x,z;-x,-y,-z", "6/m", "6/m"},
        {"x-y,x,z;y,x,-z", "6/mmm", "622"},
        {"x-y,x,z;-y,-x,z", "6/mmm", "6mm"},
        {"-x+y,-x,-z;y,x,-z", "6/mmm", "-62m"},
        {"-x+y,-x,-z;-y,-x,-z", "6/mmm", "-6m2"},
        {"x-y,x,z;y,x,-z;-x,-y,-z", "6/mmm", "6/mmm"},
        {"z,x,y;-x,-y,z;-x,y,-z", "m-3", "23"},
        {"z,x,y;-x,-y,z;-x,y,-z;-x,-y,-z", "m-3", "m-3"},
        {"z,x,y;-y,x,z", "m-3m", "432"},
        {"z,x,y;y,-x,-z", "m-3m", "-43m"},
        {"z,x,y;-y,x,z;-x,-y,-z", "m-3m", "m-3m"},
    };
    for (const row& c : rows) {
        bool centro = false;
        const auto ops = reduced(c.gens, &centro);
        const texts t = laue_pg(ops, centro);
        EXPECT_TRUE(t.ok) << c.gens;
        EXPECT_EQ(t.laue, c.laue) << c.gens;
        EXPECT_EQ(t.pg, c.pg) << c.gens;
        EXPECT_EQ(err_zyml.error_code, 0) << c.gens << ": " << err_zyml.message;
    }
}

TEST(LauePG, TheSettingDoesNotDependOnTheOrderOfTheList) {
    struct row {
        const char* gens;
        std::vector<const char*> firsts;
        const char* pg;
    };
    // The operators tried in front are of one kind and equivalent under the main axis. For -62m
    // they are the twofold axes y,x,-z, x-y,-y,-z and -x,-x+y,-z, so whichever is met first must
    // lead to the same symbol.
    const row rows[] = {
        {"-x+y,-x,-z;y,x,-z", {"y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"}, "-62m"},
        {"-x+y,-x,-z;-y,-x,-z", {"-y,-x,-z", "-x+y,y,-z", "x,x-y,-z"}, "-6m2"},
        {"y,-x,-z;-x,y,z", {"-x,y,z", "x,-y,z"}, "-4m2"},
        {"y,-x,-z;y,x,z", {"y,x,z", "-y,-x,z"}, "-42m"},
        {"-y,x-y,z;-y,-x,-z", {"-y,-x,-z", "-x+y,y,-z", "x,x-y,-z"}, "312"},
        {"-y,x-y,z;y,x,-z", {"y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"}, "32"},
        {"-y,x-y,z;y,x,z", {"y,x,z", "x-y,-y,z", "-x,-x+y,z"}, "31m"},
        {"-y,x-y,z;-y,-x,z", {"-y,-x,z", "-x+y,y,z", "x,x-y,z"}, "3m"},
    };
    for (const row& c : rows) {
        const auto ops = reduced(c.gens);
        for (const char* first : c.firsts) {
            // The list is passed by value, so each trial starts from the unchanged order. The flag
            // is false because none of these groups has an inversion.
            const texts t = laue_pg(with_first(ops, first), false);
            EXPECT_EQ(t.pg, c.pg) << c.gens << " listed with " << first << " first";
        }
    }
}

TEST(LauePG, CentrosymmetricTrigonalFromMirrorsOrTwofoldAxes) {
    // The reduced set of -3 1 2/m may hold the twofold rotations instead of the mirrors.
    const auto mirrors = ops_of({"x,y,z", "-y,x-y,z", "-x+y,-x,z", "y,x,z", "x-y,-y,z", "-x,-x+y,z"});
    // Each twofold rotation is the inversion times the mirror at the same place in the list above:
    // y,x,z becomes -y,-x,-z. With the inversion flag set, both lists therefore describe one
    // group.
    const auto twofolds = ops_of({"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-y,-x,-z", "-x+y,y,-z", "x,x-y,-z"});
    for (const auto* set : {&mirrors, &twofolds}) {
        const texts t = laue_pg(*set, true);
        EXPECT_EQ(t.laue, "-31m");
        EXPECT_EQ(t.pg, "-31m");
    }
    // Here the inversion turns y,x,-z into the mirror -y,-x,z, which belongs to the other setting.
    const auto other = ops_of({"x,y,z", "-y,x-y,z", "-x+y,-x,z", "y,x,-z", "x-y,-y,-z", "-x,-x+y,-z"});
    EXPECT_EQ(laue_pg(other, true).pg, "-3m");
}

TEST(LauePG, CubicFromACentredReducedSet) {
    const spg_type g = hall_group("-F 4 2 3");
    const std::vector<symm_oper_type> ops(g.op.begin(), g.op.begin() + g.numops);
    // The minus sign of the Hall symbol stands for the inversion. Without the flag, the rotations
    // of 4 2 3 alone would be named 432.
    const texts t = laue_pg(ops, g.centred != 1);
    EXPECT_EQ(t.laue, "m-3m");
    EXPECT_EQ(t.pg, "m-3m");
}

TEST(LauePG, Failures) {
    // The texts start non-blank so that the checks see a failing call blank them.
    std::string laue = "old", pg = "old";
    clear_error();
    EXPECT_FALSE(get_laue_pg({}, 0, false, laue, pg));
    EXPECT_EQ(err_zyml.message, "Get_Laue_PG@GSPACEGROUPS: The symmetry operators is zero!");
    EXPECT_EQ(laue, "");
    EXPECT_EQ(pg, "");

    // The matrix of 2x,y,z has determinant 2, so it is no rotation and has no rotation order.
    const auto bad = ops_of({"x,y,z", "2x,y,z"});
    laue = pg = "old";
    clear_error();
    EXPECT_FALSE(get_laue_pg(bad, 2, false, laue, pg));
    EXPECT_EQ(err_zyml.message, "Get_Laue_PG@GSPACEGROUPS: Problems in Rotation order calculation!");
    EXPECT_EQ(laue, "");
    EXPECT_EQ(pg, "");

    // More than 48 operators, or more than given, are refused instead of overrunning.
    std::vector<symm_oper_type> many(49, op("x,y,z"));
    clear_error();
    // The 49 entries are all valid identities, which leaves their number as the one reason to
    // refuse them.
    EXPECT_FALSE(get_laue_pg(many, 49, false, laue, pg));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
    // The list has two operators, so a count of 3 would read past its end.
    EXPECT_FALSE(get_laue_pg(bad, 3, false, laue, pg));
    EXPECT_EQ(err_zyml.error_code, 1);

    // A negative count, and a set that fits no class, leave blank texts without an error.
    clear_error();
    // The list that failed above passes here because with a count of -1 its operators are not
    // examined. A count of zero, by contrast, is an error.
    EXPECT_TRUE(get_laue_pg(bad, -1, false, laue, pg));
    EXPECT_EQ(laue, "");
    // These operators are not closed: the square of z,x,y, which is y,z,x, is missing.
    const auto odd = ops_of({"x,y,z", "z,x,y", "-y,x,z"});
    EXPECT_TRUE(laue_pg(odd, false).ok);
    EXPECT_EQ(laue_pg(odd, false).laue, "");
    EXPECT_EQ(err_zyml.error_code, 0);

    // A pending failure is not cleared.
    const auto good = reduced("-x,-y,z;x,-y,z");
    plant_error();
    // The call is made directly because the helper laue_pg would clear the planted error first.
    EXPECT_TRUE(get_laue_pg(good, static_cast<int>(good.size()), false, laue, pg));
    EXPECT_EQ(pg, "mm2");
    EXPECT_TRUE(planted_error_survives());
}

TEST(LauePG, ALookUpThatFailsTakesTheOtherSettingAndKeepsItsError) {
    // -4m2 written on sheared axes, where its mirrors are no rows of mod6.
    auto ops = reduced("y,-x,-z;-x,y,z");
    // The shear has determinant 1. Changing axes with it keeps the determinant and trace of each
    // operator, and so its rotation order, while the matrix entries change.
    const rational_matrix m = rational_matrix::from_int_rows({{1, 1, 0}, {0, 1, 0}, {0, 0, 1}});
    const rational_matrix mi = rational_inverse_matrix(m);
    for (auto& o : ops) {
        // For the mirror -x,y,z this product gives -x-2y,y,z, whose entry -2 makes the look-up
        // fail.
        const rational_matrix w = matmul(mi, matmul(leading(o.mat), m));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) o.mat.at0(i, j) = w.at0(i, j);
    }
    std::string laue, pg;
    clear_error();
    get_laue_pg(ops, static_cast<int>(ops.size()), false, laue, pg);
    EXPECT_EQ(laue, "4/mmm");
    EXPECT_EQ(pg, "-42m");
    // This is the text that searchop gives for rows 1 to 24, as the next test shows.
    EXPECT_EQ(err_zyml.message,
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P m -3 m");
}

TEST(SearchOp, RowsSignsAndMessages) {
    const int_matrix3 id{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const int_matrix3 minus_id{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    const int_matrix3 three{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};  // -y,x-y,z
    clear_error();
    // A match returns its row number, negated when the matrix is minus that row, and 0 means that
    // no row in the range fits. The identity stands in both row 1 and row 25, so the range decides
    // which number comes back.
    EXPECT_EQ(searchop(id, 1, 24), 1);
    EXPECT_EQ(searchop(minus_id, 1, 24), -1);
    EXPECT_EQ(searchop(three, 25, 36), 26);
    EXPECT_EQ(searchop(id, 25, 36), 25);
    // One check covers the four look-ups above, since a successful look-up does not clear an
    // earlier error.
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(searchop(three, 1, 24), 0);
    EXPECT_EQ(err_zyml.message,
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P m -3 m");
    // Starting at row 2 leaves out the identity of row 1. The range is now neither 1 to 24 nor 25
    // to 36, and the message names both space groups.
    EXPECT_EQ(searchop(id, 2, 24), 0);
    EXPECT_EQ(err_zyml.message, " Try to re-write your S.O. using a rotational part identical to a S.O. of the "
                                "space group P m -3 m or P 6/m m m");
    const int_matrix3 four{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    // The fourfold rotation is row 16, outside this range, so it is not found here although the
    // last look-up finds it.
    EXPECT_EQ(searchop(four, 25, 36), 0);
    EXPECT_EQ(err_zyml.message,
              " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group P 6/m m m");
    // Rows outside 1..36 are not read; a pending failure survives a successful look-up.
    EXPECT_EQ(searchop(three, -5, 100), 26);
    // The range lies wholly beyond the last row, so even the identity is not found.
    EXPECT_EQ(searchop(id, 37, 40), 0);
    plant_error();
    EXPECT_EQ(searchop(four, 1, 24), 16);
    EXPECT_TRUE(planted_error_survives());
}
