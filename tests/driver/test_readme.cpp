// The README as a user reads it: the session it shows, the messages it quotes and what it says
// requests give, each run through the built program in an empty directory.
#include "driver_test_util.hpp"

#include "analysis/oracle_fixtures.hpp"
#include "databases/db_test_util.hpp"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include <zymbrel/requests/spacegroup_request.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>

#include <internal/foundation/trim.hpp>

namespace {

using namespace drvtest;
using zyml::detail::rtrimmed;

// The text is read on the first call and kept for the rest of the process, so the tests here look
// at one and the same copy and the reference returned stays valid. Reading inside the function
// also keeps the file access out of the static initialization of the tables below.
const std::string& readme_text() {
    // The path starts from the source directory given at compile time, not from the working
    // directory, so the tests may be started from anywhere.
    static const std::string text = read_file(std::filesystem::path(ZYML_SOURCE_DIR) / "README.md");
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The README's text with each line break and the indentation after it read as one blank, so
// that a sentence is found whatever its line breaks.
const std::string& readme_flowed() {
    // The lambda runs once, on the first call, and its result is kept. The sentences quoted in the
    // claims are searched in this text, while the blocks are cut from the unflowed text, where the
    // indentation still marks them.
    static const std::string text = [] {
        std::string out;
        const std::string& in = readme_text();
        // The index also moves inside the loop body, where the blanks after a line break are
        // skipped, so one pass of the loop can use up several characters.
        for (std::size_t i = 0; i < in.size(); ++i) {
            // Characters other than the line break are copied as they are. A run of blanks inside
            // a line is therefore kept, and a quoted sentence must hold the same number of blanks
            // there.
            if (in[i] != '\n') {
                out.push_back(in[i]);
                continue;
            }
            // The line break itself becomes the blank and the indentation after it is skipped:
            // "gives\n  13 subgroups" reads "gives 13 subgroups". An empty line leaves two blanks,
            // one for each of its two line breaks, so a sentence quoted with single blanks does
            // not match across a paragraph boundary. A blank left at the end of a README line
            // would likewise make two.
            out.push_back(' ');
            while (i + 1 < in.size() && in[i + 1] == ' ') ++i;
        }
        return out;
    }();
    return text;
}

// An indented block of the README (outside the fenced blocks): its lines without the four
// blanks of the indentation, blank lines inside it kept, and the prose line before it.
struct block {
    // The last line of text above the block, as it stands in the README with its own line breaks.
    // Blank lines between that line and the block are passed over. It is empty when the block has
    // no text before it, and it is what block_after searches for its anchors.
    std::string before;
    // The text is cut by exactly four characters, so deeper indentation stays in the line. The
    // blanks at the start of " => ..." and of the report lines are part of the output and are
    // compared as such.
    std::vector<std::string> lines;
};

// One pass over the README with two pieces of state, the fence flag and the last prose line. The
// vector is built once and not changed afterwards, so a pointer to one of its elements stays
// valid; the tests below rely on that when they recognise the session and the C++ output by
// address rather than by content.
const std::vector<block>& readme_blocks() {
    static const std::vector<block> blocks = [] {
        std::vector<block> found;
        const std::vector<std::string> lines = lines_of(readme_text());
        // True from an opening fence to its closing one. Lines in between are skipped, so code
        // with four blanks of indentation inside a fence is not taken for an indented block.
        bool fenced = false;
        // The most recent line that is neither blank nor indented by four. It is not cleared when
        // a block is stored, so two blocks with only a fenced block between them have the same
        // prose line.
        std::string prose;
        // The index is shared with the inner loop that collects a block, which moves it over the
        // whole block in one pass of this loop.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            // Opening and closing fences look alike here, so each one flips the flag. Only a fence
            // at the start of a line counts, and an unpaired one would turn the rest of the README
            // inside out: text would be skipped and fenced code read as text.
            if (l.starts_with("```")) fenced = !fenced;
            // The second condition is for the closing fence, whose line has just set the flag back
            // to false. Without it the three backquotes would go on as a line of prose and replace
            // the line that an anchor is searched in.
            if (fenced || l.starts_with("```")) continue;
            // Up to three blanks of indentation still count as prose, so a wrapped line of a list
            // item can be the line before a block.
            if (!l.starts_with("    ")) {
                // Blank lines do not replace the prose line. A block is set off by an empty line,
                // and without this test the text before it would be that empty line.
                if (!rtrimmed(l).empty()) prose = l;
                continue;
            }
            // The prose line is copied, not moved, as a later block may need it again.
            block b{prose, {}};
            // Blank lines are taken into the block while it is being collected, which keeps two
            // indented parts with an empty line between them together as one block. Whether such a
            // blank line really lay inside is known only at the end, when the trailing ones are
            // removed again. A blank line shorter than four characters is stored as an empty one,
            // since it has no fourth character to cut at.
            for (; i < lines.size() && (lines[i].starts_with("    ") || rtrimmed(lines[i]).empty()); ++i)
                b.lines.push_back(lines[i].size() >= 4 ? lines[i].substr(4) : std::string());
            // The inner loop stopped on the first line that is not part of the block, and the
            // outer loop is about to step forward. Going back one line lets that line be looked at
            // in its turn; otherwise a fence or a prose line right after a block would be missed.
            // At least one line was taken, so the index cannot fall below zero.
            --i;
            while (!b.lines.empty() && rtrimmed(b.lines.back()).empty()) b.lines.pop_back();
            // The block is complete here, so it can be moved. Blocks are stored in the order of
            // the README, which is the order in which block_after and the tests meet them.
            found.push_back(std::move(b));
        }
        return found;
    }();
    return blocks;
}

// A line of a shown output that marks lines left out ("[... 102 more progress lines ...]").
bool is_omission(const std::string& line) {
    // The mark may be indented like the output around it, so the test begins at the first
    // character that is not a blank.
    const std::size_t first = line.find_first_not_of(' ');
    // A line that is empty or holds blanks alone has no such character. It is turned away before
    // the view is cut, as a position beyond the end would make substr throw. The view avoids
    // copying the line for a test of five characters.
    return first != std::string::npos && std::string_view(line).substr(first).starts_with("[...");
}

// The block that follows the prose line holding the anchor.
const block* block_after(std::string_view anchor) {
    // The first block whose preceding line holds the anchor wins. That field is a single README
    // line, so an anchor must fit on one line there: a sentence rewrapped so that the anchor is
    // broken is not found, although the flowed text would still hold it.
    for (const block& b : readme_blocks())
        if (b.before.find(anchor) != std::string::npos) return &b;
    // No block is a valid answer and the caller decides what it means. Where the block itself is
    // needed the tests stop with an assertion; where it serves only for a comparison of addresses,
    // a null pointer equals no block and so excludes none.
    return nullptr;
}

// A piece of the README line right before the session. Moving text in between, or rewrapping that
// line, needs a new anchor here, or the session test stops at its first assertion.
const std::string session_anchor = "on the line where the answer is typed, so in a piped run the next output follows them";
// The line before the output of the C++ example, found in the same way. That block is left to
// another test, so it is looked up here in order to be passed over.
const std::string cpp_output_anchor = "It prints, in part:";

// A message line: a line of an indented block outside the session that reports a failure or a
// warning ("Routine@MODULE: ..." or " => ...").
bool is_message_line(const std::string& line) {
    // An '@' anywhere in the line is enough, as it joins the routine and module names of a
    // message. The two other forms must begin the line, blanks included: " => " counts with its
    // leading blank, after the four blanks of the README's indentation have been cut. A new kind
    // of message without '@' has to be added here, or its block is taken for plain output and
    // reported as not listed.
    return line.find('@') != std::string::npos || line.starts_with(" => ") || line.starts_with("Request not read: ");
}

// The output with the digits of the CPU-time figures masked, as they differ from run to run (their
// fields keep their widths).
std::string masked_times(std::string text) {
    // The words are shared by the line of one request and the line of the total, where "Total "
    // stands before them, so one search masks both.
    const std::string head = "CPU_TIME for this calculation:";
    // Each search starts where the last masking ended, so the loop moves forward through the text
    // and ends when no further time line is found.
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at)) {
        // Skips the label first. This makes sure that the next search cannot find the same place
        // again, and that masking begins at the figures.
        at += head.size();
        // Masking ends at the line break, so digits in the rest of the report are still compared.
        // Only digits are replaced: "        0.250 seconds" becomes "        #.### seconds", with
        // the blanks, the point and the words left to be compared. On the total line the minutes
        // and the seconds are both covered.
        for (; at < text.size() && text[at] != '\n'; ++at)
            if (text[at] >= '0' && text[at] <= '9') text[at] = '#';
    }
    return text;
}

// The number that a mark of omission counts of what it names ("[... 102 more progress lines
// ...]" counts 102 of "progress lines"), or none.
std::optional<std::size_t> omitted_count(const std::string& mark, const std::string& what) {
    // The opening of a mark with its blank, so that the count begins right after it.
    const std::string head = "[... ";
    // The opening is searched for rather than expected at the start, as the mark keeps the
    // indentation it has in the README.
    const std::size_t at = mark.find(head);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t first = at + head.size();
    // Stops at the first character that is not a digit, which leaves the half-open range from
    // first to end holding the count: for "[... 102 more progress lines ...]" these are the three
    // characters 102.
    std::size_t end = first;
    while (end < mark.size() && mark[end] >= '0' && mark[end] <= '9') ++end;
    // A mark without a number has an empty range and counts nothing. The other test compares
    // exactly the six characters of " more " and the name after the digits, so what follows the
    // name is free. For "progress lines" that is 14 + 6 = 20 characters. A mark that counts
    // something else gives no value, which lets the caller try one name after the other on the
    // same mark.
    if (end == first || mark.compare(end, what.size() + 6, " more " + what) != 0) return std::nullopt;
    // The range holds at least one digit and nothing but digits, so the conversion has a number to
    // read.
    return std::stoul(mark.substr(first, end - first));
}

// The inverse of lines_of but for the end: no line break follows the last line, and no lines give
// an empty text. The session test counts on this, as the line break after a run of lines then
// belongs to the gap that follows.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    // The separator goes before every line but the first, which also keeps empty lines of the
    // block in their places.
    for (std::size_t i = 0; i < lines.size(); ++i) s += (i > 0 ? "\n" : "") + lines[i];
    return s;
}

// Whether the output prints the given line (trailing blanks aside): as a line of its own, after
// the four blanks that precede a failed request's message, or after a prompt, where a piped run
// goes on without the line break that a user's answer would bring.
bool prints_line(const std::string& out, const std::string& line) {
    // Trailing blanks are dropped on both sides, as the README need not carry those of the output.
    // Leading blanks stay and must agree, apart from the four that are allowed below.
    const std::string want = rtrimmed(line);
    // The prompts are taken from the test utilities rather than written out again, and without
    // their first character, in the form they have when they begin one of the split lines.
    const std::string prompts[] = {request_prompt.substr(1), index_prompt.substr(1)};
    // The output is compared line by line and not searched as a whole. A message that is merely
    // part of a longer line is thus not accepted, which a search in the whole text would do.
    for (const std::string& l : lines_of(out)) {
        // A copy, because the prompts are cut off it in the next step.
        std::string got = rtrimmed(l);
        // Both prompts are tried in turn on the same text, so a line that begins with the request
        // prompt and goes on with the index prompt loses both. What is left is what the program
        // printed after them.
        for (const std::string& p : prompts)
            if (got.starts_with(p)) got.erase(0, p.size());
        // The whole rest of the line must agree. The second form covers a failed request, whose
        // message is moved in by four blanks, while the same text may also be printed as a warning
        // without them.
        if (got == want || got == "    " + want) return true;
    }
    return false;
}

// The session shown in the README is what the program prints for it: every run of lines between
// the marks of omission stands in the output, in order, and a mark that counts what it leaves
// out counts right.
TEST(Readme, TheSessionIsWhatTheProgramPrints) {
    // The session is found by the text before it, so its content can change without a change here
    // as long as the program prints it.
    const block* session = block_after(session_anchor);
    ASSERT_NE(session, nullptr) << "README.md shows no session after \"" << session_anchor << "\"";
    // Starts with one empty run, to which each mark adds another. There is thus one run more than
    // there are marks, and marks[i - 1] is the mark between the runs i - 1 and i.
    std::vector<std::vector<std::string>> chunks(1);
    std::vector<std::string> marks;
    for (const std::string& l : session->lines) {
        // The marks are kept aside and not compared with the output, where they do not occur. They
        // cut the session into the runs that must be found.
        if (is_omission(l)) {
            marks.push_back(l);
            // Opens the next run even if no line follows. A session that ended with a mark would
            // leave an empty run, which is found at once wherever the search stands.
            chunks.emplace_back();
        } else {
            chunks.back().push_back(l);
        }
    }
    // Two marks or more are needed. Without this check a session that had lost its marks, or a
    // block that is not the session, could pass with its counts unchecked.
    ASSERT_GE(chunks.size(), 3u);

    // The session's requests: the group, the index 2, and the empty line that ends the program.
    // They are written out here, so a README session for another group or index needs the same
    // change in this line.
    const run_result r = run_kestrum("Pnma\n2\n\n", true);
    expect_orderly_end(r);
    // The output and the README lines are masked in the same way; the times of this run would not
    // be those of the run shown.
    const std::string out = masked_times(r.out);
    // The end of the last run found. Text before the first run is not checked, and neither is text
    // after the last.
    std::size_t at = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::string text = masked_times(joined(chunks[i]));
        // The search begins behind the previous run, so the runs must come in the order shown. A
        // run is searched as one text with its line breaks, so its lines must also follow each
        // other without anything in between.
        const std::size_t found = out.find(text, at);
        // An assertion, as a run that is not found gives no position from which the gap or the
        // next search could begin.
        ASSERT_NE(found, std::string::npos) << "README.md session lines not printed in this order:\n" << text;
        // The first run has no mark before it.
        if (i > 0) {
            // What the program printed in place of the mark. It begins with the line break that
            // ends the run before, since the joined runs carry none at their end.
            const std::string gap = out.substr(at, found - at);
            // The value is absent when the mark counts something else or gives no number, and then
            // the gap is left uncounted.
            if (const auto n = omitted_count(marks[i - 1], "progress lines")) {
                // The first line break of the gap closes the run before it, and each line left out
                // adds one more. With 102 lines left out the gap holds 103 line breaks, and 103 -
                // 1 gives the count of the mark.
                EXPECT_EQ(count_of(gap, "\n") - 1, *n) << marks[i - 1];
            }
            // Subgroups take many lines each, so they are counted by a line that is printed once
            // for each of them, not by line breaks.
            if (const auto n = omitted_count(marks[i - 1], "subgroups")) {
                // The claim for Pnma with index 2 below counts the same line, seven in the full
                // output.
                EXPECT_EQ(count_of(gap, "Coset decomposition of"), *n) << marks[i - 1];
            }
        }
        // Moves on by the masked length. Masking replaces one character by one, so positions in
        // the two masked texts can be added like those of plain ones.
        at = found + text.size();
    }
}

// Every message line the README quotes, with a request that makes the program print it.
struct quoted_message {
    // The lines typed, with the empty line at the end that closes the run. These requests fail
    // before the index prompt or go on without needing an answer, so no line for the subgroup
    // index is given.
    const char* input;
    // The message as it stands in the README after its four blanks of indentation. A leading
    // blank, as in " => ...", belongs to the message and is compared.
    const char* line;
};

// The table and the README are held against each other in both directions by the test below: a
// message missing from either side fails. One request can print two messages, so "62 ::
// a,b/2,c;0,0,0" has two entries. The pieces of a long message are joined by the compiler into one
// line, which makes the blank at the end of a piece part of the text; a lost one shows up as a
// message that is not quoted.
const quoted_message quoted_messages[] = {
    {"62 :: a,b/2,c;0,0,0\n\n",
     " => Change_Setting_SpaceG@SPACEG: the axes of the setting a,b/2,c;0,0,0 are not all lattice translations of "
     "the group"},
    {"62 :: a,b/2,c;0,0,0\n\n", " => Provided setting not applied!"},
    {"1236 shub\n\n",
     "Set_SpaceGroup@GSPACEGROUPS: no space group has the number 1236: space groups are numbered 1 to 230; the "
     "magnetic group 1236 of the database is requested as \"1236 :: shub\""},
    {"P21/c\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: Hall symbol format is wrong, please check it!; \"P21/c\" matched no "
     "table symbol and was read as a Hall symbol"},
    {"Pca21\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: Hall symbol format is wrong, please check it!; \"Pca21\" matched no "
     "table symbol and was read as a Hall symbol"},
    {"F d -3 m:2\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: Wrong proper/improper rotation symbol!; \"F d -3 m:2\" matched no "
     "table symbol and was read as a Hall symbol"},
    {"R -3 c:H\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: Wrong proper/improper rotation symbol!; \"R -3 c:H\" matched no "
     "table symbol and was read as a Hall symbol"},
    {"x,y,z,t,x,y,z,t,x,y\n\n",
     "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: 10 coordinates, more than the 9 "
     "of a superspace group of dimension 3+6: x,y,z,t,x,y,z,t,x,y"},
    {"-x,-y,z+x/2\n\n",
     "Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is not integral: -x,-y,z+x/2"},
    {"x+1/2 4,-y,z\n\n",
     "Get_Mat_From_Symb_Int@SPACEG: the blank in column 6 of \"x+1/2 4,-y,z\" would join \"2\" and \"4\" into one "
     "number: remove it, or separate them with a comma"},
    {"541 :: shub -c,b,a;0,0,0\n\n",
     "Request not read: \"-c,b,a;0,0,0\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write "
     "\"541 :: -c,b,a;0,0,0 shub\""},
    {"(x,y,-z)'';(-x,y,z)\n\n",
     "Iso_To_Jones_Notation@SPACEG: the second prime in column 10 of \"(x,y,-z)'';(-x,y,z)\": an operator in brackets "
     "takes one prime, for time reversal"},
    {"(x,y,-z)',(-x,y,z)\n\n",
     "Iso_To_Jones_Notation@SPACEG: \",\" in column 10 of \"(x,y,-z)',(-x,y,z)\" stands outside the brackets: only "
     "blanks, tabs or \";\" stand between the operators in brackets"},
    {"(x,y,-z;-x,y,z)'\n\n",
     "Iso_To_Jones_Notation@SPACEG: the \";\" in column 8 of \"(x,y,-z;-x,y,z)'\" stands inside the brackets opened in "
     "column 1: each operator in brackets stands in a pair of its own"},
    {"(x,y,-z,-1);(-x,y,z)\n\n",
     "Iso_To_Jones_Notation@SPACEG: the time item \"-1\" in column 9 of \"(x,y,-z,-1);(-x,y,z)\": in brackets time "
     "reversal is written as a prime after the \")\", as in \"(x,y,-z)'\""},
    {"62 :: y,z,x\n\n",
     "Get_Mat_From_Symb_Int@SPACEG: \"y,z,x\" is no setting: a setting gives the new basis in the letters a, b, c (a1, "
     "a2, ... in superspace) and the origin after \";\""},
    {"-I4bd2c\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: digit 2 after a translation letter in \"4bd2c\"; for two words write "
     "\"4bd 2c\"; \"-I4bd2c\" matched no table symbol and was read as a Hall symbol"},
    {"-P 2ac 2n1'\n\n",
     "Get_Generators_from_Hall@GSPACEGROUPS: digit 1 after a translation letter in \"2n1'\"; for 1' write \"2n 1'\"; "
     "\"-P 2ac 2n1'\" matched no table symbol and was read as a Hall symbol"},
};

// Three comparisons in one test: README against table, table against README, and table against the
// program. The first keeps a new message in the README from going unchecked, and the second keeps
// entries from staying behind when the README drops one.
TEST(Readme, EveryQuotedMessageIsPrintedForItsRequest) {
    // Not asserted to exist, as it is used only for the comparison below; the session has its own
    // test for that.
    const block* session = block_after(session_anchor);
    // Kept as trimmed copies, so that later comparisons trim only the side of the table.
    std::vector<std::string> in_readme;
    for (const block& b : readme_blocks()) {
        // The session shows messages in their place within the output and is compared as a whole
        // elsewhere. It is recognised by its address, which works because both come from the same
        // vector of blocks.
        if (&b == session) continue;
        // Lines are judged one by one, so a message is also found in a block that holds other
        // lines.
        for (const std::string& l : b.lines)
            if (is_message_line(l)) in_readme.push_back(rtrimmed(l));
    }
    // An empty list would make the loop below pass without comparing anything, for instance after
    // a change of the README's indentation. The assertion shows this at once rather than as a
    // failure for each entry of the table.
    ASSERT_FALSE(in_readme.empty());
    // First direction: every message line of the README needs an entry with a request.
    for (const std::string& l : in_readme) {
        // The full line must agree, trailing blanks aside. A changed word in the README therefore
        // shows up twice, here as a message without an entry and below as an entry no longer
        // quoted.
        const bool covered = std::any_of(std::begin(quoted_messages), std::end(quoted_messages),
                                         [&](const quoted_message& m) { return rtrimmed(m.line) == l; });
        // An expectation and not an assertion, so one run lists all the messages that have no
        // entry.
        EXPECT_TRUE(covered) << "README.md quotes a message that this test does not run:\n" << l;
    }
    // Second direction, and the run itself. Each entry starts the program afresh, also when the
    // next one has the same input, so no entry depends on what an earlier request left behind.
    for (const quoted_message& m : quoted_messages) {
        // Names the entry in the failures that come from inside expect_orderly_end, which does not
        // know the message.
        SCOPED_TRACE(m.line);
        EXPECT_NE(std::find(in_readme.begin(), in_readme.end(), rtrimmed(m.line)), in_readme.end())
            << "README.md no longer quotes this message";
        // The second argument asks for a run with the magnetic database, as a user with a complete
        // installation would have.
        const run_result r = run_kestrum(m.input, true);
        // A refused request is no failure of the program: it must still end in good order after
        // the closing empty line.
        expect_orderly_end(r);
        // The whole output is shown on failure, since the message may have been printed in another
        // wording.
        EXPECT_TRUE(prints_line(r.out, m.line)) << r.out;
    }
}

// The indented output blocks besides the session and the messages: each line of the block is a
// line of the output of its request.
struct output_block {
    // Serves as the key of the block. It is compared exactly, leading blanks included, so it must
    // be written as it stands after the four blanks of the README's indentation.
    const char* first_line;  // the block's first line, as the README has it
    // The request and its answers, ended by an empty line. The -1 in it answers the index prompt,
    // so that the parent's report is printed without any subgroups.
    const char* input;
};

// One entry for each block of plain output in the README. A block added there without an entry
// here fails the test below, which prints the block.
const output_block output_blocks[] = {
    {"             Space Group symbol: P 4/m m m", "123 :: a,-c,b;1/2,0,0\n-1\n\n"},
};

// Blocks of commands to type, not output.
bool is_command_block(const block& b) {
    // The first line decides for the whole block. The words end in a blank or in "=", so that a
    // line of output that happens to begin with the same letters is not taken for a command.
    for (const char* word : {"bash ", "printf ", "while ", "cmake ", "ZYMBREL_DB="})
        if (b.lines.front().starts_with(word)) return true;
    return false;
}

// Works in two steps: the listed blocks are run and compared, then all blocks are gone through to
// see that each has been accounted for as the session, the C++ output, commands, messages or a
// listed block.
TEST(Readme, EveryIndentedBlockIsChecked) {
    // The session is compared in its own test and is looked up here to be left out.
    const block* session = block_after(session_anchor);
    const block* cpp_output = block_after(cpp_output_anchor);
    // Without this a lost anchor would leave a null pointer that matches no block, and the C++
    // output would be reported as an unlisted block, which hides the true reason.
    ASSERT_NE(cpp_output, nullptr);
    for (const output_block& o : output_blocks) {
        SCOPED_TRACE(o.first_line);
        // The block is looked up by its first line and not by a position, so blocks may be moved
        // or added in the README without a change here.
        const auto b = std::find_if(readme_blocks().begin(), readme_blocks().end(),
                                    [&](const block& x) { return x.lines.front() == o.first_line; });
        // An assertion, because the lines of the block are read through this iterator further
        // down.
        ASSERT_NE(b, readme_blocks().end()) << "README.md has no block that begins with this line";
        const run_result r = run_kestrum(o.input, true);
        expect_orderly_end(r);
        // Each line is looked for on its own. This allows the README to leave lines out without a
        // mark, but it also means that neither the order of the lines nor their number is checked
        // here, unlike for the session.
        for (const std::string& l : b->lines) EXPECT_TRUE(prints_line(r.out, l)) << l << "\n" << r.out;
    }
    // The C++ example's output is checked by the package test (tests/package/install_consumer.cmake).
    for (const block& b : readme_blocks()) {
        // The two special blocks are recognised by address and the commands by their first word;
        // nothing in them is compared with output in this test.
        if (&b == session || &b == cpp_output || is_command_block(b)) continue;
        // All lines must be messages for the block to be passed over here, as the message test
        // covers those. A block that mixes messages with other output goes on and needs an entry
        // of its own.
        if (std::all_of(b.lines.begin(), b.lines.end(), is_message_line)) continue;
        // The same key as in the first loop, so a block counts as listed exactly when its entry
        // would be found there.
        const bool listed = std::any_of(std::begin(output_blocks), std::end(output_blocks),
                                        [&](const output_block& o) { return b.lines.front() == o.first_line; });
        // The joined block is printed rather than its first line alone, which gives the text
        // needed for a new entry.
        EXPECT_TRUE(listed) << "README.md shows a block that this test does not run:\n" << joined(b.lines);
    }
}

// What the README says requests give. Each case runs its input in an empty directory and
// requires the README to say so (its line breaks read as blanks) and the output to bear it out.
using names = std::vector<std::string>;

// The defaults let an entry name only what it checks. Designated initializers must follow the
// order of the members, so a new member has to go where the entries can name it in order, and
// reordering the members breaks the table. Members left at their defaults either check nothing or
// stand for the usual case: a run with the database that ends with status 0.
struct claim {
    // Several requests can stand in one input and share one run. An accepted request is followed
    // by its answer to the index prompt and a refused one is not, so an input written for a
    // refusal goes out of step if the program begins to accept it.
    const char* input;  // the lines typed, the closing empty line included
    // Searched in the flowed text, so it is written with single blanks where the README has line
    // breaks. It must otherwise agree to the letter, Markdown marks such as backquotes included.
    const char* readme;
    // Pieces of text that must occur at least once anywhere in the output. A line break at the end
    // of a piece fixes where the value ends: "Hall symbol: P 2\n" is not satisfied by "Hall
    // symbol: P 2y".
    std::vector<std::string> present = {};
    // Pieces that must not occur at all. They are searched in the whole output of all requests of
    // the input, so a piece that one of the requests rightly prints cannot be listed here.
    std::vector<std::string> absent = {};
    // Exact numbers over the whole run. A short text also counts inside longer ones: "Hall
    // symbol:" with 6 includes the occurrences that longer entries of the same claim count in
    // detail, and so shows that there are no others. A count of 0 says the same as an entry in
    // absent.
    std::vector<std::pair<std::string, std::size_t>> counts = {};  // texts the output holds so many times
    // False leaves the database out of the run, which is how the behaviour without it is tested,
    // and also how a file put into the working directory becomes the only one there is.
    bool with_db = true;
    // Used together with with_db = false, so that the only way to the database is the copy in the
    // working directory.
    bool db_in_workdir = false;  // magnetic_data.txt in the working directory instead
    // No value means that the files are not looked at. An empty list is a claim of its own: the
    // run leaves no file.
    std::optional<names> files = std::nullopt;  // the files the run leaves, in order of their names
    // Both in bytes. The check is made only when file_max is above 0 and files names at least one
    // file, so a lower bound alone has no effect.
    std::size_t file_min = 0, file_max = 0;  // bounds on the size of the first of them, when set
    // The exit status expected. With 0 the run must also pass expect_orderly_end; any other value
    // switches to the check of standard error.
    int status = 0;
    // Must be set whenever status is not 0, as it is then passed on to a text search, for which a
    // null pointer is not allowed. It is a piece of the line, not the whole of it.
    const char* error_line = nullptr;  // the one line of standard error, when status is not 0
    // When it is set, with_db is not consulted. The values end in a slash, and "./" names the
    // run's own directory, where prepare has put its files; relative names then appear in the
    // messages as "./ssg_datafile.txt".
    std::string db_dir = {};  // ZYMBREL_DB, when not the shipped database
    // Puts files into the run's directory before the program starts.
    std::function<void(const std::filesystem::path&)> prepare = {};
};

// A damaged copy of the shipped magnetic database, in the run's directory.
std::function<void(const std::filesystem::path&)> put_magnetic_database(std::string (*make)()) {
    // The maker is passed as a function pointer and called when the claim runs. The shipped file
    // is therefore not read and altered for each entry while the table is being built, but once
    // for each claim that needs it. A lambda without captures converts to such a pointer, which
    // the claim with the added line uses.
    return [make](const std::filesystem::path& dir) {
        const std::string damaged = make();
        // Ends only this lambda, as an assertion returns from the function it stands in, and needs
        // that function to return void. No file is written then; the program is still run and the
        // other checks of the claim are made.
        ASSERT_FALSE(damaged.empty());
        // The name is the one the library looks for in its working directory. The claims that use
        // this turn with_db off.
        dbtest::write_file((dir / "magnetic_data.txt").string(), damaged);
    };
}

// Ends in a slash because file names are appended to it, and because the program's messages are
// expected to show the path in this form. It stands before the claims, whose entries use it:
// objects in one source file are initialized from top to bottom.
const std::string superspace_fixture = std::string(ZYML_TEST_DIR) + "/requests/fixtures/superspace/";

// Puts the superspace files of the request tests into the run's directory, line `line` (from 1)
// of `file` made `to`; one past the last line adds it.
std::function<void(const std::filesystem::path&)> put_superspace_with(std::string file, std::size_t line, std::string to) {
    // Captures by value. The function object is kept in the table and called long after the
    // parameters of this function are gone.
    return [=](const std::filesystem::path& dir) {
        // All three files are copied whichever of them is altered, as the directory then serves as
        // the whole superspace database of the run.
        for (const char* name : {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"}) {
            std::string text = dbtest::read_file(superspace_fixture + name);
            // The comparison is by content, as one side is a std::string. A file name that is none
            // of the three leaves all copies unaltered, so the claim would run on the good
            // database.
            if (name == file) {
                // The text is split into lines that can be replaced by number. Its numbers begin
                // at 0, hence the line - 1 below, while line itself counts from 1 as the program's
                // messages do.
                dbtest::edited_text t(text);
                if (line - 1 < t.size())
                    t.set(line - 1, to);
                // The text is put together again before a line is appended, so the new line comes
                // last. The test against t.size() is the opposite of the one above: a line is
                // either replaced or added, not both.
                text = t.str();
                if (line - 1 >= t.size()) text += to + "\n";
            }
            // Written for the unaltered files too, from the text as it was read.
            dbtest::write_file((dir / name).string(), text);
        }
    };
}

// The start of the prompt for the subgroup index. Its absence shows that a request was refused
// before a group was built, and its count shows how often an answer was asked for again.
const std::string index_question = "Introduce the index of subgroups";

// Each entry ties a README sentence to a run. For `Pnma` with `0` there are 10 coset lines and 12
// reports: the parent, the 10 subgroups, and Pnma itself among the subgroups, which has a report
// but no coset line. `0 full` gives 14 and 16 in the same way. `Pnma1'` with `0` does not find
// itself, so its 32 coset lines go with 33 reports. Where sentences disagree over a group typed
// differently, the spelling of the generators is what is being tested, so inputs are not to be
// simplified. The -1 answers skip the subgroup search.
const claim claims[] = {
    // The subgroup searches and their files.
    {.input = "Pnma\n0\n\n",
     .readme = "the inversion and the centrings are not taken as generators alone), the group itself among them when "
               "these give it: for Pnma, 10 subgroups besides Pnma, `P-1` not among them;",
     .absent = {"H(P-1)"},
     .counts = {{"Coset decomposition of", 10}, {"General Space Group", 12}},
     .files = names{"generator_list_subgroup.txt"}},
    {.input = "Pnma\n0 full\n\n",
     .readme = "for Pnma, 14 besides Pnma, `P-1` among them;",
     .present = {"H(P-1)"},
     .counts = {{"Coset decomposition of", 14}, {"General Space Group", 16}},
     .files = names{"generator_list_subgroup_full.txt"}},
    // Parents with no generator list to form: each is its own only subgroup, a copy of its report,
    // and no file of lists is written.
    {.input = "-x,-y,-z\n0\nP1\n2\n-I 1\n0\n\n",
     .readme = "A parent of one operator, or of the identity and an inversion centre alone (`P1`, `-x,-y,-z`), is its "
               "own only subgroup whatever index is asked, and so is, for `0`, a parent whose generators are only the "
               "inversion and centrings (`-I 1`): no generator list is formed, and the parent is printed once more, "
               "identified as every subgroup is, so its second report also gives the lines \"To Standard Group\" and "
               "\"From Standard Group\" where its first had none (`a,b,c;0,0,0` for `P1`), and a Hall symbol only "
               "where it had one.",
     .absent = {"Coset decomposition of", "Number of generator lists"},
     .counts = {{"General Space Group", 6}, {"Generators List: -x,-y,-z\n", 2}, {"Multiplicity:    1\n", 2},
                {"Hall symbol:", 2}, {"Hall symbol: -I 1\n", 2}, {"From Standard Group: a,b,c;0,0,0\n", 3}},
     .files = names{}},
    {.input = "Pnma\n2\n\n",
     .readme = "`generator_list_subgroup_full.txt` for `0 full` and a positive index",
     .counts = {{"Coset decomposition of  G: (  2)", 7}, {"Coset decomposition of", 7}},
     .files = names{"generator_list_subgroup_full.txt"}},
    {.input = "Pnma\n-1\n\n",
     .readme = "- a negative number: none.",
     .counts = {{"General Space Group", 1}},
     .files = names{}},
    {.input = "Fm-3m\n0 full\n\n",
     .readme = "(7 MB for Fm-3m with `0 full`)",
     .files = names{"generator_list_subgroup_full.txt"},
     .file_min = 6500000,
     .file_max = 7500000},
    {.input = "x+1/2,-y+1/2,-z+1/2;-x+1/2,-y,z+1/2;x,-y+1/2,z\n0\n\n",
     .readme = "With `0` every parent's lists follow the generators typed: Pnma typed as "
               "`x+1/2,-y+1/2,-z+1/2;-x+1/2,-y,z+1/2;x,-y+1/2,z` gives 13 subgroups besides Pnma, not 10.",
     .counts = {{"Coset decomposition of", 13}, {"General Space Group", 15}}},
    {.input = "x+1/2,-y+1/2,-z+1/2;-x+1/2,-y,z+1/2;x,-y+1/2,z\n0 full\n\n",
     .readme = "With `0 full` the lists of a primitive parent do not depend on its spelling.",
     .counts = {{"Coset decomposition of", 14}, {"General Space Group", 16}}},
    {.input = "C 2c 2\n0 full\n\n",
     .readme = "`C 2c 2` with `0 full` finds, among others, `P 2x`, `P 2yc` and `P 2c 2`",
     .present = {"Hall symbol: P 2x\n", "Hall symbol: P 2yc\n", "Hall symbol: P 2c 2\n"},
     .absent = {"Hall symbol: P 2xab\n", "Hall symbol: P 2yn\n", "Hall symbol: P 2c 2ab\n"}},
    {.input = "x+1/2,-y+1/2,-z;-x,-y,z+1/2;x+1/2,y+1/2,z\n0 full\n\n",
     .readme = "`x+1/2,-y+1/2,-z;-x,-y,z+1/2;x+1/2,y+1/2,z` finds `P 2xab`, `P 2yn` and `P 2c 2ab`",
     .present = {"Hall symbol: P 2xab\n", "Hall symbol: P 2yn\n", "Hall symbol: P 2c 2ab\n"},
     .absent = {"Hall symbol: P 2x\n", "Hall symbol: P 2yc\n", "Hall symbol: P 2c 2\n"}},
    {.input = "x,-y,-z;-x,-y,z+1/2;x+1/2,y+1/2,z\n0 full\n\n",
     .readme = "typed as `x,-y,-z;-x,-y,z+1/2;x+1/2,y+1/2,z` the first ones again.",
     .present = {"Hall symbol: P 2x\n", "Hall symbol: P 2yc\n", "Hall symbol: P 2c 2\n"},
     .absent = {"Hall symbol: P 2xab\n", "Hall symbol: P 2yn\n", "Hall symbol: P 2c 2ab\n"}},
    {.input = "x,y,z;-x,y,-z;x+1/2,y,z,-1\n0 full\n\n",
     .readme = "for `P_a2` (`x,y,z;-x,y,-z;x+1/2,y,z,-1`) `0 full` finds `P2`, but neither `P2'` (the twofold "
               "`-x+1/2,y,-z,-1` at x = 1/4) nor `P_S1`",
     .present = {"H(P2)"},
     .absent = {"H(P2')", "H(P_S1)"},
     .counts = {{"Coset decomposition of", 1}}},
    {.input = "x,y,z;-x,y,-z;x+1/2,y,z,-1\n0\n\n",
     .readme = "for `P_a2` typed as above it finds `P2`, `P_S1` and `P_a2` itself,",
     .present = {"H(P2)", "H(P_S1)"},
     .absent = {"H(P2')"},
     .counts = {{"BNS-symbol: P_a2\n", 2}}},
    {.input = "-x+1/2,y,-z,-1;x+1/2,y,z,-1\n0\n\n",
     .readme = "typed as `-x+1/2,y,-z,-1;x+1/2,y,z,-1` it finds `P2'`, `P_S1` and `P_a2`.",
     .present = {"H(P2')", "H(P_S1)"},
     .absent = {"H(P2)"},
     .counts = {{"BNS-symbol: P_a2\n", 2}}},
    {.input = "Pnma1'\n0 full\n\n",
     .readme = "for `Pnma1'` it finds `Pnma` and 14 subgroups of Pnma, none with a prime and none grey.",
     .present = {"H(Pnma)"},
     .absent = {"H(Pn'ma)", "H(Pnm'a)", "H(Pnma')", "H(Pn'm'a)", "H(Pn'ma')", "H(Pnm'a')", "H(Pn'm'a')", "1')",
                "H(P-1')"},
     .counts = {{"Coset decomposition of", 15}}},
    {.input = "Pnma1'\n2\n\n",
     .readme = "the candidates of `0 full` and of a positive index are its operators without time inversion",
     .present = {"H(Pnma)"},
     .counts = {{"Coset decomposition of", 1}}},
    {.input = "Pnma1'\n0\n\n",
     .readme = "For `Pnma1'` (generators `-x+1/2,-y,z+1/2`, `x+1/2,-y+1/2,-z+1/2`, `x,y,z,-1` and `-x,-y,-z`) `0` "
               "finds 32 subgroups, among them `Pnma`, grey ones (`P11'`, `P2_1/c1'`, `P2_12_12_11'`, ...), `P-1'` "
               "and four of the seven subgroups of index 2 whose operators carry primes (`Pn'ma`, `Pnm'a`, `Pnma'` "
               "and `Pn'm'a'`), but not `Pn'm'a`, `Pn'ma'` or `Pnm'a'`, nor `Pnma1'` itself",
     .present = {"Generators List: -x+1/2,-y,z+1/2,+1;x+1/2,-y+1/2,-z+1/2,+1;x,y,z,-1;-x,-y,-z,+1\n", "H(Pnma)",
                 "H(P11')", "H(P2_1/c1')", "H(P2_12_12_11')", "H(P-1')", "H(Pn'ma)", "H(Pnm'a)", "H(Pnma')",
                 "H(Pn'm'a')"},
     .absent = {"H(Pn'm'a)", "H(Pn'ma')", "H(Pnm'a')"},
     .counts = {{"Coset decomposition of", 32}, {"General Space Group", 33}}},
    {.input = "Pn'm'a\n-1\n\n",
     .readme = "by its BNS symbol (`Pn'm'a`) or its generators, to build it.",
     .present = {"BNS-symbol: Pn'm'a\n"}},

    // Requests piped from a file.
    {.input = "Pnma\n-1\n",
     .readme = "If the input ends without the closing empty line, the program stops with a one-line message on "
               "standard error and exit status 2.",
     .status = 2,
     .error_line = "end of input"},
    {.input = "help\n\n",
     .readme = "A request that fails prints its message (after four blanks) and gets no index prompt",
     .present = {"\n    Get_Generators_from_Hall@GSPACEGROUPS: "},
     .absent = {index_question}},
    {.input = "0\n0 full\n-2\n\n",
     .readme = "The answers `0`, `0 full` and negative numbers fail as requests too",
     .present = {"no space group has the number 0:", "\"0 full\" names no group", "no space group has the number -2:"},
     .absent = {index_question}},
    {.input = "help\n2\n-1\n\n",
     .readme = "an answer 1 to 230 would be read as a space-group number",
     .present = {"Space Group number:    2\n"}},

    // Settings.
    {.input = "123 :: a,-c,b;1/2,0,0\n-1\n\n",
     .readme = "whatever the road of the request (`P 4/m m m` and `-P 4 2` for the first;",
     .present = {"Space Group symbol: P 4/m m m\n", "Hall symbol: -P 4 2\n", "Setting w.r.t. or. gener.: a,-c,b;1/2,0,0\n"}},
    {.input = "P 1 1 21/a :: a,b,c;0,0,0\n-1\n-x+1/2,-y,z+1/2;-x,-y,-z :: a,b,c;0,0,0\n-1\n\n",
     .readme = "`P 21/c` and `-P 2ybc` for `P 1 1 21/a :: a,b,c;0,0,0`, typed in another setting, and for the same "
               "group typed as generators)",
     .absent = {"Space Group symbol: P 1 1 21/a\n", "Hall symbol: -P 2ac\n"},
     .counts = {{"Space Group symbol: P 21/c\n", 2}, {"Hall symbol: -P 2ybc\n", 2}}},
    {.input = "Pn'ma :: -c,b,a;0,0,0 shub\n-1\n\n",
     .readme = "magnetic Hall symbol of the Shubnikov table in the BNS setting (`P 2ac' 2n -1'` for the second "
               "request, whose `shub` report has no \"Space Group symbol\" line;",
     .present = {"Hall symbol: P 2ac' 2n -1'\n", "To Standard Shubnikov Group: c,b,-a;0,0,0\n",
                 "From Standard Shubnikov Group: -c,b,a;0,0,0\n"},
     .absent = {"Setting w.r.t. or. gener.", "Space Group symbol"}},
    {.input = "Pn'ma :: a,b,c;0,0,0\n-1\nPn'ma\n-1\n\n",
     .readme = "`Pn'ma :: a,b,c;0,0,0` gives `Pn'ma` and `P 2ac' 2n -1'`, as `Pn'ma` does,",
     .counts = {{"Space Group symbol: Pn'ma\n", 2}, {"Hall symbol: P 2ac' 2n -1'\n", 2}}},
    {.input = "P 4 2 (0 0 1) 1'c :: a,b,c;0,0,0\n-1\nP 4 2 (0 0 1) 1'c\n-1\n\n",
     .readme = "and `P 4 2 (0 0 1) 1'c :: a,b,c;0,0,0` gives `P_c422` and `P 4 2 1'c`). The setting is read from "
               "the lines that follow them: \"Setting w.r.t. or. gener.\" (the setting typed, or with `trn_to` its "
               "inverse, the one applied; the report of a magnetic group has no such line)",
     .present = {"Space Group symbol: P_c422\n", "Hall symbol: P 4 2 1'c\n"},
     .absent = {"Setting w.r.t. or. gener."},
     .counts = {{"To Standard Shubnikov Group: a,b,c;0,0,1/12\n", 2},
                {"From Standard Shubnikov Group: a,b,c;0,0,-1/12\n", 2}}},
    {.input = "-P 2ac 2n (3 0 0) :: a,b,c;0,0,0\n-1\n-P 2ac 2n (3 0 0)\n-1\n\n",
     .readme = "The group's own change is the one its report without the setting prints, when it prints one, so "
               "`a,b,c;0,0,0` changes neither line (`-P 2ac 2n (3 0 0) :: a,b,c;0,0,0` prints \"From Standard Group: a,b,c;1/4,0,0\", as "
               "`-P 2ac 2n (3 0 0)` does).",
     .present = {"Space Group symbol: P n m a\n", "Hall symbol: -P 2ac 2n\n"},
     .counts = {{"From Standard Group: a,b,c;1/4,0,0\n", 2}, {"To Standard Group: a,b,c;-1/4,0,0\n", 2}}},
    {.input = "P 1 1 21/a :: a,b,c;0,0,0\n-1\nP 21/c :: c,a,b;0,0,0\n-1\n\n",
     .readme = "`P 1 1 21/a :: a,b,c;0,0,0` prints \"To Standard Group: b,c,a;0,0,0\" and \"From Standard Group: "
               "c,a,b;0,0,0\", as `P 21/c :: c,a,b;0,0,0` does,",
     .counts = {{"To Standard Group: b,c,a;0,0,0\n", 2}, {"From Standard Group: c,a,b;0,0,0\n", 2},
                {"SymmOp   2: -x+1/2,-y,z+1/2,+1 ", 2}, {"SymmOp   4: x+1/2,y,-z+1/2,+1 ", 2}}},
    {.input = "-x+1/2,-y,z+1/2;-x,-y,-z\n-1\n-x+1/2,-y,z+1/2;-x,-y,-z :: a,b,c;0,0,0\n-1\n\n",
     .readme = "a group typed as generators prints none (`-x,-y,-z` prints none, while `-P 1`, the same group, "
               "prints `-P 1`) until a change of setting names the standard setting of its type",
     // The identity setting keeps the group's own change from the standard.
     .counts = {{"Hall symbol:", 1}, {"Hall symbol: -P 2ybc\n", 1}, {"To Standard Group: b,c,a;0,0,0\n", 2},
                {"From Standard Group: c,a,b;0,0,0\n", 2}}},
    {.input = "F d -3 m:1 :: a,b,c;1/8,0,0\n-1\nF d -3 m:1 :: a,b,c;-1/8,0,0 trn_to\n-1\n\n",
     .readme = "`F d -3 m:1 :: a,b,c;1/8,0,0` prints \"From Standard Group: a,b,c;0,-1/8,-1/8\".",
     .counts = {{"From Standard Group: a,b,c;0,-1/8,-1/8\n", 2}, {"To Standard Group: a,b,c;0,1/8,1/8\n", 2},
                {"Setting w.r.t. or. gener.: a,b,c;1/8,0,0\n", 2}}},
    {.input = "-P 2ac 2n (3 0 0) :: b,c,a;0,0,0\n-1\n-x+1/2,-y,z+1/2;-x,-y,-z :: a,b,c;0,0,0\n-1\n\n",
     .readme = "A group that no table and no identification names (a Hall symbol outside the table or a generator "
               "list, without the magnetic database) prints neither these two lines nor the symbol lines after a "
               "change of setting.",
     .present = {"Setting w.r.t. or. gener.: b,c,a;0,0,0\n", "Setting w.r.t. or. gener.: a,b,c;0,0,0\n"},
     .absent = {"Standard Group", "Space Group symbol:", "Hall symbol:"},
     .with_db = false},
    {.input = "x,y,z;-x,-y,z;-x,y,-z;x,-y,-z;-x,-y,-z;x,y,-z;x,-y,z;-x,y,z;x+1/2,y+1/2,z+1/2;-x+1/2,-y+1/2,z+1/2;"
              "-x+1/2,y+1/2,-z+1/2;x+1/2,-y+1/2,-z+1/2;-x+1/2,-y+1/2,-z+1/2;x+1/2,y+1/2,-z+1/2;x+1/2,-y+1/2,z+1/2;"
              "-x+1/2,y+1/2,z+1/2\n-1\nIm'm'm\n-1\n\n",
     .readme = "`a,b,c;0,0,0` for a group typed in the standard setting (the operator list of `71`, Immm, typed "
               "back as generators; `Im'm'm`)",
     .present = {"Space Group number:   71\n", "To Standard Group: a,b,c;0,0,0\n",
                 "To Standard Shubnikov Group: a,b,c;0,0,0\n", "BNS-symbol: Im'm'm\n"}},
    {.input = "-x,-y,z+1/2;-x+1/2,y+1/2,-z;-x+1/2,-y,-z\n-1\n\n",
     .readme = "`a,b,c` with the origin shift for a group whose origin alone differs (Pnma with every operator's "
               "origin moved by (1/4,0,0))",
     .present = {"Space Group number:   62\n", "To Standard Group: a,b,c;-1/4,0,0\n", "From Standard Group: a,b,c;1/4,0,0\n"}},
    {.input = "15 :: a/2+b/2,-a/2+b/2,c;0,0,0\n-1\n62 :: 2a,b,c;0,0,0\n-1\n\n",
     .readme = "(`15 :: a/2+b/2,-a/2+b/2,c;0,0,0`, the primitive cells of F and I groups, the rhombohedral cell of an "
               "R group, `62 :: 2a,b,c;0,0,0`)",
     .present = {"Setting w.r.t. or. gener.: a/2+b/2,-a/2+b/2,c;0,0,0\n", "Setting w.r.t. or. gener.: 2a,b,c;0,0,0\n"}},
    {.input = "62 :: a,b/2,c;0,0,0\nP_a2 :: a/2,b,c;0,0,0\n\n",
     .readme = "An anti-translation is none. Any other setting would describe another group, so it is refused on "
               "every road with a message that names it, and the group is left as it was; the program then prints "
               "the message once more, after four blanks, as the failure of the request",
     .present = {"\n    Change_Setting_SpaceG@SPACEG: the axes of the setting a,b/2,c;0,0,0 are not all lattice "
                 "translations of the group\n",
                 "\n    Change_Setting_SpaceG@SPACEG: the axes of the setting a/2,b,c;0,0,0 are not all lattice "
                 "translations of the group\n"},
     .absent = {index_question},
     .counts = {{"the axes of the setting a,b/2,c;0,0,0 are not all lattice translations", 2},
                {"the axes of the setting a/2,b,c;0,0,0 are not all lattice translations", 2},
                {" => Provided setting not applied!\n", 2}}},
    {.input = "Pn'ma :: a,b/2,c;0,0,0 shub\n\n",
     .readme = "(a `shub` request prints only that line)",
     .present = {"\n    Change_Setting_SpaceG@SPACEG: the axes of the setting a,b/2,c;0,0,0 are not all lattice "
                 "translations of the group\n"},
     .absent = {index_question, "Provided setting not applied", " => Change_Setting"}},
    {.input = "3 :: b,-a,c;0,0,0 sup\nFdd2(00g)0s0 :: b,-a,c;0,0,0 sup\n\n",
     .readme = "any other setting typed before `sup` (`3 :: b,-a,c;0,0,0 sup`, `Fdd2(00g)0s0 :: b,-a,c;0,0,0 sup`: "
               "the setting itself is looked at, not a `d` elsewhere on the line) is refused with a message that "
               "names it.",
     .absent = {index_question},
     .counts = {{"the setting \"b,-a,c;0,0,0\" is not applied to a superspace group", 2}}},

    // What is a list of generators, an operator or a number.
    {.input = "(x,y,-z)' (-x,y,z)\n-1\n\n",
     .readme = "when it holds a bracket together with a comma (the bracketed form `(x,y,-z)' (-x,y,z)`)",
     .present = {"BNS-symbol: Pm'm2'\n"}},
    {.input = "-x,-y,-z\n-1\nx,y,z\n-1\n-y,x-y,z\n-1\n1/2-x,-y,-z\n-1\n-x,-y,-z;\n-1\n\n",
     .readme = "One operator typed alone (`-x,-y,-z`, `x,y,z`, `-y,x-y,z`, also with its constant first, "
               "`1/2-x,-y,-z`) matches no symbol and is no Hall symbol: it is built as the group of that one "
               "generator, as `-x,-y,-z;` is,",
     .present = {"Space Group number:  143\n", "Generators List: 1/2-x,-y,-z\n"},
     .counts = {{"Space Group number:    2\n", 3}, {"Space Group number:    1\n", 1}}},
    {.input = "a,b,c\n\n",
     .readme = "A text that neither reads as one operator nor as a symbol fails with the Hall parser's message "
               "(`a,b,c` is a setting, not an operator).",
     .present = {"Hall symbol format is wrong, please check it!; \"a,b,c\" matched no table symbol"}},
    {.input = "231\n0\n99999999999\n2147483648\n\n",
     .readme = "any other number is refused with the range of the numbers, also one too large for an integer "
               "(`99999999999`, `2147483648`)",
     .present = {"no space group has the number 231: space groups are numbered 1 to 230",
                 "no space group has the number 0: space groups are numbered 1 to 230",
                 "no space group has the number 99999999999: space groups are numbered 1 to 230",
                 "no space group has the number 2147483648: space groups are numbered 1 to 230"}},
    {.input = "6 2 2\n62/m\n62,abc\n62 anything\n1/2\n\n",
     .readme = "(`6 2 2`, `62/m`, `62,abc`, `62 anything`, `1/2`) is refused with a message that names it",
     .present = {"\"6 2 2\" names no group", "\"62/m\" names no group", "\"62,abc\" names no group",
                 "\"62 anything\" names no group", "\"1/2\" names no group"},
     .absent = {index_question}},
    {.input = "P 6 2 2\n-1\nP622\n-1\n\n",
     .readme = "Type `P 6 2 2` or `P622` for the group",
     .counts = {{"Space Group number:  177\n", 2}}},
    {.input = "1236 foo :: shub\n\n",
     .readme = "`1236 foo :: shub` is no entry.",
     .present = {"\"1236 foo\""},
     .absent = {index_question}},
    {.input = "UNI Pnna.1'_a[Pxyz]\n\n",
     .readme = "A unified symbol after `UNI` that no row of the magnetic table holds is refused with its name.",
     .present = {"no magnetic space group has the unified symbol \"Pnna.1'_a[Pxyz]\""}},

    // Symbols of the tables.
    {.input = "P 21/c\n-1\nP 1 21/c 1\n-1\np 21/C\n-1\nP 63/m m c\n-1\nP c a 21\n-1\nI 41/a m d\n-1\n-P 2ybc\n-1\n\n",
     .readme = "as a Hermann-Mauguin symbol with blanks between its parts (`P 21/c`, `P 1 21/c 1`, `P 63/m m c`, "
               "`P c a 21`, `I 41/a m d`; any case), then as a Hall symbol of the table (`-P 2ybc`)",
     .present = {"Space Group number:  194\n", "Space Group number:   29\n", "Space Group number:  141\n"},
     .counts = {{"Space Group number:   14\n", 4}, {"Hall symbol: -P 2ybc\n", 4}}},
    {.input = "P2_1/c\n-1\nP6_3/mmc\n-1\nPca2_1\n-1\nP4_2/mnm\n-1\nI4_1/amd\n-1\nFd-3m\n-1\nPnma\n-1\nR-3c\n-1\n\n",
     .readme = "a screw axis written with an underscore (`P2_1/c`, `P6_3/mmc`, `Pca2_1`, `P4_2/mnm`, `I4_1/amd`, "
               "`Fd-3m`, `Pnma`, `R-3c`)",
     .present = {"Space Group number:   14\n", "Space Group number:  194\n", "Space Group number:   29\n",
                 "Space Group number:  136\n", "Space Group number:  141\n", "Space Group number:  227\n",
                 "Space Group number:   62\n", "Space Group number:  167\n"}},
    {.input = "F d -3 m\n-1\nP 4/n m m\n-1\nR -3 c\n-1\n\n",
     .readme = "origin choice 2 where there are two, hexagonal axes for the rhombohedral groups, unique axis b.",
     .present = {"Hall symbol: -F 4vw 2vw 3\n", "Hall symbol: -P 4a 2a\n", "Hall symbol: -R 3 2\"c\n"}},
    {.input = "F d -3 m:1\n-1\nP 4/n b m:1\n-1\nP 4/n m m:1\n-1\nR 3:R\n-1\nR -3 n:R\n-1\nFd-3m:1\n\n",
     .readme = "are asked with a suffix, in the spaced form only: `F d -3 m:1`, `P 4/n b m:1`, `P 4/n m m:1`, `R 3:R`, "
               "`R -3 n:R`",
     .present = {"Hall symbol: F 4d 2 3 -1d\n", "Hall symbol: P 4 2 -1ab\n", "Hall symbol: P 4ab 2ab -1ab\n",
                 "Hall symbol: P 3*\n", "Hall symbol: -P 3* 2n\n", "\"Fd-3m:1\" matched no table symbol"}},
    {.input = "Pn'ma\n-1\n\n",
     .readme = "BNS symbols of magnetic groups are written as the magnetic table stores them (`Pn'ma`).",
     .present = {"BNS-label : 62.443\n"}},
    {.input = "1236 :: shub\n-1\n\n",
     .readme = "The \"MSG unified notation number\" under it is the group's place in OG order (Litvin's numbering of "
               "the 1651 magnetic space groups, the last number of its OG label), not in the BNS order of the "
               "database entries, of the \"Shubnikov Group number\" line and of spglib's `uni_number`: `1236 :: shub` "
               "(P_c3_1, BNS 144.6) prints \"MSG unified notation number: 1239\", where spglib gives 1236.",
     .present = {"Shubnikov Group number: 1236\n", "Shubnikov Group BNS-symbol: P_c3_1\n",
                 "Shubnikov Group BNS-label : 144.6\n", "MSG unified notation number: 1239\n"}},
    {.input = "P  2\n-1\n P 21/c\n-1\nF d  -3 m:1\n-1\nP  21/cc\n\n",
     .readme = "(`P  2` is `P 2`, ` P 21/c` is `P 21/c`, `F d  -3 m:1` is `F d -3 m:1`); the messages quote the text "
               "as typed.",
     .present = {"Hall symbol: P 2y\n", "Hall symbol: -P 2ybc\n", "Hall symbol: F 4d 2 3 -1d\n",
                 "\"P  21/cc\" matched no table symbol"}},

    // E-glide symbols.
    {.input = "Aem2\n-1\nBme2\n-1\nB2em\n-1\nC2me\n-1\nCm2e\n-1\nAe2m\n-1\na e m 2\n-1\n\n",
     .readme = "in any case and with or without blanks: for group 39 `Aem2`, `Bme2`, `B2em`, `C2me`, `Cm2e`, `Ae2m`;",
     .counts = {{"Space Group number:   39\n", 7}}},
    {.input = "Aea2\n-1\nBbe2\n-1\nB2eb\n-1\nC2ce\n-1\nCc2e\n-1\nAe2a\n-1\n\n",
     .readme = "for 41 `Aea2`, `Bbe2`, `B2eb`, `C2ce`, `Cc2e`, `Ae2a`;",
     .counts = {{"Space Group number:   41\n", 6}}},
    {.input = "Cmce\n-1\nCcme\n-1\nAema\n-1\nAeam\n-1\nBbem\n-1\nBmeb\n-1\ncmce\n-1\n\n",
     .readme = "for 64 `Cmce`, `Ccme`, `Aema`, `Aeam`, `Bbem`, `Bmeb`;",
     .counts = {{"Space Group number:   64\n", 7}}},
    {.input = "Cmme\n-1\nAemm\n-1\nBmem\n-1\nCcce\n-1\nAeaa\n-1\nBbeb\n-1\n\n",
     .readme = "for 67 `Cmme`, `Aemm`, `Bmem`; for 68 `Ccce`, `Aeaa`, `Bbeb`. Each symbol of 67 and 68 stands for "
               "two settings and names the first (`Cmme` is `Cmma`, `Ccce` is `Ccca`).",
     .present = {"Hall symbol: -C 2b 2\n", "Hall symbol: -C 2b 2bc\n"},
     .counts = {{"Space Group number:   67\n", 3}, {"Space Group number:   68\n", 3}}},
    {.input = "Ccce:1\n-1\nCcme:1\n-1\nCcce:2\nCmme:zz\n\n",
     .readme = "`Ccce:1` is `C c c a:1` (origin choice 1), `Ccme:1` is `C c m b:1`, and `Ccce:2` or `Cmme:zz` are "
               "refused as `Ccca:2` and `Cmma:zz` are.",
     .present = {"Hall symbol: C 2 2 -1bc\n", "Hall symbol: C 2bc 2n -1ab\n", "\"Ccce:2\" matched no table symbol",
                 "\"Cmme:zz\" matched no table symbol"}},
    {.input = "help\nPmme\nPbce\nC 2/m 2/c 2_1/e\nCm'ce\n\n",
     .readme = "a word or typo that holds an `e` (`help`, `Pmme`, `Pbce`), a full symbol (`C 2/m 2/c 2_1/e`; full "
               "symbols are not read, with or without `e`) and a magnetic symbol (`Cm'ce`; the magnetic table writes "
               "`Cm'ca`) are refused.",
     .absent = {index_question},
     .counts = {{"matched no table symbol and was read as a Hall symbol", 5}}},

    // Hall symbols that are read and refused.
    {.input = "P21/c\nP63/mmc\nP42/mnm\nI41/amd\nPca21\nFd-3m:2\nP 4/n m m:2\n\n",
     .readme = "`P21/c` (screw axis without underscore in the compact form), `P63/mmc`, `P42/mnm`, `I41/amd`, "
               "`Pca21`, `Fd-3m:2` and `P 4/n m m:2` fail on the form of the symbol:",
     .present = {"format is wrong, please check it!; \"P21/c\"", "format is wrong, please check it!; \"P63/mmc\"",
                 "format is wrong, please check it!; \"P42/mnm\"", "format is wrong, please check it!; \"I41/amd\"",
                 "format is wrong, please check it!; \"Pca21\"", "format is wrong, please check it!; \"Fd-3m:2\"",
                 "format is wrong, please check it!; \"P 4/n m m:2\""}},
    {.input = "F d -3 m:2\nR -3 c:H\nR -3 c:R\n\n",
     .readme = "`F d -3 m:2`, `R -3 c:H` and `R -3 c:R` fail on a word that names no rotation:",
     .present = {"Wrong proper/improper rotation symbol!; \"F d -3 m:2\"",
                 "Wrong proper/improper rotation symbol!; \"R -3 c:H\"",
                 "Wrong proper/improper rotation symbol!; \"R -3 c:R\""}},
    {.input = "P 2x\n-1\nP2x\n-P2ybc\n-1\nP 61\n-1\nP 65\n-1\nP 66\nP 61' 2\n-1\nP 31x\n-1\nP 3x1\n\n",
     .readme = "a blank follows the lattice letter (`P 2x`, not `P2x`; a symbol that begins with `-` is no "
               "Hermann-Mauguin symbol and may leave it out, so `-P2ybc` is `-P 2ybc`), a rotation word holds at "
               "most one screw digit, smaller than its order and right after the order digit, before the prime, the "
               "axis symbol and the translation letters (`21`, `61'`, `65`, `31x`)",
     .present = {"Hall symbol: P 2x\n", "\"P2x\" matched no table symbol", "Hall symbol: -P 2ybc\n",
                 "Hall symbol: P 61\n", "Hall symbol: P 65\n", "\"P 66\" matched no table symbol",
                 "Hall symbol: P 61' 2\n", "Hall symbol: P 31x\n", "\"P 3x1\" matched no table symbol"}},
    {.input = "P 31 2c (0 0 1)\n-1\nP 2 (0 0 1) 2\nP 4 2 (0 0 1) 1'c\n-1\nP 4 2 1'c (0 0 1)\n-1\n\n",
     .readme = "the origin shift, three whole numbers of twelfths, stands after the rotation words (`P 31 2c (0 0 1)`; "
               "`P 2 (0 0 1) 2` is refused), where only the magnetic part may follow it (`P 4 2 (0 0 1) 1'c` reads "
               "as `P 4 2 1'c (0 0 1)`)",
     .present = {"Space Group number:  151\n", "format is wrong, please check it!; \"P 2 (0 0 1) 2\""},
     .counts = {{"BNS-symbol: P_c422\n", 2}}},
    {.input = "-I4bd 2c 3 (1 -1 -1)\n-1\n-I 4bd 2c 3 (1 -1 -1)\n-P 1 (x+1/4,y,z)\n\n",
     .readme = "the whole symbol holds at most 20 characters as typed (`-I4bd 2c 3 (1 -1 -1)` is read; the longer "
               "`-I 4bd 2c 3 (1 -1 -1)` is refused with a message that says so). A change of basis in operator form "
               "after a Hall symbol, as other programs write it (`-P 1 (x+1/4,y,z)`), is refused with a message that "
               "gives the form that is read.",
     .present = {"Space Group number:  230\n", "the Hall symbol is longer than 20 characters; \"-I 4bd 2c 3 (1 -1 -1)\"",
                 "the origin shift is read only as three numbers in twelfths, (0 0 1); \"-P 1 (x+1/4,y,z)\""}},
    {.input = "P212121\nP43212\nP3121\nP6122\nP213\nC422\nP42bc\nI41cd\nP-421c\nC112\nI23a\nP21\n\n",
     .readme = "refused with the format message above instead of being built as another group: `P212121`, "
               "`P43212`, `P3121`, `P6122`, `P213`, `C422`, `P42bc`, `I41cd`, `P-421c`, `C112`, `I23a` and `P21`",
     .absent = {index_question},
     .counts = {{"Hall symbol format is wrong, please check it!", 12}}},
    {.input = "P2_12_12_1\n-1\nP 21 21 21\n-1\nP4_32_12\n-1\nP3_121\n-1\nP6_122\n-1\nP2_13\n-1\nP4_2bc\n-1\nI4_1cd\n-1\n"
              "P-42_1c\n-1\nP2_1\n-1\nP 1 21 1\n-1\nP 21\n-1\n\n",
     .readme = "typed with a blank, `P 21` is the Hermann-Mauguin symbol `P 1 21 1`). Type them with underscores or "
               "blanks: `P2_12_12_1` or `P 21 21 21`, `P4_32_12`, `P3_121`, `P6_122`, `P2_13`, `P4_2bc`, `I4_1cd`, "
               "`P-42_1c`, `P2_1` or `P 1 21 1`.",
     .present = {"Space Group number:   96\n", "Space Group number:  152\n", "Space Group number:  178\n",
                 "Space Group number:  198\n", "Space Group number:  106\n", "Space Group number:  110\n",
                 "Space Group number:  114\n"},
     .counts = {{"Space Group number:   19\n", 2}, {"Space Group number:    4\n", 3}, {"Hall symbol: P 2yb\n", 3}}},

    // Symbols that read back, and the Hall symbols written for subgroups.
    {.input = "P 61 2 (0 0 -1)\n-1\nP 31 2\"c (0  0 -1)\n-1\n-P 2ac 2n (3 0 0)\n-1\n-P 2ac (3 0 0)\n-1\n\n",
     .readme = "(also those with an origin shift, such as `P 61 2 (0 0 -1)`), the magnetic Hall symbols, the Hall "
               "symbols typed (`-P 2ac 2n (3 0 0)`)",
     .present = {"Space Group number:  178\n", "Space Group number:  152\n", "Space Group number:   62\n",
                 "Space Group number:   14\n"}},
    {.input = "P6_122\n0 full\n\n",
     .readme = "(`P 31 2\"c (0  0 -1)` among the subgroups of `P6_122`",
     .present = {"Hall symbol: P 31 2\"c (0  0 -1)\n"}},
    {.input = "-P 2ac 2n (3 0 0)\n0\n\n",
     .readme = "`-P 2ac (3 0 0)` among those of `-P 2ac 2n (3 0 0)`)",
     .present = {"Hall symbol: -P 2ac (3 0 0)\n"}},
    {.input = "P 2ac' 2n -1'\n-1\nUNI Pnna.1'_a[Pncm]\n-1\n\n",
     .readme = "the magnetic Hall symbols, the Hall symbols typed",
     .present = {"BNS-symbol: Pn'ma\n", "BNS-symbol: P_anna\n"}},
    {.input = "-x+1/2,-y+1/2,z\n0\n\n",
     .readme = "(`P 2ab` for the twofold `-x+1/2,-y+1/2,z`, which `0` lists for that operator typed as a request)",
     .present = {"Hall symbol: P 2ab\n"},
     .counts = {{"Hall symbol:", 1}}},
    {.input = "154 :: a,b,c;1/2,0,0\n0\n\n",
     .readme = "(`P 32 2\" (6 0 0)`, which `0` lists for `154 :: a,b,c;1/2,0,0`)",
     .present = {"Hall symbol: P 32 2\" (6 0 0)\n"}},
    {.input = "y,x,-z\n0\n\n",
     .readme = "is reported without a Hall symbol, after a warning line that names its generators (`0` on the "
               "request `y,x,-z` prints \" => Warning! The Hall symbol \"P 2\"\" does not give back the group "
               "generated by: y,x,-z\")",
     .present = {"\n => Warning! The Hall symbol \"P 2\"\" does not give back the group generated by: y,x,-z\n"},
     .counts = {{"Hall symbol:", 0}, {"General Space Group", 2}}},
    {.input = "-x+1/8,-y,z\n0\n\n",
     .readme = "the warning is the writer's message instead (\"Warning: No Hall symbol for subgroup #\", the "
               "subgroup's number and \"Not operators for Monoclinic spacegroup!\", with the crystal system of the "
               "group): for a lone twofold off the twelfths of the cell (`-x+1/8,-y,z`)",
     .present = {"\nWarning: No Hall symbol for subgroup #   1: Get_Hall_from_SpG@GSPACEGROUPS: Not operators for "
                 "Monoclinic spacegroup!\n"},
     .counts = {{"Hall symbol:", 0}, {"General Space Group", 2}}},
    {.input = "F d -3 c :: a,b,c;0,0,1/12\n0\n\n",
     .readme = "for cubic groups seen from other origins, `F d -3 c` and the cubic magnetic groups with long symbols "
               "(`Fd-3m'`, `Pa'-3'`) from most origins in twelfths",
     .present = {"Get_Hall_from_SpG@GSPACEGROUPS: Not operators for Cubic spacegroup!\n"}},
    {.input = "1\n-1\np 1\n-1\np1\n-1\nP1\n-1\nP 1\n-1\nP 2Z\n-1\n-x,-y,-z\n-1\n-P 1\n-1\n"
              "-x,-y,-z :: a,b,c;0,0,0\n-1\n\n",
     .readme = "a number or a symbol that names a row of the settings table prints the row's Hall symbol (`1`, `p 1` "
               "and `p1` print `P 1`), but `P1` and `P 1`, typed so, take the road of the group P1 and print none; a "
               "Hall symbol outside the table prints as typed, its lattice letter in upper case (`P 2Z` prints `P "
               "2Z`); and a group typed as generators prints none (`-x,-y,-z` prints none, while `-P 1`, the same "
               "group, prints `-P 1`) until a change of setting names the standard setting of its type (`-x,-y,-z :: "
               "a,b,c;0,0,0` prints `-P 1`).",
     .counts = {{"Hall symbol: P 1\n", 3}, {"Hall symbol: P 2Z\n", 1}, {"Hall symbol: -P 1\n", 2},
                {"Hall symbol:", 6}, {"General Space Group", 9}}},
    {.input = "P a -3 :: a,b,c;0,1/12,7/12\n0\n\n",
     .readme = "The request `P a -3 :: a,b,c;0,1/12,7/12` itself prints \"Hall symbol: -P 2ac 2ab 3\", the symbol of "
               "the standard setting of its type, as every change of setting does; `0` on it lists the group once "
               "more as subgroup #19, which gets the writer's message (\"Not operators for Cubic spacegroup!\") and no "
               "Hall symbol, as do six of its eight trigonal subgroups, whose threefold axes are off a+b+c; the other "
               "two, along a+b+c, get `P 3* (0 -1 5)` and `-P 3* (0 -1 5)`.",
     .present = {"Hall symbol: -P 2ac 2ab 3\n",
                 "Warning: No Hall symbol for subgroup #  19: Get_Hall_from_SpG@GSPACEGROUPS: Not operators for Cubic "
                 "spacegroup!\n"},
     .counts = {{"Not operators for Cubic spacegroup!", 1}, {"Not operators for Trigonal spacegroup!", 6},
                {"Hall symbol: -P 2ac 2ab 3\n", 1}, {"BNS-symbol: Pa-3\n", 1}, {"Crystal system: Trigonal\n", 8},
                {"Hall symbol: P 3* (0 -1 5)\n", 1}, {"Hall symbol: -P 3* (0 -1 5)\n", 1}}},

    // The report.
    {.input = "P1\n-1\nPnma\n-1\n\n",
     .readme = "a group without -1' has no such line (`P1` and `Pnma` have none;",
     .absent = {"Anti-Centre_coord"},
     .counts = {{"Centre_coord: none!\n", 1}, {"Centre_coord: [ 0 0 0 ]\n", 1}}},
    {.input = "Pn'ma\n-1\nPnma1'\n-1\n\n",
     .readme = "`Pn'ma` and `Pnma1'` have `[ 0 0 0 ]`).",
     .counts = {{"Anti-Centre_coord: [ 0 0 0 ]\n", 2}}},
    // The numbers of the geometric symbols: exact fractions, correctly rounded decimals, asterisks.
    {.input = "168 :: 2a-2b+c,2a-b+2c,-a+2b+c;0,21/11,-2/3\n-1\nP -1 :: a,b,c;3/20000,0,0\n-1\n"
              "P 2 1 1 :: a-1000b,b,c;0,0,0\n-1\n\n",
     .readme = "Each number of a symbol is computed exactly from the operator and written as an integer, as a fraction "
               "when it equals one whose numerator and denominator are at most 24, and otherwise as a decimal rounded "
               "correctly to four places, halves away from zero: operator 5 of "
               "`168 :: 2a-2b+c,2a-b+2c,-a+2b+c;0,21/11,-2/3` is `6- (6,-4,4) x,-2/3x-18/11,2/3x-2.2727` (-2.2727 for "
               "-25/11), and the centre of `P -1 :: a,b,c;3/20000,0,0`, at 9997/20000, is `-1 0.4999,0,0`. A number "
               "too wide for its place (an integer beyond -999 to 999, a decimal with more than four digits before the "
               "point) is written as asterisks: the twofold axis x,1000x,0 of `P 2 1 1 :: a-1000b,b,c;0,0,0` is "
               "`2 x,***x,0`.",
     .present = {"  SymmOp   5: 29x+23y-19z+5/11,-22x-17y+15z+7/11,16x+13y-10z+3/11,+1 Symbol: 6- (6,-4,4) "
                 "x,-2/3x-18/11,2/3x-2.2727 ",
                 "Centre_coord: [ 9997/20000 0 0 ]\n",
                 "  SymmOp   2: -x+9997/10000,-y,-z,+1              Symbol: -1 0.4999,0,0 ",
                 "  SymmOp   2: x,2000x-y,-z,+1                     Symbol: 2 x,***x,0 "}},
    {.input = "203 :: a/2+b/2-c,-b-2c,a+3b/2-3c/2;0,-25/16,-5/24\n-1\nP -6\n-1\n\n",
     .readme = "and the location of the element (for a rotoinversion its axis and, after `;`, its inversion point), "
               "which every operator but the identity and the pure translations gets.",
     .present = {"  SymmOp  18: -24x-32y-41z+1/3,4x+5y+7z+11/12,11x+14y+19z+3/8,+1 Symbol: -3+ "
                 "x,-3/22x+1.3542,-5/11x-1/3; -14.6667,3.3542,19/3 ",
                 "Symbol: -6- 0,0,z; 0,0,0 ", "Symbol: m x,y,0 "},
     .counts = {{"Symbol: 1  ", 2}}},

    // Numbers and entries of the databases.
    {.input = "1652 :: shub\n0 :: shub\n99999 :: shub\n2147483647 :: shub\n99999999999999999999 :: shub\n\n",
     .readme = "A database number outside the entries is refused with the database's range. The magnetic message gives "
               "the number right-aligned in four columns, a longer one as typed, and then the range: `1652 :: shub` gives "
               "\" => The number of the Shubnikov group: 1652 is illegal! The entries are numbered 1 to 1651\", `0 :: shub` "
               "gives \" => The number of the Shubnikov group:    0 is illegal! The entries are numbered 1 to 1651\", and "
               "`99999 :: shub`, `2147483647 :: shub` and a number too large for an integer "
               "(`99999999999999999999 :: shub`) give the number as typed (\" => The number of the Shubnikov group: 99999 "
               "is illegal! The entries are numbered 1 to 1651\").",
     .present = {"\n     => The number of the Shubnikov group: 1652 is illegal! The entries are numbered 1 to 1651\n",
                 "\n     => The number of the Shubnikov group:    0 is illegal! The entries are numbered 1 to 1651\n",
                 "\n     => The number of the Shubnikov group: 99999 is illegal! The entries are numbered 1 to 1651\n",
                 "\n     => The number of the Shubnikov group: 2147483647 is illegal! The entries are numbered 1 to 1651\n",
                 "\n     => The number of the Shubnikov group: 99999999999999999999 is illegal! The entries are numbered "
                 "1 to 1651\n"},
     .absent = {"****"}},
    {.input = "16698 :: sup\n\n",
     .readme = "A superspace number outside 1 to 16697 gets \"Superspace database: the group number is 16698, outside "
               "1..16697\";",
     .present = {"\n    Superspace database: the group number is 16698, outside 1..16697\n"},
     .db_dir = superspace_fixture},
    {.input = "7 :: sup\n221 :: a2,-a1,a3,a4;0,0,1/2,0 sup\n\n",
     .readme = "one within that range but beyond the groups of the file gets the file and its range (\"Superspace "
               "database: group 7 is not in <dir>/ssg_datafile.txt, which holds the groups 1 to 6\", for a file of six "
               "groups).",
     .present = {"\n    Superspace database: group 7 is not in " + superspace_fixture +
                     "ssg_datafile.txt, which holds the groups 1 to 6\n",
                 "\n    Superspace database: group 221 is not in " + superspace_fixture +
                     "ssg_datafile.txt, which holds the groups 1 to 6\n"},
     .db_dir = superspace_fixture},
    {.input = "Cmmm(00g)s00 :: sup\n\n",
     .readme = "A request that meets a disagreement is refused with a message that names the file and the line where it "
               "can (\"Superspace database: the label line of group 3 holds the number 4, line 4 of "
               "<dir>/SSG_Labels.txt\").",
     .present = {"\n    Superspace database: the label line of group 3 holds the number 4, line 4 of ./SSG_Labels.txt\n"},
     .db_dir = "./",
     .prepare = put_superspace_with("SSG_Labels.txt", 4, "4 65.1.1.1 Cmmm(00g)s00")},
    {.input = "1 :: sup\n\n",
     .readme = "`read_single_ssg` (the `sup` requests) checks that `class+group_pos.txt` gives a position to each class "
               "and group that `ssg_datafile.txt` declares and to no other,",
     .present = {"\n    Superspace database: ./ssg_datafile.txt declares 5 groups, and class+group_pos.txt gives the "
                 "positions of 6\n"},
     .db_dir = "./",
     .prepare = put_superspace_with("ssg_datafile.txt", 25, "5")},
    {.input = "6 :: sup\n5 :: sup\n-1\n\n",
     .readme = "after its operators and its conditions comes the line of the next group, or, after the last group, "
               "nothing but blank lines.",
     .present = {"\n    Superspace database: more groups than the 6 declared, line 61 of ./ssg_datafile.txt\n",
                 "SuperSpace Group symbol: P6/mmm(a00)000\n"},
     .db_dir = "./",
     .prepare = put_superspace_with("ssg_datafile.txt", 61, "7 7 1 1")},
    {.input = "3 :: sup\n-1\n\n",
     .readme = "(a count of centring vectors one short of the vectors on its line reads one vector fewer).",
     .present = {"SuperSpace Group symbol: Cmmm(00g)s00\n", "Multiplicity:      2\n"},
     .absent = {"Superspace database:", "Centring translations:"},
     .db_dir = "./",
     .prepare = put_superspace_with("ssg_datafile.txt", 13, "1")},
    {.input = "Pn'ma :: shub\n1236 :: shub\n-1\n\n",
     .readme = "(\"Set_SpaceGroup_DBase@GSPACEGROUPS: entry 541 (Pn'ma) of magnetic_data.txt is no group: the product "
               "of operators 2 and 3, -x+1/2,-y,z+1/2,+1, is not in the list\", for a copy in which the twofold axis "
               "x+1/2,-y+1/2,-z+1/2 of Pn'ma is primed in both of the entry's lists); every entry of the shipped "
               "database passes.",
     .present = {"\n    Set_SpaceGroup_DBase@GSPACEGROUPS: entry 541 (Pn'ma) of magnetic_data.txt is no group: the "
                 "product of operators 2 and 3, -x+1/2,-y,z+1/2,+1, is not in the list\n",
                 "Shubnikov Group BNS-symbol: P_c3_1\n"},
     .counts = {{"General Space Group", 1}},
     .with_db = false,
     .prepare = put_magnetic_database(dbtest::magnetic_text_with_pnma_twofold_primed)},
    // The check of a requested entry: the identity, and no operator twice (group 2 of the superspace
    // fixture lists x,y,z,t and -x,-y,-z,-t).
    {.input = "2 :: sup\n\n",
     .readme = "An entry that a `shub` or `sup` request names is checked before it is reported: its operators (the "
               "listed ones with their time inversions, their copies shifted by the centrings and, for a grey group, "
               "their time-reversed copies) must hold the identity, no operator twice,",
     .present = {"\n    Set_SpaceGroup_DBase@GSPACEGROUPS: entry 2 (P-1(abg)0) of ssg_datafile.txt is no group: the "
                 "identity is not in the list\n"},
     .absent = {index_question},
     .db_dir = "./",
     .prepare = put_superspace_with("ssg_datafile.txt", 34,
                                    "-1 0 0 0 0  0 -1 0 0 0  0 0 -1 0 0  0 0 0 -1 0  0 0 0 0 1")},
    {.input = "2 :: sup\n\n",
     .readme = "must hold the identity, no operator twice, and the inverse of each and the product of any two, "
               "translations taken modulo whole cell edges.",
     .present = {"\n    Set_SpaceGroup_DBase@GSPACEGROUPS: entry 2 (P-1(abg)0) of ssg_datafile.txt is no group: "
                 "operators 1 and 2 are the same, x,y,z,t\n"},
     .absent = {index_question},
     .db_dir = "./",
     .prepare = put_superspace_with("ssg_datafile.txt", 35, "1 0 0 0 0  0 1 0 0 0  0 0 1 0 0  0 0 0 1 0  0 0 0 0 1")},
    // The check of the whole file when it is read.
    {.input = "4 :: shub\nx,-y,z;-x,y,-z\n-1\n\n",
     .readme = "A file that fails is refused whole, with a message that names the entry, the file, the lines and what "
               "disagrees (\"entry 4 (P-1) of magnetic_data.txt: the general position holds -x,-y,-z,-1 (line 119), the "
               "operator list -x,-y,-z,+1 (line 113)\"): a `shub` request gets that message, and a group that needs "
               "identifying is printed as without the database, after that message",
     .present = {"\n    entry 4 (P-1) of magnetic_data.txt: the general position holds -x,-y,-z,-1 (line 119), the "
                 "operator list -x,-y,-z,+1 (line 113)\n",
                 "  WARNING: entry 4 (P-1) of magnetic_data.txt: the general position holds -x,-y,-z,-1 (line 119), the "
                 "operator list -x,-y,-z,+1 (line 113)",
                 "   Crystallographic Point group: 2/m\n"},
     .absent = {"Shubnikov Group number"},
     .counts = {{"General Space Group", 1}},
     .with_db = false,
     .prepare = put_magnetic_database(dbtest::magnetic_text_with_p_1_centre_primed)},
    {.input = "1 :: shub\n\n",
     .readme = "After the 1651st entry only blank lines may follow.",
     .present = {"\n    Read_Magnetic_Data@SPACEG: the file holds more than 1651 entries, or other data after the last: "
                 "line 162295 of magnetic_data.txt\n"},
     .with_db = false,
     .prepare = put_magnetic_database([] { return dbtest::shipped_magnetic_text() + "more\n"; })},
    {.input = "Pn'ma :: shub\n-1\n\n",
     .readme = "The report of an entry lists the identity first, wherever the entry's general position has it, and the "
               "other operators in the entry's order.",
     .present = {"  SymmOp   1: x,y,z,+1                            Symbol: 1                                       1\n"
                 "  SymmOp   2: x+1/2,-y+1/2,-z+1/2,+1              Symbol: 2 (1/2,0,0) x,1/4,1/4                   2\n"},
     .with_db = false,
     .prepare = put_magnetic_database([] { return dbtest::magnetic_text_with_lines_swapped({37539}); })},

    // Where the magnetic database is looked for, and what happens without it.
    {.input = "x,-y,z;-x,y+1/2,-z\n-1\n\n",
     .readme = "The library looks for it in the working directory first,",
     .present = {"Space Group number:   11\n"},
     .absent = {"VORLANDE"},
     .with_db = false,
     .db_in_workdir = true},
    {.input = "x,-y,z;-x,y+1/2,-z\n-1\n1236 :: shub\nPnma\n2\n\n",
     .readme = "When no `magnetic_data.txt` stands in the working directory and neither `ZYMBREL_DB` nor `VORLANDE` "
               "is set, the program's warning names `VORLANDE` alone, over three lines (\" => The VORLANDE environment "
               "variable is not defined!\", \"This is needed for localizing the data base: magnetic_data.txt\", "
               "\"that should be within the %VORLANDE% directory\");",
     .present = {"WARNING:  => The VORLANDE environment variable is not defined!",
                 "\n     => The VORLANDE environment variable is not defined!",
                 "=> Error in the identification of the group:  => The VORLANDE environment variable is not defined!",
                 "Crystallographic Point group: 2/m\n", "Hall symbol: P 2ac 2n\n"},
     .absent = {"ZYMBREL_DB", "Space Group number:   11\n", "BNS-label"},
     .counts = {{"Coset decomposition of", 7}, {"\n    This is needed for localizing the data base: magnetic_data.txt"
                                                "\n    that should be within the %VORLANDE% directory", 9}},
     .with_db = false},
    {.input = "x,-y,z;-x,y+1/2,-z\n-1\n1236 :: shub\n\n",
     .readme = "With `ZYMBREL_DB` set to a directory that does not hold the file, the warning names the path tried "
               "(\"Read_Magnetic_Data@SPACEG: Problem opening the data base: /nonexistent/magnetic_data.txt\" for "
               "`/nonexistent/`).",
     .present = {"WARNING: Read_Magnetic_Data@SPACEG: Problem opening the data base: /nonexistent/magnetic_data.txt",
                 "\n    Read_Magnetic_Data@SPACEG: Problem opening the data base: /nonexistent/magnetic_data.txt\n"},
     .absent = {"VORLANDE"},
     .db_dir = "/nonexistent/"},
    // Tabs, and the letters of magnetic symbols that name translations.
    {.input = "P 3 2 1\t\n-1\nR 3 2\t\n-1\nP\t21/q\nP 3 2 1\x01\n\n",
     .readme = "A tab is a blank here too, as it is for the Hall parser: `P 3 2 1` followed by a tab is `P 3 2 1` "
               "(type 150, Hall symbol `P 3 2\"`), and `R 3 2` followed by a tab has the 18 operators of `R 3 2`. No "
               "line the program prints holds a tab: \"Space Group Init Label\" prints each tab typed as a blank, and "
               "so do the messages.",
     .present = {"Space Group number:  150\n", "Space Group symbol: P 3 2 1\n", "Hall symbol: P 3 2\"\n",
                 "Space Group Init Label: P 3 2 1\n", "Multiplicity:   18\n", "Space Group Init Label: R 3 2\n",
                 "; \"P 21/q\" matched no table symbol",
                 "Request not read: the control byte \\x01 stands in column 8 of the request"},
     .counts = {{"\t", 0}}},
    {.input = "Pnma\n\nabc\n                          2\n2abc\n2x\n2.\n2;\n-1\n\t \n",
     .readme = "An empty line (or one of blanks and tabs) in place of a request ends the run. Of an answer to the "
               "index prompt only the first 25 characters are read.",
     .absent = {"Coset decomposition of"},
     .counts = {{"Introduce the index of subgroups", 8}, {"General Space Group", 1}},
     .files = names{}},
    {.input = "Pnma\n2,\nPnma\n2 abc\nPnma\n2/3\nPnma\n+2\n\n",
     .readme = "Its first item, after blanks and up to a blank, a comma or a slash, must be a whole number with an "
               "optional sign, and that number is the index: `2`, `2,`, `2 abc` and `2/3` are read as 2 (and `0 full` "
               "as 0, with `full` in lower case anywhere in the 25 characters read, even inside another word, as in `0 "
               "xfullx`, choosing the search over all operators; `0 FULL` runs the search from the generators). An "
               "answer whose first item is no whole number (an empty line, `abc`, `2abc`, `2x`, `2.`, `2;`, a number "
               "after the 25th character) is asked for again; a `full` in it still counts, so `full` followed by `0` "
               "runs the search over all operators.",
     .counts = {{"Introduce the index of subgroups", 4}, {"Coset decomposition of  G: (  2)", 28}}},
    // Pnma: 14 subgroups besides itself over all operators, 10 from the generators.
    {.input = "Pnma\n0 xfullx\nPnma\n0 FULL\nPnma\nfull\n0\nPnma\n0                       full\n\n",
     .readme = "`0 FULL` runs the search from the generators",
     .counts = {{"Introduce the index of subgroups", 5}, {"Coset decomposition of", 14 + 10 + 14 + 10}}},
    {.input = "F 1 2/m 1\n1\n\n",
     .readme = "A group in one of the settings of the settings table (553 different groups in its 612 rows: the 530 "
               "Hall settings give 527 of them, as three pairs of them share a Hall symbol, `C 2 2 -1bc`, `A 2 2 -1ac` "
               "and `B 2 2 -1bc`, and the other rows 26 more, such as `-F 2y` for `F 1 2/m 1`) gets the symbol of the "
               "settings table,",
     .counts = {{"Hall symbol: -F 2y\n", 2}}},
    {.input = "62 :: a,a,c;0,0,0\n541 :: a,a,c;0,0,0 shub\n\n",
     .readme = "A singular setting (`62 :: a,a,c;0,0,0`, `541 :: a,a,c;0,0,0 shub`) is refused with "
               "\"Get_Mat_From_Symb_Int@SPACEG: The matrix of the operator is singular! -> det=0\", after the symbol "
               "reader has printed its matrix, one row a line, right after the prompt.",
     .counts = {{"as indicated above:       1       1       0       0 \n      0       0       0       0 \n"
                 "      0       0       1       0 \n      0       0       0       1 \n",
                 2},
                {"\n    Get_Mat_From_Symb_Int@SPACEG: The matrix of the operator is singular! -> det=0\n", 2},
                {"General Space Group", 0}}},
    // The words of a request line.
    {.input = "Pnma\t::\t-c,b,a;0,0,0\n-1\n1236\t::\tshub\t\n-1\nPnma\n2\t\nPn'ma :: -c/2,b,a/2;0,0,0 shub trn_to\n-1\n"
              "1236 shub\n\t \t\n",
     .readme = "Each part may be left out, and blanks and tabs may stand between the parts: a tab is a blank "
               "anywhere on the line and in the answer to the index prompt. Without `::` the words `shub` and `sup` "
               "are part of the group text (`1236 shub` is refused as no space group, with the way to request that "
               "group).",
     .present = {"Setting w.r.t. or. gener.: -c,b,a;0,0,0\n", "Shubnikov Group number: 1236\n",
                 "To Standard Shubnikov Group: -c/2,b,a/2;0,0,0\n",
                 "the magnetic group 1236 of the database is requested as \"1236 :: shub\""},
     .absent = {"\t"},
     .counts = {{"Coset decomposition of  G: (  2)", 7}}},
    {.input = "541 :: shub -c,b,a;0,0,0\n62 :: -c,b,a;0,0,0 trn_to a,b,c;0,0,0\n62 trn_to :: -c,b,a;0,0,0\n"
              "1236 shub :: a,b,c;0,0,0\n541 :: a,b,c;0,0,0 shub :: -c,b,a;0,0,0\n62 :: -c,b,a;0,0,0 trn_to\n-1\n\n",
     .readme = "Words in any other place would be lost, so the line is refused with a message that quotes them, and "
               "the next line is read as a new request: text after `shub` or `sup` other than `trn_to`, text after "
               "`trn_to`, a `trn_to`, `shub` or `sup` before `::`, a second `::`, and both `shub` and `sup`.",
     .present = {"write \"541 :: -c,b,a;0,0,0 shub\"", "write \"62 :: -c,b,a;0,0,0 trn_to\"",
                 "write \"1236 :: a,b,c;0,0,0 shub\"", "after a second \"::\" would be lost",
                 "Setting w.r.t. or. gener.: c,b,-a;0,0,0\n"},
     .counts = {{"\n    Request not read: ", 5}, {"General Space Group", 1}}},
    {.input = "trn_to 62\nPnma trn_to a,b,c;0,0,0\n1236 shub trn_to foo\n541 :: -c,b,a;0,0,0 shub foo\n"
              "1236 :: shub sup\n\n",
     .readme = "Where an order keeps every word in a role it can have (the group text stays the group text, a `shub` "
               "typed without `::` part of it, a text after `::` the setting, and in a line without `::` a text after "
               "`trn_to` the setting, or the group text when none stands before), the message shows the request in "
               "that order; where none does (two settings, two database keywords), it suggests nothing.",
     .present = {"ends the request; write \"62 trn_to\"\n", "ends the request; write \"Pnma :: a,b,c;0,0,0 trn_to\"\n",
                 "\"foo\" after \"trn_to\" would be lost, as \"trn_to\" ends the request\n",
                 "\"foo\" after \"shub\" would be lost, as only \"trn_to\" may follow it\n",
                 "\"sup\" after \"shub\" would be lost, as only \"trn_to\" may follow it\n"},
     .counts = {{"\n    Request not read: ", 5}, {"; write", 2}}},
    {.input = "P 3 2 1\x1b\nx,y,z\r;-x,-y,-z\n\n",
     .readme = "A line that holds a control byte other than a tab (ESC, NUL, DEL, a CR inside the line, ...) is "
               "refused with a message that writes the byte visibly, so no line the program prints holds one: `P 3 2 "
               "1` followed by ESC gives \"Request not read: the control byte \\x1b stands in column 8 of the "
               "request; only blanks and tabs may stand between its words\".",
     .present = {"\n    Request not read: the control byte \\x1b stands in column 8 of the request; only blanks and "
                 "tabs may stand between its words\n",
                 "\n    Request not read: the control byte \\x0d stands in column 6 of the request"},
     .absent = {"\x1b", "\r"}},
    {.input = "P 3 2 1\r\n-1\n\x9bP 1\nP 3 2 1\xc2\x9b\nP\xc3\xa9\n\n",
     .readme = "A CR just before the line end is part of the line end (a line saved with CR LF), so `P 3 2 1` "
               "followed by CR builds type 150. A message that quotes what was typed writes visibly, as `\\x9b`, "
               "every byte from 0x80 on that is no part of a valid UTF-8 character, and the two bytes of a C1 control "
               "(U+0080 to U+009F, which some terminals obey as ESC sequences); other UTF-8 text stays as typed.",
     .present = {"Space Group number:  150\n", "\"\\x9bP 1\"", "\"P 3 2 1\\xc2\\x9b\"", "\"P\xc3\xa9\""},
     .absent = {"\x9b", "\r"}},
    {.input = " Pn'ma :: -c,b,a;0,0,0 shub\n-1\nUNI Pnna.1'_a[Pncm] :: shub\n-1\n\n",
     .readme = "A leading blank or tab is no part of a number or symbol of a database: ` Pn'ma :: -c,b,a;0,0,0 shub` "
               "builds what `Pn'ma :: -c,b,a;0,0,0 shub` builds. On the magnetic database road a unified symbol may be "
               "marked `UNI`, as on the road of request texts: `UNI Pnna.1'_a[Pncm] :: shub` builds the entry of "
               "`Pnna.1'_a[Pncm] :: shub`.",
     .present = {"BNS-symbol: Pn'ma\n", "BNS-symbol: P_anna\n"},
     .absent = {"is illegal"},
     .counts = {{"General Space Group", 2}}},
    {.input = "C_Acc2\n-1\nC_acc2\n-1\nP_C4\n-1\nP_S1\n-1\nC 2 -2c 1'A\n-1\nP 2Z\n-1\n\n",
     .readme = "For a request by a BNS symbol or by a Hall symbol outside the settings table (`P 2Z` prints `P 2z`), "
               "magnetic ones included, the text typed with every letter after the first in lower case but the "
               "letters that name translations: the lattice letter after `_` of a BNS symbol and the anti-translation "
               "letters after `1'` keep their case (`C_Acc2`, group 37.186, prints `C_Acc2`, not `C_acc2`, which is "
               "37.185; `P_C4` and `P_S1` print as typed; `C 2 -2c 1'A` prints `C 2 -2c 1'A`, not `C 2 -2c 1'a`).",
     .present = {"Space Group symbol: C_Acc2\n", "Space Group symbol: C_acc2\n", "Space Group symbol: P_C4\n",
                 "Space Group symbol: P_S1\n", "Space Group symbol: C 2 -2c 1'A\n", "Space Group symbol: P 2z\n",
                 "BNS-label : 37.185\n", "BNS-label : 75.5\n", "BNS-label : 1.3\n"},
     .counts = {{"BNS-label : 37.186\n", 2}}},
    {.input = "C_Acc2\n-1\nC 2 -2c 1'A\n-1\nP_C4\n-1\nP_S1\n-1\n\n",
     .readme = "Each reads back as the group requested.",
     .present = {"BNS-label : 75.5\n", "BNS-label : 1.3\n"},
     .counts = {{"BNS-label : 37.186\n", 2}}},

    // What the printed symbols read back as.
    {.input = "P 1 1 2\n-1\nP 2\n-1\nP 2z\n-1\nA 1 1 2\n-1\nA 2\n-1\nA 2z\n-1\nI 1 1 2\n-1\nI 2\n-1\nI 2z\n-1\n\n",
     .readme = "The table's Hall symbols `P 2`, `A 2` and `I 2`, printed for `P 1 1 2`, `A 1 1 2` and `I 1 1 2` (and "
               "for subgroups in these settings), are also Hermann-Mauguin symbols, and are read as those: they name "
               "the settings with the twofold axis along b (`P 1 2 1`, Hall symbol `P 2y`, ...). Type `P 2z`, `A 2z` "
               "or `I 2z` for the settings with the axis along c.",
     .present = {"Hall symbol: P 2\n", "Hall symbol: P 2y\n", "Hall symbol: P 2z\n", "Hall symbol: A 2\n",
                 "Hall symbol: A 2y\n", "Hall symbol: A 2z\n", "Hall symbol: I 2\n", "Hall symbol: I 2y\n",
                 "Hall symbol: I 2z\n"},
     .counts = {{"SymmOp   2: -x,-y,z  ", 6}, {"SymmOp   2: -x,y,-z  ", 3}, {"Space Group symbol: P 2\n", 2}}},
    {.input = "P_c422\n-1\nUNI P422.1'_c[P422]\n-1\nP_2c422\nP_2c422 :: shub\n-1\nP_C2 :: shub\n-1\n\n",
     .readme = "\"Shubnikov Group OG-symbol\": only as an entry of the magnetic database, with `:: shub` "
               "(`P_2c422 :: shub`); typed alone, `P_2c422` is read as a Hall symbol and refused, and an OG symbol "
               "that is also a compact Hermann-Mauguin spelling reads as that space group: `C_2cm`, the OG symbol of "
               "8.35, is `C 2 c m` (type 40, \"Space Group symbol: A m a 2\"). The OG symbols of 34 groups are the BNS symbols of other groups, which `:: shub` reads first (`P_C2` is the OG symbol "
               "of 5.17 and the BNS symbol of 3.6)",
     .present = {"Hall symbol format is wrong, please check it!; \"P_2c422\" matched no table symbol",
                 "BNS-label : 3.6\n"},
     .counts = {{"BNS-label : 89.92\n", 3}, {"OG-symbol: P_2c422\n", 3}}},

    {.input = "C_2cm\n-1\nC_2cm :: shub\n-1\n\n",
     .readme = "an OG symbol that is also a compact Hermann-Mauguin spelling reads as that space group: `C_2cm`, the "
               "OG symbol of 8.35, is `C 2 c m` (type 40, \"Space Group symbol: A m a 2\").",
     .present = {"Space Group number:   40\n", "Space Group symbol: A m a 2\n", "BNS-label : 8.35\n",
                 "OG-symbol: C_2cm\n"}},
    {.input = "P c a 21 :: -a,b,c;0,0,0\nPn'ma :: -a,b,c;0,0,0 shub\n\n",
     .readme = "a setting whose basis has a negative determinant (`P c a 21 :: -a,b,c;0,0,0`, `Pn'ma :: "
               "-a,b,c;0,0,0 shub`) is refused on every road with \"The determinant of the transformation matrix "
               "should be positive\", and the group is left as it was.",
     .counts = {{"\n    The determinant of the transformation matrix should be positive\n", 2},
                {"General Space Group", 0}}},
    {.input = "UNI Pnna.1'_a[Pncm]\n-1\nP_anna\n-1\nUNI P1.1\n-1\nPnna.1'_a[Pncm] UNI\n-1\nx,y,z UNI Pnma\n\n",
     .readme = "A request by a unified symbol prints the \"Space Group symbol\" and \"Hall symbol\" that the request "
               "by its BNS symbol prints (`UNI Pnna.1'_a[Pncm]` prints `P_anna` and `-P 2a 2bc 1'a`; `UNI P1.1` prints "
               "`P 1` and no Hall symbol, as `P1` does).",
     .present = {"Space Group symbol: P 1\n",
                 "\"Pnma\" after \"x,y,z\" UNI would be lost: the unified symbol stands after \"UNI\""},
     .counts = {{"Space Group symbol: P_anna\n", 3}, {"Hall symbol: -P 2a 2bc 1'a\n", 3}, {"Hall symbol:", 3}}},

    // Operators that map no lattice onto themselves.
    {.input = "x,y,2z\n-x,-y,3z\n2x,y,z;-x,-y,z\nx1,x2,x3,-2x4\n\n",
     .readme = "An integral rotation part whose determinant is not 1 or -1 maps none (`x,y,2z`, `-x,-y,3z`, "
               "`2x,y,z;-x,-y,z`; for a superspace operator the determinant of its whole linear part counts): it is "
               "refused with \"Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part has "
               "determinant 2: x,y,2z\".",
     .present = {"\n    Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part has determinant "
                 "2: x,y,2z\n",
                 "its rotation part has determinant 3: -x,-y,3z\n", "its rotation part has determinant 2: 2x,y,z\n",
                 "its rotation part has determinant -2: x1,x2,x3,-2x4\n"},
     .absent = {"exact arithmetic"}},
    {.input = "1 :: 16a,16b,16c;0,0,0\n2 :: 2048a,b,c;0,0,0\n62 :: 512a,b,c;0,0,0\n1 :: 4097a,b,c;0,0,0\n"
              "1 :: 4095a,b,c;0,0,0\n-1\n1 :: 13a,15b,21c;0,0,0\n-1\n62 :: 511a,b,c;0,0,0\n-1\n\n",
     .readme = "A change of setting whose group would have 4096 operators or more is refused with its size, on every "
               "road, before any operator of it is formed: `1 :: 16a,16b,16c;0,0,0` (P1 in a cell of 4096 primitive "
               "cells), `2 :: 2048a,b,c;0,0,0` and `62 :: 512a,b,c;0,0,0` give \"Change_Setting_SpaceG@SPACEG: the "
               "group in the new setting has 4096 operators: a group has fewer operators than the capacity "
               "(4096)\", `1 :: 4097a,b,c;0,0,0` the same with 4097. A smaller group is built: "
               "`1 :: 4095a,b,c;0,0,0` and `1 :: 13a,15b,21c;0,0,0` (4095 operators, one fewer than the capacity, "
               "with 4094 centring translations) and `62 :: 511a,b,c;0,0,0` (4088 operators) are,",
     .present = {"\n    Change_Setting_SpaceG@SPACEG: the group in the new setting has 4097 operators: a group has "
                 "fewer operators than the capacity (4096)\n",
                 "Multiplicity: 4088\n", "Num. Centring translation:  510\n"},
     .absent = {"Max_Order"},
     .counts = {{"\n    Change_Setting_SpaceG@SPACEG: the group in the new setting has 4096 operators: a group has "
                 "fewer operators than the capacity (4096)\n",
                 3},
                {"Multiplicity: 4095\n", 2},
                {"Num. Centring translation: 4094\n", 2}}},
    {.input = "-y,x-y,z+x/3\nx1,x2,x3,-x4+x1/2\n-x,-y,z,t;x+t,y,z,t\nx,-y,-z,x-t\n-1\n\n",
     .readme = "An operator whose rotation part is not integral is refused with a message that names it, whatever "
               "list it stands in (`-y,x-y,z+x/3`, `x1,x2,x3,-x4+x1/2`): ",
     .present = {"\n    Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is not "
                 "integral: -y,x-y,z+x/3\n",
                 "\n    Check_Gener@SPACEG: the operator maps no lattice onto itself, its rotation part is not "
                 "integral: x1,x2,x3,-x4+x1/2\n",
                 "\n    Check_Gener@SPACEG: the operator maps no lattice onto itself, its coordinates of physical "
                 "space depend on the internal ones: x+t,y,z,t\n",
                 "SymmOp   2: x,-y,-z,x-t"}},
    // Blanks that would join two numbers, and those that keep their meaning.
    {.input = "62 :: -c,b,a;1/4 0,0,0\nx+1/2 4,-y,z\n62 :: -c,b,a;0,0,0 1/4 trn_to\nPn'ma :: a,b,c;0,0,0 1/4 shub\n"
              "3 :: a,b,c,d;0,0,0 1/2,0 sup\n62 :: a 2,b,c;0,0,0\n\n",
     .readme = "`62 :: -c,b,a;1/4 0,0,0` would move the origin by 1/40, and `x+1/2 4,-y,z` would be the glide "
               "`x+1/24,-y,z`. Such a blank is refused: a blank or tab (or a run of them) between two digits, between a "
               "digit and a decimal point, or after a letter and before a digit (inside an operator or a setting, `a "
               "2` and `x 1` would read as `a2` and `x1`), in generator lists and in settings of three and more dimensions, magnetic or not, on every "
               "road (after `::`, with `trn_to`, after `shub` and after `sup`, there before the database is read).",
     .present = {"\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 11 of \"-c,b,a;1/4 0,0,0\" would join \"4\" "
                 "and \"0\" into one number",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 13 of \"-c,b,a;0,0,0 1/4\"",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 12 of \"a,b,c;0,0,0 1/4\"",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 14 of \"a,b,c,d;0,0,0 1/2,0\"",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 2 of \"a 2,b,c;0,0,0\" would join \"a\" and "
                 "\"2\" into \"a2\""},
     .absent = {"1/40", "x+1/24", "SymmOp", index_question},
     .counts = {{"Get_Mat_From_Symb_Int@SPACEG: the blank in column", 9}, {" => Provided setting not applied!", 3}}},
    // Texts spaced otherwise than the table's Hermann-Mauguin symbols, read as Hall symbols, and the
    // spellings of the Hermann-Mauguin reading.
    {.input = "P 4cc\n-1\nP 2 1 3\n-1\nR -3c\n-1\nP 4 1\n-1\nP4cc\n-1\nP 4 c c\n-1\nP2_13\n-1\nP 21 3\n-1\n"
              "R-3c\n-1\nR -3 c\n-1\nP4_1\n-1\nP 41\n-1\n\n",
     .readme = "`P 4cc` builds type 75 (the Hall word `4cc`, a fourfold axis whose two translations c make a whole "
               "cell), not P4cc (103); `P 2 1 3` builds 195 (`1` is the Hall word of the identity), not P2₁3 (198); `R "
               "-3c` builds 148 (the Hall word `-3c`), not R-3c (167); and `P 4 1` builds 75, not P4₁ (76). For the "
               "Hermann-Mauguin reading type `P4cc` or `P 4 c c`, `P2_13` or `P 21 3`, `R-3c` or `R -3 c`, and "
               "`P4_1` or `P 41`.",
     .counts = {{"Space Group number:   75\n", 2}, {"Space Group number:  195\n", 1},
                {"Space Group number:  148\n", 1}, {"Space Group number:  103\n", 2},
                {"Space Group number:  198\n", 2}, {"Space Group number:  167\n", 2},
                {"Space Group number:   76\n", 2}, {"Hall symbol: P 4cc\n", 1}, {"Hall symbol: R -3c\n", 1}}},
    // Digits out of their place in a Hall word.
    {.input = "-P 2ac 2n 1'\n-1\nP 2x1\nP 2'1\nP 2 21'\n-1\nP 4 21'c\n-1\nP 31x\n-1\n\n",
     .readme = "`P 2x1` is refused for its \"digit 1 after an axis symbol in \"2x1\"\", `P 2'1` for its \"digit 1 "
               "after a prime in \"2'1\"\"; `P 2 21'` and `P 4 21'c` are well formed. The Hall symbols that the "
               "program writes put a screw digit before the axis symbol (`P 31x`, a threefold screw axis along a).",
     .present = {"BNS-symbol: Pnma1'\n", "Multiplicity:   16\n", "BNS-symbol: P22'2_1'\n", "BNS-symbol: P42_1'2'\n",
                 "Space Group number:  144\n",
                 "\n    Get_Generators_from_Hall@GSPACEGROUPS: digit 1 after an axis symbol in \"2x1\"; \"P 2x1\"",
                 "\n    Get_Generators_from_Hall@GSPACEGROUPS: digit 1 after a prime in \"2'1\"; \"P 2'1\""},
     .counts = {{"General Space Group", 4}, {index_question, 4}}},
    {.input = "x 1\n-1\n\n",
     .readme = "Typed alone, `x 1` is no operator either: it is the Hall symbol `X 1` (the notation's lattice letter "
               "X, without centring), the group P1.",
     .present = {"Space Group number:    1\n", "Hall symbol: X 1\n", "Multiplicity:    1\n"}},
    {.input = "62 :: - c, b, a; 0, 0, 0\n-1\n-x,-y,z+1/ 2\n-1\n62 :: 2 a,-c,b;1/2,0,0\n-1\nx, -y, z\n-1\n"
              "P 31 2c (0 0 1)\n-1\nx,y,z,- 1\n-1\n-x,y,-z,+ 1;x,y,z,-1\n-1\n\n",
     .readme = "Blanks anywhere else keep their meaning: next to a sign (the sign of a time item too), a comma, a `;` "
               "or a `/`, at either end, and between a number and the letter it multiplies (`62 :: - c, b, a; 0, 0, "
               "0`, `-x,-y,z+1/ 2`, `62 :: 2 a,-c,b;1/2,0,0`, `x, -y, z`, `x,y,z,- 1` and `-x,y,-z,+ 1;x,y,z,-1` give "
               "what they give without the blanks, but for the two lines that show the text as typed, blanks "
               "included: \"Setting w.r.t. or. gener.\" shows the setting so (`- c, b, a; 0, 0, 0`), and \"Generators "
               "List\" each operator (`-x,-y,z+1/ 2`, `x, -y, z`), with its time item written as `+1` or `-1`, so that "
               "the lists of `x,y,z,- 1` and `-x,y,-z,+ 1;x,y,z,-1` are those of the texts without the blanks). The "
               "origin shift of a Hall symbol, whose numbers stand apart (`P 31 2c (0 0 1)`), is read by the Hall "
               "parser as before",
     .present = {"From Standard Group: -c,b,a;0,0,0\n", "From Standard Group: 2a,-c,b;1/2,0,0\n",
                 "Hall symbol: P 31 2c (0 0 1)\n", "Generators List: x,y,z,-1\n",
                 "Generators List: -x,y,-z,+1;x,y,z,-1\n", "BNS-symbol: P11'\n", "BNS-symbol: P21'\n"},
     .absent = {"Get_Mat_From_Symb_Int", "not applied"},
     .counts = {{"General Space Group", 7}, {"Multiplicity:    2\n", 3}}},
    // The bracketed form: touching operators, the prime, and what is refused outside the brackets.
    {.input = "(x,y,-z)'(-x,y,z)\n-1\n(x,y,-z)' (-x,y,z)\n-1\n(x, y,-z) '\t;(-x,y,z)\n-1\n(x,y,-z)'|(-x,y,z)\n"
              "(x,y,-z)' abc\n(x,y,-z\n((x,y,z))\n(x,y,z)()\nx,y,z (-x,y,z)\n(x,y,-z;-x,y,z)'\n\n",
     .readme = "the operators may touch or be separated by blanks, tabs or `;`, so `(x,y,-z)'(-x,y,z)` is that list "
               "too (Pm'm2', Shubnikov group 157, 4 operators). Time reversal is written only as the prime. Anything "
               "else outside the brackets (a second prime, a comma, `|`, a word, text with a `,` or `;` before the "
               "first `(`), a bracket without its partner, brackets inside brackets or around nothing, a `;` inside a "
               "pair of brackets (the prime after the pair would reverse only the last of the operators it splits it "
               "into: `(x,y,-z;-x,y,z)'`), and a time item inside the brackets are refused with a message that names "
               "them and their column:",
     .present = {"\n    Iso_To_Jones_Notation@SPACEG: \"|\" in column 10 of \"(x,y,-z)'|(-x,y,z)\" stands outside",
                 "\n    Iso_To_Jones_Notation@SPACEG: \"abc\" in column 11 of",
                 "\n    Iso_To_Jones_Notation@SPACEG: the \"(\" in column 1 of \"(x,y,-z\" is never closed",
                 "\n    Iso_To_Jones_Notation@SPACEG: the \"(\" in column 2 of \"((x,y,z))\" stands inside the brackets",
                 "\n    Iso_To_Jones_Notation@SPACEG: the brackets in column 8 of \"(x,y,z)()\" hold no operator",
                 "\n    Iso_To_Jones_Notation@SPACEG: \"x,y,z\" in column 1 of \"x,y,z (-x,y,z)\" stands outside",
                 "\n    Iso_To_Jones_Notation@SPACEG: the \";\" in column 8 of \"(x,y,-z;-x,y,z)'\" stands inside the "
                 "brackets opened in column 1"},
     .absent = {"Shubnikov Group number:  157\n     Shubnikov Group BNS-symbol: Pm'm2'\n     Shubnikov Group BNS-label"
                " : 25.59\n     Shubnikov Group  OG-symbol: Pm'm2'\n    MSG unified notation symbol: Pm'm2'\n    MSG "
                "unified notation number:  157\n           Magnetic Point Group: m'm2'\n    To Standard Shubnikov "
                "Group: a,c,-b;0,0,0\n  From Standard Shubnikov Group: a,-c,b;0,0,0\n               Generators List: "
                "x,y,-z;-x,y,z,-1"},
     .counts = {{"Shubnikov Group number:  157\n", 3}, {"Generators List: x,y,-z,-1;-x,y,z,+1\n", 3},
                {"Iso_To_Jones_Notation@SPACEG:", 7}, {index_question, 3}}},
    // A word before the first bracket makes a symbol with a Hall origin shift; an operator of a
    // bracketed list is quoted as typed.
    {.input = "abc (x,y,-z)'(-x,y,z)\n|(x,y,-z)'\n'(x,y,-z)\n(x,y,-z)'(x,y,q)\n\n",
     .readme = "A text whose first `(` follows a word without a `,` or `;` (`abc (x,y,-z)'(-x,y,z)`, `|(x,y,-z)'`, "
               "`'(x,y,-z)`) is no bracketed list: it is read as a symbol followed by the origin shift of a Hall "
               "symbol, and refused with the Hall parser's message, which quotes it; the library's list readers "
               "(`get_generators_from_str`, `iso_to_jones_notation`) refuse what stands before the `(` with its column. A "
               "message about one operator of a bracketed list quotes that operator as typed, brackets and prime "
               "included: `(x,y,-z)'(x,y,q)` gives \"Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the "
               "operator: Missing ( z ) => Symbol:(x,y,q)\".",
     .present = {"\"abc (x,y,-z)'...\" matched no table symbol and was read as a Hall symbol\n",
                 "\"|(x,y,-z)'\" matched no table symbol and was read as a Hall symbol\n",
                 "\"'(x,y,-z)\" matched no table symbol and was read as a Hall symbol\n",
                 "\n    Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( z ) => "
                 "Symbol:(x,y,q)\n"},
     .absent = {"Iso_To_Jones_Notation", "SymmOp"},
     .counts = {{"Get_Generators_from_Hall@GSPACEGROUPS:", 3}}},
    // With no room to quote the text, the joining-blank message names it.
    {.input = "x1,-x2,x3,x4,1;x    1,x2,x3,x4+1/2,-1\n62 :: -c,b,a  2;0,0,0\n\n",
     .readme = "Where the message has no room to quote the text, it names the text its column counts in: an operator "
               "after the first of a list, whose columns count from its `;`, or the setting after `::` "
               "(`x1,-x2,x3,x4,1;x    1,x2,x3,x4+1/2,-1` gives \"the blanks from column 2 of the second operator "
               "would join a letter and a number\", `62 :: -c,b,a  2;0,0,0` \"the blanks from column 7 of the "
               "setting would join a letter and a number\").",
     .present = {"\n    Get_Mat_From_Symb_Int@SPACEG: the blanks from column 2 of the second operator would join a "
                 "letter and a number: remove them, or separate them with a comma\n",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blanks from column 7 of the setting would join a letter and "
                 "a number: remove them, or separate them with a comma\n"},
     .absent = {"SymmOp"}},
    // Settings in the letters of an operator, or with a time item, on every road.
    {.input = "62 :: y,z,x\n541 :: y,z,x,-1 shub\n62 :: a,b,c,-1;0,0,0\n3 :: y,z,x,t;0,0,0,0 sup\n"
              "62 :: y,z,x trn_to\nx,y,-z;x,-y,z :: y,z,x\n3 :: a2,-a 1,a3,a4;0,0,1/2,0 sup\n"
              "221 :: a1,a2,a3,a4,-1 sup\n221 :: b,-a,c,d,1 sup\n\n",
     .readme = "A text in the coordinate letters of an operator (`x`, `y`, `z`, `t`, `x1`, ...) or with a time item "
               "is no setting, and it is refused on every road (after `::`, with `trn_to`, after `shub` and after "
               "`sup`, there before the database is read):",
     .present = {"\n    Get_Mat_From_Symb_Int@SPACEG: \"y,z,x,-1\" is no setting:",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: \"a,b,c,-1;0,0,0\" is no setting:",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: \"y,z,x,t;0,0,0,0\" is no setting:",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: \"a1,a2,a3,a4,-1\" is no setting:",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: \"b,-a,c,d,1\" is no setting:",
                 "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 6 of \"a2,-a 1,a3,a4;0,0,1/2,0\" would "
                 "join \"a\" and \"1\" into \"a1\""},
     .absent = {"SymmOp", index_question, "write its four axes", "Error opening the database file"},
     .counts = {{"\n    Get_Mat_From_Symb_Int@SPACEG: \"y,z,x\" is no setting: a setting gives the new basis in the "
                 "letters a, b, c (a1, a2, ... in superspace) and the origin after \";\"\n",
                 3},
                {" => Provided setting not applied!\n", 4}}},
    {.input = "3 :: a,b,c,d+a;0,0,0,0 sup\n3 :: a+d,b,c,d;0,0,0,0 sup\n-1\nx,-y,z,t,1;x,y,z,t+1/2,-1 :: "
              "a,b,c,d+a;0,0,0,0\n\n",
     .readme = "a setting of a superspace group (after `sup`, or after a superspace generator list) whose new "
               "internal axis has a component along a, b or c is refused with a message that names it (`3 :: "
               "a,b,c,d+a;0,0,0,0 sup` gives \"Change_Setting_SpaceG@SPACEG: the setting a,b,c,d+a;0,0,0,0 gives an "
               "internal axis a component along a, b or c, which no superspace group allows\",",
     .present = {"\n    Change_Setting_SpaceG@SPACEG: the setting a,b,c,d+a;0,0,0,0 gives an internal axis a "
                 "component along a, b or c, which no superspace group allows\n",
                 " => Change_Setting_SpaceG@SPACEG: the setting a,b,c,d+a;0,0,0,0 gives an internal axis a component "
                 "along a, b or c, which no superspace group allows\n",
                 "To Standard SuperSpace Group: a-d,b,c,d;0,0,0,0\n"},
     .counts = {{"which no superspace group allows\n", 3}},
     .db_dir = superspace_fixture},
    {.input = "3 :: a,b,c,d+a;0,0,0,0 sup\n3 :: a,b,c,d+a;0,0,0,0 sup trn_to\n3 :: a+d,b,c,d;0,0,0,0 sup\n\n",
     .readme = "which no superspace group allows\", before the database is read, so also where none is installed); a "
               "new axis of physical space may take an internal component (`3 :: a+d,b,c,d;0,0,0,0 sup`, which needs "
               "a superspace database).",
     .present = {"\n    Error opening the database file: "},
     .counts = {{"\n    Change_Setting_SpaceG@SPACEG: the setting a,b,c,d+a;0,0,0,0 gives an internal axis a component "
                 "along a, b or c, which no superspace group allows\n",
                 2}}},

    {.input = "Pn'ma\n-1\nUNI Pnna.1'_a[Pncm]\n-1\n\n",
     .readme = "a group requested by a BNS or unified symbol still takes them from the compiled table of magnetic "
               "groups.",
     .present = {"BNS-label : 62.443\n", "BNS-label : 52.314\n"},
     .counts = {{"The VORLANDE environment variable is not defined!", 2}},
     .with_db = false},
};

// What the README says of texts too long to write in it: each is refused at once with its message.
TEST(Readme, LongTextsAreRefusedAsItSays) {
    // These inputs are built in code because of their length, while the README gives only the
    // recipe for them. Both quoted passages are checked first, then all four texts are run as
    // requests of one program run.
    EXPECT_NE(readme_flowed().find("A text of operator characters with more (`x,y,z,t,x,y,z,t,x,y`, `x,y,z,` written "
                                   "60000 times, a line of commas) is refused with their count before anything is "
                                   "built, in little time and memory"),
              std::string::npos);
    // Held in a variable of its own for its length. It quotes two messages, and both are compared
    // with the output further down.
    const std::string list_claim =
        "A group has fewer operators than the operator capacity (4096 in the program, which sets it at its start; "
        "in the library `maxnum_op` is 2048 until `set_conditions_numop_eps` sets it), however it is requested, so a list that holds 4095 different operators besides the identity is refused before they are closed "
        "(\"Check_Gener@SPACEG: the list holds 4095 different operators besides the identity: their group has at "
        "least as many operators as the capacity (4096)\"), and a longer one as "
        "soon as one more is read (\"Check_Gener@SPACEG: the list holds more than 4095 different operators besides "
        "the identity: their group has more operators than the capacity (4096)\", at once also for a list of "
        "20000).";
    EXPECT_NE(readme_flowed().find(list_claim), std::string::npos);
    // The first holds coordinates without a semicolon, the other two are lists of operators
    // divided by semicolons.
    std::string xyz, list, longer;
    // Three commas in each of the 60000 copies make 180000, and the text ends with one of them.
    // The empty piece after the last comma is counted as well, which gives the 180001 of the
    // message.
    for (int k = 0; k < 60000; ++k) xyz += "x,y,z,";
    // From 2 to 4096 there are 4095 values, and the translations 1/2 to 1/4096 are all different
    // and none is a whole cell edge. The list thus holds exactly 4095 operators besides the
    // identity, the smallest number that is refused. Starting at 1 would add a translation by a
    // whole cell, which is the identity again. The semicolon goes before every operator but the
    // first.
    for (int k = 2; k <= 4096; ++k) list += std::string(k > 2 ? ";" : "") + "x,y,z+1/" + std::to_string(k);
    // The numerators stay below 20011, so no translation reaches a whole cell and no two are
    // equal. The list goes far beyond the limit, and the refusal must come while it is being read.
    for (int k = 1; k <= 20000; ++k) longer += std::string(k > 1 ? ";" : "") + "x,y,z+" + std::to_string(k) + "/20011";
    // Four requests, then the empty line that ends the run. None of them is followed by an answer
    // to the index prompt, as none builds a group; if one did, the next long text would be read as
    // its answer and the messages below would be missing. The magnetic database is not needed to
    // refuse them.
    const run_result r =
        run_kestrum(xyz + "\n" + std::string(40000, ',') + "\n" + list + "\n" + longer + "\n\n", false);
    // Shows that the program came through all four texts to its normal end, which a crash on one
    // of them would prevent.
    expect_orderly_end(r);
    // The part that both messages on the number of coordinates have in common. It begins with the
    // line break and four blanks of a failed request, so a warning with the same words would not
    // do.
    const std::string dimension =
        "\n    Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: ";
    EXPECT_NE(r.out.find(dimension + "180001 coordinates, more than the 9 of a superspace group"), std::string::npos);
    // A line of 40000 commas has 40001 empty pieces between and around them. They are counted like
    // coordinates although nothing stands in them.
    EXPECT_NE(r.out.find(dimension + "40001 coordinates, more than the 9 of a superspace group"), std::string::npos);
    // The 4095 operators and the identity make 4096, which equals the capacity, while a group must
    // stay below it. The whole list has been read here, so the message can give its number.
    EXPECT_NE(r.out.find("\n    Check_Gener@SPACEG: the list holds 4095 different operators besides the identity: "
                         "their group has at least as many operators as the capacity (4096)\n"),
              std::string::npos);
    // The longer list is refused when one different operator more than 4095 has been read. The
    // total is not known at that point, hence "more than" in place of a number.
    EXPECT_NE(r.out.find("\n    Check_Gener@SPACEG: the list holds more than 4095 different operators besides the "
                         "identity: their group has more operators than the capacity (4096)\n"),
              std::string::npos);
}

// The counts of different groups in the rows of the settings table and in its Hall settings (the
// 530 of spglib's list, a fixture of the analysis tests), which the README gives.
TEST(Readme, GroupsOfTheSettingsTable) {
    // Stands for a group by the sorted list of its operators, built by the library in this process
    // and not by the program. Two texts give the same list exactly when their operators are
    // written alike, so groups can be counted with a set. The same function serves the symbols of
    // the table and the generator lists of the fixture, which is why the differences in writing
    // between these two roads are removed in it.
    const auto operators_of = [](std::string_view text) {
        // A new, empty pointer for each text, so that operators of an earlier group cannot be
        // returned for a text that fails.
        std::unique_ptr<zyml::spg_type> g;
        captured([&] { zyml::set_spacegroup_gen(text, g); });
        // The library reports failure through this global object and not through the call. The
        // text is named in the message, since the function is called more than a thousand times.
        EXPECT_EQ(zyml::err_zyml.error_code, 0) << text << ": " << zyml::err_zyml.message;
        std::vector<std::string> ops;
        // The expectation above does not end the lambda, so a failed call can arrive here without
        // a group. It then gives an empty list, and the totals below show the difference too.
        if (g) ops.assign(g->symb_op.begin(), g->symb_op.end());
        // A group typed as generators writes the time item of each operator.
        for (std::string& op : ops)
            if (op.ends_with(",+1")) op.resize(op.size() - 3);
        // The order of the operators depends on the generators, and the same group reached by two
        // roads may list them differently. Sorting leaves the content alone to decide.
        std::sort(ops.begin(), ops.end());
        return ops;
    };
    // The settings table is empty until it is set, and the loop over it would then add nothing.
    zyml::set_spgr_info();
    // A set of operator lists: rows that describe the same group in the same setting fall
    // together, so its size is the number of different groups and not of rows.
    std::set<std::vector<std::string>> groups;
    // The symbol is trimmed before it is used as a request, as the table's symbols may be padded
    // with blanks.
    for (const zyml::spgr_info_type& row : zyml::spgr_info) groups.insert(operators_of(rtrimmed(row.hm)));
    // The 612 rows fall into 553 different groups, so some rows are further names of a group that
    // another row has already given.
    EXPECT_EQ(groups.size(), 553u);

    // Kept apart from the first set, so that the two can be compared below.
    std::set<std::vector<std::string>> hall_groups;
    // Counts how many settings carry the same Hall symbol. It is filled from the symbols as they
    // stand in the fixture, while the groups come from the operators.
    std::map<std::string, int> rows_of_symbol;
    for (const zyml_test::setting_row& row : zyml_test::settings_530()) {
        // The operators, not the Hall symbol: one such as "P 2" would be read as the
        // Hermann-Mauguin symbol of another setting.
        ++rows_of_symbol[row.hall_symbol];
        // The operators of the row written as one generator list, "op;op;...". The separator
        // depends on whether anything is there yet, so none stands at the front. All operators are
        // given and not a few generators, so the group built is the row's own without any choice
        // to be made.
        std::string ops;
        for (const std::string& op : row.ops) ops += (ops.empty() ? "" : ";") + op;
        // The time item "+1" of these lists has been removed in the helper. Without that no list
        // from here could equal one from the settings table, and the comparison of the two sets
        // would find nothing in common.
        hall_groups.insert(operators_of(ops));
    }
    // The 530 settings have 527 different symbols. Written as a sum, it shows the three that are
    // lost to pairs.
    EXPECT_EQ(rows_of_symbol.size() + 3, 530u);
    // Names the three pairs. Together with the sum above this settles the matter: three symbols on
    // two rows each account for all of the difference, so every other symbol stands on one row.
    // The lookup would add a missing symbol with the value 0, which is why it comes after the size
    // has been read.
    for (const char* shared : {"C 2 2 -1bc", "A 2 2 -1ac", "B 2 2 -1bc"}) EXPECT_EQ(rows_of_symbol[shared], 2) << shared;
    // The same number as that of the symbols: the settings that share a symbol also share their
    // operators, and different symbols give different groups.
    EXPECT_EQ(hall_groups.size(), 527u);
    // Groups of the settings table that no Hall setting gives.
    std::size_t more = 0;
    // The comparison gives true or false, which is added as 1 or 0. The set is asked for the whole
    // operator list, so a group counts as known only if all its operators agree.
    for (const auto& g : groups) more += hall_groups.count(g) == 0;
    EXPECT_EQ(more, 26u);
    // 527 + 26 = 553. The sum can come out only if every group of the Hall settings is in the
    // settings table as well: a group missing there would be counted in the first number but not
    // in the total.
    EXPECT_EQ(hall_groups.size() + more, groups.size());
    // The sentence is quoted with all its numbers, which are the ones computed above. If the table
    // changes, the README and the expectations have to change together.
    EXPECT_NE(readme_flowed().find("(553 different groups in its 612 rows: the 530 Hall settings give 527 of them, "
                                   "as three pairs of them share a Hall symbol, `C 2 2 -1bc`, `A 2 2 -1ac` and `B 2 2 "
                                   "-1bc`, and the other rows 26 more"),
              std::string::npos);
}

// The count of OG symbols that are BNS symbols of other groups, which the README gives.
TEST(Readme, OgSymbolsThatAreBnsSymbolsOfOtherGroups) {
    // Fills the compiled table of magnetic groups, which is empty before. No database file is
    // involved.
    zyml::set_shubnikov_info();
    std::map<std::string, std::string> bns;  // BNS symbol -> BNS number
    // The fields are trimmed, as they are padded to a fixed width and would otherwise not compare
    // with each other. With emplace the first row keeps its number if a symbol comes up again.
    for (const zyml::shubnikov_info_type& row : zyml::shubnikov_info)
        bns.emplace(rtrimmed(row.bns_symb), rtrimmed(row.bns_num));
    // Counts rows, that is, groups, and not different symbols.
    int other = 0;
    for (const zyml::shubnikov_info_type& row : zyml::shubnikov_info) {
        // Looks up the row's OG symbol among the BNS symbols, as a request after `:: shub` would
        // do first.
        const auto it = bns.find(rtrimmed(row.og_symb));
        // A symbol found under the row's own number is no clash: many groups have the same symbol
        // in both notations. It counts only when another number holds it, as for P_C2, the OG
        // symbol of 5.17 and the BNS symbol of 3.6. The iterator is tested first, since the second
        // half reads through it.
        other += it != bns.end() && it->second != rtrimmed(row.bns_num);
    }
    // The README gives this number and one of the pairs as an example, and the sentence is
    // compared below.
    EXPECT_EQ(other, 34);
    EXPECT_NE(readme_flowed().find("The OG symbols of 34 groups are the BNS symbols of other groups"), std::string::npos);
}

// The unified number is the row of the Shubnikov table, whose rows stand in OG order: the last
// number of each row's OG label is its row.
TEST(Readme, UnifiedNumbersCountInOgOrder) {
    // The table has to be filled first here too, as a test may be run alone and cannot count on an
    // earlier one.
    zyml::set_shubnikov_info();
    // An assertion, since a loop over an empty or shortened table would pass without showing
    // anything about the order.
    ASSERT_EQ(zyml::shubnikov_info.size(), 1651u);
    for (std::size_t r = 0; r < zyml::shubnikov_info.size(); ++r) {
        // Trimmed, because a blank after the last digit would otherwise be part of the number
        // compared below.
        const std::string og = rtrimmed(zyml::shubnikov_info[r].og_num);
        // The part after the last full stop is taken as text and compared with the row counted
        // from 1. For the group that the claims request as entry 1236, the printed number is 1239,
        // so its row has index 1238 and its OG label ends in 1239. The comparison as text also
        // refuses leading zeros and anything after the digits.
        EXPECT_EQ(og.substr(og.rfind('.') + 1), std::to_string(r + 1)) << og;
    }
    // The README explains the printed number by this order, so the sentence is checked together
    // with the property it rests on.
    EXPECT_NE(readme_flowed().find("The \"MSG unified notation number\" under it is the group's place in OG order "
                                   "(Litvin's numbering of the 1651 magnetic space groups, the last number of its OG "
                                   "label)"),
              std::string::npos);
}

// The texts whose blanks keep their meaning, and the same texts without the blanks: each gives
// what the other gives, line for line, but for the one line that shows the text as typed (none for
// the texts with a time item, whose lists are written alike).
struct spaced_text {
    // A request line without its line break. The answer to the index prompt is added when it is
    // run.
    const char* typed;
    // The same request with the blanks removed by hand, not by code, so the test does not rest on
    // a rule of its own about which blanks may go.
    const char* unspaced;
    // Written without the indentation of the report, which is cut before the comparison. A null
    // pointer says that the two reports must agree in every line.
    const char* typed_line = nullptr;     // the line that shows the text as typed, its label included
    // Set exactly when typed_line is, as the two describe the same line in the two reports.
    const char* unspaced_line = nullptr;  // that line of the text without the blanks
};

// A setting shows its blanks in the line of the setting, and generators show theirs in the list of
// generators. The last two entries have no such line: operators with a time item are written anew
// by the program, so `- 1` and `-1` give the same list.
const spaced_text spaced_texts[] = {
    {"62 :: - c, b, a; 0, 0, 0", "62 :: -c,b,a;0,0,0", "Setting w.r.t. or. gener.: - c, b, a; 0, 0, 0",
     "Setting w.r.t. or. gener.: -c,b,a;0,0,0"},
    {"-x,-y,z+1/ 2", "-x,-y,z+1/2", "Generators List: -x,-y,z+1/ 2", "Generators List: -x,-y,z+1/2"},
    {"62 :: 2 a,-c,b;1/2,0,0", "62 :: 2a,-c,b;1/2,0,0", "Setting w.r.t. or. gener.: 2 a,-c,b;1/2,0,0",
     "Setting w.r.t. or. gener.: 2a,-c,b;1/2,0,0"},
    {"x, -y, z", "x,-y,z", "Generators List: x, -y, z", "Generators List: x,-y,z"},
    {"x,y,z,- 1", "x,y,z,-1"},
    {"-x,y,-z,+ 1;x,y,z,-1", "-x,y,-z,+1;x,y,z,-1"},
};

// Compares two reports with each other and not with fixed texts, so a change that affects both
// alike does not disturb it. Each text is run as a program of its own, and the reports are
// compared line by line.
TEST(Readme, BlanksThatKeepTheirMeaningChangeOnlyTheLinesOfTheTextTyped) {
    // The sentence checked here states the rule, and the table gives the cases for it. The full
    // list of examples is quoted in the claims.
    EXPECT_NE(readme_flowed().find("give what they give without the blanks, but for the two lines that show the text "
                                   "as typed, blanks included: \"Setting w.r.t. or. gener.\" shows the setting so"),
              std::string::npos);
    // Gives the masked output of one run as lines. The -1 leaves out the subgroup search, so the
    // output holds one report and the comparison stays short.
    const auto report_of = [](const char* text) {
        const run_result r = run_kestrum(std::string(text) + "\n-1\n\n", true);
        expect_orderly_end(r);
        // Shows that the request was accepted and reported once. Two requests refused with the
        // same message could otherwise pass as equal reports.
        EXPECT_EQ(count_of(r.out, "Generators List: "), 1u) << r.out;
        // The times are masked because the two texts are run one after the other and their times
        // may differ.
        return lines_of(masked_times(r.out));
    };
    // Removes the blanks at both ends, so the table can give the lines without the indentation by
    // which the report aligns its labels.
    const auto unindented = [](const std::string& line) { return std::string(zyml::detail::trim(line)); };
    for (const spaced_text& s : spaced_texts) {
        SCOPED_TRACE(s.typed);
        // Both reports are made before anything is compared. The lines are still unaltered here:
        // the indentation is cut only from those that differ, so a change of indentation also
        // counts as a difference.
        const std::vector<std::string> typed = report_of(s.typed), unspaced = report_of(s.unspaced);
        // An assertion, as the loop below uses one index for both. If one report had a line more,
        // all the lines after it would also be compared with the wrong partner.
        ASSERT_EQ(typed.size(), unspaced.size());
        // Pairs of the typed and the unspaced form, collected rather than reported at once,
        // because one difference is expected for most of the texts.
        std::vector<std::pair<std::string, std::string>> differing;
        for (std::size_t i = 0; i < typed.size(); ++i)
            if (typed[i] != unspaced[i]) differing.emplace_back(unindented(typed[i]), unindented(unspaced[i]));
        // The two texts with a time item. No line shows how they were typed, so not a single
        // difference is allowed.
        if (s.typed_line == nullptr) {
            // The text after the check is put together only when the check fails, and then there
            // is a first pair to show.
            EXPECT_TRUE(differing.empty()) << differing.front().first << "\n" << differing.front().second;
            continue;
        }
        // Exactly one line, no fewer: were the blanks dropped from the line that shows the text as
        // typed, the reports would be equal and this would fail. It is an assertion because the
        // next two lines read that pair.
        ASSERT_EQ(differing.size(), 1u);
        // With the label in front, the comparison also shows which line differs, so a blank that
        // turned up in another line of the report would not pass.
        EXPECT_EQ(differing[0].first, s.typed_line);
        EXPECT_EQ(differing[0].second, s.unspaced_line);
    }
}

// The time-outs of the tests, as CMakeLists.txt sets them: ZYML_TEST_TIMEOUT (600 s) for every
// test but install_consumer, which has 300 s of its own.
TEST(Readme, TheTestTimeOutsAreTheOnesItGives) {
    // The README gives the two times in one sentence. The rest of the test reads them from the
    // build file itself, as a running test cannot see the time limit it is under.
    EXPECT_NE(readme_flowed().find("600 s (the CMake cache variable `ZYML_TEST_TIMEOUT`) for the unit tests, the fuzz "
                                   "replays and the generated-table checks, and a fixed 300 s for `install_consumer`"),
              std::string::npos);
    // Read as text, not evaluated. The checks below therefore depend on how the lines are written:
    // one that is laid out differently may be missed or refused although it means the same to
    // CMake.
    const std::string cmake = read_file(std::filesystem::path(ZYML_SOURCE_DIR) / "CMakeLists.txt");
    // The line break in front requires the command to begin a line, so one that is commented out
    // or indented does not count. The text stops before the description, which is free to change.
    EXPECT_NE(cmake.find("\nset(ZYML_TEST_TIMEOUT 600 CACHE STRING "), std::string::npos);
    // The two kinds of time limit found in the file: taken from the variable, or written as a
    // number.
    int by_variable = 0, own = 0;
    for (const std::string& line : lines_of(cmake)) {
        // A line may set more than one, so the search goes on behind each find. The blank in the
        // pattern requires a value after the word.
        for (std::size_t at = line.find("TIMEOUT "); at != std::string::npos; at = line.find("TIMEOUT ", at + 1)) {
            // The name of the variable ends in the same letters: in "ZYML_TEST_TIMEOUT 600" the
            // find is preceded by an underscore and is left out, or its 600 would count as a limit
            // of some test. The position is tested first, since a find at the start of the line
            // has no character before it.
            if (at > 0 && line[at - 1] == '_') continue;  // DISCOVERY_TIMEOUT, the variable's own name
            // The pattern has eight characters, so the value begins at at + 8 and runs to the next
            // blank or closing bracket: "TIMEOUT 300)" gives "300". When neither follows, the
            // length comes out very large and substr takes the rest of the line.
            const std::string value = line.substr(at + 8, line.find_first_of(" )", at + 8) - at - 8);
            // The reference is compared unexpanded, which is how it stands in the file. A limit of
            // 600 written as a number would not count here, even though the time is the same.
            if (value == "${ZYML_TEST_TIMEOUT}") {
                ++by_variable;
            } else {
                ++own;
                // A limit written as a number is allowed only with this value and, by the next
                // check, only for one test.
                EXPECT_EQ(value, "300") << line;
                // The name of the test is looked for on the same line, so the command has to stay
                // on one line with its limit.
                EXPECT_NE(line.find("set_tests_properties(install_consumer "), std::string::npos) << line;
            }
        }
    }
    // A lower bound, so further tests that take the variable need no change here. Fewer than four
    // would mean that one of the kinds named in the README has lost its limit or been given a
    // number.
    EXPECT_GE(by_variable, 4);  // the unit tests, the fuzz replays and the two generated-table checks
    // Exact, unlike the line above: the README names one exception, and a second would make its
    // sentence untrue.
    EXPECT_EQ(own, 1);
}

// Each claim is checked from two sides: the README must hold the sentence, and the program must
// bear it out. A failure of the first kind means that the text was changed, one of the second that
// the behaviour was; in either case the sentence, the claim and the program have to be brought
// together again.
TEST(Readme, WhatItSaysRequestsGiveIsSo) {
    // The claims are independent of each other. Each has a run and a directory of its own, so
    // files and settings of one do not reach the next, and an entry can be added anywhere in the
    // table.
    for (const claim& c : claims) {
        // The input identifies the claim in a failure, as the entries have no names.
        SCOPED_TRACE(c.input);
        // An expectation, so the program is run even if the sentence has been reworded. The output
        // then still shows whether the claim holds.
        EXPECT_NE(readme_flowed().find(c.readme), std::string::npos) << "README.md does not say:\n" << c.readme;
        // Called with the run's directory once it exists and before the program starts. It refers
        // to the claim of this pass of the loop, which outlives the call.
        const auto put_db = [&](const std::filesystem::path& dir) {
            // A copy of the shipped file, so whatever the run does in its directory leaves the
            // original alone.
            if (c.db_in_workdir) std::filesystem::copy_file(data_dir + "magnetic_data.txt", dir / "magnetic_data.txt");
            // An empty function is the default and may not be called, hence the test.
            if (c.prepare) c.prepare(dir);
        };
        // Two forms of the call: with the choice between the shipped database and none, or with a
        // directory named by the claim. In the second the flag is passed as true whatever with_db
        // says.
        const run_result r = c.db_dir.empty() ? run_kestrum(c.input, c.with_db, put_db)
                                              : run_kestrum(c.input, true, put_db, c.db_dir);
        // Status 0 is the normal end after an empty line. Another status is expected when the
        // input ends early, and then expect_orderly_end does not apply.
        if (c.status == 0) {
            expect_orderly_end(r);
        } else {
            EXPECT_EQ(r.status, c.status);
            // The README promises a message of one line. One line break shows that nothing else
            // went to standard error, and the next check that it is the right message.
            EXPECT_EQ(count_of(r.err, "\n"), 1u) << r.err;
            EXPECT_NE(r.err.find(c.error_line), std::string::npos) << r.err;
        }
        // The three kinds of checks look at the whole output, so their texts may come from any
        // request of the input. All are expectations: one run reports everything that is wrong
        // with a claim, each time with the text looked for and the output.
        for (const std::string& p : c.present) EXPECT_NE(r.out.find(p), std::string::npos) << p << "\n" << r.out;
        for (const std::string& a : c.absent) EXPECT_EQ(r.out.find(a), std::string::npos) << a << "\n" << r.out;
        // The number is exact, so a line printed once too often fails as well as a missing one.
        // This is how the claims on numbers of subgroups and reports are checked.
        for (const auto& [text, n] : c.counts) EXPECT_EQ(count_of(r.out, text), n) << text << "\n" << r.out;
        // Without a value nothing is said about files. With an empty list the directory must hold
        // none, which is how the claims about runs that write no generator lists are checked.
        if (c.files) {
            // A copy, so that the result of the run stays complete for the check of the size
            // below.
            std::vector<std::string> left = r.files;
            // The database in the directory was put there by the test and is not something the
            // program wrote, so it does not count as left behind.
            std::erase(left, "magnetic_data.txt");
            // Compared as whole lists, so a file too many fails as well as one missing.
            EXPECT_EQ(left, *c.files);
        }
        // The size is checked only where the claim gives bounds. The list of names is tested as
        // well, since its first name says which file is meant.
        if (c.file_max > 0 && c.files && !c.files->empty()) {
            const std::string& name = c.files->front();
            // The lookup is guarded because the expectation on the names does not stop the test: a
            // missing file counts as size 0 and fails the lower bound, while a direct lookup would
            // throw and end the remaining claims.
            const std::size_t size = r.contents.count(name) ? r.contents.at(name).size() : 0;
            // Bounds and not an exact size, as the README rounds: for its 7 MB the claim allows
            // 6.5 to 7.5 million bytes.
            EXPECT_GE(size, c.file_min);
            EXPECT_LE(size, c.file_max);
        }
    }
}

}  // namespace
