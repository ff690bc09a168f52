// The blank that would join two numbers, or a letter and a number, once the readers drop the
// blanks of an operator or setting text: where it is found, how it is told, and the one refusal
// that every reader makes of it.
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/joined_numbers.hpp>

#include <functional>
#include <string>
#include <string_view>

using namespace zyml;

namespace {

constexpr std::size_t none = std::string_view::npos;

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Which runs of blanks and tabs join what stands around them, and where the first such run begins.
TEST(JoinedNumbers, WhichBlanksJoin) {
    struct pair_case {
        char before, after;
        bool joins;
    };
    const pair_case pairs[] = {
        {'1', '2', true},  {'1', '.', true},  {'.', '5', true},  {'x', '1', true},  {'a', '0', true},
        {'2', 'a', false}, {'+', '1', false}, {'1', '-', false}, {',', '1', false}, {'1', ',', false},
        {';', '1', false}, {'/', '2', false}, {'2', '/', false}, {'.', '.', false}, {'x', 'y', false},
        {'x', '.', false},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(detail::blank_joins(p.before, p.after), p.joins) << '"' << p.before << "\" \"" << p.after << '"';

    struct text_case {
        const char* text;
        std::size_t at;
    };
    const text_case texts[] = {
        // Joining: digit and digit, digit and point, point and digit, letter and digit; runs.
        {"1/2 0", 3},
        {"1 .5", 1},
        {"1. 5", 2},
        {"x 1", 1},
        {"a1,a 2", 4},
        {"1/2   0", 3},
        {"1/2\t\t0", 3},
        {"1/2 \t 0", 3},
        {"2 x,1 2", 5},  // the first joining run, not the first run
        // Keeping their meaning: a sign, a comma, a ";", a "/", either end, a number then a letter.
        {"x + 1/2", none},
        {"x +1", none},
        {"1 -x", none},
        {"1 ,2", none},
        {"1, 2", none},
        {"1; 2", none},
        {"1 /2", none},
        {"1/ 2", none},
        {" 12", none},
        {"12 ", none},
        {"\t12\t", none},
        {"2 a", none},
        {"2  x,y,z", none},
        {"", none},
        {" ", none},
    };
    for (const auto& t : texts) EXPECT_EQ(detail::joining_blank(t.text), t.at) << '"' << t.text << '"';
}

// The reason, whole and quoting the text or not, for each kind of run and what it would join.
TEST(JoinedNumbers, ReasonTexts) {
    const std::string one = " into one number: remove it, or separate them with a comma";
    const std::string several = " into one number: remove them, or separate the numbers with a comma";
    struct reason_case {
        const char* text;
        bool quote;
        std::string reason;
    };
    const reason_case cases[] = {
        {"1/2 0", false, "the blank in column 4 would join \"2\" and \"0\"" + one},
        {"1/2 0", true, "the blank in column 4 of \"1/2 0\" would join \"2\" and \"0\"" + one},
        {"0.  25", false, "the blanks from column 3 would join \"0.\" and \"25\"" + several},
        {"1/2\t0", false, "the tab in column 4 would join \"2\" and \"0\"" + one},
        {"1\t\t2", false, "the tabs from column 2 would join \"1\" and \"2\"" + several},
        {"1 \t2", false, "the blanks and tabs from column 2 would join \"1\" and \"2\"" + several},
        {"12.5 .25", false, "the blank in column 5 would join \"12.5\" and \".25\"" + one},
        {"x 1", false,
         "the blank in column 2 would join \"x\" and \"1\" into \"x1\": remove it if \"x1\" is meant, or separate them "
         "with a comma"},
        {"a,b,c  4", true,
         "the blanks from column 6 of \"a,b,c  4\" would join \"c\" and \"4\" into \"c4\": remove them if \"c4\" is "
         "meant, or separate the letter and the number with a comma"},
        {"x\t 12", false,
         "the blanks and tabs from column 2 would join \"x\" and \"12\" into \"x12\": remove them if \"x12\" is meant, "
         "or separate the letter and the number with a comma"},
        // A number longer than 12 characters is quoted cut.
        {"1 12345678901234", false, "the blank in column 2 would join \"1\" and \"123456789012...\"" + one},
    };
    for (const auto& c : cases) {
        const std::size_t at = detail::joining_blank(c.text);
        ASSERT_NE(at, none) << c.text;
        EXPECT_EQ(detail::joining_blank_reason(c.text, at, none, c.quote), c.reason) << c.text;
        // Room enough for the whole reason changes nothing.
        EXPECT_EQ(detail::joining_blank_reason(c.text, at, c.reason.size(), c.quote), c.reason) << c.text;
    }
}

// Less room cuts the quoted text first, then leaves it out, then cuts the numbers quoted, and at
// last names what would be joined without quoting it: the sentence is never cut.
TEST(JoinedNumbers, ReasonsCutTheirQuotesNeverTheirSentence) {
    const std::string text = "x,y,z+" + std::string(40, '1') + "/2 3";
    const std::size_t at = detail::joining_blank(text);
    ASSERT_EQ(at, 48u);
    const std::string tail = " would join \"2\" and \"3\" into one number: remove it, or separate them with a comma";
    EXPECT_EQ(detail::joining_blank_reason(text, at, none, true),
              "the blank in column 49 of \"" + text + "\"" + tail);
    // Room for the reason and 20 characters of the text between its quotes and the dots.
    const std::string bare = "the blank in column 49" + tail;
    EXPECT_EQ(detail::joining_blank_reason(text, at, bare.size() + 4 + 2 + 20 + 3, true),
              "the blank in column 49 of \"" + text.substr(0, 20) + "...\"" + tail);
    // Too little for eight characters of it: the text is left out.
    EXPECT_EQ(detail::joining_blank_reason(text, at, bare.size() + 4 + 2 + 7 + 3, true), bare);
    EXPECT_EQ(detail::joining_blank_reason(text, at, bare.size(), true), bare);
    // Long numbers are cut to the room there is; less still gives the sentence without them.
    const std::string digits = "x " + std::string(30, '7');
    EXPECT_EQ(detail::joining_blank_reason(digits, 1, none),
              "the blank in column 2 would join \"x\" and \"777777777777...\" into \"x77777777777...\": remove it if "
              "\"x77777777777...\" is meant, or separate them with a comma");
    EXPECT_EQ(detail::joining_blank_reason(digits, 1, 128),
              "the blank in column 2 would join \"x\" and \"777...\" into \"x77...\": remove it if \"x77...\" is "
              "meant, or separate them with a comma");
    EXPECT_EQ(detail::joining_blank_reason(digits, 1, 110),
              "the blank in column 2 would join a letter and a number: remove it, or separate them with a comma");
    EXPECT_EQ(detail::joining_blank_reason("1 \t2", 1, 40),
              "the blanks and tabs from column 2 would join two numbers: remove them, or separate them with a comma");
}

// The one refusal of the readers: the caller's head, the column in the whole typed text although
// only a part of it is searched, the text quoted in the reason or after the head, and always the
// whole sentence within the record, however long the text and whatever the run.
TEST(JoinedNumbers, RefusalKeepsItsSentenceWhateverTheLength) {
    // Only the part is searched: the joining blank of the first part is no fault of the second.
    clear_error();
    const std::string_view typed = "1 2;a,b 3,c";
    EXPECT_FALSE(detail::refuse_joining_blank("Head: ", typed, typed.substr(4, 1)));
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_TRUE(detail::refuse_joining_blank("Head: ", typed, typed.substr(4)));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Head: the blank in column 8 of \"1 2;a,b 3,c\" would join \"b\" and \"3\" into \"b3\": "
                                "remove it if \"b3\" is meant, or separate them with a comma");
    EXPECT_TRUE(detail::refuse_joining_blank(" Bad: ", typed, typed, {detail::joined_text_place::after_head}));
    EXPECT_EQ(err_zyml.message, " Bad: 1 2;a,b 3,c: the blank in column 2 would join \"1\" and \"2\" into one number: "
                                "remove it, or separate them with a comma");

    // Each kind of run, after a number and after a letter, in texts of every length, under the
    // longest heads the readers give.
    const std::string_view runs[] = {" ", "   ", "\t", "\t\t", " \t "};
    const std::string_view joined[] = {"1/2", "x", "a", "1.", "12345678901234567890"};
    const std::string_view heads[] = {"Get_Mat_From_Symb_Int@SPACEG: ", " The provided symbol is illegal: ",
                                      "The string don't have a correct format to define a vector: "};
    const std::size_t lengths[] = {0, 60, 140, 170, 400, 5000};
    for (const std::string_view head : heads)
        for (const auto place : {detail::joined_text_place::in_reason, detail::joined_text_place::after_head})
            for (const std::string_view run : runs)
                for (const std::string_view before : joined)
                    for (const std::size_t length : lengths) {
                        const std::string text = std::string(length, 'x') + "," + std::string(before) +
                                                 std::string(run) + "4321,-y,z";
                        SCOPED_TRACE(std::string(head) + "|" + text.substr(length) + "| after " +
                                     std::to_string(length));
                        clear_error();
                        ASSERT_TRUE(detail::refuse_joining_blank(head, text, text, {place}));
                        const std::string& m = err_zyml.message;
                        EXPECT_EQ(m.rfind(head.substr(0, head.size() - 1), 0), 0u) << m;
                        EXPECT_TRUE(ends_with(m, " with a comma")) << m;
                        EXPECT_LT(m.size(), error_message_length + 1) << m;
                        const std::string column = std::to_string(length + 2 + before.size());
                        EXPECT_NE(m.find(" column " + column + " "), std::string::npos) << m;
                    }
}

// The readers of three-dimensional texts give that refusal in their words, with the whole
// sentence for a long text too, the column counted in the whole text even where the blank stands
// in a piece of it (the origin of a setting).
TEST(JoinedNumbers, ReadersKeepTheirSentenceForLongTexts) {
    const std::string long_origin = "0,0," + std::string(200, '1') + "/2 1";
    mat3_r m{};
    vec3_r o{};
    const std::function<void()> reads[] = {
        [&] { read_fract(long_origin.substr(4)); },
        [&] { get_vec_from_fracstr(long_origin); },
        [&] { get_vec_from_string(std::string(200, ' ') + "x 2", "xyz"); },
        [&] { get_mat_from_symb(std::string(200, '1') + "x,y,z  4", "xyz"); },
        [&] { get_transf("a,b,c;" + long_origin, m, &o); },
        [&] { get_transf(std::string(200, '1') + "a,b,c \t 2;0,0,0", m, &o); },
    };
    for (const auto& read : reads) {
        clear_error();
        read();
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_TRUE(ends_with(err_zyml.message, " with a comma")) << err_zyml.message;
        EXPECT_LE(err_zyml.message.size(), error_message_length) << err_zyml.message;
    }
    clear_error();
    get_transf("a,b,c;" + long_origin, m, &o);
    EXPECT_EQ(err_zyml.message.rfind(" Bad origin setting...: a,b,c;0,0,1111", 0), 0u) << err_zyml.message;
    EXPECT_NE(err_zyml.message.find("...: the blank in column 213 would join"), std::string::npos) << err_zyml.message;
    // A bracket inside a setting is read as a blank: what it would join is refused as read.
    clear_error();
    get_transf("a,b,c;1/2)3,0,0", m, &o);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("would join \"2\" and \"3\""), std::string::npos) << err_zyml.message;
}
