// Requests of a generator list in the bracketed form, "(x,y,-z)' (-x,y,z)": the request reads
// every item as the list reader does, and refuses what stands outside the brackets with the
// reader's message.
#include "dbrequest_test_util.hpp"

#include <zymbrel/groups/generators.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

using namespace zyml;
using namespace dbreq;

namespace {

outcome request(std::string_view text) {
    outcome o;
    testing::internal::CaptureStdout();
    set_spacegroup_gen(text, o.g, std::nullopt, nullptr, std::nullopt, magnetic_dir());
    return finish(std::move(o));
}

}  // namespace

// Touching items, blanks or tabs between them and inside them, and primes after blanks build the
// group of the items as a plain list.
TEST(BracketedRequest, EveryItemBuildsTheGroup) {
    struct built {
        const char* text;
        const char* plain;
        int multip, shub;
    };
    const built cases[] = {
        {"(x,y,-z)'(-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4, 157},
        {"(x,y,-z)' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4, 157},
        {"(x, y,-z)' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4, 157},
        {"(x,y,-z) ' (-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4, 157},
        {"(x,y,-z)\t'\t(-x,y,z)", "x,y,-z,-1;-x,y,z,+1", 4, 157},
        {"(x,y,-z)(-x,y,z)", "x,y,-z,+1;-x,y,z,+1", 4, 155},
        {"(-x,y,-z)(x,y,-z)'(-x,-y,-z)", "-x,y,-z,+1;x,y,-z,-1;-x,-y,-z,+1", 8, 0},
        {"(x+1/2,-y,z+1/4)'(-x,-y,-z)", "x+1/2,-y,z+1/4,-1;-x,-y,-z,+1", 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const outcome o = request(c.text);
        ASSERT_EQ(o.code, 0) << o.message;
        const outcome plain = request(c.plain);
        ASSERT_EQ(plain.code, 0) << plain.message;
        EXPECT_EQ(o.g->multip, c.multip);
        EXPECT_EQ(o.g->multip, plain.g->multip);
        EXPECT_EQ(o.g->shub_number, plain.g->shub_number);
        EXPECT_EQ(o.g->spg_number, plain.g->spg_number);
        EXPECT_EQ(o.g->generators_list, c.plain);
        if (c.shub != 0) {
            EXPECT_EQ(o.g->shub_number, c.shub);
        }
    }
    // The second glide of a monoclinic group is no longer lost: group 13, not 7.
    const outcome p2c = request("(x+1/2,-y,z+1/4)'(-x,-y,-z)");
    ASSERT_EQ(p2c.code, 0) << p2c.message;
    EXPECT_EQ(p2c.g->spg_number, 13);
    // Superspace: both items.
    const outcome ssg = request("(x1,x2,-x3,x4)'(-x1,x2,x3,x4)");
    ASSERT_EQ(ssg.code, 0) << ssg.message;
    EXPECT_EQ(ssg.g->generators_list, "x1,x2,-x3,x4,-1;-x1,x2,x3,x4,+1");
    EXPECT_EQ(ssg.g->multip, 4);
}

// What the list reader refuses the request refuses in the same words, and builds nothing.
TEST(BracketedRequest, RefusalsAreTheListReaders) {
    const char* refused[] = {
        "(x,y,-z)',(-x,y,z)", "(x,y,-z)'|(-x,y,z)", "(x,y,-z)'';(-x,y,z)", "(x,y,-z,-1);(-x,y,z)",
        "((x,y,z))",          "(x,y,-z);(-x,y,z",   "(x,y,z)()",           "(x,y,-z)' (-x,y,z))",
        "(x+1/2 4,-y,z) (-x,-y,z)'", "(x,y,-z",      "x,y,-z)",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        int d = 0, n = 0;
        std::vector<std::string> gen;
        get_generators_from_str(text, d, gen, n);
        const std::string expected = err_zyml.message;
        ASSERT_EQ(err_zyml.error_code, 1);
        const outcome o = request(text);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, expected);
        EXPECT_EQ(o.g, nullptr);
    }
    const outcome doubled = request("(x,y,-z)'';(-x,y,z)");
    EXPECT_EQ(doubled.message, "Iso_To_Jones_Notation@SPACEG: the second prime in column 10 of \"(x,y,-z)'';(-x,y,z)\": "
                               "an operator in brackets takes one prime, for time reversal");
    // A time item is never made up for an operator that holds one.
    const outcome timed = request("(x,y,-z,-1);(-x,y,z)");
    EXPECT_EQ(timed.message, "Iso_To_Jones_Notation@SPACEG: the time item \"-1\" in column 9 of "
                             "\"(x,y,-z,-1);(-x,y,z)\": in brackets time reversal is written as a prime after the \")\", "
                             "as in \"(x,y,-z)'\"");
    // A run of blanks after a letter in a plain list keeps the whole of its sentence.
    const outcome run = request("x1,x2,x  3,x4;-x1,-x2,-x3,-x4");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.message, "Get_Mat_From_Symb_Int@SPACEG: the blanks from column 8 would join \"x\" and \"3\" into "
                           "\"x3\": remove them if \"x3\" is meant, or separate the letter and the number with a comma");
}
