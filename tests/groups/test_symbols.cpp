// Reading and writing operator and setting symbols.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

// Rows of M as texts "n/d" of the stored terms, row by row.
std::string rows_of(const rational_matrix& m) {
    std::string s;
    for (int i = 1; i <= m.rows(); ++i) {
        if (i > 1) s += " | ";
        for (int j = 1; j <= m.cols(); ++j) {
            if (j > 1) s += " ";
            const rational& r = m(i, j);
            s += std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
        }
    }
    return s;
}

struct read_case {
    const char* symbol;
    int d;
    const char* rows;
    int time_inv;
};

}  // namespace

TEST(ReadSymbol, OperatorAndSettingForms) {
    const std::vector<read_case> cases = {
        {"x,-y,z+1/2", 4, "1/1 0/1 0/1 0/1 | 0/1 -1/1 0/1 0/1 | 0/1 0/1 1/1 1/2 | 0/1 0/1 0/1 1/1", 1},
        {"x,-y,z+1/2,-1", 4, "1/1 0/1 0/1 0/1 | 0/1 -1/1 0/1 0/1 | 0/1 0/1 1/1 1/2 | 0/1 0/1 0/1 1/1", -1},
        {"x, -y, z+1/2", 4, "1/1 0/1 0/1 0/1 | 0/1 -1/1 0/1 0/1 | 0/1 0/1 1/1 1/2 | 0/1 0/1 0/1 1/1", 1},
        {"x,y,z-1/4", 4, "1/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 3/4 | 0/1 0/1 0/1 1/1", 1},
        {"x,y,z+1", 4, "1/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"-x,-y,1/2+z", 4, "-1/1 0/1 0/1 0/1 | 0/1 -1/1 0/1 0/1 | 0/1 0/1 1/1 1/2 | 0/1 0/1 0/1 1/1", 1},
        {"2x/3,y,z", 4, "2/3 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"2/3x,-x/3+y,z", 4, "2/3 0/1 0/1 0/1 | -1/3 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"2x/4,y,z", 4, "2/4 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        // A repeated letter or constant adds up.
        {"x+x,y,z", 4, "2/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"x,y,z+1/4+1/2", 4, "1/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 3/4 | 0/1 0/1 0/1 1/1", 1},
        // An exact floor whatever the stored denominator.
        {"x,y,z+0/2", 4, "1/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"x,y,z-4/2", 4, "1/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"x1,x2,-x3,x4+1/2,-1", 5,
         "1/1 0/1 0/1 0/1 0/1 | 0/1 1/1 0/1 0/1 0/1 | 0/1 0/1 -1/1 0/1 0/1 | 0/1 0/1 0/1 1/1 1/2 | 0/1 0/1 0/1 0/1 1/1",
         -1},
        {"a,-c,b;1/2,0,0", 4, "1/1 0/1 0/1 1/2 | 0/1 0/1 1/1 0/1 | 0/1 -1/1 0/1 0/1 | 0/1 0/1 0/1 1/1", 1},
        {"a,b,c;-1/4,0,0", 4, "1/1 0/1 0/1 -1/4 | 0/1 1/1 0/1 0/1 | 0/1 0/1 1/1 0/1 | 0/1 0/1 0/1 1/1", 1},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        int ti = 0;
        get_mat_from_symb_int(c.symbol, m, &ti);
        EXPECT_EQ(err_zyml.error_code, 0) << c.symbol << ": " << err_zyml.message;
        EXPECT_EQ(rows_of(m), c.rows) << c.symbol;
        EXPECT_EQ(ti, c.time_inv) << c.symbol;
    }
}

TEST(ReadSymbol, RefusedSymbolsCarryTheirMessages) {
    struct refused {
        const char* symbol;
        int d;
        const char* message_start;
    };
    const std::vector<refused> cases = {
        {"a,b,c", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in a,b,c,..;0,0,... notation: a,b,c"},
        {"a,b,c;0,0", 4, "Get_Mat_From_Symb_Int@SPACEG: Error transformation symbol: a,b,c;0,0"},
        {"x,y", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: x,y  1  3 for n_commas and dimension"},
        {"x,y,x", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: Missing ( z ) => Symbol:x,y,x"},
        {"x,y,x,1", 4, "Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( z ) => Symbol:x,y,x,1"},
        {"X,Y,Z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: Missing ( x )"},
        {"x,-y,0.5+z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: symbol '.' is forbidden!"},
        {"x=y,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: symbol '=' is forbidden!"},
        {"x,-y,z;-x,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: symbol ';' is forbidden!"},
        {"a,b;0,0,0", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: Missing ( c ) => Symbol:a,b;0,0,0"},
        {"x+y,x+y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: The matrix of the operator is singular! -> det=0"},
        // Text a user may type: refused with a message, never read wrongly.
        {"x,y,z+1/0", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: zero denominator"},
        {"x/0,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: zero denominator"},
        {"x,,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: Missing ( y )"},
        {"x,,z,y+t", 5, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: empty item"},
        {"x+-y,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: unreadable term"},
        {"x,y,z,a", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the time inversion item"},
        {"x,y,z,2", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the time inversion item"},
        {"2xy,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: unreadable term"},
        {"x+99999999999999999999,y,z", 4, "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: unreadable term"},
        {"a,b,c;1/0,0,0", 4, "Get_Mat_From_Symb_Int@SPACEG: Error transformation symbol: zero denominator"},
        {"a,b,c;0.5,0,0", 4, "Get_Mat_From_Symb_Int@SPACEG: Error transformation symbol: unreadable origin item"},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        testing::internal::CaptureStdout();
        get_mat_from_symb_int(c.symbol, m);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err_zyml.error_code, 1) << c.symbol;
        EXPECT_TRUE(err_zyml.error_flag) << c.symbol;
        EXPECT_EQ(err_zyml.message.rfind(c.message_start, 0), 0u) << c.symbol << " -> " << err_zyml.message;
    }
}

// A message quotes the symbol as it was given: not the working text of the reading, which has its
// blanks removed and a time item (",1") appended.
TEST(ReadSymbol, MessagesQuoteTheSymbolAsGiven) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"X,Y,Z;0,0,0", "unreadable term in item 'X' => Symbol:X,Y,Z;0,0,0"},
        {"a,b;0,0,0", "Missing ( c ) => Symbol:a,b;0,0,0"},
        {"x, y ,q", "Missing ( z ) => Symbol:x, y ,q"},
        {"x,y,q,1", "Missing ( z ) => Symbol:x,y,q,1"},
        {"x+-y, y, z", "unreadable term in item 'x+-y' => Symbol:x+-y, y, z"},
        {"x,y,z+1/0", "zero denominator in item 'z+1/0' => Symbol:x,y,z+1/0"},
        {"x,y,z,t,u,v,w,p,q,r,s", "x,y,z,t,u,v,w,p,q,r,s 10  3 for n_commas and dimension"},
    };
    for (const auto& [symbol, tail] : cases) {
        rational_matrix m(4, 4);
        get_mat_from_symb_int(symbol, m);
        EXPECT_EQ(err_zyml.error_code, 1) << symbol;
        std::string message = err_zyml.message;
        message.erase(message.find_last_not_of(' ') + 1);
        ASSERT_GE(message.size(), tail.size()) << symbol << " -> " << message;
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail) << symbol << " -> " << message;
    }
}

// No control byte of the text given reaches a message raw: a line feed, a carriage return, a NUL,
// an ESC or a DEL in the middle of an operator is written visibly, as "\x" and two hexadecimal
// digits, by the symbol reader and by the generator list reader alike.
TEST(ReadSymbol, ControlBytesOfTheSymbolAreQuotedVisibly) {
    const std::string head = "Get_Mat_From_Symb_Int@SPACEG: Error in the symbol of the operator: unreadable term in item ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x+1/2\n4,-y,z", "'x+1/2\\x0a4' => Symbol:x+1/2\\x0a4,-y,z"},
        {"x,y\r,z+1/2", "'y\\x0d' => Symbol:x,y\\x0d,z+1/2"},
        {std::string("x,-y\0,z", 7), "'-y\\x00' => Symbol:x,-y\\x00,z"},
        {"x,y\x1b[2J,z", "'y\\x1b[2J' => Symbol:x,y\\x1b[2J,z"},
        {"x,\x7fy,z,-1", "'\\x7fy' => Symbol:x,\\x7fy,z,-1"},
    };
    for (const auto& [symbol, tail] : cases) {
        SCOPED_TRACE(symbol);
        rational_matrix m(4, 4);
        get_mat_from_symb_int(symbol, m);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, head + tail);
        int d = 0, n = 0;
        std::vector<std::string> gen;
        get_generators_from_str("-x,-y,z;" + symbol, d, gen, n);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, head + tail);
        for (const char c : err_zyml.message) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << int(c);
    }
}

// Blanks are dropped before a symbol is read, so a blank between two digits, between a digit and
// a point, or after a letter and before a digit would silently make one number (or another
// letter) of what was typed apart: "1/4 0" would be 1/40. Such a blank is refused, in operators
// and settings of three and more dimensions, with its column (the first of a run) and the symbol
// as given; a tab is named as a tab.
TEST(ReadSymbol, BlanksThatWouldJoinNumbersAreRefused) {
    const std::string number = " into one number: remove it, or separate them with a comma";
    struct refused {
        std::string symbol;
        int d;
        std::string message;
    };
    const std::vector<refused> cases = {
        {"x+1/2 4,-y,z", 4, "the blank in column 6 of \"x+1/2 4,-y,z\" would join \"2\" and \"4\"" + number},
        {"-c,b,a;1/4 0,0,0", 4, "the blank in column 11 of \"-c,b,a;1/4 0,0,0\" would join \"4\" and \"0\"" + number},
        {"a,b,c;0,0,0 1/4", 4, "the blank in column 12 of \"a,b,c;0,0,0 1/4\" would join \"0\" and \"1\"" + number},
        {"541 62 -c,b,a;0,0,0", 4,
         "the blank in column 4 of \"541 62 -c,b,a;0,0,0\" would join \"541\" and \"62\"" + number},
        {"x,-y,z+1/2 0,-1", 4, "the blank in column 11 of \"x,-y,z+1/2 0,-1\" would join \"2\" and \"0\"" + number},
        {"x,y,z+0 .5", 4, "the blank in column 8 of \"x,y,z+0 .5\" would join \"0\" and \".5\"" + number},
        {"a 2,b,c;0,0,0", 4,
         "the blank in column 2 of \"a 2,b,c;0,0,0\" would join \"a\" and \"2\" into \"a2\": remove it if \"a2\" is "
         "meant, or separate them with a comma"},
        {"x1,-x2,x3,x 4", 5,
         "the blank in column 12 of \"x1,-x2,x3,x 4\" would join \"x\" and \"4\" into \"x4\": remove it if \"x4\" is "
         "meant, or separate them with a comma"},
        {"x,-y,z,t+1/2 5,-1", 5, "the blank in column 13 of \"x,-y,z,t+1/2 5,-1\" would join \"2\" and \"5\"" + number},
        {"a1,a2,a3,a4;0,0,0,1/2 1", 5,
         "the blank in column 22 of \"a1,a2,a3,a4;0,0,0,1/2 1\" would join \"2\" and \"1\"" + number},
        {"a,b,c,d;0,0,1/2 0,0", 5, "the blank in column 16 of \"a,b,c,d;0,0,1/2 0,0\" would join \"2\" and \"0\"" + number},
        {"x+1/2\t4,-y,z", 4, "the tab in column 6 of \"x+1/2\\x094,-y,z\" would join \"2\" and \"4\"" + number},
        {"x+1/2  \t 4,-y,z", 4,
         "the blanks and tabs from column 6 of \"x+1/2  \\x09 4,-y,z\" would join \"2\" and \"4\" into one number: "
         "remove them, or separate the numbers with a comma"},
        {"  x+1/2   4,-y,z  ", 4,
         "the blanks from column 8 of \"  x+1/2   4,-y,z\" would join \"2\" and \"4\" into one number: remove them, "
         "or separate the numbers with a comma"},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        int ti = 0;
        get_mat_from_symb_int(c.symbol, m, &ti);
        EXPECT_EQ(err_zyml.error_code, 1) << c.symbol;
        EXPECT_EQ(err_zyml.message, "Get_Mat_From_Symb_Int@SPACEG: " + c.message);
    }
    // A long symbol is quoted as far as the message leaves room, its column counted in the whole.
    const std::string long_symbol = "x1,x2,x3,x4,x5,x6,x7,x8,x9+" + std::string(120, '1') + "/2 3";
    rational_matrix m(10, 10);
    get_mat_from_symb_int(long_symbol, m);
    EXPECT_LE(err_zyml.message.size(), error_message_length);
    EXPECT_EQ(err_zyml.message.rfind("Get_Mat_From_Symb_Int@SPACEG: the blank in column 150 of \"x1,x2,x3,", 0), 0u)
        << err_zyml.message;
    EXPECT_NE(err_zyml.message.find("...\" would join \"2\" and \"3\" into one number"), std::string::npos)
        << err_zyml.message;
    // A run of blanks after a letter has the longest sentence: the text is left out, not the end of
    // the sentence.
    rational_matrix m5(5, 5);
    get_mat_from_symb_int("x1,x2,x  3,x4", m5);
    EXPECT_EQ(err_zyml.message, "Get_Mat_From_Symb_Int@SPACEG: the blanks from column 8 would join \"x\" and \"3\" into "
                                "\"x3\": remove them if \"x3\" is meant, or separate the letter and the number with a comma");
    const std::string long_run = "x1,x2,x3,x4,x5,x6,x7,x8,x" + std::string(100, ' ') + "9";
    get_mat_from_symb_int(long_run, m);
    EXPECT_EQ(err_zyml.message, "Get_Mat_From_Symb_Int@SPACEG: the blanks from column 26 would join \"x\" and \"9\" "
                                "into \"x9\": remove them if \"x9\" is meant, or separate the letter and the number "
                                "with a comma");
}

// Blanks next to a sign, a comma, a semicolon or a "/", at either end, and between a number and
// the letter it multiplies keep their meaning: each symbol reads as the same symbol without them.
TEST(ReadSymbol, BlanksThatJoinNothingAreRead) {
    struct same_symbol {
        std::string spaced, packed;
        int d;
    };
    const std::vector<same_symbol> cases = {
        {"- c, b, a; 0, 0, 0", "-c,b,a;0,0,0", 4},
        {"-x,-y,z+1/ 2", "-x,-y,z+1/2", 4},
        {"c,a,b;0,0,1 /4", "c,a,b;0,0,1/4", 4},
        {"2 a,-c,b;1/2,0,0", "2a,-c,b;1/2,0,0", 4},
        {"x, -y, z", "x,-y,z", 4},
        {"  x,y,z+1/4  ", "x,y,z+1/4", 4},
        {"x , -y , z , - 1", "x,-y,z,-1", 4},
        {"1/2 - x, -y, 2 z - z", "1/2-x,-y,2z-z", 4},
        {"x1, -x2, x3, x4 + 1/2, -1", "x1,-x2,x3,x4+1/2,-1", 5},
        {"x, y, z, t + 1 / 2", "x,y,z,t+1/2", 5},
        {"a1, a2, a3, 2 a4; 0, 0, 0, 1/ 2", "a1,a2,a3,2a4;0,0,0,1/2", 5},
    };
    for (const auto& c : cases) {
        rational_matrix a(c.d, c.d), b(c.d, c.d);
        int ta = 0, tb = 0;
        get_mat_from_symb_int(c.packed, b, &tb);
        ASSERT_EQ(err_zyml.error_code, 0) << c.packed << ": " << err_zyml.message;
        get_mat_from_symb_int(c.spaced, a, &ta);
        EXPECT_EQ(err_zyml.error_code, 0) << c.spaced << ": " << err_zyml.message;
        EXPECT_EQ(rows_of(a), rows_of(b)) << c.spaced;
        EXPECT_EQ(ta, tb) << c.spaced;
    }
}

// A setting with a singular basis, also one that leaves out a letter (and so may hold neither
// "b" nor "a1"), is read as a setting and refused as singular.
TEST(ReadSymbol, SingularSettingsAreRefusedAsSingular) {
    struct singular_setting {
        const char* symbol;
        int d;
        const char* printed;  // the matrix, as the reader prints it
    };
    const std::vector<singular_setting> cases = {
        {"0a,b,c;0,0,0", 4, "      0       0       0       0 \n      0       1       0       0 \n"},
        {"a,a,c;0,0,0", 4, "      1       1       0       0 \n      0       0       0       0 \n"},
        {"c,c,c;1/2,0,0", 4, "      0       0       0     1/2 \n      0       0       0       0 \n"},
        {"a,b,a;0,0,0", 4, "      1       0       1       0 \n      0       1       0       0 \n"},
        {"a,a,c,d;0,0,0,0", 5, "      1       1       0       0       0 \n      0       0       0       0       0 \n"},
        {"a2,a2,a3,a4;0,0,0,0", 5, "      0       0       0       0       0 \n      1       1       0       0       0 \n"},
        {"a1,a1,a3,a4;0,0,0,1/2", 5, "      1       1       0       0       0 \n      0       0       0       0       0 \n"},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        testing::internal::CaptureStdout();
        get_mat_from_symb_int(c.symbol, m);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(err_zyml.error_code, 1) << c.symbol;
        EXPECT_EQ(err_zyml.message.substr(0, err_zyml.message.find_last_not_of(' ') + 1),
                  "Get_Mat_From_Symb_Int@SPACEG: The matrix of the operator is singular! -> det=0")
            << c.symbol;
        EXPECT_EQ(out.rfind(c.printed, 0), 0u) << c.symbol << "\n" << out;
    }
}

// A sign that ends an item, in a setting's basis or in an operator, begins a term that is not
// there: the item is refused with the message of an unreadable item, as an origin item "1/2-" is,
// and never read as if the sign were absent. Signs inside an item still read.
TEST(ReadSymbol, ItemsEndingInASignAreRefused) {
    struct dangling_case {
        const char* symbol;
        int d;
        const char* message;  // empty: the symbol reads
    };
    const std::vector<dangling_case> cases = {
        {"a-,b,c;0,0,0", 4, "Error transformation symbol: unreadable basis item 'a-' in a-,b,c;0,0,0"},
        {"a,b-,c;0,0,0", 4, "Error transformation symbol: unreadable basis item 'b-' in a,b-,c;0,0,0"},
        {"a,b,c+;1/2,0,0", 4, "Error transformation symbol: unreadable basis item 'c+' in a,b,c+;1/2,0,0"},
        {"a- ,b,c;0,0,0", 4, "Error transformation symbol: unreadable basis item 'a-' in a- ,b,c;0,0,0"},
        {"a,-,c;0,0,0", 4, "Error transformation symbol: unreadable basis item '-' in a,-,c;0,0,0"},
        {"a1,a2,a3-a1-,a4;0,0,0,0", 5,
         "Error transformation symbol: unreadable basis item 'a3-a1-' in a1,a2,a3-a1-,a4;0,0,0,0"},
        {"a,b,c;1/2-,0,0", 4, "Error transformation symbol: unreadable origin item '1/2-' in a,b,c;1/2-,0,0"},
        {"x-,y,z", 4, "Error in the symbol of the operator: unreadable term in item 'x-' => Symbol:x-,y,z"},
        {"x,y+,z", 4, "Error in the symbol of the operator: unreadable term in item 'y+' => Symbol:x,y+,z"},
        {"x,y,z+1/2-,-1", 4,
         "Error in the symbol of the operator: unreadable term in item 'z+1/2-' => Symbol:x,y,z+1/2-,-1"},
        {"x1,x2-,x3", 4, "Error in the symbol of the operator: unreadable term in item 'x2-' => Symbol:x1,x2-,x3"},
        {"x,y,z,t+", 5, "Error in the symbol of the operator: unreadable term in item 't+' => Symbol:x,y,z,t+"},
        {"a-b,a+b,c;0,0,0", 4, ""},
        {"-a,+b,-c+a;0,0,0", 4, ""},
        {"x-y,-x,z-1/2,-1", 4, ""},
    };
    for (const auto& c : cases) {
        rational_matrix m(c.d, c.d);
        get_mat_from_symb_int(c.symbol, m);
        if (*c.message == '\0') {
            EXPECT_EQ(err_zyml.error_code, 0) << c.symbol << ": " << err_zyml.message;
            continue;
        }
        EXPECT_EQ(err_zyml.error_code, 1) << c.symbol;
        std::string message = err_zyml.message;
        message.erase(message.find_last_not_of(' ') + 1);
        EXPECT_EQ(message, std::string("Get_Mat_From_Symb_Int@SPACEG: ") + c.message) << c.symbol;
    }
}

TEST(ReadSymbol, SingularMatrixIsPrinted) {
    rational_matrix m(4, 4);
    testing::internal::CaptureStdout();
    get_mat_from_symb_int("x+y,x+y,z", m);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "      1       1       0       0 \n      1       1       0       0 \n"
              "      0       0       1       0 \n      0       0       0       1 \n");
}

TEST(ReadSymbol, LongSymbolsHaveNoFixedLimits) {
    // Many terms and signs in one item.
    std::string item = "x";
    for (int k = 0; k < 60; ++k) item += "+1/2";
    rational_matrix m(4, 4);
    get_mat_from_symb_int(item + ",y,z", m);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(m(1, 4).numerator, 0);  // 30 reduced into [0,1)
    get_mat_from_symb_int("x,y,z+1/3+1/3+1/3+1/3", m);
    EXPECT_EQ(m(3, 4).numerator, 1);
    EXPECT_EQ(m(3, 4).denominator, 3);
}

TEST(DimensionOfSymbol, CountsItems) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"x,y,z", 4}, {"x,y,z,-1", 4}, {"x,y,z,+1", 4}, {"x,y,z,t", 5}, {"x1,x2,x3,x4,+1", 5},
        {"x", 0},     {"x,y,z,", 5},   {"x,y,1/2+z", 4}, {"-x,-y,1/2", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(get_dimension_symmop(c.first), c.second) << c.first;
}

// A blank, or a run of blanks and tabs, between the sign of a time item and its digit keeps its
// meaning, as it does after any other sign: the order, the matrix and the time inversion are
// those of the item without it, whichever reader is called.
TEST(TimeItem, ABlankAfterItsSignKeepsItsMeaning) {
    const std::pair<const char*, const char*> cases[] = {
        {"x,y,z,- 1", "x,y,z,-1"},
        {"-x,y,-z,+ 1", "-x,y,-z,+1"},
        {"x,y,z,-  1", "x,y,z,-1"},
        {"x,y,z,-\t1", "x,y,z,-1"},
        {"x,y,z,+ \t 1 ", "x,y,z,+1"},
        {"-y,x-y,z+1/3, - 1", "-y,x-y,z+1/3,-1"},
        {"x1,-x2,x3,x4+1/2,- 1", "x1,-x2,x3,x4+1/2,-1"},
        {"x,-y,z,t,+ 1", "x,-y,z,t,+1"},
        {"x,y,z,- 5", "x,y,z,-5"},  // of order 4 as its form without the blank, refused as it is
    };
    for (const auto& [spaced, packed] : cases) {
        SCOPED_TRACE(spaced);
        const int d = get_dimension_symmop(packed);
        EXPECT_EQ(get_dimension_symmop(spaced), d);
        rational_matrix a(d, d), b(d, d);
        int ta = 0, tb = 0;
        get_mat_from_symb_int(packed, b, &tb);
        const int packed_code = err_zyml.error_code;
        get_mat_from_symb_int(spaced, a, &ta);
        EXPECT_EQ(err_zyml.error_code, packed_code) << err_zyml.message;
        if (packed_code != 0) continue;
        EXPECT_EQ(rows_of(a), rows_of(b));
        EXPECT_EQ(ta, tb);
        const symm_oper_type oa = get_op_from_symb(spaced), ob = get_op_from_symb(packed);
        EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(rows_of(oa.mat), rows_of(ob.mat));
        EXPECT_EQ(oa.time_inv, ob.time_inv);
        EXPECT_EQ(oa.det, ob.det);
    }
    EXPECT_EQ(get_dimension_symmop("x,y,z,- 5"), 4);
    EXPECT_EQ(get_op_from_symb("x,y,z,- 1").time_inv, -1);
    EXPECT_EQ(get_op_from_symb("x1,-x2,x3,x4+1/2,- 1").mat.rows(), 5);

    // Nothing else is new: a second sign, a blank between digits or a second number is no time
    // item; the order counts the item as a coordinate, as before, and the reader refuses it.
    const std::pair<const char*, int> refused[] = {
        {"x,y,z,--1", 5}, {"x,y,z,- -1", 5}, {"x,y,z,1 1", 5}, {"x,y,z,-1 2", 5}, {"x,y,z,- 1 1", 5},
        {"x,y,z,-", 5},   {"x,y,z,- ", 5},   {"x,y,z,+-1", 5},
    };
    for (const auto& [symbol, order] : refused) {
        SCOPED_TRACE(symbol);
        EXPECT_EQ(get_dimension_symmop(symbol), order);
        rational_matrix m(4, 4);
        get_mat_from_symb_int(symbol, m);
        EXPECT_EQ(err_zyml.error_code, 1);
    }
}

TEST(OperatorFromSymbol, DeterminantAndTimeInversion) {
    EXPECT_EQ(get_op_from_symb("-x,-y,-z").det, -1);
    EXPECT_EQ(get_op_from_symb("-x,-y,z").det, 1);
    EXPECT_EQ(get_op_from_symb("x,y,z,-1").time_inv, -1);
    EXPECT_EQ(get_op_from_symb("x,y,z,t").mat.rows(), 5);
}

TEST(ReducedTranslation, FloorIntoTheCell) {
    rational_matrix m(2, 2);
    const std::vector<std::pair<rational, rational>> cases = {
        {{7, 4}, {3, 4}}, {{-1, 4}, {3, 4}}, {{-5, 4}, {3, 4}}, {{3, 1}, {0, 1}}, {{-2, 1}, {0, 1}}, {{2, -2}, {0, 1}}};
    for (const auto& c : cases) {
        m(1, 2) = c.first;
        reduced_translation(m);
        EXPECT_EQ(m(1, 2).numerator, c.second.numerator);
        EXPECT_EQ(m(1, 2).denominator, c.second.denominator);
    }
    rational_matrix one(1, 1);
    one(1, 1) = rational{5, 4};
    reduced_translation(one);
    EXPECT_EQ(one(1, 1).numerator, 5);
}

TEST(WriteSymbol, OperatorAndSettingForms) {
    auto op = [](const char* s) { return get_op_from_symb(s); };
    EXPECT_EQ(string_from_op(op("x,y,z")), "x,y,z,+1");
    EXPECT_EQ(get_symb_from_rational_mat(op("x,y,z").mat), "x,y,z");
    EXPECT_EQ(get_symb_from_rational_mat(op("-y,x-y,z+1/2").mat), "-y,x-y,z+1/2");
    EXPECT_EQ(get_symb_from_rational_mat(op("x,y,z-1/4").mat), "x,y,z+3/4");
    EXPECT_EQ(string_from_op(op("x,y,z+1/2,-1")), "x,y,z+1/2,-1");

    rational_matrix m = rational_matrix::identity(5);
    m(1, 1) = rational{2, 3};
    m(1, 2) = rational{-1, 2};
    m(1, 3) = rational{1, 2};
    m(1, 4) = rational{-3, 1};
    EXPECT_EQ(get_symb_from_rational_mat(m), "2x/3-y/2+z/2-3t,y,z,t");
    m(1, 1) = rational{12, 5};
    m(1, 2) = rational{0, 1};
    m(1, 3) = rational{0, 1};
    m(1, 4) = rational{0, 1};
    m(1, 5) = rational{-1, 4};
    EXPECT_EQ(get_symb_from_rational_mat(m), "12x/5-1/4,y,z,t");

    symm_oper_type six;
    allocate_op(6, six);
    six.time_inv = -1;
    EXPECT_EQ(string_from_op(six, "x1x2x3"), "x1,x2,x3,x4,x5,-1");

    rational_matrix s(4, 4);
    get_mat_from_symb_int("a,-c,b;1/2,0,0", s);
    EXPECT_EQ(get_symb_from_rational_mat(s, "abc", 1), "a,-c,b;1/2,0,0");
    get_mat_from_symb_int("a,-c,b;-1/4,0,0", s);
    EXPECT_EQ(get_symb_from_rational_mat(s, "abc"), "a,-c,b;-1/4,0,0");
    EXPECT_EQ(get_symb_from_rational_mat(rational_matrix::identity(4), "abc"), "a,b,c;0,0,0");

    rational_matrix r(4, 4);
    r(4, 4) = rational{1, 1};
    r(1, 4) = rational{1, 2};
    r(2, 2) = rational{2, 2};
    r(3, 3) = rational{1, 1};
    EXPECT_EQ(get_symb_from_rational_mat(r), "1/2,1y,z");
    r(1, 4) = rational{0, 1};
    EXPECT_EQ(get_symb_from_rational_mat(r), ",1y,z");
}

TEST(WriteSymbol, WrittenSymbolsReadBack) {
    // Long superspace symbols are written in full and read back to the same matrix.
    const std::vector<const char*> symbols = {
        "-x+y+1/3,-x+2/3,z+5/6,-1", "x1-x4+1/2,x2,x3,x4+x1+3/4,x5+x6,x6,x7,x8,x9+1/7,+1",
        "2x/3-y/2+z/2-3t,y+t,z,t,-1"};
    for (const char* s : symbols) {
        symm_oper_type a = get_op_from_symb(s);
        ASSERT_EQ(err_zyml.error_code, 0) << s << ": " << err_zyml.message;
        symm_oper_type b = get_op_from_symb(string_from_op(a, get_dimension_symmop(s) > 10 ? "x1x2x3" : "xyz"));
        ASSERT_EQ(err_zyml.error_code, 0) << s;
        EXPECT_TRUE(equal_symm_oper(a, b)) << s << " -> " << string_from_op(a);
    }
}

TEST(WriteSymbol, RealAndIntegerForms) {
    const int_mat3 id = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const real_mat3 idr = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(string_from_mat_tr_i(id, {0, 0, 0.5f}), "x,y,z+1/2");
    EXPECT_EQ(string_from_mat_tr_i({{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}), "2x,y,z");
    EXPECT_EQ(string_from_mat_tr_r(idr, {0, 0, 0.5f}), "x,y,z+1/2");
    EXPECT_EQ(string_from_mat_tr_r({{{0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}), "x/2,y,z");
    EXPECT_EQ(string_from_mat_tr_r({{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}), "0,y,z");
    EXPECT_EQ(get_symb_from_mat_tr_i(id, {0.5f, 0, 0}), "(1/2,0,0; a,b,c)");
    EXPECT_EQ(get_symb_from_mat_tr_i(id, {0.5f, 0, 0}, true), "(a,b,c; 1/2,0,0)");
    EXPECT_EQ(get_symb_from_mat_tr_r(idr, {0, -0.25f, 0}, true), "(a,b,c; 0,-1/4,0)");
}

namespace {

// The same text in x1, x2, x3 letters: read and written by the general code, which the common
// xyz texts bypass.
std::string in_numbered_letters(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == 'x' || c == 'y' || c == 'z') {
            r += 'x';
            r += static_cast<char>('1' + (c - 'x'));
        } else {
            r += c;
        }
    }
    return r;
}

std::string in_xyz_letters(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 'x' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '3') {
            r += static_cast<char>('x' + (s[i + 1] - '1'));
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

}  // namespace

TEST(ReadSymbol, CommonTextsReadAsTheirNumberedLetterForms) {
    // Term orders, signs, blanks, constants in front, with and without the time item.
    const std::vector<std::string> texts = {
        "x,y,z",          "-x,-y,-z,+1",      "-y,x-y,z+1/3,-1",  " y+1/2 , -x , z ,1", "1/2-x,y,-z",
        "-y+x,x,-z+5/6",  "z,x,y,-1",         "2x,-3y,z+1/4",     "+x,+y,+z,+1",        "x-y,x,z+12/8",
        "-x+y,y,-z-1/3",  "y+x-z,y,z+7/12,1", "x,y,z+0",          "x,y,z-2",            "-z+1/2,-y+1/4,-x+3/4"};
    for (const std::string& t : texts) {
        rational_matrix a(4, 4), b(4, 4);
        int ta = 0, tb = 0;
        get_mat_from_symb_int(t, a, &ta);
        ASSERT_EQ(err_zyml.error_code, 0) << t << ": " << err_zyml.message;
        get_mat_from_symb_int(in_numbered_letters(t), b, &tb);
        ASSERT_EQ(err_zyml.error_code, 0) << in_numbered_letters(t) << ": " << err_zyml.message;
        EXPECT_EQ(rows_of(a), rows_of(b)) << t;
        EXPECT_EQ(ta, tb) << t;
    }
    // Texts outside the common form still fail with the reader's own messages.
    for (const char* t : {"x,x,z", "x,y", "x,y,z,2", "x,,z", "x,y+1/0,z", "x,y,z,1,1", "x,y-,z"}) {
        rational_matrix a(4, 4);
        get_mat_from_symb_int(t, a);
        EXPECT_NE(err_zyml.error_code, 0) << t;
    }
}

TEST(WriteSymbol, CommonOperatorsWrittenAsTheNumberedLetterForms) {
    // Integral linear parts and translations of many denominators, written in xyz letters and in
    // x1, x2, x3 letters; both texts read back to the same operator.
    std::uint64_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(range));
    };
    const int dens[] = {1, 2, 3, 4, 6, 8, 12, -2};
    int written = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        rational_matrix m = rational_matrix::identity(4);
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) m(i, j) = rational{next(5) - 2 + (next(12) == 0 ? 7 : 0), 1};
            m(i, 4) = rational{next(27) - 13, dens[next(8)]};
        }
        if (rational_is_singular(m, 3)) continue;
        const int ti = next(2) == 0 ? 1 : -1;
        const std::string xyz_text = get_symb_from_rational_mat(m, "xyz", ti);
        const std::string numbered = get_symb_from_rational_mat(m, "x1x2x3", ti);
        EXPECT_EQ(xyz_text, in_xyz_letters(numbered)) << rows_of(m);
        EXPECT_EQ(get_symb_from_rational_mat(m), in_xyz_letters(get_symb_from_rational_mat(m, "x1x2x3"))) << rows_of(m);
        rational_matrix a(4, 4), b(4, 4);
        int ta = 0, tb = 0;
        get_mat_from_symb_int(xyz_text, a, &ta);
        ASSERT_EQ(err_zyml.error_code, 0) << xyz_text;
        get_mat_from_symb_int(numbered, b, &tb);
        ASSERT_EQ(err_zyml.error_code, 0) << numbered;
        EXPECT_EQ(rows_of(a), rows_of(b)) << xyz_text;
        EXPECT_EQ(ta, tb) << xyz_text;
        ++written;
    }
    EXPECT_GT(written, 1000);
}
