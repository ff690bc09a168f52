// The shipped magnetic database against spglib's magnetic database (fixture written by
// tools/oracle_magnetic_database.py) and against the compiled Shubnikov table and its data file.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#include "db_test_util.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

// Translations are compared as whole numbers of 24ths, so 1/2 becomes 12, 1/3 becomes 8 and 1/4
// becomes 6, and no rounding enters the comparison.
constexpr int denom24 = 24;

// spglib puts the primes of these groups on other operations than the ISO-MAG tables do; their
// operations agree once time inversion is left out.
const std::set<std::string> prime_exceptions = {"16.3",   "27.80",  "32.137", "34.158", "35.167", "37.182",
                                                "37.184", "37.185", "37.186", "42.221", "43.226", "44.231"};

// An operator as one number: rotation (nine entries in -1..1), translation in 24ths, time inversion.
std::uint64_t key(const int_mat3& r, const std::array<int, 3>& t24, int timeinv, bool with_time) {
    // The key is a mixed-radix number: nine base-3 digits for the rotation, three base-24 digits
    // for the translation and a last binary digit for time inversion. Its maximum is below 3^9 *
    // 24^3 * 2, about 544 million, so it can't overflow. Two operators share a key only if they
    // agree in all these parts, provided the rotation entries stay in -1..1.
    std::uint64_t k = 0;
    for (const auto& row : r)
        for (int v : row) k = k * 3 + static_cast<std::uint64_t>(v + 1);
    // The second remainder brings negative values into 0..23, since % keeps the sign in C++: -6
    // gives -6, then 18. Translations that differ by whole cells therefore get the same digit, as
    // 30 and 6 do.
    for (int v : t24) k = k * denom24 + static_cast<std::uint64_t>(((v % denom24) + denom24) % denom24);
    return k * 2 + (with_time && timeinv < 0 ? 1 : 0);
}

// Clears `exact` when num/den is not a whole number of 24ths and never sets it, so one flag, set
// to true by the caller, can gather the result of many calls. 1/5 clears it, because 24 % 5 is 4,
// and returns the truncated 4. `den` must not be zero.
int to24(int num, int den, bool& exact) {
    if ((num * denom24) % den != 0) exact = false;
    return num * denom24 / den;
}

struct oracle_group {
    int b = 0;
    std::string bns, og;
    int type = 0, order = 0;
    std::vector<std::array<int, 3>> centrings;                       // besides the null one
    // Rotation, then translation in 24ths and time inversion as 1 or -1. The full set of
    // operations comes from adding each centring to each of these.
    std::vector<std::pair<int_mat3, std::pair<std::array<int, 3>, int>>> ops;  // coset representatives
};

// Empty fields between separators are kept, but one after a final separator is dropped, and an
// empty string gives no fields at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

// A fixture that can't be opened gives an empty list, which the caller's check of the size
// catches.
std::vector<oracle_group> read_oracle() {
    std::vector<oracle_group> groups;
    std::ifstream in(fixture_dir() + "magnetic_spglib.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        oracle_group g;
        std::string cent, ops;
        // Extraction stops at white space, so the centring and operation fields must hold no
        // blanks; "-" stands for no centrings.
        s >> g.b >> g.bns >> g.og >> g.type >> g.order >> cent >> ops;
        if (cent != "-")
            for (const auto& c : split(cent, ';')) {
                const auto v = split(c, ',');
                g.centrings.push_back({std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2])});
            }
        for (const auto& op : split(ops, ';')) {
            const auto parts = split(op, ':');
            int_mat3 r{};
            // Nine characters, row by row, one per entry with '-' for -1: character 5 goes to
            // r[1][2].
            for (int i = 0; i < 9; ++i) r[i / 3][i % 3] = parts[0][i] == '-' ? -1 : parts[0][i] - '0';
            const auto t = split(parts[1], ',');
            g.ops.push_back({r, {{std::stoi(t[0]), std::stoi(t[1]), std::stoi(t[2])}, parts[2] == "-" ? -1 : 1}});
        }
        groups.push_back(std::move(g));
    }
    return groups;
}

bool load_shipped() {
    // Emptied first, so that what the tests see comes from this read and not from an earlier test.
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    return err_zyml.error_code == 0;
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST(MagneticOracle, AllGroupsAgreeWithSpglib) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    const std::vector<oracle_group> oracle = read_oracle();
    ASSERT_EQ(oracle.size(), 1651u);
    int full = 0, without_time = 0;
    for (int g = 1; g <= 1651; ++g) {
        const oracle_group& o = oracle[g - 1];
        SCOPED_TRACE("group " + std::to_string(g) + " (BNS " + o.bns + ")");
        // Fatal, because a missing or extra fixture line would shift all later groups and make
        // their comparisons meaningless.
        ASSERT_EQ(o.b, g);
        EXPECT_EQ(nlabel_bns(g), o.bns);
        EXPECT_EQ(nlabel_og(g), o.og);
        EXPECT_EQ(magtype(g), o.type);

        // Lattice vectors 1..3 are the cell's basis; the rest are centrings.
        const auto vectors = mag_lattice_vectors(g);
        ASSERT_GE(vectors.size(), 3u);
        // The null translation is put in by hand, as the file's vectors after the cell edges are
        // only the non-null centrings. For C2, the fourth vector 1 1 0 2 adds (12,12,0), making
        // two.
        std::vector<std::array<int, 3>> centrings = {{0, 0, 0}};
        bool exact = true;
        for (std::size_t j = 0; j < vectors.size(); ++j) {
            std::array<int, 3> c{};
            for (int i = 0; i < 3; ++i) c[i] = to24(vectors[j].num[i], vectors[j].denom, exact);
            if (j < 3) {
                std::array<int, 3> unit{};
                unit[j] = denom24;
                EXPECT_EQ(c, unit) << "vector " << j + 1;
            } else {
                centrings.push_back(c);
            }
        }
        // Each listed operator stands for one operation per centring, so the product must be the
        // fixture's order.
        EXPECT_EQ(ops_count(g) * static_cast<int>(centrings.size()), o.order);

        const bool with_time = prime_exceptions.count(o.bns) == 0;
        std::set<std::uint64_t> ours, theirs, ours_timed, theirs_timed;
        int count = 0;
        for (int k = 1; k <= ops_count(g); ++k) {
            const mag_operator_type& op = ops_bns(g, k);
            std::array<int, 3> t{};
            for (int i = 0; i < 3; ++i) t[i] = to24(op.trans[i], op.trans_denom, exact);
            for (const auto& c : centrings) {
                // The sum may reach 24 or more, as 18 + 12 = 30; `key` folds it back into the
                // cell.
                const std::array<int, 3> tc = {t[0] + c[0], t[1] + c[1], t[2] + c[2]};
                ours.insert(key(mag_op_rotation(g, k), tc, op.timeinv, with_time));
                ours_timed.insert(key(mag_op_rotation(g, k), tc, op.timeinv, true));
                ++count;
            }
        }
        EXPECT_TRUE(exact) << "a translation that is not a multiple of 1/24";
        // Counted on the keys with time inversion, since without it two operators that differ only
        // in their prime would merge and look like a repeat.
        EXPECT_EQ(static_cast<int>(ours_timed.size()), count) << "repeated operators";
        std::vector<std::array<int, 3>> their_centrings = {{0, 0, 0}};
        their_centrings.insert(their_centrings.end(), o.centrings.begin(), o.centrings.end());
        for (const auto& [r, rest] : o.ops)
            for (const auto& c : their_centrings) {
                const std::array<int, 3> tc = {rest.first[0] + c[0], rest.first[1] + c[1], rest.first[2] + c[2]};
                theirs.insert(key(r, tc, rest.second, with_time));
                theirs_timed.insert(key(r, tc, rest.second, true));
            }
        EXPECT_TRUE(ours == theirs);
        if (ours == theirs) ++(with_time ? full : without_time);
        // The exceptions are real: with time inversion they differ.
        if (!with_time) {
            // Keeps the exception list minimal: a listed group whose primes do agree fails here
            // and has to be taken off the list.
            EXPECT_FALSE(ours_timed == theirs_timed);
        }
    }
    // Together 1651, so each group must have matched, and exactly the twelve listed ones without
    // time inversion.
    EXPECT_EQ(full, 1639);
    EXPECT_EQ(without_time, 12);
}

TEST(MagneticOracle, NamesAgreeWithTheShubnikovTable) {
    ASSERT_TRUE(load_shipped()) << err_zyml.message;
    // The data file of the table, row by row.
    std::ifstream in(std::string(ZYML_SOURCE_DIR) + "/data/shubnikov_table.tsv");
    std::string line;
    std::getline(in, line);  // header
    // An empty row 0 lets the table's row numbers, which start at 1, index the vector directly;
    // hence 1652 rows for 1651 groups.
    std::vector<std::vector<std::string>> rows(1);
    while (std::getline(in, line)) rows.push_back(split(line, '\t'));
    ASSERT_EQ(rows.size(), 1652u);

    std::set<int> seen;
    for (int g = 1; g <= 1651; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        // The table is ordered differently from the magnetic file, so the group number has to be
        // mapped to its row. The range is checked before the row is used as an index.
        const int row = litvin2it_row(g);
        ASSERT_GE(row, 1);
        ASSERT_LE(row, 1651);
        seen.insert(row);
        const shubnikov_info_type& info = shubnikov_info_row(row);
        EXPECT_EQ(nlabel_bns(g), rtrim(info.bns_num));
        EXPECT_EQ(spacegroup_label_bns(g), rtrim(info.bns_symb));
        EXPECT_EQ(nlabel_og(g), rtrim(info.og_num));
        EXPECT_EQ(spacegroup_label_og(g), rtrim(info.og_symb));
        EXPECT_EQ(spacegroup_label_unified(g), rtrim(info.uni_symb));

        const auto& r = rows[row];
        ASSERT_GE(r.size(), 6u);
        EXPECT_EQ(r[0], std::to_string(row));
        EXPECT_EQ(nlabel_bns(g), r[1]);
        EXPECT_EQ(spacegroup_label_bns(g), r[2]);
        EXPECT_EQ(nlabel_og(g), r[3]);
        EXPECT_EQ(spacegroup_label_og(g), r[4]);
        EXPECT_EQ(spacegroup_label_unified(g), r[5]);
        // The number parts are those of the labels.
        EXPECT_EQ(std::to_string(nlabelparts_bns(g)[0]) + "." + std::to_string(nlabelparts_bns(g)[1]), nlabel_bns(g));
        const auto og = nlabelparts_og(g);
        EXPECT_EQ(std::to_string(og[0]) + "." + std::to_string(og[1]) + "." + std::to_string(og[2]), nlabel_og(g));
    }
    // 1651 distinct rows, all within 1..1651, mean that the mapping is one-to-one and leaves no
    // table row unchecked.
    EXPECT_EQ(seen.size(), 1651u);
}
