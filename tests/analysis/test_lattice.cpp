// Lattice letters of centring vectors, matrices and generator lists; magnetic lattice symbols.
#include <iostream>
#include <sstream>

#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

// Columns of rational vectors.
rational_matrix columns(std::initializer_list<std::array<rational, 3>> cols) {
    // The column count comes from the list, so the number of centring vectors a test passes to
    // get_lattice_type_l can be read back with cols().
    rational_matrix m(3, static_cast<int>(cols.size()));
    int j = 0;
    // An initializer list has no subscript, so j counts the columns by hand alongside the range
    // loop.
    for (const auto& c : cols) {
        for (int i = 0; i < 3; ++i) m.at0(i, j) = c[static_cast<std::size_t>(i)];
        ++j;
    }
    return m;
}

// The inner lists are columns, not rows: {{1,-1,0},{1,1,0},{0,0,1}} has 1 1 0 as its first row.
// The size is fixed at 3 by 3, so pass exactly three lists.
rational_matrix by_columns(std::initializer_list<std::array<std::int64_t, 3>> cols) {
    rational_matrix m(3, 3);
    int j = 0;
    for (const auto& c : cols) {
        for (int i = 0; i < 3; ++i) m.at0(i, j) = r(c[static_cast<std::size_t>(i)]);
        ++j;
    }
    return m;
}

// Captures what a call prints on standard output.
template <class F>
std::string printed(F&& f) {
    std::ostringstream out;
    // rdbuf installs the string buffer and returns the previous one, which is kept for putting
    // back. Text that does not go through std::cout is not caught.
    auto* old = std::cout.rdbuf(out.rdbuf());
    f();
    // The old buffer must be back before out is destroyed at the return, or std::cout would keep
    // pointing at a dead buffer.
    std::cout.rdbuf(old);
    return out.str();
}

const rational h = r(1, 2), t1 = r(1, 3), t2 = r(2, 3), z = r(0);

}  // namespace

TEST(LatticeLetter, FromCentringVectors) {
    struct row {
        rational_matrix v;
        const char* letter;
    };
    // Whole-number columns count as no centring, but a zero column beside (1/2,1/2,0) turns C into
    // X. Order does not matter for F, and two of its three face vectors are enough. Components are
    // not reduced modulo 1: (-1/2,1/2,0) gives X although it differs from the C vector by a
    // lattice translation.
    const row rows[] = {
        {rational_matrix(3, 0), "P"},
        {columns({{z, z, z}, {r(1), z, z}}), "P"},
        {columns({{z, z, z}, {h, h, z}}), "X"},
        {columns({{h, h, z}}), "C"},
        {columns({{z, h, h}}), "A"},
        {columns({{h, z, h}}), "B"},
        {columns({{h, h, h}}), "I"},
        {columns({{z, h, h}, {h, z, h}, {h, h, z}}), "F"},
        {columns({{z, h, h}, {h, z, h}}), "F"},
        {columns({{z, h, h}, {h, h, h}, {h, z, h}}), "F"},
        {columns({{t2, t1, t1}, {t1, t2, t2}}), "R"},
        {columns({{t1, t2, t1}, {t2, t1, t2}}), "S"},
        {columns({{t2, t1, z}, {t1, t2, z}}), "H"},
        {columns({{z, h, h}, {t2, t1, t1}}), "R"},
        {columns({{t1, t1, t2}, {t2, t2, t1}}), "X"},
        {columns({{h, z, z}}), "X"},
        {columns({{z, z, h}}), "X"},
        {columns({{r(2, 4), r(1, 2), z}}), "C"},
        {columns({{r(-1, 2), h, z}}), "X"},
    };
    for (const row& c : rows) EXPECT_EQ(get_lattice_type_l(c.v.cols(), c.v), c.letter) << c.letter;
    // Only the columns named are read; columns that are not there match nothing.
    EXPECT_EQ(get_lattice_type_l(1, columns({{h, h, z}, {h, z, z}})), "C");
    // Two columns are asked for and one is there, so the answer is X, not the C that the existing
    // column alone would give.
    EXPECT_EQ(get_lattice_type_l(2, columns({{h, h, z}})), "X");
    // A negative count acts like zero: the (1/2,0,0) column, which would give X, is not looked at.
    EXPECT_EQ(get_lattice_type_l(-3, columns({{h, z, z}})), "P");
}

TEST(LatticeLetter, TheHallReaderAndTheLetterRoutineDisagreeOnS) {
    struct row {
        const char* hall;
        const char* letter;
    };
    // The Hall reader's "S" is no centring of the letter routine; its "T" is the letter routine's "S".
    for (const row& c : {row{"P 1", "P"}, row{"A 1", "A"}, row{"B 1", "B"}, row{"C 1", "C"}, row{"I 1", "I"},
                         row{"F 1", "F"}, row{"R 1", "R"}, row{"H 1", "H"}, row{"S 1", "X"}, row{"T 1", "S"}}) {
        const spg_type g = hall_group(c.hall);
        EXPECT_EQ(get_lattice_type_l(g.num_centrings, g.centrings), c.letter) << c.hall;
    }
    for (const char* l : {"P", "A", "B", "C", "I", "F", "R", "H"}) EXPECT_TRUE(hall_reads_lattice_letter(l)) << l;
    // S is refused although the reader accepts "S 1", because the two routines attach different
    // centrings to that letter. "PA" shows that the whole string is compared, not just its first
    // character.
    for (const char* l : {"S", "X", "T", "", "PA"}) EXPECT_FALSE(hall_reads_lattice_letter(l)) << l;
}

TEST(LatticeLetter, FromATransformationMatrix) {
    struct row {
        rational_matrix m;
        const char* letter;
    };
    // The determinant is the number of lattice points in the cell, and the centring vectors appear
    // as columns of the inverse. For the C row the determinant is 2 and the inverse has the
    // columns (1/2,1/2,0), (-1/2,1/2,0) and (0,0,1). The F row has determinant 4, the R, S and H
    // rows 3.
    const row rows[] = {
        {rational_matrix::identity(3), "P"},
        {by_columns({{1, -1, 0}, {1, 1, 0}, {0, 0, 1}}), "C"},
        {by_columns({{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}), "I"},
        {by_columns({{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}), "F"},
        {by_columns({{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}), "X"},
        {by_columns({{1, -1, 0}, {1, 2, 0}, {0, 0, 1}}), "H"},
        {by_columns({{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}), "R"},
        {by_columns({{0, 1, -1}, {-1, 0, 1}, {1, 1, 1}}), "R"},
        {by_columns({{-1, 1, 0}, {0, -1, 1}, {1, 1, 1}}), "S"},
    };
    for (const row& c : rows) {
        EXPECT_EQ(get_lattice_type_from_mat(c.m), c.letter) << c.letter;
        EXPECT_EQ(err_zyml.error_code, 0) << c.letter << ": " << err_zyml.message;
    }
    rational_matrix half = rational_matrix::identity(3);
    // Halving one diagonal element makes the determinant 1/2, which cannot be a count of lattice
    // points, so the letter comes back blank with an error.
    half(1, 1) = h;
    EXPECT_EQ(get_lattice_type_from_mat(half), " ");
    EXPECT_EQ(err_zyml.message, "Get_Lattice_Type_From_Mat@SPACEG: Inverse of the determinant is not integer");
    // A singular matrix: "P", and the inverse's failure stays.
    EXPECT_EQ(get_lattice_type_from_mat(by_columns({{1, 0, 0}, {1, 0, 0}, {0, 0, 1}})), "P");
    EXPECT_EQ(err_zyml.message, "MATINV3_R@MATHS: Determinant is zero, singular matrix!");
    // The routine starts from a clear record.
    plant_error();
    EXPECT_EQ(get_lattice_type_from_mat(rational_matrix::identity(3)), "P");
    EXPECT_EQ(err_zyml.error_code, 0);
}

TEST(LatticeLetter, ProgressLinesUnderDebug) {
    set_zyml_debug(true);
    const std::string centred = printed([] { get_lattice_type_from_mat(by_columns({{1, -1, 0}, {1, 1, 0}, {0, 0, 1}})); });
    const std::string primitive = printed([] { get_lattice_type_from_mat(rational_matrix::identity(3)); });
    // The debug flag is global; it goes off before the checks so that the last call can show
    // silence and later tests print nothing extra.
    set_zyml_debug(false);
    EXPECT_EQ(centred, "         => Standard lattice is non primitive. 2 lattice points in the unit cell\n"
                       "            Lattice type: C\n");
    EXPECT_EQ(primitive, "         => Standard lattice is primitive \n");
    EXPECT_EQ(printed([] { get_lattice_type_from_mat(rational_matrix::identity(3)); }), "");
}

TEST(MagneticLattice, Symbols) {
    struct row {
        const char* gens;
        const char* symbol;
    };
    // The first character is the centring letter, the second the kind of anti-translation, blank
    // when there is none. Letters follow the closed group, not the typed generators: in the last
    // row (1/2,0,0)' times (0,1/2,0)' gives (1/2,1/2,0) without time reversal, hence C.
    const row rows[] = {
        {"-x,-y,z", "P "},
        {"-x,-y,z;x+1/2,y+1/2,z", "C "},
        {"-x,-y,z;x,y,z+1/2,-1", "Pc"},
        {"-x,-y,z;x+1/2,y+1/2,z+1/2,-1", "PI"},
        {"-x,-y,z;x+1/2,y+1/2,z;x,y,z+1/2,-1", "Cc"},
        {"-x,-y,z;x,y+1/2,z+1/2;x+1/2,y,z+1/2;x,y,z+1/2,-1", "FS"},
        {"-y,x-y,z;x+2/3,y+1/3,z+1/3;x,y,z+1/2,-1", "RI"},
        {"-x,-y,z;x,y+1/2,z+1/2;x+1/2,y,z,-1", "Aa"},
        {"-x,-y,z;x+1/2,y+1/2,z+1/2;x,y+1/2,z,-1", "Ib"},
        {"-x,-y,z;x+1/2,y,z,-1;x,y+1/2,z,-1", "Ca"},
    };
    for (const row& c : rows) {
        spg_type g = group(c.gens);
        // The planted error must be gone after a successful call, so get_magnetic_lattice does not
        // pass on an earlier failure.
        plant_error();
        EXPECT_TRUE(get_magnetic_lattice(g)) << c.gens;
        EXPECT_EQ(g.mag_lattice_type, c.symbol) << c.gens;
        EXPECT_EQ(err_zyml.error_code, 0) << c.gens;
    }
    // Records that no group closes to: the anti-translations are set by hand.
    struct bad_row {
        const char* gens;
        std::vector<std::array<rational, 3>> anti;
        const char* symbol;
        const char* message;
    };
    // On failure the centring letter is still written and Z takes the second place. In the first
    // row the two anti-translations would combine to a plain (1/2,1/2,0), which contradicts a
    // primitive lattice.
    const bad_row bad[] = {
        {"-x,-y,z", {{h, z, z}, {z, h, z}}, "PZ",
         "Get_Magnetic_Lattice_Type@SPACEG: Primitive lattice with more than one anti-translation."},
        {"-x,-y,z", {{r(1, 4), z, z}}, "PZ", "Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type."},
        {"-x,-y,z", {{t2, t1, r(5, 6)}}, "PZ", "Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type."},
        {"-x,-y,z;x+1/2,y,z+1/2", {{z, h, z}}, "BZ", "Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type."},
        {"-x,-y,z;x+1/2,y+1/2,z", {{t2, t1, r(5, 6)}}, "CZ",
         "Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type."},
    };
    for (const bad_row& c : bad) {
        spg_type g = group(c.gens);
        g.num_anti_translations = static_cast<int>(c.anti.size());
        // The matrix is resized to the new count before it is filled, since the group was built
        // without anti-translations and the count and columns must agree.
        g.anti_translations.assign_zero(3, g.num_anti_translations);
        for (int j = 0; j < g.num_anti_translations; ++j)
            for (int i = 0; i < 3; ++i) g.anti_translations.at0(i, j) = c.anti[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
        EXPECT_FALSE(get_magnetic_lattice(g)) << c.gens;
        EXPECT_EQ(g.mag_lattice_type, c.symbol) << c.gens;
        EXPECT_EQ(err_zyml.message, c.message) << c.gens;
    }
}

TEST(LatticeLetter, FromGenerators) {
    struct row {
        std::vector<std::string> gens;
        const char* letter;
    };
    // No generators give a blank, not P. A translation with time reversal is no centring, so
    // (1/2,0,0) gives P with -1 and X without it; a whole-number translation is ignored too.
    const row rows[] = {
        {{}, " "},
        {{"-x,-y,-z", "x,-y,z+1/2"}, "P"},
        {{"-x,-y,-z", "x+1/2,y+1/2,z"}, "C"},
        {{"-x,-y,-z", "x+1/2,y+1/2,z", "x,y+1/2,z+1/2"}, "F"},
        {{"x+1/2,y,z,-1"}, "P"},
        {{"x+1/2,y,z"}, "X"},
        {{"x+1,y,z"}, "P"},
        {{"x+2/3,y+1/3,z+1/3", "-y,x-y,z"}, "R"},
    };
    for (const row& c : rows) {
        clear_error();
        EXPECT_EQ(get_lattice_type_from_gener(static_cast<int>(c.gens.size()), c.gens), c.letter);
        EXPECT_EQ(err_zyml.error_code, 0);
    }
    // A pending failure survives; an unreadable symbol leaves the reader's failure.
    const std::vector<std::string> ok{"x+1/2,y+1/2,z"};
    plant_error();
    // This differs from get_lattice_type_from_mat, which clears the error record on entry.
    EXPECT_EQ(get_lattice_type_from_gener(1, ok), "C");
    EXPECT_TRUE(planted_error_survives());
    const std::vector<std::string> bad{"x+1/2,y+1/2,z", "x,q,z"};
    clear_error();
    // The letter still comes from the readable first generator, so C here does not mean success;
    // the error code tells.
    EXPECT_EQ(get_lattice_type_from_gener(2, bad), "C");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("Get_Mat_From_Symb_Int@SPACEG: "), std::string::npos);
    // More generators asked for than given are not read.
    clear_error();
    // The count is limited by the length of the list: five are asked for, one is read.
    EXPECT_EQ(get_lattice_type_from_gener(5, ok), "C");
}
