// Compares the rational arithmetic with the exact answers of Python's fractions module, written
// by tools/oracle_rational.py into tests/rational/fixtures/rational_oracle.txt.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/rational/rational.hpp>

using namespace zyml;

namespace {

// Reads a case from left to right, one word at a time. Each call moves the position on, so the
// order of the calls in run_case and the check functions is the layout of the fixture line.
class line_reader {
public:
    explicit line_reader(const std::string& line) : in_(line) {}
    std::string word() {
        std::string w;
        // Past the end of the line the extraction fails and w stays empty; std::stoll in i64 then
        // throws std::invalid_argument, so a line that is too short is not read as zeros.
        in_ >> w;
        return w;
    }
    std::int64_t i64() { return std::stoll(word()); }
    int i32() { return static_cast<int>(i64()); }
    rational rat() {
        const std::int64_t n = i64();
        return rational{n, i64()};
    }
    // Matrix written row by row.
    rational_matrix mat(int rows, int cols) {
        rational_matrix m(rows, cols);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) m(i, j) = rat();
        return m;
    }

private:
    std::istringstream in_;
};

std::string text(rational r) { return std::to_string(r.numerator) + "/" + std::to_string(r.denominator); }

// Expected scalar outcome: exact terms, "ovf" (0/1 and a fault) or "dz" (0/1 and a fault).
std::string check_rational(line_reader& in, rational got) {
    // The first word settles the form: a marker stands alone, while a number is the numerator and
    // the denominator is still to be read.
    const std::string w = in.word();
    const bool fault = err_zyml.error_code != 0;
    if (w == "ovf" || w == "dz") {
        if (!fault || got.numerator != 0 || got.denominator != 1) return "want " + w + ", got " + text(got);
        return "";
    }
    const std::int64_t n = std::stoll(w);
    const std::int64_t d = in.i64();
    if (fault) return "unexpected fault: " + err_zyml.message;
    // Terms are compared one by one instead of with ==, which would take 2/4 for 1/2 and hide a
    // result that was not reduced.
    if (got.numerator != n || got.denominator != d)
        return "want " + std::to_string(n) + "/" + std::to_string(d) + ", got " + text(got);
    return "";
}

std::string check_integer(line_reader& in, std::int64_t got) {
    const std::string w = in.word();
    const bool fault = err_zyml.error_code != 0;
    if (w == "ovf") return fault && got == 0 ? "" : "want ovf, got " + std::to_string(got);
    if (fault) return "unexpected fault: " + err_zyml.message;
    return std::stoll(w) == got ? "" : "want " + w + ", got " + std::to_string(got);
}

// Terms of every entry must match exactly (results are reduced).
std::string check_matrix(line_reader& in, const rational_matrix& got) {
    if (err_zyml.error_code != 0) return "unexpected fault: " + err_zyml.message;
    for (int i = 1; i <= got.rows(); ++i)
        for (int j = 1; j <= got.cols(); ++j) {
            const rational want = in.rat();
            const rational g = got(i, j);
            if (g.numerator != want.numerator || g.denominator != want.denominator)
                return "entry (" + std::to_string(i) + "," + std::to_string(j) + "): want " + text(want) +
                       ", got " + text(g);
        }
    return "";
}

// Returns an empty string when the case agrees, otherwise the text of the mismatch. A line holds
// the operation, its operands and then the expected outcome, so the operands have to be read
// before a check function takes over the reader.
std::string run_case(const std::string& line) {
    line_reader in(line);
    const std::string op = in.word();
    // The check functions read the error record, so a fault left by the case before would count
    // against this one.
    clear_error();
    if (op == "add" || op == "sub" || op == "mul" || op == "div") {
        // a and b are initialised in the order written, which matters for sub and div.
        const rational a = in.rat(), b = in.rat();
        const rational r = op == "add" ? a + b : op == "sub" ? a - b : op == "mul" ? a * b : a / b;
        return check_rational(in, r);
    }
    if (op == "addi" || op == "subi" || op == "muli" || op == "divi") {
        const rational a = in.rat();
        const std::int64_t i = in.i64();
        const rational r = op == "addi" ? a + i : op == "subi" ? a - i : op == "muli" ? a * i : a / i;
        return check_rational(in, r);
    }
    if (op == "iadd" || op == "isub" || op == "imul" || op == "idiv") {
        // Here the integer is the left operand and comes first in the line, the reverse of the
        // addi group.
        const std::int64_t i = in.i64();
        const rational a = in.rat();
        const rational r = op == "iadd" ? i + a : op == "isub" ? i - a : op == "imul" ? i * a : i / a;
        return check_rational(in, r);
    }
    // The argument is evaluated before the body of check_rational runs, so the operand is consumed
    // before the expected words are read.
    if (op == "neg") return check_rational(in, -in.rat());
    if (op == "simp") return check_rational(in, rational_simplify(in.rat()));
    if (op == "lat") return check_rational(in, rational_modulo_lat(in.rat()));
    if (op == "nint") return check_integer(in, nint(in.rat()));
    if (op == "int") return check_integer(in, rational_int(in.rat()));
    if (op == "modi" || op == "remi") {
        const rational a = in.rat();
        const std::int64_t i = in.i64();
        return check_rational(in, op == "modi" ? modulo(a, i) : mod(a, i));
    }
    if (op == "cmp") {
        const rational a = in.rat(), b = in.rat();
        // A braced list is evaluated from left to right, so the four flags line up with ==, <, >
        // and >= in got.
        const bool want[4] = {in.i64() != 0, in.i64() != 0, in.i64() != 0, in.i64() != 0};
        const bool got[4] = {a == b, a < b, a > b, a >= b};
        const bool ne = a != b;
        for (int k = 0; k < 4; ++k)
            if (want[k] != got[k]) return "comparison " + std::to_string(k) + " differs";
        // The line carries no flag for !=. It has to be the opposite of the expected ==, so two
        // equal booleans are the failure here.
        if (ne == want[0]) return "!= differs";
        return "";
    }
    if (op == "dot") {
        const int k = in.i32();
        rational_vector u(static_cast<std::size_t>(k)), v(static_cast<std::size_t>(k));
        for (int j = 1; j <= k; ++j) u(j) = in.rat();
        for (int j = 1; j <= k; ++j) v(j) = in.rat();
        return check_rational(in, dot_product(u, v));
    }
    if (op == "det") {
        const int n = in.i32();
        const rational_matrix m = in.mat(n, n);
        return check_rational(in, rational_determ(m));
    }
    if (op == "inv") {
        const int n = in.i32();
        const rational_matrix m = in.mat(n, n);
        const rational_matrix r = rational_inverse_matrix(m);
        // "sing" stands in the place of the first entry of the inverse.
        const std::string rest = line.substr(line.find_last_of(' ') + 1);
        // The marker is looked up in the text of the line and not through the reader, which stays
        // at the first entry for check_matrix.
        if (rest == "sing") {
            if (err_zyml.error_code == 0) return "want singular";
            return rational_equal_matrix(r, rational_matrix(n, n)) ? "" : "singular result not zero";
        }
        return check_matrix(in, r);
    }
    if (op == "matmul") {
        const int r = in.i32(), k = in.i32(), c = in.i32();
        const rational_matrix a = in.mat(r, k);
        const rational_matrix b = in.mat(k, c);
        return check_matrix(in, matmul(a, b));
    }
    if (op == "rank") {
        const int r = in.i32(), c = in.i32();
        const rational_matrix m = in.mat(r, c);
        return check_integer(in, rational_rank(m));
    }
    // Reported as a mismatch, so an operation added to the fixture without a branch here fails the
    // test.
    return "unknown operation " + op;
}

}  // namespace

TEST(RationalOracle, AgreesWithExactFractions) {
    std::ifstream file(std::string(ZYML_TEST_DIR) + "/rational/fixtures/rational_oracle.txt");
    ASSERT_TRUE(file.good()) << "fixture missing; run /usr/bin/python3 tools/oracle_rational.py";
    std::map<std::string, int> counts;
    int failures = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string op = line.substr(0, line.find(' '));
        ++counts[op];
        const std::string problem = run_case(line);
        // The increment runs for each mismatch, also past the fifteenth; only the printing stops
        // there, so failures is the full total checked below.
        if (!problem.empty() && ++failures <= 15) ADD_FAILURE() << problem << "\n  case: " << line.substr(0, 300);
    }
    // The last case may be one that expects a fault, which must not stay behind for later tests.
    clear_error();
    EXPECT_EQ(failures, 0);
    // The fixture covers every kind of case.
    for (const char* op : {"add", "sub", "mul", "div", "addi", "subi", "muli", "divi", "iadd", "isub", "imul", "idiv",
                           "neg", "simp", "lat", "nint", "int", "modi", "remi", "cmp", "dot", "det", "inv", "matmul",
                           "rank"})
        EXPECT_GT(counts[op], 0) << op;
}
