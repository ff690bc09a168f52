// The groups behind the Shubnikov table: every row's magnetic Hall symbol gives
// the group of its generator list, whose type, centrings and anti-translations
// are those its symbols name; and the groups agree with spglib's magnetic database.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/spacegroups.hpp>

#include "test_shubnikov_common.hpp"

#include <array>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zyml;
using namespace shubtest;

namespace {

// One operator modulo lattice translations: rotation rows, translation in 24ths
// of the cell edges in [0, 24), time inversion.
struct op_key {
    // Stored row by row, entry (i, j) at index 3 * i + j counting from 0. The zero start matters
    // to parse_op, which adds terms into it.
    std::array<int, 9> rot{};
    std::array<int, 3> t{};
    int time_inv = 1;
    // Orders by rotation, then translation, then time inversion. The sets need this order,
    // magnetic_type relies on it, and the equality that comes with it is what compares whole
    // groups.
    auto operator<=>(const op_key&) const = default;
};
using op_set = std::set<op_key>;

// Scales to 24ths and wraps into [0, 24), so translations that differ by a lattice vector become
// equal. For -1/3: 24 / 3 = 8, v = -8, -8 % 24 stays -8 in C++, and adding 24 gives 16, the same
// as 2/3.
int to_24ths(std::int64_t num, std::int64_t den) {
    EXPECT_NE(den, 0);
    // EXPECT_NE does not stop the function, so zero is tested again here before it can reach the
    // modulo. A denominator that does not divide 24 has no exact value in these units; it is
    // reported and replaced by 0.
    if (den == 0 || 24 % den != 0) {
        ADD_FAILURE() << "translation " << num << "/" << den << " is not a multiple of 1/24";
        return 0;
    }
    const std::int64_t v = num * (24 / den);
    return static_cast<int>(((v % 24) + 24) % 24);
}

// The operator matrix is indexed from 1 with the translation in column 4, while the key is indexed
// from 0. Rotation entries must be integers, since only the numerator is kept.
op_key key_of(const symm_oper_type& op) {
    op_key k;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const rational& r = op.mat(i, j);
            EXPECT_EQ(r.denominator, 1);
            k.rot[3 * (i - 1) + (j - 1)] = static_cast<int>(r.numerator);
        }
        k.t[i - 1] = to_24ths(op.mat(i, 4).numerator, op.mat(i, 4).denominator);
    }
    k.time_inv = op.time_inv;
    return k;
}

op_set keys_of(const spg_type& g) {
    op_set s;
    for (int i = 0; i < g.multip; ++i) s.insert(key_of(g.op[i]));
    // A smaller set means that two operators of the group are equal modulo lattice translations.
    EXPECT_EQ(static_cast<int>(s.size()), g.multip);
    return s;
}

// Group of a generator list, through the library's constructor.
op_set group_of_generators(const std::string& list, spg_type* out = nullptr) {
    spg_type g;
    // The error state is shared by the library calls, so it is cleared before the call whose
    // outcome is checked.
    clear_error();
    spaceg_constructor_str(list, g);
    EXPECT_EQ(err_zyml.error_code, 0) << list << ": " << err_zyml.message;
    if (out) *out = g;
    return keys_of(g);
}

// Group of a Hall symbol, through the Hall-symbol parser and the constructor.
op_set group_of_hall(const std::string& hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    EXPECT_EQ(err_zyml.error_code, 0) << hall << ": " << err_zyml.message;
    // Without generators there is nothing to construct. The empty set then also fails the caller's
    // comparison with the row's group.
    if (err_zyml.error_code != 0) return {};
    spg_type g;
    spaceg_constructor_genv(gen, g);
    EXPECT_EQ(err_zyml.error_code, 0) << hall << ": " << err_zyml.message;
    return keys_of(g);
}

bool is_identity_rotation(const op_key& k) { return k.rot == std::array<int, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}; }

// With +1 this gives the centrings, with -1 the anti-translations. The zero translation is left
// out, so neither the identity nor pure time inversion is counted.
std::set<std::array<int, 3>> translations(const op_set& g, int time_inv) {
    std::set<std::array<int, 3>> out;
    for (const op_key& k : g)
        if (is_identity_rotation(k) && k.time_inv == time_inv && k.t != std::array<int, 3>{0, 0, 0}) out.insert(k.t);
    return out;
}

int magnetic_type(const op_set& g) {
    bool primed = false;
    for (const op_key& k : g) primed = primed || k.time_inv == -1;
    if (!primed) return 1;
    // The first primed identity rotation decides. A centred type-2 group holds several, for C both
    // (0, 0, 0) and (12, 12, 0), but the set is sorted by translation and components are never
    // negative, so zero comes first and the answer is 2. In type 4 there is no primed zero
    // translation, so the first one found is non-zero.
    for (const op_key& k : g)
        if (is_identity_rotation(k) && k.time_inv == -1) {
            return k.t == std::array<int, 3>{0, 0, 0} ? 2 : 4;
        }
    return 3;
}

// The operators with time inversion dropped (and repeats merged).
std::set<std::pair<std::array<int, 9>, std::array<int, 3>>> without_time(const op_set& g) {
    // In a type-2 group each operator occurs with and without time inversion, so the result has
    // half the size of the input.
    std::set<std::pair<std::array<int, 9>, std::array<int, 3>>> out;
    for (const op_key& k : g) out.insert({k.rot, k.t});
    return out;
}

int primed_count(const op_set& g) {
    int n = 0;
    for (const op_key& k : g) n += k.time_inv == -1;
    return n;
}

// Centrings of a lattice letter, in 24ths.
std::set<std::array<int, 3>> lattice_centrings(char letter) {
    // Zero is omitted to match what translations returns. P has no centrings and takes the
    // default, as does a letter not listed. The R vectors are (2/3, 1/3, 1/3) and (1/3, 2/3, 2/3),
    // for hexagonal axes.
    switch (letter) {
    case 'A': return {{0, 12, 12}};
    case 'C': return {{12, 12, 0}};
    case 'I': return {{12, 12, 12}};
    case 'F': return {{0, 12, 12}, {12, 0, 12}, {12, 12, 0}};
    case 'R': return {{16, 8, 8}, {8, 16, 16}};
    default: return {};
    }
}

// A lower-case letter is half a cell edge, an upper-case one the centring vector of that lattice.
// An unknown letter fails the test and gives zero, which translations never contains.
std::array<int, 3> unified_letter_vector(char letter) {
    switch (letter) {
    case 'a': return {12, 0, 0};
    case 'b': return {0, 12, 0};
    case 'c': return {0, 0, 12};
    case 'A': return {0, 12, 12};
    case 'B': return {12, 0, 12};
    case 'C': return {12, 12, 0};
    case 'I': return {12, 12, 12};
    default: ADD_FAILURE() << "letter " << letter; return {0, 0, 0};
    }
}

std::array<int, 3> bns_subscript_vector(char lattice, char subscript) {
    if (subscript == 'S') return {0, 0, 12};
    if (lattice == 'R' && subscript == 'I') return {0, 0, 12};
    return unified_letter_vector(subscript);
}

std::array<int, 3> hall_letter_vector(char lattice, char letter) {
    if (letter == 'n') return {12, 12, 12};
    if (lattice == 'R' && letter == 'I') return {0, 0, 12};
    return unified_letter_vector(letter);
}

// The groups of all rows, built once.
const std::vector<op_set>& row_groups() {
    // Filled in table order, so the group of row k is at index k - 1. Failures while building are
    // reported in whichever test asks for the groups first.
    static const std::vector<op_set> groups = [] {
        std::vector<op_set> v;
        for (const row_view& r : rows()) v.push_back(group_of_generators(r.generators));
        return v;
    }();
    return groups;
}

}  // namespace

TEST(ShubnikovGroups, HallSymbolGivesTheGroupOfTheGeneratorList) {
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        const op_set& g = row_groups()[r.row - 1];
        // The stored field is passed, not the trimmed r.mhall, so the parser also has to cope with
        // trailing padding.
        const op_set h = group_of_hall(shubnikov_info_row(r.row).mhall);  // 20 characters as stored
        EXPECT_EQ(h.size(), g.size()) << r.mhall;
        EXPECT_TRUE(h == g) << r.mhall << " does not give the group of " << r.generators;
    }
}

TEST(ShubnikovGroups, TypeCentringsAndAntiTranslationsAreThoseTheSymbolsName) {
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        spg_type grp;
        // Built again instead of taken from row_groups, because the library's own mag_type is
        // needed as well as the operators.
        const op_set g = group_of_generators(r.generators, &grp);
        const int type = magnetic_type(g);
        EXPECT_EQ(type, r.type) << r.uni_symb;
        EXPECT_EQ(grp.mag_type, r.type);
        // When time inversion occurs at all, the unprimed operators form a subgroup of index 2, so
        // exactly half are primed.
        EXPECT_EQ(primed_count(g) * 2, type == 1 ? 0 : static_cast<int>(g.size()));

        // This holds for type 4 too: the lattice letter describes the unprimed translations only,
        // and the subscript names the primed one.
        EXPECT_EQ(translations(g, 1), lattice_centrings(r.bns_symb[0])) << r.bns_symb;
        // A leading "-" stands before the lattice letter, so the letter is then the second
        // character.
        const char hall_lattice = r.mhall[0] == '-' ? r.mhall[1] : r.mhall[0];
        EXPECT_EQ(translations(g, 1), lattice_centrings(hall_lattice)) << r.mhall;

        // The inversion with time inversion +1 shows as the leading "-".
        const op_key inversion{{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}, 1};
        // Only an inversion at the origin counts. One with a translation such as (12, 12, 12) has
        // a different key and must not be announced by the sign.
        EXPECT_EQ(g.count(inversion) == 1, r.mhall[0] == '-') << r.mhall;

        if (type == 4) {
            const auto anti = translations(g, -1);
            // The marker has four characters, so the letter follows at under + 4. In a symbol
            // "P1.1'_c" the marker starts at 2 and the letter is at 6.
            const std::size_t under = r.uni_symb.find(".1'_");
            EXPECT_EQ(anti.count(unified_letter_vector(r.uni_symb[under + 4])), 1u) << r.uni_symb;
            EXPECT_EQ(anti.count(bns_subscript_vector(r.bns_symb[0], r.bns_symb[2])), 1u) << r.bns_symb;
            // Cuts off a trailing part in parentheses, so that the last character left is the
            // anti-translation letter. Without such a part find returns npos and substr keeps the
            // whole symbol.
            std::string base = r.mhall.substr(0, r.mhall.find(" ("));
            EXPECT_EQ(anti.count(hall_letter_vector(hall_lattice, base.back())), 1u) << r.mhall;
            // Every anti-translation is one of them plus a centring.
            EXPECT_EQ(anti.size(), lattice_centrings(r.bns_symb[0]).size() + 1);
        }
    }
}

TEST(ShubnikovGroups, BnsFamilyIsTheGroupOfTheType1Row) {
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        const op_set& g = row_groups()[r.row - 1];
        op_set family;
        // Types 1 to 3 keep all operators and lose the time inversion, type 2 merging its pairs.
        // In type 4 the primed ones are skipped, because dropping their primes would turn the
        // anti-translation into a lattice translation and give a larger group.
        for (const op_key& k : g)
            if (r.type != 4 || k.time_inv == 1) family.insert(op_key{k.rot, k.t, 1});
        EXPECT_TRUE(family == row_groups()[type1_row(r.bns_n).row - 1]) << r.bns_symb;
    }
}

// ---------------------------------------------------------------------------
// spglib's magnetic database, written by tools/oracle_magnetic.py

namespace {

// Reads "-y+1/2,x-y,z+1/3,-1".
op_key parse_op(const std::string& text) {
    // The example gives rotation rows (0, -1, 0), (1, -1, 0), (0, 0, 1), translation (12, 0, 8)
    // and time inversion -1. Terms may come in any order, so "1/2+x" reads the same as "x+1/2".
    op_key k;
    const std::vector<std::string> f = split(text, ',');
    if (f.size() != 4) {
        ADD_FAILURE() << text;
        return k;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string& e = f[i];
        std::size_t p = 0;
        while (p < e.size()) {
            int sign = 1;
            // The sign is consumed here and applies to the letter or number that follows; a term
            // without one is positive.
            if (e[p] == '+' || e[p] == '-') sign = e[p++] == '-' ? -1 : 1;
            if (p < e.size() && (e[p] == 'x' || e[p] == 'y' || e[p] == 'z')) {
                k.rot[3 * i + (e[p] - 'x')] += sign;
                ++p;
            } else {
                // stoi stops at the first character that is not part of the number and reports the
                // length read, which moves p to a slash or the next term. It throws if no number
                // is found.
                std::size_t used = 0;
                const int num = std::stoi(e.substr(p), &used);
                p += used;
                int den = 1;
                if (p < e.size() && e[p] == '/') {
                    den = std::stoi(e.substr(p + 1), &used);
                    p += 1 + used;
                }
                // Both summands are below 24, so one modulo brings the sum back into range.
                k.t[i] = (k.t[i] + to_24ths(sign * num, den)) % 24;
            }
        }
    }
    k.time_inv = std::stoi(f[3]);
    return k;
}

struct oracle_group {
    int b = 0;
    std::string bns_num, og_num;
    int type = 0;
    op_set ops;
};

// A record is three lines: the header, the centrings after a 10-character label, and the operators
// after a 4-character one. The full group is each listed operator combined with each centring.
std::vector<oracle_group> read_oracle() {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/tables/fixtures/shubnikov/magnetic_spglib.txt");
    EXPECT_TRUE(in.good());
    std::vector<oracle_group> out;
    std::string line;
    while (std::getline(in, line)) {
        // Lines outside a record are skipped. The two getline calls below consume the rest of a
        // record, so those lines never reach this test.
        if (line.rfind("group ", 0) != 0) continue;
        oracle_group g;
        std::istringstream head(line.substr(6));
        int order = 0, ncent = 0;
        head >> g.b >> g.bns_num >> g.og_num >> g.type >> order >> ncent;
        std::string centring_line, ops_line;
        std::getline(in, centring_line);
        std::getline(in, ops_line);
        std::vector<std::array<int, 3>> centrings;
        for (const std::string& c : split(centring_line.substr(10), ';')) {
            // Turns a triplet "1/2 1/2 0" into "1/2+x,1/2+y,0+z,1" so that parse_op does the
            // fraction reading; only the translation is used.
            const op_key k = parse_op(split(c, ' ')[0] + "+x," + split(c, ' ')[1] + "+y," + split(c, ' ')[2] + "+z,1");
            centrings.push_back(k.t);
        }
        EXPECT_EQ(static_cast<int>(centrings.size()), ncent) << g.b;
        for (const std::string& o : split(ops_line.substr(4), ';')) {
            const op_key k = parse_op(o);
            // The list must contain the zero centring, since an operator is inserted only as a sum
            // with a listed one.
            for (const auto& c : centrings) {
                op_key moved = k;
                for (int i = 0; i < 3; ++i) moved.t[i] = (k.t[i] + c[i]) % 24;
                g.ops.insert(moved);
            }
        }
        // The set merges repeats, so a wrong centring or a doubled operator shows up as a count
        // below the header's order.
        EXPECT_EQ(static_cast<int>(g.ops.size()), order) << g.b;
        out.push_back(std::move(g));
    }
    return out;
}

// The group with its axes permuted: new axis i is old axis p[i].
op_set permuted(const op_set& g, const std::array<int, 3>& p) {
    // Rows and columns of the rotation are permuted together, as a change of basis requires. With
    // p = {1, 0, 2} a translation (12, 0, 6) becomes (0, 12, 6); time inversion is untouched.
    op_set out;
    for (const op_key& k : g) {
        op_key m = k;
        for (int i = 0; i < 3; ++i) {
            m.t[i] = k.t[p[i]];
            for (int j = 0; j < 3; ++j) m.rot[3 * i + j] = k.rot[3 * p[i] + p[j]];
        }
        out.insert(m);
    }
    return out;
}

}  // namespace

TEST(ShubnikovOracle, GroupsAgreeWithSpglibMagneticDatabase) {
    // spglib puts the primes of these groups on other operators than their BNS
    // symbols name. For the first nine its group is ours with two axes exchanged;
    // for the three C_ccc2-family groups its unprimed operators do not even form
    // Ccc2. They are compared by invariants.
    const std::map<std::string, std::array<int, 3>> other_orientation = {
        {"16.3", {0, 2, 1}},   {"27.80", {1, 0, 2}},  {"32.137", {1, 0, 2}}, {"34.158", {1, 0, 2}},
        {"35.167", {1, 0, 2}}, {"37.182", {1, 0, 2}}, {"42.221", {1, 0, 2}}, {"43.226", {1, 0, 2}},
        {"44.231", {1, 0, 2}}, {"37.184", {0, 0, 0}}, {"37.185", {0, 0, 0}}, {"37.186", {0, 0, 0}}};
    const std::vector<oracle_group> oracle = read_oracle();
    ASSERT_EQ(oracle.size(), 1651u);
    int equal = 0;
    for (const oracle_group& o : oracle) {
        SCOPED_TRACE(o.bns_num);
        const int k = litvin2it_row(o.b);
        // Must stop the test on failure: k - 1 is used as an index below, and 0 would reach before
        // the first group.
        ASSERT_GT(k, 0);
        const row_view& r = row(k);
        EXPECT_EQ(r.bns_num, o.bns_num);
        EXPECT_EQ(r.og_num, o.og_num);
        EXPECT_EQ(r.type, o.type);
        const op_set& g = row_groups()[k - 1];
        if (auto it = other_orientation.find(o.bns_num); it != other_orientation.end()) {
            EXPECT_FALSE(g == o.ops) << "now equal: drop it from the list";
            // {0, 0, 0} is not a permutation but marks the groups that no exchange of axes brings
            // into agreement.
            if (it->second[0] != it->second[1]) {
                EXPECT_TRUE(permuted(g, it->second) == o.ops);
            } else {
                op_set unprimed;
                for (const op_key& x : o.ops)
                    if (x.time_inv == 1) unprimed.insert(x);
                // 37 is the number of Ccc2. In type 4 the unprimed operators should be the family
                // group, and here spglib's are not.
                EXPECT_FALSE(unprimed == row_groups()[type1_row(37).row - 1]);
            }
            EXPECT_EQ(g.size(), o.ops.size());
            EXPECT_EQ(magnetic_type(g), magnetic_type(o.ops));
            EXPECT_EQ(primed_count(g), primed_count(o.ops));
            // Both groups have the same operators once primes are ignored; they differ only in
            // which ones carry time inversion.
            EXPECT_EQ(without_time(g), without_time(o.ops));
            EXPECT_EQ(translations(g, -1).size(), translations(o.ops, -1).size());
        } else {
            EXPECT_TRUE(g == o.ops) << r.bns_symb << " " << r.generators;
            equal += g == o.ops;
        }
    }
    // 1651 groups less the 12 listed above, so a listed number that matches no record also upsets
    // the count.
    EXPECT_EQ(equal, 1639);
}
