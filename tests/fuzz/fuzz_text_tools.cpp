// The text tools on any text: number readers, words, separators, substitution, sorting and the
// fixed-width writers keep their promises and end in bounded time.
#include "fuzz_support.hpp"

#include <cstring>
#include <vector>

using namespace zyml;
using namespace zyml_fuzz;

// Hands the same text to one tool after another and compares the counts and lengths they report
// with the containers they fill. The error state is not consulted here; calls whose result is cast
// to void have no property checked beyond returning. Later sections reread the input in their own
// layout: parts cut at '|', lines cut at '\n', and raw leading bytes for the writers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    const std::string text(text_of(data, size));

    std::vector<float> values, deviations;
    std::vector<int> ivalues;
    // Starts at an impossible count, so a get_num that left it unset would fail the check below.
    int n = -1;
    get_num(text, values, ivalues, n);
    require(n >= 0 && static_cast<std::size_t>(n) == values.size() && values.size() == ivalues.size(), "get_num count",
            text);
    get_numstd(text, values, deviations, n);
    require(n >= 0 && static_cast<std::size_t>(n) == values.size() && values.size() == deviations.size(),
            "get_numstd count", text);
    (void)numcol_from_numfmt(text);
    int code = 0;
    vector_r3 tr{};
    read_symtrans_code(text, code, tr);

    // cut_string works in place, so it gets a copy and text stays intact for the later tools.
    std::string line = text, word;
    int rest = 0, wl = 0;
    cut_string(line, &rest, &word, &wl);
    require(rest == static_cast<int>(line.size()) && wl == static_cast<int>(word.size()), "cut_string lengths", text);
    std::vector<std::string> dire(8);
    get_words(text, dire, n);
    std::vector<int> pos;
    get_separator_pos(text, ",", pos, n);
    // A negative n would turn into a huge unsigned value here and fail as well.
    require(static_cast<std::size_t>(n) == pos.size(), "separator count", text);
    (void)num_items(text, ",");
    (void)pack_string(text);
    (void)u_case(text);

    // Three parts separated by '|': the text, the substring and its replacement.
    const auto p1 = text.find('|');
    const auto p2 = p1 == std::string::npos ? std::string::npos : text.find('|', p1 + 1);
    if (p2 != std::string::npos) {
        std::string s = text.substr(0, p1), warning;
        // The replacement is everything after the second '|', further bars included. "abab|b|c"
        // gives s = "abab", sub = "b" and rep = "c".
        const std::string sub = text.substr(p1 + 1, p2 - p1 - 1), rep = text.substr(p2 + 1);
        // Computed before the replacement because s is changed in place; for "abab|b|c" it is 2 *
        // 5 * 2 = 20.
        const std::size_t limit = 2 * (s.size() + 1) * (rep.size() + 1);
        get_substring_positions(s, sub, pos, n);
        (void)string_count(s, sub);
        substring_replace(s, sub, rep, warning);
        // An empty substring occurs in every text, and a replacement containing the substring puts
        // it back, so neither case can promise that no occurrence is left.
        if (!sub.empty() && rep.find(sub) == std::string::npos) {
            require(s.size() <= limit + rep.size(), "substring_replace grew past its bound", text);
            // Removing "ab" from "aabb" once joins a new "ab", so a leftover is accepted only
            // together with a warning.
            require(!warning.empty() || s.find(sub) == std::string::npos, "an occurrence is left without a warning", text);
        }
    }

    // Lines sorted.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p = 0; p <= text.size(); ++p)
        if (p == text.size() || text[p] == '\n') {
            lines.push_back(text.substr(start, p - start));
            start = p + 1;
        }
    sort_strings(lines);
    // Checking neighbours is enough for a consistent ordering, and equal lines may stand side by
    // side.
    for (std::size_t i = 1; i < lines.size(); ++i)
        require(compare_text(lines[i - 1], lines[i]) <= 0, "sort_strings order", text);

    // Fixed-width writers of a value taken from the first bytes.
    if (size >= 6) {
        float v;
        // Copying the bytes avoids an unaligned read and lets v take any bit pattern, infinities
        // and NaN included.
        std::memcpy(&v, data, sizeof v);
        // The remainder keeps the sign, so w runs from -4095 to 4095: bytes 0A 10 give 4106 and
        // then 10, while FF FF gives -1.
        const int w = static_cast<std::int16_t>(data[4] | (data[5] << 8)) % 4096;
        const std::string s = string_real(v, w);
        require(w <= 0 || s.size() == static_cast<std::size_t>(w), "string_real width", text);
        (void)string_numstd(v, static_cast<float>(w) * 1.0e-3f);
        (void)string_fraction_2dig(v);
        (void)fmt_f(v, w, w / 2);
        (void)fmt_e(v, w, w / 3);
    }
    return 0;
}
