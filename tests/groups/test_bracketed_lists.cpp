// Generator lists in the bracketed form, "(x,y,-z)' (-x,y,z)": each operator in brackets is one
// item, read whole; a prime after it reverses it in time; anything else outside the brackets is
// refused with its column in the list as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

// The items of a plain list.
std::vector<std::string> items_of(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t semi = list.find(';'); ; semi = list.find(';', start)) {
        items.push_back(list.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return items;
}

}  // namespace

// Every item is read, whether items touch or stand apart, with its prime on it and no other.
TEST(BracketedList, EveryItemIsRead) {
    struct read_case {
        const char* text;
        std::string list;  // as converted
        int d;
    };
    const read_case cases[] = {
        {"(x,y,-z)'(-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4},
        {"(x,y,-z)' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4},
        {"(x,y,-z)(-x,y,z)", "x,y,-z,+1;-x,y,z,+1", 4},
        {"(-x,y,-z)(x,y,-z)'(-x,-y,-z)", "-x,y,-z,+1;x,y,-z,-1;-x,-y,-z,+1", 4},
        {"(x+1/2,-y,z+1/4)'(-x,-y,-z)", "x+1/2,-y,z+1/4,-1;-x,-y,-z,+1", 4},
        {"(x1,x2,-x3,x4)'(-x1,x2,x3,x4)", "x1,x2,-x3,x4,-1;-x1,x2,x3,x4,+1", 5},
        // Blanks inside the brackets are dropped as in any operator; a prime may stand after blanks.
        {"(x, y,-z)' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4},
        {"(x,y,-z) ' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4},
        {"(x,y,-z)\t'\t;;(-x,y,z);", "x,y,-z,-1;-x,y,z,+1", 4},
        {"  ( 1/2 - x , y , z )'  ", "1/2-x,y,z,-1", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set_error(1, "an earlier failure");
        std::string text = c.text;
        iso_to_jones_notation(text);
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(err_zyml.message, "");
        EXPECT_EQ(text, c.list);

        int d = 0, n = -1;
        bool time_given = false;
        std::vector<std::string> gen;
        get_generators_from_str(c.text, d, gen, n, &time_given);
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(d, c.d);
        EXPECT_TRUE(time_given);
        EXPECT_EQ(gen, items_of(c.list));
        EXPECT_EQ(n, static_cast<int>(gen.size()));
    }
    // The group is the one of the items as a plain list: touching items lose nothing.
    spg_type touching, apart;
    spaceg_constructor_str("(x,y,-z)'(-x,y,z)", touching);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    spaceg_constructor_str("x,y,-z,-1;-x,y,z,+1", apart);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(touching.multip, 4);
    EXPECT_EQ(touching.multip, apart.multip);
    EXPECT_EQ(touching.mag_type, apart.mag_type);
    // A list of the identity alone is the group P1 of the plain list with its time item.
    spg_type identity, plain;
    spaceg_constructor_str("(x,y,z)", identity);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    spaceg_constructor_str("x,y,z,+1", plain);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(identity.multip, 1);
    EXPECT_TRUE(plain.magnetic);
    EXPECT_EQ(identity.magnetic, plain.magnetic);
    EXPECT_EQ(identity.generators_list, plain.generators_list);
}

// Whatever else stands outside the brackets, and a time item inside them, is refused with what it
// is and its column in the list as typed; the list is left as it was, no item read.
TEST(BracketedList, AnythingElseIsRefusedWithItsColumn) {
    const std::string iso = "Iso_To_Jones_Notation@SPACEG: ";
    const std::string outside = " stands outside the brackets: only blanks, tabs or \";\" stand between the operators "
                                "in brackets";
    const std::string reader = "Get_Mat_From_Symb_Int@SPACEG: ";
    struct refused_case {
        const char* text;
        std::string message;
    };
    const refused_case cases[] = {
        {"(x,y,-z)',(-x,y,z)", iso + "\",\" in column 10 of \"(x,y,-z)',(-x,y,z)\"" + outside},
        {"(x,y,-z)'|(-x,y,z)", iso + "\"|\" in column 10 of \"(x,y,-z)'|(-x,y,z)\"" + outside},
        {"(x,y,-z)' abc (-x,y,z)", iso + "\"abc\" in column 11 of \"(x,y,-z)' abc (-x,y,z)\"" + outside},
        {"x,y,z (-x,y,z)", iso + "\"x,y,z\" in column 1 of \"x,y,z (-x,y,z)\"" + outside},
        // Before the first "(" (texts that the program's line reads as symbols with a Hall shift).
        {"abc (x,y,-z)'(-x,y,z)", iso + "\"abc\" in column 1 of \"abc (x,y,-z)'(-x,y,z)\"" + outside},
        {"|(x,y,-z)'", iso + "\"|\" in column 1 of \"|(x,y,-z)'\"" + outside},
        {"'(x,y,-z)", iso + "the prime in column 1 of \"'(x,y,-z)\" follows no operator in brackets: it stands "
                            "right after the \")\" of the operator it reverses in time"},
        {"(x,y,-z)'';(-x,y,z)", iso + "the second prime in column 10 of \"(x,y,-z)'';(-x,y,z)\": an operator in "
                                      "brackets takes one prime, for time reversal"},
        {"(x,y,-z)' '(-x,y,z)", iso + "the second prime in column 11 of \"(x,y,-z)' '(-x,y,z)\": an operator in "
                                      "brackets takes one prime, for time reversal"},
        {"(x,y,-z);'(-x,y,z)", iso + "the prime in column 10 of \"(x,y,-z);'(-x,y,z)\" follows no operator in "
                                     "brackets: it stands right after the \")\" of the operator it reverses in time"},
        {"(x,y,-z", iso + "the \"(\" in column 1 of \"(x,y,-z\" is never closed"},
        {"(x,y,-z)(-x,y,z", iso + "the \"(\" in column 9 of \"(x,y,-z)(-x,y,z\" is never closed"},
        {"(x,y,-z))", iso + "the \")\" in column 9 of \"(x,y,-z))\" closes no \"(\""},
        {"((x,y,z))", iso + "the \"(\" in column 2 of \"((x,y,z))\" stands inside the brackets opened in column 1"},
        {"(x,y,z)( \t)", iso + "the brackets in column 8 of \"(x,y,z)( \t)\" hold no operator"},
        // A ";" would split one pair of brackets into operators that its prime does not all reverse.
        {"(x,y,-z;-x,y,z)'", iso + "the \";\" in column 8 of \"(x,y,-z;-x,y,z)'\" stands inside the brackets opened "
                                   "in column 1: each operator in brackets stands in a pair of its own"},
        {"(x,y,-z,-1;-x,y,z)", iso + "the \";\" in column 11 of \"(x,y,-z,-1;-x,y,z)\" stands inside the brackets "
                                     "opened in column 1: each operator in brackets stands in a pair of its own"},
        {"(x,y,-z)' (-x,y,z;)", iso + "the \";\" in column 18 of \"(x,y,-z)' (-x,y,z;)\" stands inside the brackets "
                                      "opened in column 11: each operator in brackets stands in a pair of its own"},
        {"(x,y,-z,-1);(-x,y,z)", iso + "the time item \"-1\" in column 9 of \"(x,y,-z,-1);(-x,y,z)\": in brackets "
                                       "time reversal is written as a prime after the \")\", as in \"(x,y,-z)'\""},
        {"(x1,x2,x3,x4, +1)'", iso + "the time item \"+1\" in column 15 of \"(x1,x2,x3,x4, +1)'\": in brackets time "
                                     "reversal is written as a prime after the \")\", as in \"(x,y,-z)'\""},
        {"(x,y,-z,- 1);(-x,y,z)", iso + "the time item \"- 1\" in column 9 of \"(x,y,-z,- 1);(-x,y,z)\": in "
                                        "brackets time reversal is written as a prime after the \")\", as in "
                                        "\"(x,y,-z)'\""},
        // A blank inside the brackets that would join two numbers, in the reader's words.
        {"(x+1/2 4,-y,z) (-x,-y,z)'", reader + "the blank in column 7 of \"(x+1/2 4,-y,z) (-x,-y,z)'\" would join "
                                               "\"2\" and \"4\" into one number: remove it, or separate them with a "
                                               "comma"},
        {"(x,y,-z)'(x, y,1 2)", reader + "the blank in column 17 of \"(x,y,-z)'(x, y,1 2)\" would join \"1\" and "
                                         "\"2\" into one number: remove it, or separate them with a comma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        iso_to_jones_notation(text);
        EXPECT_EQ(err_zyml.error_code, 1);
        // The record writes a tab visibly.
        std::string message = c.message;
        for (std::size_t t = message.find('\t'); t != std::string::npos; t = message.find('\t'))
            message.replace(t, 1, "\\x09");
        EXPECT_EQ(err_zyml.message, message);
        EXPECT_EQ(text, c.text);

        int d = -1, n = -1;
        bool time_given = true;
        std::vector<std::string> gen{"left over"};
        get_generators_from_str(c.text, d, gen, n, &time_given);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, message);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(n, 0);
        EXPECT_FALSE(time_given);
        EXPECT_TRUE(gen.empty());
    }
}

// A long list is quoted as far as the message leaves room; the reason stays whole.
TEST(BracketedList, LongListsKeepTheirReason) {
    std::string list;
    for (int k = 0; k < 30; ++k) list += "(x,y,z+" + std::to_string(k % 7) + "/7)' ";
    list += ", (-x,-y,z)";
    std::string text = list;
    iso_to_jones_notation(text);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(text, list);
    EXPECT_LE(err_zyml.message.size(), error_message_length);
    EXPECT_EQ(err_zyml.message.rfind("Iso_To_Jones_Notation@SPACEG: \",\" in column " +
                                         std::to_string(list.find(", (-x") + 1) +
                                         " of \"(x,y,z+0/7)' ",
                                     0),
              0u)
        << err_zyml.message;
    EXPECT_NE(err_zyml.message.find("...\" stands outside the brackets: only blanks, tabs or \";\" stand between the "
                                    "operators in brackets"),
              std::string::npos)
        << err_zyml.message;
}

// A refusal of an operator in brackets quotes it as typed, never the plain list it was turned
// into; the time item that the conversion gives each operator is not given twice.
TEST(BracketedList, RefusedOperatorsAreQuotedAsTyped) {
    struct refused_case {
        const char* text;
        std::string message;
    };
    const std::string no_lattice = "Check_Gener@SPACEG: the operator maps no lattice onto itself, ";
    const refused_case cases[] = {
        {"(2 x,y,z)", no_lattice + "its rotation part has determinant 2: (2 x,y,z)"},
        {"(-x,-y,z)' (x,y,z+x/4)'", no_lattice + "its rotation part is not integral: (x,y,z+x/4)'"},
        {"(x,y,-z)'(x,y,q)", "Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( z ) => "
                             "Symbol:(x,y,q)"},
        // A superspace operator and one of three dimensions: no "+1,+1" is made of the second.
        {"(x,-y,z,t)(-x,-y,-z)", "Check_Gener@SPACEG: Generators with different dimensions."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int d = 0, n = -1;
        std::vector<std::string> gen;
        get_generators_from_str(c.text, d, gen, n);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, c.message);
        EXPECT_TRUE(gen.empty());
        spg_type g;
        spaceg_constructor_str(c.text, g);
        EXPECT_EQ(err_zyml.message, c.message);
    }
}
