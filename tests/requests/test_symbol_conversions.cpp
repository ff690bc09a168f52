// The e-glide rewriting and the magnetic point group of a BNS symbol.
#include "requests_test_util.hpp"

#include <zymbrel/requests/symbol_conversions.hpp>
#include <internal/requests/e_glide_symbols.hpp>

using namespace zyml;
using namespace reqtest;

TEST(SymbolConversions, EGlideSymbolsNameTableRows) {
    const std::pair<const char*, const char*> cases[] = {
        // group 39
        {"Aem2", "A B M 2"}, {"Bme2", "B M A 2"}, {"Cm2e", "C M 2 A"}, {"C2me", "C 2 M B"},
        {"Ae2m", "A C 2 M"}, {"B2em", "B 2 C M"},
        // group 41
        {"Aea2", "A B A 2"}, {"Bbe2", "B B A 2"}, {"B2eb", "B 2 C B"}, {"C2ce", "C 2 C B"},
        {"Ae2a", "A C 2 A"}, {"Cc2e", "C C 2 A"},
        // group 64: all six settings
        {"Cmce", "C M C A"}, {"Ccme", "C C M B"}, {"Aema", "A B M A"}, {"Aeam", "A C A M"},
        {"Bbem", "B B C M"}, {"Bmeb", "B M A B"},
        // group 67: three e-glide symbols, each naming the first of its two settings
        {"Cmme", "C M M A"}, {"Aemm", "A B M M"}, {"Bmem", "B M C M"},
        // group 68
        {"Ccce", "C C C A"}, {"Aeaa", "A B A A"}, {"Bbeb", "B B C B"},
        // blanks and case do not matter
        {"a e a 2", "A B A 2"}, {"  C m c e  ", "C M C A"}, {"CMCE", "C M C A"},
    };
    set_spgr_info();
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        std::string s = in;
        transf_e_groups(s);
        EXPECT_EQ(s, out);
        bool found = false;
        for (const auto& row : spgr_info) found = found || rtrim(row.hm) == out;
        EXPECT_TRUE(found) << out << " is no row of the settings table";
    }
}

TEST(SymbolConversions, ASuffixStaysWithTheRewrittenSymbol) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ccce:1", "C C C A:1"}, {"Aeaa:1", "A B A A:1"}, {"Bbeb:1", "B B C B:1"}, {"Ccme:1", "C C M B:1"},
        {"Ccce:2", "C C C A:2"}, {"Cmme:zz", "C M M A:ZZ"}, {"C m c e : R", "C M C A:R"}, {"Aem2:", "A B M 2:"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        std::string s = in;
        transf_e_groups(s);
        EXPECT_EQ(s, out);
    }
}

TEST(SymbolConversions, TextsThatAreNoEGlideSymbolStayAsTyped) {
    for (const char* text : {
             // words and typos that hold an "e"
             "hello", "HELLO", "help", "yes", "Test", "Pe", "Cee", "GEN", "1e9", "none", "the", "E", "",
             // an "e" on another lattice, another glide letter beside it, another setting's letters
             "Pmme", "I m m e", "Imme", "Fmme", "Pbce", "Pnne", "Fdde", "R-3e", "Pmmme", "Cmee", "Cmmee",
             // full and monoclinic symbols, and symbols with other text
             "P 2/e", "X 2/e", "P 21/c e", "C 1 2/e 1", "6.2e1", "P2_1e", "C 2/m 2/c 2_1/e", "C 2/m 2/m 2/e",
             "B 2/m 2/e 2/m", "C 2/c 2/c 2/e", "A 2/e 2/a 2/a", "Pnma none", "P n m a e", "Cmce foo",
             // magnetic symbols are never rewritten
             "Cm'ce", "Cmce1'", "Ccce'", "Cmc'e'",
             // no "e"
             "Pnma", "C m c a"}) {
        SCOPED_TRACE(text);
        std::string s = text;
        transf_e_groups(s);
        EXPECT_EQ(s, text);
    }
}

TEST(SymbolConversions, MagneticPointGroupFromBns) {
    struct pg_case {
        const char* bns;
        int type;
        const char* pg;
    };
    const pg_case cases[] = {
        {"P2_1/c", 1, "2/m"},     {"Pn'ma", 3, "m'mm"},       {"Ia'-3'd'", 3, "m'-3'm'"},
        {"P_S1", 4, "11'"},       {"P_a2_1/c", 4, "2/m1'"},   {"", 1, ""},
        {"", 4, "1'"},            {"Pnma1'", 2, "mmm1'"},     {"P6_3/mmc", 1, "6/mmm"},
        {"Fd-3m", 1, "m-3m"},     {"P4_2'/n'", 3, "4'/m'"},   {"C_c2/c", 4, "2/m1'"},
        {"P_C", 4, "1'"},         {"R-3c  ", 1, "-3m"},
    };
    for (const pg_case& c : cases) {
        SCOPED_TRACE(c.bns);
        EXPECT_EQ(get_magpg_from_bns(c.bns, c.type), c.pg);
    }
}

TEST(SymbolConversions, EveryBnsSymbolOfTheTableGivesAPointGroup) {
    // Glide letters and screw subscripts never survive; the result holds no blank and no "_".
    set_shubnikov_info();
    for (const auto& row : shubnikov_info) {
        const std::string bns = rtrim(row.bns_symb);
        const std::string uni = rtrim(row.uni_symb);
        const int type = uni.find(".1'_") != std::string::npos ? 4
                         : (uni.size() >= 3 && uni.compare(uni.size() - 3, 3, ".1'") == 0) ? 2
                                                                                              : 1;
        const std::string pg = get_magpg_from_bns(bns, type);
        SCOPED_TRACE(bns);
        EXPECT_FALSE(pg.empty());
        EXPECT_EQ(pg.find_first_of(" _abcdegn"), std::string::npos) << pg;
    }
}
