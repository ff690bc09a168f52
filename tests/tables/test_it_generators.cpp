// Generator lists of the standard settings: the lookup and their groups.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/spacegroups.hpp>

namespace {

// The row is read from the table only after a lookup has run. Its text "P 1       : x,y,z" takes
// 17 characters (10 for the symbol, 2 for ": ", 5 for the generator) and is padded to 120. The
// lookup returns the row from the blank after the colon on, hence 109.
TEST(ItGenerators, FirstCallFillsTheTable) {
    const std::string g = zyml::get_it_generators("1");
    EXPECT_EQ(zyml::it_spg_gen[0], "P 1       : x,y,z" + std::string(120 - 17, ' '));
    EXPECT_EQ(g, " x,y,z" + std::string(109 - 6, ' '));
}

TEST(ItGenerators, LookupCases) {
    const std::string g14 = " -x,y+1/2,-z+1/2; -x,-y,-z" + std::string(109 - 26, ' ');
    // A number, a Hermann-Mauguin symbol, a Hall symbol and symbols of other settings of the group
    // lead to one list. The list is not transformed to the setting asked for.
    for (const char* text : {"14", " 14", "14 junk", "P 21/c", "-P 2ybc", "P2_1/c", "P 1 1 21/A", "p 1 21/n 1"})
        EXPECT_EQ(zyml::get_it_generators(text), g14) << '"' << text << '"';
    // An unknown text gives a single blank, neither an empty string nor a padded one. "P21/c"
    // fails for its missing blank, and "14abc" fails although "14 junk" is accepted.
    for (const char* text : {"0", "231", "-5", "P21/c", "", "   ", "14abc"})
        EXPECT_EQ(zyml::get_it_generators(text), " ") << '"' << text << '"';
    std::string g227 = zyml::get_it_generators("227");
    g227.erase(g227.find_last_not_of(' ') + 1);
    EXPECT_EQ(g227, " x+1/2,y+1/2,z; x+1/2,y,z+1/2;-x+3/4,-y+1/4,z+1/2;-x+1/4,y+1/2,-z+3/4;z,x,y;"
                    "y+3/4,x+1/4,-z+1/2;-x,-y,-z");
    // The suffix does not select another list: origin choice 1 and rhombohedral axes both get the
    // list of the default setting.
    EXPECT_EQ(zyml::get_it_generators("F d -3 m:1"), zyml::get_it_generators("227"));
    EXPECT_EQ(zyml::get_it_generators("R 3:R"), zyml::get_it_generators("146"));
}

// Row layout: the symbol of the number's default setting with lower-case letters after the
// lattice letter, ":", a blank, the generators, centring translations first.
TEST(ItGenerators, RowsMatchTheSettingsTable) {
    // The loop indexes it_spg_gen directly, so this call must come first for the test to work when
    // it is run alone.
    zyml::get_it_generators("1");
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        const std::string& r = zyml::it_spg_gen[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(r.size(), 120u);
        EXPECT_EQ(r.substr(10, 2), ": ");
        EXPECT_EQ(zyml::get_it_generators(std::to_string(n)).size(), 109u);
        std::string hm;
        zyml::get_spacegroup_symbols(std::to_string(n), &hm);
        std::string symbol = hm;
        // Starting at 1 keeps the lattice letter a capital.
        for (std::size_t k = 1; k < symbol.size(); ++k)
            symbol[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(symbol[k])));
        symbol.resize(10, ' ');
        EXPECT_EQ(r.substr(0, 10), symbol);
        const std::string list = r.substr(12);
        switch (hm[0]) {
            case 'P': break;
            case 'C': EXPECT_EQ(list.rfind("x+1/2,y+1/2,z;", 0), 0u); break;
            case 'A': EXPECT_EQ(list.rfind("x,y+1/2,z+1/2;", 0), 0u); break;
            case 'I': EXPECT_EQ(list.rfind("x+1/2,y+1/2,z+1/2;", 0), 0u); break;
            case 'R': EXPECT_EQ(list.rfind("x+1/3,y+2/3,z+2/3;", 0), 0u); break;
            // Two of the three F centrings are enough, since their sum (1/2,1/2,0) + (1/2,0,1/2)
            // is (0,1/2,1/2) modulo whole cells.
            case 'F': EXPECT_EQ(list.rfind("x+1/2,y+1/2,z; x+1/2,y,z+1/2;", 0), 0u); break;
            default: ADD_FAILURE() << hm;
        }
    }
}

// ---- Closure of the generator lists, compared with an independent tabulation ----------------

// An operator with its translation in 24ths of the cell edges, reduced to 0..23.
struct op24 {
    // The rotation is stored row by row, entry (i,j) at i * 3 + j. Both arrays start at zero,
    // which parse_op relies on because it adds to the rotation entries.
    std::array<int, 9> rot{};
    std::array<int, 3> tr{};
    // Supplies the ordering that std::set needs and the equality used to compare whole groups.
    auto operator<=>(const op24&) const = default;
};

// The product applies b first, then a: the rotation is Ra Rb and the translation is ta + Ra tb.
op24 multiply(const op24& a, const op24& b) {
    op24 c;
    for (int i = 0; i < 3; ++i) {
        int t = a.tr[i];
        for (int j = 0; j < 3; ++j) {
            int s = 0;
            for (int k = 0; k < 3; ++k) s += a.rot[i * 3 + k] * b.rot[k * 3 + j];
            c.rot[i * 3 + j] = s;
            t += a.rot[i * 3 + j] * b.tr[j];
        }
        // The remainder of a negative number is negative in C++, so 24 is added before the second
        // reduction: -6 becomes 18.
        c.tr[i] = ((t % 24) + 24) % 24;
    }
    return c;
}

// Reads one operator such as "-x+y,y+3/4,-z+1/4"; returns false on anything else.
bool parse_op(const std::string& text, op24& op) {
    std::vector<std::string> items;
    std::stringstream ss(text);
    for (std::string item; std::getline(ss, item, ',');) items.push_back(item);
    if (items.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        const std::string& s = items[static_cast<std::size_t>(i)];
        std::size_t p = 0;
        int t = 0;
        while (p < s.size()) {
            int sign = 1;
            if (s[p] == '+' || s[p] == '-') sign = s[p++] == '-' ? -1 : 1;
            // A sign with nothing after it is rejected here, before s[p] is read as a letter or
            // digit.
            if (p >= s.size()) return false;
            if (s[p] >= 'x' && s[p] <= 'z') {
                // Adding lets one coordinate hold several letters: "-x+y" gives the row -1, 1, 0.
                op.rot[static_cast<std::size_t>(i * 3 + (s[p] - 'x'))] += sign;
                ++p;
            } else {
                std::size_t used = 0;
                const int num = std::stoi(s.substr(p), &used);
                p += used;
                int den = 1;
                if (p < s.size() && s[p] == '/') {
                    // The count of characters read starts after the slash, so the slash itself is
                    // the extra 1 in the step below.
                    den = std::stoi(s.substr(p + 1), &used);
                    p += used + 1;
                }
                // Only fractions that are exact in 24ths are accepted; 3/4 becomes 3 * (24 / 4) =
                // 18.
                if (24 % den != 0) return false;
                t += sign * num * (24 / den);
            }
        }
        op.tr[static_cast<std::size_t>(i)] = ((t % 24) + 24) % 24;
    }
    return true;
}

// Multiplies every element found by each generator on the right until nothing new appears.
// Inverses need no separate step, because in a finite group they are powers of the elements.
std::set<op24> close(const std::vector<op24>& generators) {
    op24 identity;
    identity.rot = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::set<op24> group{identity};
    std::vector<op24> pending{identity};
    // The bound ends the loop if a faulty list generates an endless set. Real groups stay far
    // below it, the largest having 192 operators in the conventional cell.
    while (!pending.empty() && group.size() <= 1000) {
        const op24 a = pending.back();
        pending.pop_back();
        for (const op24& g : generators) {
            const op24 c = multiply(a, g);
            // Only a newly inserted operator is queued, so each one is expanded once.
            if (group.insert(c).second) pending.push_back(c);
        }
    }
    return group;
}

// A line holds the group number, the number of operators, then the operators separated by ";",
// each as nine rotation entries and three translations in 24ths. The translations are taken as
// they stand, so they must already lie in 0..23.
std::map<int, std::set<op24>> read_fixture() {
    std::map<int, std::set<op24>> groups;
    std::ifstream in(ZYML_TEST_DIR "/tables/fixtures/spacegroup_ops_gemmi.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ls(line);
        int number = 0, order = 0;
        std::string ops;
        ls >> number >> order;
        std::getline(ls >> std::ws, ops);
        std::stringstream os(ops);
        std::set<op24>& g = groups[number];
        for (std::string item; std::getline(os, item, ';');) {
            std::stringstream is(item);
            op24 op;
            for (int& v : op.rot) is >> v;
            for (int& v : op.tr) is >> v;
            g.insert(op);
        }
        // The set drops duplicates, so a repeated operator shows up as a count below the stated
        // order.
        EXPECT_EQ(static_cast<int>(g.size()), order) << number;
    }
    return groups;
}

TEST(ItGenerators, GroupsAgreeWithIndependentTabulation) {
    const std::map<int, std::set<op24>> reference = read_fixture();
    // A fixture file that cannot be opened gives an empty map and stops the test here, before
    // at(n) could throw.
    ASSERT_EQ(reference.size(), 230u);
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        std::string list = zyml::get_it_generators(std::to_string(n));
        std::vector<op24> generators;
        std::stringstream ss(list);
        for (std::string item; std::getline(ss, item, ';');) {
            // Separators come with and without a blank and the last item carries the padding of
            // the row; parse_op does not skip blanks.
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            op24 op;
            ASSERT_TRUE(parse_op(item, op)) << item;
            generators.push_back(op);
        }
        EXPECT_EQ(close(generators), reference.at(n));
    }
}

// Operators of a constructed group, translations reduced to 24ths in 0..23.
std::set<op24> operators_of(const zyml::spg_type& grp) {
    std::set<op24> ops;
    for (const zyml::symm_oper_type& o : grp.op) {
        op24 x;
        // The matrix indices start at 1, and column 4 holds the translation.
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                const zyml::rational& e = o.mat(i, j);
                EXPECT_EQ(e.denominator, 1);
                x.rot[static_cast<std::size_t>((i - 1) * 3 + j - 1)] = static_cast<int>(e.numerator);
            }
            const zyml::rational& t = o.mat(i, 4);
            EXPECT_EQ(24 % t.denominator, 0);
            // Skips the conversion when 24 / denominator would not be exact; the expectation above
            // has already recorded the failure.
            if (24 % t.denominator != 0) continue;
            x.tr[static_cast<std::size_t>(i - 1)] =
                static_cast<int>(((t.numerator * (24 / t.denominator)) % 24 + 24) % 24);
        }
        EXPECT_EQ(o.time_inv, 1);
        ops.insert(x);
    }
    // Fails if two operators coincide once their translations are reduced to one cell.
    EXPECT_EQ(static_cast<int>(ops.size()), grp.multip);
    return ops;
}

// The same lists built by the library's group constructor.
TEST(ItGenerators, ConstructedGroupsAgreeWithIndependentTabulation) {
    const std::map<int, std::set<op24>> reference = read_fixture();
    ASSERT_EQ(reference.size(), 230u);
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        // The error state is shared by the library's calls, so it is cleared to make the check
        // below speak for this group alone.
        zyml::clear_error();
        zyml::spg_type grp;
        zyml::spaceg_constructor_str(zyml::get_it_generators(std::to_string(n)), grp);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
        // Dimension 4 means three coordinates plus the translation column, the layout operators_of
        // reads.
        ASSERT_EQ(grp.d, 4);
        ASSERT_EQ(grp.multip, static_cast<int>(grp.op.size()));
        EXPECT_EQ(operators_of(grp), reference.at(n));
    }
}

// The generator list of a number and the Hall symbol of the number's default row describe
// one group.
TEST(ItGenerators, GroupsAgreeWithTheHallSymbolsOfTheDefaultRows) {
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        std::string hall;
        zyml::get_spacegroup_symbols(std::to_string(n), nullptr, &hall);
        SCOPED_TRACE("Hall symbol " + hall);
        zyml::clear_error();
        std::vector<std::string> gen;
        int ngen = 0;
        zyml::get_generators_from_hall(hall, gen, ngen);
        // Each stage is checked before the next, so a failure is reported where it arises and no
        // group is built from an incomplete generator list.
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
        zyml::spg_type from_hall;
        zyml::spaceg_constructor_genv(gen, from_hall);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
        zyml::spg_type from_list;
        zyml::spaceg_constructor_str(zyml::get_it_generators(std::to_string(n)), from_list);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
        // The two generator lists may produce the operators in different orders, so they are
        // compared as sets.
        EXPECT_EQ(operators_of(from_hall), operators_of(from_list));
    }
}

}  // namespace
