// The shipped magnetic database: load, contents through the accessors, allocation and release,
// the free-format rules of the text file, and the byte-stream file read back identical.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

// Loads the shipped text file by its directory; true when it worked.
bool load_shipped() {
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    return err_zyml.error_code == 0;
}

int group_of(std::string_view bns) {
    for (int g = 1; g <= magnetic_group_count(); ++g)
        if (nlabel_bns(g) == bns) return g;
    return 0;
}

// Loads a variant of the shipped text from a temporary directory.
void load_text(const temp_dir& dir, const std::string& text) {
    dir.write("magnetic_data.txt", text);
    read_magnetic_data(dir.path());
}

// ---- byte-stream writer (nothing in the library writes the stream file) ----

class stream_writer {
public:
    void i(int v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) out_.push_back(static_cast<char>((u >> (8 * k)) & 0xff));
    }
    void t(std::string_view s, std::size_t width) {
        std::string f(width, ' ');
        f.replace(0, std::min(width, s.size()), s.substr(0, width));
        out_ += f;
    }
    void m(const int_mat3& a) {
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) i(a[row][col]);
    }
    // Written in place of what group g's BNS operator k holds, when set.
    int altered_group = 0, altered_op = 0;
    mag_operator_type altered{};
    void block(int g, mag_setting s) {
        const auto ops = mag_ops(g, s);
        i(static_cast<int>(ops.size()));
        for (std::size_t k = 0; k < ops.size(); ++k) {
            const mag_operator_type& op =
                g == altered_group && s == mag_setting::bns && static_cast<int>(k) + 1 == altered_op ? altered : ops[k];
            i(op.point_op);
            for (int v : op.trans) i(v);
            i(op.trans_denom);
            i(op.timeinv);
        }
        const auto vecs = mag_lattice_vectors(g, s);
        i(static_cast<int>(vecs.size()));
        for (const auto& v : vecs) {
            for (int x : v.num) i(x);
            i(v.denom);
        }
        const auto sites = mag_wyckoff_sites(g, s);
        i(static_cast<int>(sites.size()));
        for (int k = 1; k <= static_cast<int>(sites.size()); ++k) {
            const auto& site = sites[k - 1];
            i(site.pos_count);
            i(site.mult);
            out_.push_back(site.label);
            for (const auto& p : mag_wyckoff_positions(g, k, s)) {
                for (int x : p.fract) i(x);
                i(p.fract_denom);
                m(p.xyz);
                m(p.mag);
            }
        }
    }
    // The whole loaded database in the layout of "magnetic_data.bin".
    std::string write_all() {
        out_.clear();
        for (int n = 1; n <= magnetic_point_op_total; ++n) {
            i(n);
            t(point_op_label(n), 8);
            t(point_op_xyz(n), 10);
            m(point_op_matrix(n));
        }
        for (int n = 1; n <= magnetic_point_op_hex_total; ++n) {
            i(n);
            t(point_op_hex_label(n), 8);
            t(point_op_hex_xyz(n), 10);
            m(point_op_hex_matrix(n));
        }
        for (int g = 1; g <= magnetic_group_count(); ++g) {
            for (int v : nlabelparts_bns(g)) i(v);
            t(nlabel_bns(g), 12);
            t(spacegroup_label_unified(g), 27);
            t(spacegroup_label_bns(g), 14);
            for (int v : nlabelparts_og(g)) i(v);
            t(nlabel_og(g), 12);
            t(spacegroup_label_og(g), 14);
            i(magtype(g));
            if (magtype(g) == 4) {
                m(bnsog_point_op(g));
                for (int v : bnsog_origin(g)) i(v);
                i(bnsog_origin_denom(g));
            }
            block(g, mag_setting::bns);
            if (magtype(g) == 4) block(g, mag_setting::og);
        }
        return out_;
    }

private:
    std::string out_;
};

}  // namespace

TEST(MagneticDatabase, ShippedFileLoadsWithItsCounts) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase_allocated);
    const magnetic_dbase_type& db = magnetic_dbase();
    EXPECT_EQ(db.point_ops.size(), 48u);
    EXPECT_EQ(db.point_ops_hex.size(), 24u);
    ASSERT_EQ(magnetic_group_count(), 1651);
    // Totals of the shipped file (counted independently when it was made).
    EXPECT_EQ(db.ops.size(), 33951u);
    EXPECT_EQ(db.vectors.size(), 7323u);
    EXPECT_EQ(db.sites.size(), 19007u);
    EXPECT_EQ(db.positions.size(), 122197u);

    int types[5] = {};
    for (int g = 1; g <= 1651; ++g) {
        ++types[magtype(g)];
        // BNS and OG counts of type-4 groups agree in this file; the OG lists exist only there.
        if (magtype(g) == 4) {
            EXPECT_EQ(ops_og_count(g), ops_count(g)) << g;
            EXPECT_EQ(wyckoff_og_site_count(g), wyckoff_site_count(g)) << g;
            EXPECT_GT(bnsog_origin_denom(g), 0) << g;
        } else {
            EXPECT_EQ(ops_og_count(g), 0) << g;
            EXPECT_EQ(lattice_og_vectors_count(g), 0) << g;
        }
        EXPECT_EQ(mag_group(g).hexagonal, nlabelparts_bns(g)[0] >= 143 && nlabelparts_bns(g)[0] <= 194);
    }
    EXPECT_EQ(types[1], 230);
    EXPECT_EQ(types[2], 230);
    EXPECT_EQ(types[3], 674);
    EXPECT_EQ(types[4], 517);
}

TEST(MagneticDatabase, AccessorsReadTheStoredItems) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    // Point operators, matrices [row][column]: 3xyz-1 writes y,z,x.
    EXPECT_EQ(point_op_label(5), "3xyz-1");
    EXPECT_EQ(point_op_xyz(5), "y,z,x");
    EXPECT_EQ(point_op_matrix(5), (int_mat3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}));
    EXPECT_EQ(point_op_hex_xyz(22), "x-y,-y,z");
    EXPECT_EQ(point_op_hex_matrix(22), (int_mat3{{{1, -1, 0}, {0, -1, 0}, {0, 0, 1}}}));

    // Group 3: 1.3 P_S1, type 4, with its transformation and OG block.
    EXPECT_EQ(nlabel_bns(3), "1.3");
    EXPECT_EQ(nlabelparts_bns(3), (std::array<int, 2>{1, 3}));
    EXPECT_EQ(spacegroup_label_unified(3), "P1.1'_c[P1]");
    EXPECT_EQ(spacegroup_label_bns(3), "P_S1");
    EXPECT_EQ(nlabel_og(3), "1.3.3");
    EXPECT_EQ(nlabelparts_og(3), (std::array<int, 3>{1, 3, 3}));
    EXPECT_EQ(spacegroup_label_og(3), "P_2s1");
    EXPECT_EQ(magtype(3), 4);
    EXPECT_EQ(bnsog_point_op(3), (int_mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 2}}}));
    EXPECT_EQ(bnsog_origin(3), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(bnsog_origin_denom(3), 1);
    ASSERT_EQ(ops_count(3), 2);
    EXPECT_EQ(ops_bns(3, 2), (mag_operator_type{1, {0, 0, 1}, 2, -1}));
    EXPECT_EQ(ops_og(3, 2), (mag_operator_type{1, {0, 0, 1}, 1, -1}));
    EXPECT_EQ(lattice_og_vectors_count(3), 3);
    EXPECT_EQ(lattice_og_vector(3, 3), (mag_lattice_vector_type{{0, 0, 2}, 1}));
    EXPECT_EQ(wyckoff_pos_count(3, 1), 2);
    EXPECT_EQ(wyckoff_mult(3, 1), 2);
    EXPECT_EQ(wyckoff_label(3, 1), 'a');
    EXPECT_EQ(wyckoff_og_pos_count(3, 1), 2);
    const mag_wyckoff_position_type& p = wyckoff_og_position(3, 1, 2);
    EXPECT_EQ(p.fract, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(p.fract_denom, 1);
    EXPECT_EQ(p.mag, (int_mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}));

    // The general position of 2.4 (P-1): nine sites listed from i down to a.
    EXPECT_EQ(wyckoff_site_count(4), 9);
    EXPECT_EQ(wyckoff_label(4, 1), 'i');
    EXPECT_EQ(wyckoff_label(4, 9), 'a');
    EXPECT_EQ(wyckoff_bns_position(4, 1, 2).xyz, (int_mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}));
    EXPECT_EQ(wyckoff_bns_position(4, 2, 1).fract, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(wyckoff_bns_position(4, 2, 1).fract_denom, 2);

    // Hexagonal groups take their rotations from the hexagonal table.
    const int g = group_of("191.234");
    ASSERT_GT(g, 0);
    EXPECT_TRUE(mag_group(g).hexagonal);
    for (int k = 1; k <= ops_count(g); ++k)
        EXPECT_EQ(&mag_op_rotation(g, k), &point_op_hex_matrix(ops_bns(g, k).point_op));
    const int o = group_of("62.441");
    ASSERT_GT(o, 0);
    EXPECT_EQ(&mag_op_rotation(o, 2), &point_op_matrix(ops_bns(o, 2).point_op));

    // The texts with slashes and primes are whole, the 27th site of the Pmmm family is cut
    // to its one-character field.
    EXPECT_EQ(spacegroup_label_bns(group_of("10.42")), "P2/m");
    EXPECT_EQ(spacegroup_label_unified(1651), "Ia'-3'd'");
    const int pmmm = group_of("47.249");
    ASSERT_GT(pmmm, 0);
    EXPECT_EQ(wyckoff_site_count(pmmm), 27);
    EXPECT_EQ(wyckoff_label(pmmm, 1), 'a');
}

TEST(MagneticDatabase, NumbersOutsideTheirRangeReadAsBlank) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    for (int bad : {0, -1, 1652, 1 << 30}) {
        EXPECT_EQ(nlabel_bns(bad), "");
        EXPECT_EQ(magtype(bad), 0);
        EXPECT_EQ(ops_count(bad), 0);
        EXPECT_TRUE(mag_ops(bad).empty());
    }
    EXPECT_EQ(point_op(0).xyz, "");
    EXPECT_EQ(point_op(49).matrix, int_mat3{});
    EXPECT_EQ(point_op_hex(25).label, "");
    EXPECT_EQ(ops_bns(1, 2), mag_operator_type{});
    EXPECT_EQ(ops_og(1, 1), mag_operator_type{});  // type 1: no OG list
    EXPECT_EQ(lattice_bns_vector(1, 4), mag_lattice_vector_type{});
    EXPECT_EQ(wyckoff_pos_count(1, 2), 0);
    EXPECT_EQ(wyckoff_bns_position(1, 1, 2), mag_wyckoff_position_type{});
    EXPECT_TRUE(mag_wyckoff_positions(1, 0).empty());
}

TEST(MagneticDatabase, AllocationAndRelease) {
    deallocate_magnetic_dbase();
    deallocate_magnetic_dbase();  // twice: nothing happens
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
    EXPECT_EQ(nlabel_bns(1), "");
    allocate_magnetic_dbase();
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);

    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    allocate_magnetic_dbase();  // flag true: the contents stay
    EXPECT_EQ(magnetic_group_count(), 1651);
    const magnetic_dbase_type first = magnetic_dbase();
    // A second read reads the whole file again to the same contents.
    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_TRUE(magnetic_dbase() == first);
    deallocate_magnetic_dbase();
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
    EXPECT_EQ(ops_count(1651), 0);
}

// The free-format rules on the operator lists, the point operators and the names.
TEST(MagneticDatabase, TextFileFreeFormatRules) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    const magnetic_dbase_type reference = magnetic_dbase();
    temp_dir dir;

    // Group 5 (2.5, four operators on one line): one operator per line, with commas, a repeat
    // count and a null item between commas (leaving the 0 of a fresh load).
    edited_text v(shipped_magnetic_text());
    const std::size_t names5 = v.find_line("2 5 \"2.5\" ");
    ASSERT_EQ(v.line(names5 + 3), "1 0 0 0 1 1  25 0 0 0 1 1  1 0 0 0 1 -1  25 0 0 0 1 -1");
    v.set(names5 + 3, "1 3*0 1 1\n25, 0 ,, 0, 1, 1\n1 0 0 0 1 -1\n25 0 0 0 1 -1");
    // Point operator 1 with extra items after its matrix, and point operator 2 written with
    // apostrophes and a doubled delimiter in its label.
    v.set(0, "1 \"1\" \"x,y,z\" 1 0 0 0 1 0 0 0 1 99 junk \"more\"");
    v.set(1, "2 '2''x' 'x,-y,-z' 1 0 0 0 -1 0 0 0 -1");
    load_text(dir, v.str());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    magnetic_dbase_type expected = reference;
    expected.point_ops[1].label = "2'x";
    EXPECT_TRUE(magnetic_dbase() == expected);

    // An unquoted text with a slash ends its read group there: the BNS symbol of 10.42 reads as
    // "P2", and the entry, which no longer names the table's group, is refused.
    const int g = group_of("10.42");
    edited_text w(shipped_magnetic_text());
    const std::size_t names = w.find_line("10 42 \"10.42\" ");
    w.set(names, "10 42 \"10.42\" \"P2/m.1\" P2/m 10 1 49 \"10.1.49\" \"P2/m\"");
    load_text(dir, w.str());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "entry " + std::to_string(g) + " (P2/m) of magnetic_data.txt: the BNS symbol is \"P2\" (line " +
                                    std::to_string(names + 1) + "), the table's P2/m");
    // A slash leaves the items after it as a fresh load left them: the zero moment matrix of the
    // grey P11' (entry 2) written as a slash reads as written out.
    edited_text grey(shipped_magnetic_text());
    const std::size_t position = grey.find_line("1 2 \"1.2\" ") + 8;
    ASSERT_EQ(grey.line(position), "0 0 0 1 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0");
    grey.set(position, "0 0 0 1 1 0 0 0 1 0 0 0 1 /");
    load_text(dir, grey.str());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);

    // Point-operator matrices written row by row load silently to the same matrices.
    edited_text rows(shipped_magnetic_text());
    int asymmetric = 0;
    for (std::size_t n = 0; n < 72; ++n) {
        // number, label, xyz (texts without blanks), nine integers column by column
        std::vector<std::string> items;
        std::string item;
        std::istringstream in(rows.line(n));
        while (in >> item) items.push_back(item);
        ASSERT_EQ(items.size(), 12u);
        std::string line = items[0] + " " + items[1] + " " + items[2];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) line += " " + items[3 + r + 3 * c];
        if (line != rows.line(n)) ++asymmetric;
        rows.set(n, line);
    }
    EXPECT_GT(asymmetric, 20);  // the edit changes the lines of the non-symmetric matrices
    load_text(dir, rows.str());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);
}

// The 22 integers of a Wyckoff position read group: spread over two lines that end in a carriage
// return and a line feed, with blanks before the line ends; and cut short by a slash, after which
// the position's matrices keep the zeros of a fresh load. The cut is made in a special position
// (site c of P4): in the general position the matrices of zeros would make an operator that the
// operator list lacks, and the entry would be refused.
TEST(MagneticDatabase, TextFilePositionItems) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    const magnetic_dbase_type reference = magnetic_dbase();
    const int p4 = group_of("75.1");
    ASSERT_EQ(wyckoff_label(p4, 2), 'c');
    const mag_wyckoff_position_type first = wyckoff_bns_position(p4, 2, 1);
    const mag_wyckoff_position_type second = wyckoff_bns_position(p4, 2, 2);
    temp_dir dir;

    const auto items_of = [](const std::string& line) {
        std::vector<std::string> items;
        std::istringstream in(line);
        for (std::string item; in >> item;) items.push_back(item);
        return items;
    };
    const auto join = [](const std::vector<std::string>& items, std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t k = from; k < to; ++k) s += (s.empty() ? "" : " ") + items[k];
        return s;
    };

    edited_text v(shipped_magnetic_text());
    const std::size_t line = v.find_line("2 5 \"2.5\" ") + 8;
    const std::vector<std::string> items = items_of(v.line(line));
    ASSERT_EQ(items.size(), 22u) << v.line(line);
    v.set(line, join(items, 0, 7) + "  \r\n" + join(items, 7, 22) + "\r");
    load_text(dir, v.str());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);

    edited_text w(shipped_magnetic_text());
    const std::size_t special = w.find_line("75 1 \"75.1\" ") + 13;
    const std::vector<std::string> special_items = items_of(w.line(special));
    ASSERT_EQ(special_items.size(), 22u) << w.line(special);
    w.set(special, join(special_items, 0, 4) + " / " + join(special_items, 4, 22));
    load_text(dir, w.str());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const mag_wyckoff_position_type& cut = wyckoff_bns_position(p4, 2, 1);
    EXPECT_EQ(cut.fract, first.fract);
    EXPECT_EQ(cut.fract_denom, first.fract_denom);
    EXPECT_EQ(cut.xyz, int_mat3{});
    EXPECT_EQ(cut.mag, int_mat3{});
    EXPECT_NE(first.xyz, int_mat3{});
    EXPECT_EQ(wyckoff_bns_position(p4, 2, 2), second);  // the next read group starts on the next line
}

// Texts of the stream file quoted in a message show their bytes that are not printable ASCII as
// "\x" escapes; the message carries no raw byte of the file.
TEST(MagneticDatabase, StreamFileMessagesShowUnprintableBytesAsEscapes) {
    const auto printable = [](const std::string& m) {
        return std::all_of(m.begin(), m.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    };
    temp_dir dir;

    // A hand-made file of one point operator: number 1, a label, a symbol that holds a bell, a
    // zero byte, an escape sequence and a byte above 0x7e, and the identity, which that symbol
    // does not write.
    std::string bytes;
    const auto put = [&bytes](std::int32_t v) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xff));
    };
    put(1);
    bytes += std::string("1\x01      ", 8);
    bytes += std::string("x,\x07\0\x1b[2J\xff ", 10);
    for (int k = 0; k < 9; ++k) put(k % 4 == 0 ? 1 : 0);
    dir.write("magnetic_data.bin", bytes);
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("the matrix is not the rotation \"x,\\x07\\x00\\x1b[2J\\xff\" (in neither "
                                    "orientation) in non-hexagonal point operator 1"),
              std::string::npos)
        << err_zyml.message;
    EXPECT_TRUE(printable(err_zyml.message)) << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);

    // The shipped database in the stream layout with the BNS number label of group 1 (after the
    // point operators and two integers) holding a tab, a delete and a byte above 0x7e, and its
    // magnetic type (after the 99 bytes of names) out of range.
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    stream_writer w;
    std::string named = w.write_all();
    const std::size_t names = 72 * 58;
    named.replace(names + 8, 12, std::string("1.1\t\x7f\x80      ", 12));
    const std::int32_t nine = 9;
    std::memcpy(named.data() + names + 99, &nine, 4);  // little-endian host assumed by this edit only
    dir.write("magnetic_data.bin", named);
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("magnetic type 9 is outside 1..4 in group 1 (BNS 1.1\\x09\\x7f\\x80)"),
              std::string::npos)
        << err_zyml.message;
    EXPECT_TRUE(printable(err_zyml.message)) << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);
}

TEST(MagneticDatabase, StreamFileReadsBackIdentical) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    const magnetic_dbase_type reference = magnetic_dbase();
    stream_writer w;
    const std::string bytes = w.write_all();
    temp_dir dir;
    dir.write("magnetic_data.bin", bytes);

    // The reader allocates for itself.
    deallocate_magnetic_dbase();
    read_magnetic_binary(dir.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_TRUE(magnetic_dbase() == reference);

    // Point operators numbered out of order are accepted.
    std::string shuffled = bytes;
    const std::int32_t seven = 7;
    std::memcpy(shuffled.data(), &seven, 4);  // little-endian host assumed by this edit only
    dir.write("magnetic_data.bin", shuffled);
    read_magnetic_binary(dir.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);

    // One byte short: a failure that names the file, and no database left in memory.
    dir.write("magnetic_data.bin", std::string_view(bytes).substr(0, bytes.size() - 1));
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("ends early"), std::string::npos) << err_zyml.message;
    EXPECT_NE(err_zyml.message.find("group 1651"), std::string::npos) << err_zyml.message;
    EXPECT_NE(err_zyml.message.find(dir.file("magnetic_data.bin")), std::string::npos) << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);

    // Bytes after the last entry are refused, at the first of them.
    dir.write("magnetic_data.bin", bytes + std::string(1, '\0'));
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.message,
              "Read_Magnetic_Binary@SPACEG: the file holds more than 1651 entries, or other data after the last: byte " +
                  std::to_string(bytes.size()) + " of " + dir.file("magnetic_data.bin"));
    EXPECT_FALSE(magnetic_dbase_allocated);

    // Every entry is checked as in the text file, its places given in bytes: the -1 of P-1 (entry
    // 4) made -1' in its operator list.
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    stream_writer primed;
    primed.altered_group = 4;
    primed.altered_op = 2;
    primed.altered = ops_bns(4, 2);
    primed.altered.timeinv = -1;
    dir.write("magnetic_data.bin", primed.write_all());
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.message.rfind("entry 4 (P-1) of magnetic_data.bin: the general position holds -x,-y,-z,+1 (byte ", 0), 0u)
        << err_zyml.message;
    EXPECT_NE(err_zyml.message.find("), the operator list -x,-y,-z,-1 (byte "), std::string::npos) << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);

    // A count beyond its capacity in the stream: the operator count of group 1 (after the
    // point operators, the names (99 bytes) and the type).
    std::string bad = bytes;
    const std::int32_t huge = 1000000;
    std::memcpy(bad.data() + 72 * 58 + 99 + 4, &huge, 4);
    dir.write("magnetic_data.bin", bad);
    read_magnetic_binary(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("BNS operator count 1000000 is outside 0..96 in group 1"), std::string::npos)
        << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);
}
