// Geometric symbols read back: the element, its intrinsic vector and its location as coordinate
// texts, and a check of the location against the operation itself. Shared by the tests of the
// geometric symbols and the sweep of the symbols of groups in other settings (tools/sweep).
#pragma once

#include <zymbrel/groups/geometric_symbols.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace symbol_location {

using vec = std::array<double, 3>;

inline double fraction(const std::string& text) {
    std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::stod(text);
    return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
}

inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep)) out.push_back(item);
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// Three numbers "1/4,0,-1/2"; ok (when given) turns false unless there are exactly three.
inline vec vector_of(const std::string& text, bool* ok = nullptr) {
    std::vector<std::string> v = split(text, ',');
    if (ok) *ok = v.size() == 3;
    vec r{};
    for (std::size_t i = 0; i < 3 && i < v.size(); ++i) r[i] = v[i].empty() ? 0.0 : fraction(v[i]);
    return r;
}

// An affine set written as coordinate text ("x,-x,1/4", "2x,x,z", "-y+1/2,y,0"):
// point = constant + sum over the letters of coefficient * parameter.
struct affine_set {
    vec constant{};
    std::array<vec, 3> direction{};  // per letter x, y, z
    std::array<bool, 3> used{};
    bool ok = true;

    int dimension() const { return used[0] + used[1] + used[2]; }
    vec at(const vec& u) const {
        vec p = constant;
        for (int k = 0; k < 3; ++k)
            if (used[k])
                for (int i = 0; i < 3; ++i) p[i] += direction[k][i] * u[k];
        return p;
    }
};

inline affine_set parse_set(const std::string& text) {
    affine_set a;
    std::vector<std::string> items = split(text, ',');
    if (items.size() != 3) {
        a.ok = false;
        return a;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string& item = items[i];
        std::size_t k = 0;
        if (item.empty()) a.ok = false;
        while (k < item.size()) {
            double sign = 1.0;
            if (item[k] == '+' || item[k] == '-') {
                sign = item[k] == '-' ? -1.0 : 1.0;
                ++k;
            }
            std::size_t start = k;
            while (k < item.size() && (std::isdigit(static_cast<unsigned char>(item[k])) || item[k] == '/' ||
                                       item[k] == '.'))
                ++k;
            std::string number = item.substr(start, k - start);
            int letter = -1;
            if (k < item.size() && item[k] >= 'x' && item[k] <= 'z') letter = item[k++] - 'x';
            if (number.empty() && letter < 0) {
                a.ok = false;
                return a;
            }
            double value = sign * (number.empty() ? 1.0 : fraction(number));
            if (letter >= 0) {
                a.used[letter] = true;
                a.direction[letter][i] += value;
            } else {
                a.constant[i] += value;
            }
        }
    }
    return a;
}

struct parsed_symbol {
    int type = 0;
    char sense = ' ';
    vec intrinsic{};
    bool ok = true;        // the intrinsic vector, when written, has three numbers
    std::string location;  // coordinate text(s) after the element and its vector
};

inline parsed_symbol parse_symbol(const std::string& s) {
    parsed_symbol p;
    std::size_t blank = s.find(' ');
    std::string head = s.substr(0, blank);
    std::string rest = blank == std::string::npos ? std::string() : s.substr(blank + 1);
    auto take_vector = [&]() {
        if (!rest.empty() && rest[0] == '(') {
            std::size_t close = rest.find(')');
            p.intrinsic = vector_of(rest.substr(1, close - 1), &p.ok);
            rest = close + 2 <= rest.size() ? rest.substr(close + 2) : std::string();
        }
    };
    if (head == "1") {
        p.type = 1;
    } else if (head == "t") {
        p.type = 1;
        take_vector();
    } else if (head == "-1") {
        p.type = -1;
    } else if (head.size() == 1 && std::string("mabcdgn").find(head[0]) != std::string::npos) {
        p.type = -2;
        if (head == "a") p.intrinsic = {0.5, 0, 0};
        if (head == "b") p.intrinsic = {0, 0.5, 0};
        if (head == "c") p.intrinsic = {0, 0, 0.5};
        take_vector();
    } else {
        std::string digits = head;
        if (!digits.empty() && (digits.back() == '+' || digits.back() == '-')) {
            p.sense = digits.back();
            digits.pop_back();
        }
        char* end = nullptr;
        p.type = static_cast<int>(std::strtol(digits.c_str(), &end, 10));
        if (digits.empty() || *end != '\0') p.ok = false;
        take_vector();
    }
    p.location = rest;
    return p;
}

inline vec apply(const zyml::rotation_i3& w, const vec& x, const vec& t) {
    vec r{};
    for (int i = 0; i < 3; ++i) r[i] = w[i][0] * x[0] + w[i][1] * x[1] + w[i][2] * x[2] + t[i];
    return r;
}

inline zyml::rotation_i3 product(const zyml::rotation_i3& a, const zyml::rotation_i3& b) {
    zyml::rotation_i3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

inline bool near(const vec& a, const vec& b, double eps) {
    return std::fabs(a[0] - b[0]) <= eps && std::fabs(a[1] - b[1]) <= eps && std::fabs(a[2] - b[2]) <= eps;
}

// What is wrong with the symbol of the operation (w, t), t exact (held in double): "" when the
// symbol names the element of w, its intrinsic vector is the operation's own, and every point of
// each written location is fixed: an axis or a plane by the operation without its intrinsic part,
// the inversion point by the operation, the axis of a rotoinversion by its square. A line must be
// a line, a plane a plane, a point a point; the sense of a rotation or rotoinversion must be the
// one about the written axis, taken in the direction in which its free parameter grows. Written
// fractions are checked to rounding; a location with a number in fixed point (four decimals) to
// the rounding of its numbers. Identity and pure translations carry no location.
inline std::string location_fault(const zyml::rotation_i3& w, const vec& t, const std::string& symbol) {
    const int n = zyml::axes_rotation(w);
    const parsed_symbol p = parse_symbol(symbol);
    if (!p.ok) return "unreadable symbol";
    if (p.type != n) return "element " + std::to_string(p.type) + ", expected " + std::to_string(n);
    // A number in fixed point is off by up to 5e-5, and so is the point of the set at the probes
    // below by 2.5e-4 per coordinate, which a row of w - I multiplies.
    double row_sum = 0.0;
    for (const auto& row : w) row_sum = std::max(row_sum, 1.0 + std::abs(row[0]) + std::abs(row[1]) + std::abs(row[2]));
    const double eps = symbol.find('.') == std::string::npos ? 1e-9 : 2.5e-4 * row_sum;

    // The intrinsic part: the mean of the translations of the powers of the operation (of its
    // square for a reflection); none for the inversion and the rotoinversions.
    vec g{};
    if (n == 1) {
        g = t;
    } else if (n == -2 || n >= 2) {
        const int order = n == -2 ? 2 : n;
        vec v = t;
        for (int k = 0; k < order; ++k) {
            for (int i = 0; i < 3; ++i) g[i] += v[i] / order;
            v = apply(w, v, {0, 0, 0});
        }
    }
    if (!near(p.intrinsic, g, 2e-4)) return "intrinsic vector";
    const vec reduced{t[0] - g[0], t[1] - g[1], t[2] - g[2]};

    // Every point of the set at a few parameter values is fixed by (r, s).
    auto fixed = [&](const affine_set& set, const zyml::rotation_i3& r, const vec& s, int dimension) {
        if (!set.ok || set.dimension() != dimension) return false;
        static constexpr vec probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -0.7, 1.9}};
        for (const vec& u : probes) {
            const vec x = set.at(u);
            if (!near(apply(r, x, s), x, eps)) return false;
        }
        // The free parameters span the set: no letter is a multiple of another.
        if (dimension == 2) {
            vec d[2];
            int m = 0;
            for (int k = 0; k < 3; ++k)
                if (set.used[k]) d[m++] = set.direction[k];
            const vec c{d[0][1] * d[1][2] - d[0][2] * d[1][1], d[0][2] * d[1][0] - d[0][0] * d[1][2],
                        d[0][0] * d[1][1] - d[0][1] * d[1][0]};
            if (near(c, {0, 0, 0}, 1e-6)) return false;
        }
        return true;
    };
    // The sense about the line: the sign of det(u, v, R v) for any v off u (R = w, or -w for an
    // improper rotation).
    auto sense_fault = [&](const affine_set& axis, bool improper) -> std::string {
        vec u{};
        for (int k = 0; k < 3; ++k)
            if (axis.used[k]) u = axis.direction[k];
        zyml::rotation_i3 r = w;
        if (improper)
            for (auto& row : r)
                for (int& x : row) x = -x;
        int k = 0;
        for (int i = 1; i < 3; ++i)
            if (std::fabs(u[i]) < std::fabs(u[k])) k = i;
        vec v{0, 0, 0};
        v[k] = 1.0;
        const vec rv = apply(r, v, {0, 0, 0});
        const double d = u[0] * (v[1] * rv[2] - v[2] * rv[1]) - u[1] * (v[0] * rv[2] - v[2] * rv[0]) +
                         u[2] * (v[0] * rv[1] - v[1] * rv[0]);
        const char expected = d > 0 ? '+' : '-';
        if (p.sense != expected) return std::string("sense ") + p.sense + ", expected " + expected;
        return {};
    };

    switch (n) {
        case 1:
            return p.location.empty() ? std::string() : "a location for a translation";
        case -1: {
            if (p.location.empty()) return "no location";
            if (!fixed(parse_set(p.location), w, t, 0)) return "inversion point not fixed";
            return {};
        }
        case -2:
            if (p.location.empty()) return "no location";
            if (!fixed(parse_set(p.location), w, reduced, 2)) return "plane not fixed";
            return {};
        case 2: case 3: case 4: case 6: {
            if (p.location.empty()) return "no location";
            const affine_set axis = parse_set(p.location);
            if (!fixed(axis, w, reduced, 1)) return "axis not fixed";
            if (n == 2) return p.sense == ' ' ? std::string() : "a sense for a two-fold axis";
            return sense_fault(axis, false);
        }
        default: {
            if (p.location.empty()) return "no location";
            const std::size_t semi = p.location.find("; ");
            if (semi == std::string::npos) return "no inversion point";
            const affine_set axis = parse_set(p.location.substr(0, semi));
            const vec wt = apply(w, t, {0, 0, 0});
            if (!fixed(axis, product(w, w), {wt[0] + t[0], wt[1] + t[1], wt[2] + t[2]}, 1)) return "axis not fixed";
            if (!fixed(parse_set(p.location.substr(semi + 2)), w, t, 0)) return "inversion point not fixed";
            return sense_fault(axis, true);
        }
    }
}

}  // namespace symbol_location
