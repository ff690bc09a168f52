// The families of settings in which the geometric symbols of the 230 types are looked at: the
// default setting, a cell with an inclined axis (with the origin at 0 and at 1/48,0,0), a rotated
// cell with an origin in 96ths, two primitive cells of a centred lattice, and random integral
// bases of determinant 1 with origins in 48ths and 96ths. Shared by the sweep of the symbols
// (tools/sweep) and the benchmark of the symbols, so that both look at the same settings.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "identification_settings.hpp"

namespace zyml_bench {

// The settings of a type's families as request settings: its default (an empty setting) first,
// then the others (the primitive cells only for a centred lattice). Two random settings are drawn
// from rng per call.
inline std::vector<std::pair<const char*, std::string>> symbol_settings(char lattice, std::mt19937& rng) {
    using zyml::rational;
    std::vector<std::pair<const char*, std::string>> out;
    out.emplace_back("default", "");
    out.emplace_back("a,b,a+c", "a,b,a+c;0,0,0");
    out.emplace_back("a,b,a+c 1/48", "a,b,a+c;1/48,0,0");
    out.emplace_back("-b,a-b,c 5/96", "-b,a-b,c;5/96,0,0");
    const char* primitive = nullptr;
    switch (lattice) {
        case 'A': primitive = "a,b/2-c/2,b/2+c/2;0,0,0"; break;
        case 'B': primitive = "a/2+c/2,b,-a/2+c/2;0,0,0"; break;
        case 'C': primitive = "a/2-b/2,a/2+b/2,c;0,0,0"; break;
        case 'I': primitive = "-a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0"; break;
        case 'F': primitive = "b/2+c/2,a/2+c/2,a/2+b/2;0,0,0"; break;
        case 'R': primitive = "2a/3+b/3+c/3,-a/3+b/3+c/3,-a/3-2b/3+c/3;0,0,0"; break;
        default: break;
    }
    if (primitive) out.emplace_back("primitive cell", primitive);
    // A primitive cell on two of the conventional axes where the lattice has one (a and b of an
    // oblique F cell).
    const char* primitive2 = nullptr;
    switch (lattice) {
        case 'A': primitive2 = "a,b,b/2+c/2;0,0,0"; break;
        case 'B': primitive2 = "a,b,a/2+c/2;0,0,0"; break;
        case 'C': primitive2 = "a,a/2+b/2,c;0,0,0"; break;
        case 'I': primitive2 = "a,b,a/2+b/2+c/2;0,0,0"; break;
        case 'F': primitive2 = "a/2+b/2,-a/2+b/2,a/2+c/2;0,0,0"; break;
        case 'R': primitive2 = "a,b,2a/3+b/3+c/3;0,0,0"; break;
        default: break;
    }
    if (primitive2) out.emplace_back("primitive cell 2", primitive2);
    for (int denominator : {48, 96}) {
        zyml::rational_matrix s = random_setting(rng);
        std::uniform_int_distribution<int> shift(0, denominator - 1);
        for (int i = 0; i < 3; ++i) s.at0(i, 3) = zyml::rational_simplify(rational{shift(rng), denominator});
        out.emplace_back(denominator == 48 ? "unimodular 48ths" : "unimodular 96ths",
                         zyml::get_symb_from_rational_mat(s, "abc"));
    }
    return out;
}

}  // namespace zyml_bench
