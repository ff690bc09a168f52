// Sessions of the program as a user runs it: scripted input piped into the built program in an
// empty directory, with and without the shipped database.
#include "driver_test_util.hpp"

#include <regex>

namespace {

using namespace drvtest;

const std::regex total_line_re(
    "\nTotal CPU_TIME for this calculation: [ 0-9]{6} minutes and [ 0-9]{8}\\.[0-9]{3} seconds\n");
const std::regex request_time_re("CPU_TIME for this calculation: [ 0-9]{8}\\.[0-9]{3} seconds\n");

// The run ended by an empty line: status 0, nothing on standard error, and the last piece of
// the output is the total time line alone.
void expect_orderly_end(const run_result& r) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto pieces = requests_of(r.out);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front(), "");
    EXPECT_TRUE(std::regex_match(pieces.back(), total_line_re)) << pieces.back();
}

struct text_request {
    const char* line;
    bool needs_db;  // the report names what only the database's identification gives
};

// Requests of the road of request texts, each answered with a negative index: the program prints
// exactly the group's report and the index prompt.
TEST(Sessions, TextRequestsPrintTheReport) {
    const text_request requests[] = {
        {"62", false},
        {"P n m a", false},
        {"Pnma", false},
        {"P2_1/c", false},
        {"Aea2", false},
        {"B 2 C B", false},
        {"-P 2ac 2n", false},
        {"123    :: a,-c,b;1/2,0,0", false},
        {"2 :: a,b,c;1/4,1/4,1/4", false},
        {"Pnma :: a,b,c;1/4,0,0 trn_to", false},
        {"x,-y,z;-x,y+1/2,-z", true},
        {"x,-y,z,-1;-x,y+1/2,-z,+1", true},
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", true},
        {"x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1", true},
        {"Pn'ma", true},
        {"UNI Pnna.1'_a[Pncm]", true},
        {"UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0", true},
    };
    for (bool with_db : {true, false}) {
        std::string input;
        for (const auto& q : requests) input += std::string(q.line) + "\n-1\n";
        input += "\n";
        const run_result r = run_kestrum(input, with_db);
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), std::size(requests) + 2);
        for (std::size_t i = 0; i < std::size(requests); ++i) {
            SCOPED_TRACE(requests[i].line);
            const std::string& got = pieces[i + 1];
            if (with_db || !requests[i].needs_db) {
                EXPECT_EQ(got, report_of(requests[i].line) + index_prompt);
            } else {
                EXPECT_TRUE(got.size() > index_prompt.size() &&
                            got.compare(got.size() - index_prompt.size(), index_prompt.size(), index_prompt) == 0)
                    << got;
            }
        }
    }
}

TEST(Sessions, FailedRequestGoesBackToTheExamples) {
    for (bool with_db : {true, false}) {
        const run_result r = run_kestrum("Q 9 9\nPnma :: -a,b,c;0,0,0\ntrn_to\n\n", with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 5u);
        // No index prompt after a failure: the message, then the next example block.
        EXPECT_EQ(pieces[1].find(index_prompt), std::string::npos);
        EXPECT_EQ(pieces[1].rfind("\n    ", 0), 0u) << pieces[1];
        EXPECT_EQ(pieces[2],
                  " => The determinant of the transformation matrix should be positive\n"
                  " => Provided setting not applied!\n"
                  "\n    The determinant of the transformation matrix should be positive\n");
        // A line that is blank only after the cut at "trn_to" is a request, and fails.
        EXPECT_EQ(pieces[3].rfind("\n    ", 0), 0u) << pieces[3];
    }
}

TEST(Sessions, IndexPromptRepeatsUntilAnInteger) {
    const run_result r = run_kestrum("Pnma\n\nabc\nfull -1\n-1\n\n", false);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1], report_of("Pnma") + index_prompt + index_prompt + index_prompt + index_prompt);
}

TEST(Sessions, EndOfInputEndsTheRun) {
    struct eof_case {
        const char* input;
        const char* message;
        std::size_t pieces;
    };
    const eof_case cases[] = {
        {"", "kestrum: end of input at the request prompt\n", 2},
        {"Pnma\n-1\n", "kestrum: end of input at the request prompt\n", 3},
        {"Pnma\n-1", "kestrum: end of input at the request prompt\n", 3},
        {"Pnma\n", "kestrum: end of input at the subgroup index prompt\n", 2},
        {"Pnma\nabc\n", "kestrum: end of input at the subgroup index prompt\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const run_result r = run_kestrum(c.input, false);
        EXPECT_EQ(r.status, zyml::kestrum::exit_end_of_input);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out.find("Total CPU_TIME"), std::string::npos);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), c.pieces);
        // The output stops at the prompt where the input ended.
        EXPECT_TRUE(pieces.back().empty() || pieces.back() == report_of("Pnma") + index_prompt ||
                    pieces.back() == report_of("Pnma") + index_prompt + index_prompt)
            << pieces.back();
    }
}

TEST(Sessions, EmptyAndBlankLinesEndTheRun) {
    for (const char* input : {"\n", "     \n", "\nPnma\n"}) {
        const run_result r = run_kestrum(input, false);
        expect_orderly_end(r);
        EXPECT_EQ(requests_of(r.out).size(), 2u);
    }
}

}  // namespace
