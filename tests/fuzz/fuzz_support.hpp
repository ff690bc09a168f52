// Shared pieces of the fuzz targets: the input as text, the report of a finding, quiet standard
// output (the symbol reader prints singular matrices) and exact matrix comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <zymbrel/zymbrel.hpp>

namespace zyml_fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property that does not hold: the input and the reason go to standard error, then the run
// stops so that the fuzzer keeps the input.
[[noreturn]] inline void finding(std::string_view what, std::string_view input, std::string_view detail = {}) {
    std::fprintf(stderr, "FINDING: %.*s\n  input: \"%.*s\"\n  detail: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(input.size()), input.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void require(bool ok, std::string_view what, std::string_view input, std::string_view detail = {}) {
    if (!ok) finding(what, input, detail);
}

// A failure is reported with code 1 and a message.
inline void require_clean_failure(std::string_view input) {
    require(zyml::err_zyml.error_code == 1 && !zyml::err_zyml.message.empty(), "failure without a message", input,
            zyml::err_zyml.message);
    for (const char c : zyml::err_zyml.message)
        require(c == '\n' || !(static_cast<unsigned char>(c) < 0x20 || c == 0x7f), "a control byte in a message", input,
                zyml::err_zyml.message);
}

// Discards what the library prints on standard output.
inline void silence_stdout() {
    static std::ostringstream sink;
    std::cout.rdbuf(sink.rdbuf());
    sink.str(std::string());
}

inline bool same_values(const zyml::rational_matrix& a, const zyml::rational_matrix& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols()) return false;
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j)
            if (!(a(i, j) == b(i, j))) return false;
    return true;
}

}  // namespace zyml_fuzz
