// Group report: golden reports of hand-filled records, and the layout rules around them.
//
// The eight golden reports (fixtures/report_*.txt) have no oracle, as no other program writes this
// report: each was written for the hand-filled record of its test below by following the report's
// layout rules (labels, field widths, order of the blocks) and checked line by line against them.
// They pin the layout down; a change of layout must change them on purpose.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/report.hpp>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zyml;

// Reads in binary mode, so line ends are compared byte for byte. A file that cannot be opened
// gives an empty text, and the comparison with the report then fails.
std::string read_file(const std::string& name) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Takes the record by reference so that a superspacegroup_type keeps its own type on the way to
// write_spacegroup_info. A copy into an spg_type would lose the modulation data.
std::string report(const spg_type& g) {
    std::ostringstream out;
    write_spacegroup_info(g, out);
    return out.str();
}

// The newline is dropped from each line and a final newline adds no empty item, so lines.back() is
// the last printed line, which the tests below expect to be the last operator.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// make_rational brings the fraction to lowest terms, so r(2, 8) is printed as 1/4.
rational r(long long n, long long d = 1) { return make_rational(n, d); }

// Operators, their symbols as a constructor stores them, and the count.
void set_ops(spg_type& g, int d, std::initializer_list<const char*> symbols) {
    g.d = d;
    // Clearing both lists first keeps them parallel: item k of symb_op is the text of item k of
    // the operators.
    g.op.clear();
    g.symb_op.clear();
    for (const char* s : symbols) {
        g.op.push_back(get_op_from_symb(s));
        // A fatal assertion needs a function that returns void. It ends this helper alone, so the
        // calling test goes on with multip not yet updated.
        ASSERT_EQ(err_zyml.error_code, 0) << s;
        // The text is written back from the parsed operator rather than copied from the input, so
        // "x1,x2,x3,x4" is stored as "x,y,z,t,+1".
        g.symb_op.push_back(string_from_op(g.op.back()));
    }
    g.multip = static_cast<int>(symbols.size());
}

// A record as the constructor leaves it, before the texts are filled.
void initialise(spg_type& g, bool magnetic) {
    // This has to come before set_ops, because init_spacegroup sets multip back to 1 and would
    // undo the count.
    init_spacegroup(g);
    g.magnetic = magnetic;
    // init_spacegroup leaves real values in some texts, such as "1" in pg_symbol. Blanking them
    // all makes the report show just what a test fills in.
    for (std::string* t : {&g.init_label, &g.parent_spg, &g.transform_from_parent, &g.centre_of_symmetry,
                           &g.spg_symbol, &g.bns_label, &g.og_label, &g.bns_symbol, &g.og_symbol,
                           &g.hall_symbol, &g.uni_symbol, &g.uni_number, &g.crystal_system, &g.pg_symbol,
                           &g.mag_pg_symbol, &g.laue_symbol, &g.setting_text, &g.to_standard_ssg,
                           &g.to_standard, &g.from_standard, &g.generators_list})
        *t = "   ";  // blank texts are not printed
    // A number of 0 keeps the space group number line out of the report.
    g.spg_number = 0;
    g.shub_number = 0;
    g.anti_centred = 1;
    // Three coordinates suit order 4. A record of higher order needs longer lists, set after this
    // call.
    g.centre_coord = {r(0), r(0), r(0)};
    g.anti_centre_coord = {r(0), r(0), r(0)};
}

// Pointers count from 1. Engaging the optional is what makes the report add the column of inverses
// to the operator list.
void set_inverse_pointers(spg_type& g, std::initializer_list<int> inv) { g.inv = std::vector<int>(inv); }

TEST(GroupReport, CentrosymmetricGroupWithInversePointers) {
    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "-x,y,-z+1/2", "-x,-y,-z", "x,-y,z+1/2"});
    // Each operator is its own inverse once lattice vectors are taken off: x,-y,z+1/2 applied
    // twice gives x,y,z+1, and so x,y,z.
    set_inverse_pointers(g, {1, 2, 3, 4});
    g.mag_type = 1;
    // The counts must agree with the operator list: 2 operators, doubled by the centre, with no
    // extra centrings, give the 4 listed.
    g.numops = 2;
    g.centred = 2;
    g.num_centrings = 0;
    g.centre_of_symmetry = "Centrosymmetric";
    g.crystal_system = "Monoclinic";
    g.pg_symbol = "2/m";
    g.laue_symbol = "2/m";
    g.spg_number = 13;
    g.init_label = "P 1 2/c 1";
    g.spg_symbol = "P 1 2/c 1";
    g.hall_symbol = "-P 2yc";
    g.setting_text = "a,b,c;0,0,0";
    g.to_standard = "a,b,c;0,0,0";
    g.generators_list = "-x,y,-z+1/2;-x,-y,-z";
    EXPECT_EQ(report(g), read_file("report_centrosymmetric.txt"));
}

TEST(GroupReport, CentredGroup) {
    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "x,-y,z+1/2", "x+1/2,y+1/2,z", "x+1/2,-y+1/2,z+1/2"});
    g.mag_type = 1;
    // Two operators, not doubled by a centre, times the lattice point plus one centring give the 4
    // listed.
    g.numops = 2;
    g.centred = 1;
    g.num_centrings = 1;
    // There is room for four vectors, one per column, but the first alone is filled, and
    // num_centrings says so. The vector (1/2, 1/2, 0) is the translation of the third operator.
    g.centrings = rational_matrix(3, 4);
    g.centrings(1, 1) = r(1, 2);
    g.centrings(2, 1) = r(1, 2);
    g.centrings(3, 1) = r(0);
    g.centre_of_symmetry = "Non-centrosymmetric";
    g.crystal_system = "Monoclinic";
    g.pg_symbol = "m";
    g.laue_symbol = "2/m";
    g.spg_number = 9;
    g.init_label = "C 1 c 1";
    g.spg_symbol = "C 1 c 1";
    g.hall_symbol = "C -2yc";
    g.to_standard = "a,b,c;0,0,0";
    g.from_standard = "a,b,c;0,0,0";
    g.generators_list = "x,-y,z+1/2;x+1/2,y+1/2,z";
    EXPECT_EQ(report(g), read_file("report_centred.txt"));
}

TEST(GroupReport, MagneticColourlessHidesSettingAndParent) {
    spg_type g;
    initialise(g, true);
    // In type 1 no operator carries a time inversion of -1, although the record is magnetic and
    // the texts write the item.
    set_ops(g, 4, {"x,y,z,+1", "-x,y,-z,+1"});
    g.mag_type = 1;
    g.numops = 2;
    g.centred = 1;
    g.centre_of_symmetry = "Non-centrosymmetric";
    g.crystal_system = "Monoclinic";
    g.pg_symbol = "2";
    g.laue_symbol = "2/m";
    g.spg_number = 3;
    g.init_label = "P2";
    g.spg_symbol = "P 1 2 1";
    g.hall_symbol = "P 2y";
    g.shub_number = 7;
    g.bns_symbol = "P2";
    g.bns_label = "3.1";
    g.og_symbol = "P2";
    g.uni_symbol = "P2.1";
    g.uni_number = "7";
    g.mag_pg_symbol = "2.1";
    g.to_standard = "a,b,c;0,0,0";
    g.from_standard = "a,b,c;0,0,0";
    g.setting_text = "a,b,c;0,0,0";           // never shown for a magnetic group
    g.parent_spg = "P 1 2 1";                  // nor these two
    g.transform_from_parent = "a,b,c;0,0,0";
    g.generators_list = "-x,y,-z,+1";
    EXPECT_EQ(report(g), read_file("report_magnetic_type1.txt"));
}

TEST(GroupReport, MagneticGreyGroup) {
    spg_type g;
    initialise(g, true);
    // In a grey group each operator appears with both time inversions. The third one, x,y,z,-1, is
    // time inversion by itself.
    set_ops(g, 4, {"x,y,z,+1", "-x,-y,-z,+1", "x,y,z,-1", "-x,-y,-z,-1"});
    set_inverse_pointers(g, {1, 2, 3, 4});
    g.mag_type = 2;
    // One operator, doubled by the centre and again by time inversion, gives the 4 listed.
    g.numops = 1;
    g.centred = 2;
    // The value 2 stands for an anti-centre at the origin, here -x,-y,-z,-1. An anti-centre
    // elsewhere has the value 0 and needs its coordinates, as in the next test.
    g.anti_centred = 2;
    g.centre_of_symmetry = "Centrosymmetric";
    g.crystal_system = "Triclinic";
    g.pg_symbol = "-1";
    g.laue_symbol = "-1";
    g.spg_number = 2;
    g.init_label = "P-11'";
    g.spg_symbol = "P -1";
    g.hall_symbol = "-P 1 1'";
    g.bns_symbol = "P-11'";
    g.bns_label = "2.5";
    g.og_symbol = "P-11'";
    g.uni_symbol = "P-1.1'";
    g.mag_pg_symbol = "-11'";
    g.generators_list = "-x,-y,-z,+1;x,y,z,-1";
    EXPECT_EQ(report(g), read_file("report_magnetic_type2.txt"));
}

TEST(GroupReport, MagneticBlackWhiteWithoutAntiTranslations) {
    spg_type g;
    initialise(g, true);
    set_ops(g, 4, {"x,y,z,+1", "-x+1/2,-y,-z,-1"});
    g.mag_type = 3;
    g.numops = 2;
    // The one inversion in the list carries a time inversion of -1, so it counts as an anti-centre
    // and the record has no ordinary centre.
    g.centred = 1;
    g.anti_centred = 0;
    // The anti-centre is the fixed point of -x+1/2,-y,-z: x = 1/2 - x gives x = 1/4.
    g.anti_centre_coord = {r(1, 4), r(0), r(0)};
    g.centre_of_symmetry = "Non-centrosymmetric";
    g.crystal_system = "Triclinic";
    g.pg_symbol = "-1";
    g.laue_symbol = "-1";
    g.spg_number = 2;
    g.spg_symbol = "P -1";
    g.shub_number = 6;
    g.bns_symbol = "P-1'";
    g.bns_label = "2.6";
    g.uni_symbol = "P-1'";
    g.uni_number = "6";
    g.mag_pg_symbol = "-1'";
    g.to_standard = "a,b,c;-1/4,0,0";
    g.generators_list = "-x+1/2,-y,-z,-1";
    EXPECT_EQ(report(g), read_file("report_magnetic_type3.txt"));
}

TEST(GroupReport, MagneticBlackWhiteWithAntiTranslation) {
    spg_type g;
    initialise(g, true);
    set_ops(g, 4, {"x,y,z,+1", "-x,-y,-z,+1", "x+1/2,y,z,-1", "-x+1/2,-y,-z,-1"});
    set_inverse_pointers(g, {1, 2, 3, 4});
    g.mag_type = 4;
    // One operator, doubled by the centre and again by the anti-translation, gives the 4 listed.
    g.numops = 1;
    g.centred = 2;
    g.anti_centred = 1;
    g.num_anti_translations = 1;
    // Laid out like the centrings, one vector per column. The vector (1/2, 0, 0) comes from the
    // third operator, x+1/2,y,z,-1.
    g.anti_translations = rational_matrix(3, 4);
    g.anti_translations(1, 1) = r(1, 2);
    g.anti_translations(2, 1) = r(0);
    g.anti_translations(3, 1) = r(0);
    g.centre_of_symmetry = "Centrosymmetric";
    g.crystal_system = "Triclinic";
    g.pg_symbol = "-1";
    g.laue_symbol = "-1";
    g.spg_number = 2;
    g.spg_symbol = "P -1";
    g.hall_symbol = "-P 1 1'a";
    g.shub_number = 7;
    g.bns_symbol = "P_S-1";
    g.bns_label = "2.7";
    g.og_symbol = "P_2s-1";
    g.generators_list = "-x,-y,-z,+1;x+1/2,y,z,-1";
    EXPECT_EQ(report(g), read_file("report_magnetic_type4.txt"));
}

// Fills a complete superspace record with one modulation vector. The report and dump tests both
// start from it and then remove or change single parts, so a change here reaches all of them.
void fill_superspace(superspacegroup_type& g) {
    initialise(g, false);
    set_ops(g, 5, {"x1,x2,x3,x4", "-x1,-x2,-x3,-x4"});
    // Order 5 has four coordinates, while initialise has just set three.
    g.centre_coord = {r(0), r(0), r(0), r(0)};
    g.anti_centre_coord = {r(0), r(0), r(0), r(0)};
    g.mag_type = 1;
    g.numops = 1;
    g.centred = 2;
    g.init_label = "2.1.1.1";
    g.crystal_system = "Triclinic";
    g.centre_of_symmetry = "Centrosymmetric";
    g.pg_symbol = "-1";
    g.laue_symbol = "-1";
    g.to_standard_ssg = "a1,a2,a3,a4;0,0,0,0";
    g.mag_pg_symbol = "-1.1";
    g.parent_number = 2;
    g.parent_spg = "P-1";
    g.bravais_number = 1;
    g.bravais_class = "P-1(abg)";
    g.spg_number = 2;
    g.ssg_label = "2.1.1.1";
    g.ssg_symbol = "P-1(abg)0";
    g.generators_list = "-x,-y,-z,-t,+1";
    g.num_mod_vectors = 1;
    // Each modulation vector is one column of three components.
    g.mod_vectors.allocate(3, 1);
    g.mod_vectors(1, 1) = 0.1234f;
    g.mod_vectors(2, 1) = 0.5f;
    g.mod_vectors(3, 1) = -0.25f;
    // harmonics and max_sintl run parallel to the modulation vectors, with one entry for each.
    g.harmonics = {2};
    g.max_sintl = {0.8f};
    g.num_q_coeffs = 1;
    g.q_coeffs.allocate(1, 1);
    g.q_coeffs(1, 1) = 1;
}

TEST(GroupReport, SuperspaceGroupWithModulationBlock) {
    superspacegroup_type g;
    fill_superspace(g);
    // With the pointers set, the operator list gets its column of inverses. A later test leaves
    // them out to get the plain form.
    set_inverse_pointers(g, {1, 2});
    EXPECT_EQ(report(g), read_file("report_superspace.txt"));
}

// A fresh record: magnetic type 0 has no name, the centre was never set; nothing is read
// outside what the record holds.
TEST(GroupReport, FreshRecordPrintsOnlyWhatIsKnown) {
    spg_type g;
    EXPECT_EQ(report(g), read_file("report_fresh.txt"));
    superspacegroup_type s;
    // The counts below promise vectors, coefficients and centrings whose arrays were never
    // allocated. The report must look at what is stored before reading it, not trust the counts.
    s.d = 6;
    s.num_mod_vectors = 2;
    s.num_q_coeffs = 3;
    s.num_centrings = 2;
    s.num_anti_translations = 1;
    s.multip = 5;  // more than the record holds
    // An engaged but empty list of pointers must not be indexed either.
    s.inv = std::vector<int>{};
    std::string text = report(s);
    EXPECT_NE(text.find("MagType:      0\n"), std::string::npos);
    EXPECT_NE(text.find("Warning: The modulation vectors have not been allocated!"), std::string::npos);
    EXPECT_EQ(text.find("Q-coefficients"), std::string::npos);
    EXPECT_EQ(text.find("Centre_coord"), std::string::npos);
    EXPECT_EQ(text.find("SymmOp"), std::string::npos);
}

TEST(GroupReport, SuperspaceVectorsWithoutHarmonicsOrLimits) {
    superspacegroup_type g;
    fill_superspace(g);
    // With these lists empty the vector line falls back to 1 for the harmonics and 1.0000 for the
    // limit, as the expected text shows.
    g.harmonics.clear();
    g.max_sintl.clear();
    // num_q_coeffs is still 1, so it is the missing array that has to suppress the block.
    g.q_coeffs.release();
    // With four decimals the value takes 11 characters, one more than the field holds, so ten
    // asterisks are written in its place.
    g.mod_vectors(1, 1) = 123456.7f;  // does not fit F10.4
    std::string text = report(g);
    // The expected text runs from the vector line straight into the generators, which proves that
    // nothing is printed between them.
    EXPECT_NE(text.find("\n       [**********    0.5000   -0.2500 ]:     1    1.0000\n               Generators"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Q-coefficients"), std::string::npos);
    // Without the inverse pointers: form 3.
    EXPECT_NE(text.find("  Complete list of symmetry operators\n  " + std::string(35, '=') +
                        "\n  SymmOp   1: x,y,z,t,+1\n  SymmOp   2: -x,-y,-z,-t,+1\n"),
              std::string::npos)
        << text;
}

TEST(GroupReport, SpaceGroupRecordOfHigherOrderHasNoModulationBlock) {
    // The order of the operators chooses the superspace title, but this record type holds no
    // modulation vectors, so the block about them must be absent.
    spg_type g;
    initialise(g, false);
    set_ops(g, 5, {"x1,x2,x3,x4"});
    g.centre_coord = {r(0), r(0), r(0), r(0)};
    g.mag_type = 1;
    g.spg_number = 0;
    std::string text = report(g);
    EXPECT_NE(text.find("General SuperSpace Group"), std::string::npos);
    EXPECT_EQ(text.find("SuperSpace Group number"), std::string::npos);
    EXPECT_EQ(text.find("modulation"), std::string::npos);
    // A superspace record of order 4 takes the three-dimensional layout.
    superspacegroup_type s;
    initialise(s, false);
    set_ops(s, 4, {"x,y,z"});
    s.mag_type = 1;
    text = report(s);
    EXPECT_NE(text.find("General Space Group"), std::string::npos);
    EXPECT_EQ(text.find("modulation"), std::string::npos);
    EXPECT_EQ(text.find("Space Group number"), std::string::npos);  // spg_number 0
}

TEST(GroupReport, CentreCoordinatesPrintedWhenNotNone) {
    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "-x+1/2,-y+1/2,-z"});
    g.mag_type = 1;
    // With 0 the centre lies off the origin, at the fixed point of -x+1/2,-y+1/2,-z, which is
    // (1/4, 1/4, 0). With 2, set below, it lies at the origin and its zeros are still printed.
    g.centred = 0;
    // The second coordinate is given as 2/8 to show that it is printed as 1/4.
    g.centre_coord = {r(1, 4), r(2, 8), r(0)};
    EXPECT_NE(report(g).find("\n                  Centre_coord: [ 1/4 1/4 0 ]\n"), std::string::npos);
    g.centred = 2;
    g.centre_coord = {r(0), r(0), r(0)};
    EXPECT_NE(report(g).find("\n                  Centre_coord: [ 0 0 0 ]\n"), std::string::npos);
}

// Texts longer than their columns keep every character; the next field follows after one blank.
TEST(GroupReport, LongTextsAreNeverOverwritten) {
    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "-y,x,z"});
    g.mag_type = 1;
    g.centred = 1;
    const std::string long_text = "x+1/12345,y+1/12345,z+1/12345,+1-long"; // 37 characters
    // The text alone is replaced. The symbol is worked out from the operator, which is still
    // -y,x,z, so it remains 4+ 0,0,z.
    g.symb_op[1] = long_text;
    std::vector<std::string> lines = lines_of(report(g));
    EXPECT_EQ(lines.back(), "  SymmOp   2: " + long_text + " Symbol: 4+ 0,0,z");
    // Exactly 35 characters still fit: the symbol begins at column 50.
    g.symb_op[1] = std::string(35, 'x');
    lines = lines_of(report(g));
    EXPECT_EQ(lines.back(), "  SymmOp   2: " + std::string(35, 'x') + " Symbol: 4+ 0,0,z");
    // The label before the text takes 14 characters, and 14 + 35 = 49 is the position counted from
    // 0.
    EXPECT_EQ(lines.back().find(" Symbol: "), 49u);

    // Inverse pointers after a long symbol (form 2) and after a long operator text (form 4).
    g.inv = std::vector<int>{1, 2};
    // Operator and text have to be changed together, as the symbol comes from the one and the
    // printed triplet from the other. The plane lies at y = 1/8, where y = -y + 1/4, and the glide
    // is the rest of the translation, (1/4, 0, 1/4).
    g.op[1] = get_op_from_symb("x+1/4,-y+1/4,z+1/4");
    g.symb_op[1] = "x+1/4,-y+1/4,z+1/4,+1";
    lines = lines_of(report(g));
    std::string expected = "  SymmOp   2: x+1/4,-y+1/4,z+1/4,+1";
    // The symbol part starts after 49 characters and the pointer field after 94. The pointer is
    // set to the right in five characters.
    expected += std::string(49 - expected.size(), ' ') + " Symbol: d (1/4,0,1/4) x,1/8,z";
    expected += std::string(94 - expected.size(), ' ') + "    2";
    EXPECT_EQ(lines.back(), expected);

    superspacegroup_type s;
    initialise(s, false);
    set_ops(s, 5, {"x1,x2,x3,x4", "-x1,-x2,-x3,-x4"});
    s.mag_type = 1;
    s.centred = 1;
    s.inv = std::vector<int>{1, 2};
    // The label and 70 characters reach column 84, where the pointer would have ended, so it moves
    // on behind one blank. With 65 characters the text ends at column 79 and the pointer fits its
    // five-character field.
    s.symb_op[1] = std::string(70, 'q');
    lines = lines_of(report(s));
    EXPECT_EQ(lines.back(), "  SymmOp   2: " + std::string(70, 'q') + " 2");
    s.symb_op[1] = std::string(65, 'q');
    lines = lines_of(report(s));
    EXPECT_EQ(lines.back(), "  SymmOp   2: " + std::string(65, 'q') + "    2");
}

TEST(GroupReport, SymbolFieldEdgeCases) {
    spg_type g;
    initialise(g, true);
    set_ops(g, 4, {"x,y,z,+1", "x,y,z,+1", "x,y,z,-1", "-y,x,z,-1"});
    g.mag_type = 3;
    g.centred = 1;
    // An operator whose rotation is no crystallographic rotation: empty symbol.
    g.op[1].mat(1, 1) = r(2);
    g.op[2].mat(1, 1) = r(2);
    g.op[2].time_inv = -1;
    std::vector<std::string> lines = lines_of(report(g));
    // The sizes are unsigned, so with fewer than three lines the subtractions below would wrap
    // round and index far outside the list.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 3].substr(49), " Symbol: ");
    // The prime for time inversion is written even when there is no rotation symbol to carry it.
    // With a symbol it follows the rotation, as in 4+'.
    EXPECT_EQ(lines[lines.size() - 2].substr(49), " Symbol: '");
    EXPECT_EQ(lines.back().substr(49), " Symbol: 4+' 0,0,z");
}

// Groups built by the constructor print the same operator lists as the hand-filled records.
TEST(GroupReport, ConstructedGroupsPrintTheirOperators) {
    struct built_case {
        const char* generators;
        const char* golden;
    };
    const built_case cases[] = {
        {"-x,y,-z+1/2;-x,-y,-z", "report_centrosymmetric.txt"},
        {"-x,-y,-z,+1;x,y,z,-1", "report_magnetic_type2.txt"},
        {"-x,-y,-z,+1;x+1/2,y,z,-1", "report_magnetic_type4.txt"},
    };
    // The comparison starts at the operator list, because the lines above it hold names and
    // numbers that the hand-filled records were given directly.
    for (const auto& k : cases) {
        spg_type g;
        spaceg_constructor_str(k.generators, g, std::nullopt, true);
        ASSERT_EQ(err_zyml.error_code, 0) << k.generators << ": " << err_zyml.message;
        std::string text = report(g);
        std::string golden = read_file(k.golden);
        const std::string from = "\n  Complete list";
        // Must be fatal: substr throws when it is given the npos of a failed search.
        ASSERT_NE(text.find(from), std::string::npos);
        EXPECT_EQ(text.substr(text.find(from)), golden.substr(golden.find(from))) << k.generators;
        // The generators are reported exactly as passed in, not in a reordered or completed form.
        EXPECT_NE(text.find("Generators List: " + std::string(k.generators) + "\n"), std::string::npos);
    }
}

// A group whose origin is moved by 1/48 along a: its centre and its twofold axis lie at x = 23/48,
// which the centre line writes exactly and the symbols in fixed point, never as the nearby 11/23.
TEST(GroupReport, ShiftedOriginSymbolsKeepTheirValues) {
    struct shifted_case {
        const char* generators;
        std::vector<std::string> symbols;  // of operators 2, 3, ...
    };
    // The centre x = 23/24 - x lies at 23/48 = 0.47917, written 0.4792. In the second case the
    // last operator is the product of the other two, where 23/24 - (23/24 - x) = x, so its plane
    // has no shift.
    const shifted_case cases[] = {
        {"-x+23/24,-y,-z", {"-x+23/24,-y,-z,+1                   Symbol: -1 0.4792,0,0"}},
        {"-x+23/24,y,-z;-x+23/24,-y,-z",
         {"-x+23/24,y,-z,+1                    Symbol: 2 0.4792,y,0",
          "-x+23/24,-y,-z,+1                   Symbol: -1 0.4792,0,0", "x,-y,z,+1                           Symbol: m x,0,z"}},
    };
    const float saved = get_eps_math();
    // 11/23 differs from 23/48 by 1/1104, about 0.0009. That is within this tolerance, so a search
    // for a simple fraction near the value could settle on it.
    set_eps_math(0.001f);
    for (const auto& k : cases) {
        spg_type g;
        spaceg_constructor_str(k.generators, g);
        ASSERT_EQ(err_zyml.error_code, 0) << k.generators << ": " << err_zyml.message;
        const std::string text = report(g);
        EXPECT_NE(text.find("\n                  Centre_coord: [ 23/48 0 0 ]\n"), std::string::npos) << text;
        // The symbols start at operator 2, since operator 1 is the identity, hence i + 2. The
        // blanks before the number are fixed, which suits indices of one digit.
        for (std::size_t i = 0; i < k.symbols.size(); ++i) {
            const std::string line = "  SymmOp   " + std::to_string(i + 2) + ": " + k.symbols[i] + "\n";
            EXPECT_NE(text.find(line), std::string::npos) << line << text;
        }
        EXPECT_EQ(text.find("11/23"), std::string::npos) << text;
    }
    set_eps_math(saved);
}

// The report leaves the error record as it found it.
TEST(GroupReport, ErrorRecordUntouched) {
    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "x+1/20000,y,-z"});
    g.mag_type = 1;
    g.centred = 1;
    // The report must neither clear nor replace this failure. The second run, from a clear record,
    // shows that it leaves no error of its own behind.
    set_error(1, "an earlier failure");
    report(g);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "an earlier failure");
    clear_error();
    report(g);
    EXPECT_EQ(err_zyml.error_code, 0);
}

// The record dump: every item one record framed by its byte length.
TEST(GroupReport, RecordDumpFramesEveryItem) {
    // Splits a dump into its payloads. A record is a 4-byte length, the data and the same length
    // again, so it takes 8 + n bytes; a 4-byte number takes 12.
    auto records = [](const std::string& bytes) {
        std::vector<std::string> out;
        std::size_t k = 0;
        // Builds the length from the highest byte down, so the file order is lowest byte first.
        // The cast to unsigned char keeps bytes above 127 from being extended with sign bits.
        auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[at + b]);
            return v;
        };
        while (k + 4 <= bytes.size()) {
            std::uint32_t n = u32(k);
            EXPECT_LE(k + 8 + n, bytes.size());
            // The expectation above does not stop the loop, so this check keeps a wrong length
            // from leading to reads past the end.
            if (k + 8 + n > bytes.size()) break;
            out.push_back(bytes.substr(k + 4, n));
            EXPECT_EQ(u32(k + 4 + n), n);
            k += 8 + n;
        }
        // Bytes left over after the last complete record are also an error.
        EXPECT_EQ(k, bytes.size());
        return out;
    };
    // A lambda that returns a value cannot use a fatal assertion, so a record of the wrong size is
    // reported and read as 0. Copying with memcpy avoids reading an int from an unaligned address.
    auto as_int = [](const std::string& rec) {
        std::int32_t v = 0;
        EXPECT_EQ(rec.size(), 4u);
        if (rec.size() == 4) std::memcpy(&v, rec.data(), 4);
        return v;
    };

    spg_type g;
    initialise(g, false);
    set_ops(g, 4, {"x,y,z", "-x,-y,-z"});
    g.mag_type = 1;
    g.numops = 1;
    g.centred = 2;
    g.spg_number = 2;
    g.spg_symbol = "P -1";
    std::ostringstream out;
    write_spacegroup_bin(g, out);
    std::vector<std::string> recs = records(out.str());
    // The sum follows the layout: 8 numbers, 8 texts, 4 further items and one symbol for each of
    // the 2 operators. The indices below are offsets into these blocks.
    ASSERT_EQ(recs.size(), 8u + 8u + 4u + 2u);
    const int head[] = {4, 3, 2, 1, 1, 2, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(as_int(recs[i]), head[i]) << i;
    EXPECT_EQ(as_int(recs[12]), 2);  // spg_number after four texts
    EXPECT_EQ(recs[14], "P -1");
    // Operator symbols start at 8 + 8 + 4 = 20 and are padded with blanks to 80 characters: 8 for
    // the triplet and 72 blanks.
    EXPECT_EQ(recs[20], std::string("x,y,z,+1") + std::string(72, ' '));
    EXPECT_EQ(recs[21].size(), 80u);

    superspacegroup_type s;
    fill_superspace(s);
    std::ostringstream sout;
    write_spacegroup_bin(s, sout);
    recs = records(sout.str());
    // 8 numbers, 8 texts, 5 items, 4 superspace items, 1 vector, count, 1 Q column, 2 symbols.
    ASSERT_EQ(recs.size(), 8u + 8u + 5u + 4u + 1u + 1u + 1u + 2u);
    EXPECT_EQ(as_int(recs[0]), 5);
    // The superspace items begin at 8 + 8 + 5 = 21, so this is the third of them, and the
    // modulation vector follows at 25.
    EXPECT_EQ(recs[23], "P-1(abg)0");
    EXPECT_EQ(as_int(recs[24]), 1);
    EXPECT_EQ(recs[25].size(), 5u * 4u);  // three components, harmonics, limit
    float x = 0;
    // The vector record starts with its three components, so the first four bytes are the first
    // component as a float.
    std::memcpy(&x, recs[25].data(), 4);
    EXPECT_FLOAT_EQ(x, 0.1234f);
    EXPECT_EQ(as_int(recs[26]), 1);
    EXPECT_EQ(as_int(recs[27]), 1);
}

}  // namespace
