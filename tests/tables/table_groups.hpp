// Groups for the tests of the reference tables, built by the library's Hall-symbol reader and
// group constructor, as lists of integer rotations with rational translations.
#pragma once

#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/spacegroups.hpp>

#include "triplet_text.hpp"

#include <string>
#include <vector>

namespace tabletest {

struct affine_op {
    mat3 w{};
    std::array<zyml::rational, 3> t{};
};

inline std::vector<affine_op> ops_of(const zyml::spg_type& g) {
    std::vector<affine_op> out;
    for (int k = 0; k < g.multip; ++k) {
        affine_op a;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                const zyml::rational& r = g.op[k].mat(i, j);
                EXPECT_EQ(r.numerator % r.denominator, 0);
                a.w[i - 1][j - 1] = static_cast<int>(r.numerator / r.denominator);
            }
            a.t[i - 1] = zyml::rational_simplify(g.op[k].mat(i, 4));
        }
        out.push_back(a);
    }
    return out;
}

// The group of a generator list (operator symbols); empty on failure.
inline bool group_of_generators(const std::vector<std::string>& gen, zyml::spg_type& g) {
    zyml::clear_error();
    zyml::spaceg_constructor_genv(gen, g);
    EXPECT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    return zyml::err_zyml.error_code == 0;
}

// The group of a Hall symbol in one conventional cell: every operator of the cell, centring
// translations included.
inline std::vector<affine_op> group_of_hall(const std::string& hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    zyml::clear_error();
    zyml::get_generators_from_hall(hall, gen, ngen);
    EXPECT_EQ(zyml::err_zyml.error_code, 0) << hall << ": " << zyml::err_zyml.message;
    zyml::spg_type g;
    if (zyml::err_zyml.error_code != 0 || !group_of_generators(gen, g)) return {};
    return ops_of(g);
}

// Row of the settings table whose Hermann-Mauguin symbol is hm; 0 when there is none.
inline int settings_row(const std::string& hm) {
    zyml::set_spgr_info();
    for (std::size_t r = 0; r < zyml::spgr_info.size(); ++r)
        if (rtrim(zyml::spgr_info[r].hm) == hm) return static_cast<int>(r) + 1;
    return 0;
}

}  // namespace tabletest
