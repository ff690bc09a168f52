// The geometric symbols of the operators of the 530 Hall settings (read from the fixture of
// tests/groups/fixtures/geometric_cctbx.txt) carried into other settings: a cell with an inclined
// axis, a rotated cell with an origin in 96ths, an oblique cell of determinant 1 and primitive
// cells of the centred lattices. Every element is located, and every location is read back and
// checked against the exact operator.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>

#include "groups/symbol_location.hpp"

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zyml;

struct hall_setting {
    std::string hall;
    std::vector<std::string> ops;
};

std::vector<hall_setting> fixture_settings() {
    std::vector<hall_setting> out;
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/geometric_cctbx.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = symbol_location::split(line, '\t');
        if (f.size() < 3) continue;
        if (f[0] == "S") out.push_back({f[2], {}});
        if (f[0] == "O" && !out.empty()) out.back().ops.push_back(f[1]);
    }
    return out;
}

// Primitive cells of a centred lattice, by its letter; none for P.
std::vector<std::string> primitive_cells(char lattice) {
    switch (lattice) {
        case 'A': return {"a,b/2-c/2,b/2+c/2;0,0,0", "a,b,b/2+c/2;0,0,0"};
        case 'B': return {"a/2+c/2,b,-a/2+c/2;0,0,0", "a,b,a/2+c/2;0,0,0"};
        case 'C': return {"a/2-b/2,a/2+b/2,c;0,0,0", "a,a/2+b/2,c;0,0,0"};
        case 'I': return {"-a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0", "a,b,a/2+b/2+c/2;0,0,0"};
        case 'F': return {"b/2+c/2,a/2+c/2,a/2+b/2;0,0,0", "a/2+b/2,-a/2+b/2,a/2+c/2;0,0,0"};
        case 'R': return {"2a/3+b/3+c/3,-a/3+b/3+c/3,-a/3-2b/3+c/3;0,0,0", "a,b,2a/3+b/3+c/3;0,0,0"};
        default: return {};
    }
}

TEST(GeometricSymbolsSettings, EveryElementIsLocatedRightInOtherSettings) {
    // The check finds what is wrong: a shifted axis, a reversed sense, a missing location, a
    // misplaced inversion point, a number in fixed point that is not the value.
    struct wrong_case {
        const char* op;
        const char* symbol;
    };
    const wrong_case wrong[] = {
        {"y-z,x-z,-z", "2 x,x,1/4"},
        {"y-z,x-z,-z", "2"},
        {"-y-z,x+z,z", "4+ x,0,-x"},
        {"-y,-y+z,x-y", "-4+ x,x,0; 1/2,0,0"},
        {"-y+z+1/2,y+3/4,-x-y+1/4", "4- (-3/4,3/4,0) x,-x+0.7600,-1/2"},
        {"-y+z+1/2,y+3/4,-x-y+1/4", "4- (-1/4,1/4,0) x,-x+3/4,-1/2"},
    };
    for (const wrong_case& k : wrong) {
        rational_matrix m(4, 4);
        get_mat_from_symb_int(k.op, m);
        rotation_i3 w{};
        symbol_location::vec t{};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) w[i][j] = assign_int_rational(m.at0(i, j));
            t[i] = static_cast<double>(m.at0(i, 3).numerator) / static_cast<double>(m.at0(i, 3).denominator);
        }
        EXPECT_NE(symbol_location::location_fault(w, t, k.symbol), "") << k.op << " -> " << k.symbol;
    }

    const std::vector<hall_setting> settings = fixture_settings();
    ASSERT_EQ(settings.size(), 530u);
    int checked = 0;
    for (const hall_setting& h : settings) {
        const char lattice = h.hall[h.hall[0] == '-' ? 1 : 0];
        std::vector<std::string> cells = {"a,b,a+c;1/48,0,0", "-b,a-b,c;5/96,0,0", "a-c,b,-a+2c;73/96,43/96,5/16"};
        for (const std::string& p : primitive_cells(lattice)) cells.push_back(p);
        for (const std::string& cell : cells) {
            rational_matrix s(4, 4);
            get_mat_from_symb_int(cell, s);
            ASSERT_EQ(err_zyml.error_code, 0) << cell;
            const rational_matrix si = rational_inverse_matrix(s);
            for (const std::string& text : h.ops) {
                rational_matrix op(4, 4);
                get_mat_from_symb_int(text, op);
                rational_matrix n = matmul(si, matmul(op, s));
                reduced_translation(n);
                rotation_i3 w{};
                std::array<rational, 3> tf{};
                symbol_location::vec t{};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        ASSERT_EQ(n.at0(i, j).denominator, 1) << h.hall << " :: " << cell << " | " << text;
                        w[i][j] = assign_int_rational(n.at0(i, j));
                    }
                    tf[static_cast<std::size_t>(i)] = n.at0(i, 3);
                    t[i] = static_cast<double>(n.at0(i, 3).numerator) / static_cast<double>(n.at0(i, 3).denominator);
                }
                const std::string symbol = symmetry_symbol(w, tf);
                const std::string where = h.hall + " :: " + cell + " | " + get_symb_from_rational_mat(n) + " -> " + symbol;
                EXPECT_EQ(err_zyml.error_code, 0) << where << ": " << err_zyml.message;
                EXPECT_EQ(symbol_location::location_fault(w, t, symbol), "") << where;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30000);
}

}  // namespace
