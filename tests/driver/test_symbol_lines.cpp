// The geometric symbols of the operator lists as the program prints them, for groups requested in
// settings whose symbols were once wrong (a near fraction, a misrounded decimal, a missing
// location, a reversed sense, a glide letter): every "Symbol:" of the report is the one computed
// from the exact operator apart from the library (fixture tests/groups/fixtures/
// geometric_symbols_exact.tsv, written by tools/oracle_exact_symbols.py).
#include "driver_test_util.hpp"

namespace {

using namespace drvtest;

struct expected_line {
    std::string request, op, symbol;
};

std::vector<expected_line> fixture_lines() {
    std::vector<expected_line> out;
    std::ifstream in(std::string(ZYML_SOURCE_DIR) + "/tests/groups/fixtures/geometric_symbols_exact.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t'), b = line.rfind('\t');
        if (a == std::string::npos || b <= a) continue;
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    return s;
}

}  // namespace

TEST(SymbolLines, TheReportPrintsTheExactSymbols) {
    const std::vector<expected_line> expected = fixture_lines();
    ASSERT_EQ(expected.size(), 314u);
    std::string input;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (i == 0 || expected[i].request != expected[i - 1].request) input += expected[i].request + "\n-1\n";
    input += "\n";
    const run_result r = run_kestrum(input, true);
    ASSERT_EQ(r.status, 0) << r.err;

    // "  SymmOp  10: <operator>,+1 Symbol: <symbol> <index of the inverse>"
    std::vector<std::pair<std::string, std::string>> printed;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(" Symbol: ");
        if (line.rfind("  SymmOp", 0) != 0 || at == std::string::npos) continue;
        std::string op = trimmed(line.substr(line.find(": ") + 2, at - line.find(": ") - 2));
        if (op.size() > 3 && op.compare(op.size() - 3, 3, ",+1") == 0) op.resize(op.size() - 3);
        std::string symbol = trimmed(line.substr(at + 9));
        symbol = trimmed(symbol.substr(0, symbol.find_last_of(' ')));  // the index of the inverse
        printed.emplace_back(op, symbol);
    }
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(printed[i].first, expected[i].op) << expected[i].request;
        EXPECT_EQ(printed[i].second, expected[i].symbol) << expected[i].request << " | " << expected[i].op;
    }
}
