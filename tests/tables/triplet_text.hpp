// Helpers of the tests of the reference tables: reading coordinate triplets into integer
// coefficients and rational constants, blank trimming and fixture lines.
#pragma once

#include <zymbrel/rational/rational.hpp>

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabletest {

using mat3 = std::array<std::array<int, 3>, 3>;  // [row][column]

// A triplet x' = m x + t: coefficient m[i][j] of letter j ("xyz") in item i, constant t[i].
struct affine3 {
    mat3 m{};
    std::array<zyml::rational, 3> t{};
};

inline std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

inline std::string trim(std::string_view s) {
    std::string r = rtrim(s);
    std::size_t k = 0;
    while (k < r.size() && r[k] == ' ') ++k;
    return r.substr(k);
}

inline std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = s.find(sep, start);
        out.emplace_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) return out;
        start = pos + 1;
    }
}

// Reads a triplet such as "x,-x+1/2,1/4", "-2x+y,-x-y,3z" or "(-x+y,-x  , z)": parentheses and
// blanks are ignored; every term after the first of an item needs its sign. nullopt when the
// text does not read.
inline std::optional<affine3> read_triplet(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '(' && c != ')') s += c;
    const std::vector<std::string> items = split(s, ',');
    if (items.size() != 3) return std::nullopt;
    affine3 a;
    for (int i = 0; i < 3; ++i) {
        const std::string& item = items[i];
        if (item.empty()) return std::nullopt;
        zyml::rational constant{0, 1};
        std::size_t p = 0;
        while (p < item.size()) {
            int sign = 1;
            if (item[p] == '+' || item[p] == '-') {
                sign = item[p] == '-' ? -1 : 1;
                ++p;
            } else if (p > 0) {
                return std::nullopt;
            }
            std::int64_t num = 0, den = 1;
            bool digits = false;
            while (p < item.size() && std::isdigit(static_cast<unsigned char>(item[p]))) {
                num = num * 10 + (item[p++] - '0');
                digits = true;
            }
            if (p < item.size() && item[p] == '/') {
                ++p;
                den = 0;
                while (p < item.size() && std::isdigit(static_cast<unsigned char>(item[p]))) den = den * 10 + (item[p++] - '0');
                if (den == 0 || !digits) return std::nullopt;
                if (p < item.size() && item[p] >= 'x' && item[p] <= 'z') return std::nullopt;
                constant = constant + zyml::rational{sign * num, den};
            } else if (p < item.size() && item[p] >= 'x' && item[p] <= 'z') {
                a.m[i][item[p++] - 'x'] += sign * static_cast<int>(digits ? num : 1);
            } else if (digits) {
                constant = constant + zyml::rational{sign * num, 1};
            } else {
                return std::nullopt;
            }
        }
        a.t[i] = constant;
    }
    return a;
}

inline int det3(const mat3& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

inline mat3 product(const mat3& a, const mat3& b) {
    mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

inline std::array<int, 3> mul_vec(const mat3& a, const std::array<int, 3>& v) {
    std::array<int, 3> r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i] += a[i][k] * v[k];
    return r;
}

inline mat3 scaled(const mat3& a, int f) {
    mat3 c = a;
    for (auto& row : c)
        for (int& v : row) v *= f;
    return c;
}

// The non-comment lines of a fixture file under tests/, split at tabs.
inline std::vector<std::vector<std::string>> fixture_lines(const std::string& relative_path) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/" + relative_path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.push_back(split(line, '\t'));
    return out;
}

}  // namespace tabletest
