// The notation tables of the point operations of m-3m and 6/mmm, the crystal systems and the
// lattice centrings: every notation against the matrix of its operation, the Litvin tables
// against the point operators of the magnetic database, and the actions on moments (axial
// vectors, det(R) R) and displacements (polar vectors, R).
#include <gtest/gtest.h>

#include <zymbrel/tables/spacegroups.hpp>

#include "triplet_text.hpp"

#include <map>
#include <set>
#include <span>
#include <string>

using namespace tabletest;

namespace {

struct holohedry {
    const char* name;
    std::span<const std::string_view> x, intsym, zak, kov, bc, ml, litvin_label, litvin_op;
    std::size_t x_width, zak_width, litvin_label_width, litvin_op_width;
    int moment_offset;  // row of magmat and depmat before the first operation
};

const holohedry cubic{"m-3m", zyml::x_oh, zyml::intsymoh, zyml::zak_oh, zyml::kov_oh, zyml::bc_oh, zyml::ml_oh,
                      zyml::litvin_point_op_label, zyml::litvin_point_op, 10, 11, 8, 8, 0};
const holohedry hexagonal{"6/mmm", zyml::x_d6h, zyml::intsymd6h, zyml::zak_d6h, zyml::kov_d6h, zyml::bc_d6h,
                          zyml::ml_d6h, zyml::litvin_point_op_hex_label, zyml::litvin_point_op_hex, 14, 7, 5, 10,
                          48};

mat3 matrix_of(std::string_view triplet) {
    const auto a = read_triplet(triplet);
    EXPECT_TRUE(a.has_value()) << triplet;
    if (!a) return {};
    for (const auto& t : a->t) EXPECT_TRUE(t == 0) << triplet;
    return a->m;
}

const mat3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Order of a proper rotation (1, 2, 3, 4 or 6); 0 when it is none of them.
int order_of(const mat3& r) {
    mat3 p = r;
    for (int n = 1; n <= 6; ++n) {
        if (p == identity) return n;
        p = product(p, r);
    }
    return 0;
}

// Sense of a proper rotation r about the axis u: +1 counter-clockwise seen from the tip of u.
// The sign of det(u, v, r v) is the same on the cell axes as on Cartesian axes because the
// cell axes are right-handed.
int sense_of(const mat3& r, const std::array<int, 3>& u) {
    for (const std::array<int, 3>& v : {std::array<int, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
        const std::array<int, 3> w = mul_vec(r, v);
        const mat3 cols{{{u[0], v[0], w[0]}, {u[1], v[1], w[1]}, {u[2], v[2], w[2]}}};
        const int d = det3(cols);
        if (d != 0) return d > 0 ? 1 : -1;
    }
    return 0;
}

// What a symbol says of an operation: inversion part, order of its rotation part, sense.
struct kind {
    int improper = 0;  // 1 for an operation of determinant -1
    int order = 0;
    int sense = 0;  // +1, -1, or 0 for orders 1 and 2
    bool operator==(const kind&) const = default;
};

// The kind of an operation from its matrix, the sense about the axis u.
kind kind_of(const mat3& w, const std::array<int, 3>& u) {
    kind k;
    k.improper = det3(w) < 0 ? 1 : 0;
    const mat3 r = scaled(w, det3(w));
    k.order = order_of(r);
    if (k.order > 2) k.sense = sense_of(r, u);
    return k;
}

// International Tables symbol: "1", "-1", "2", "m", "3+", "-4-", "-6+".
kind kind_of_intsym(std::string symbol) {
    kind k;
    if (symbol == "m") return {1, 2, 0};
    if (symbol[0] == '-') {
        k.improper = 1;
        symbol.erase(0, 1);
    }
    k.order = symbol[0] - '0';
    if (symbol.size() > 1) k.sense = symbol[1] == '+' ? 1 : -1;
    return k;
}

// Rotoinversions -3, -4, -6 written as Schoenflies improper rotations S6, S4, S3 with the
// opposite sense: -1 times n+ is the rotation-reflection S(2n or n/2) of sense minus.
kind improper_from_schoenflies(int n, int sense) {
    const int order = n == 6 ? 3 : (n == 3 ? 6 : 4);
    return {1, order, -sense};
}

// Bradley-Cracknell symbol: "E", "I", "C_2z", "C'_21", "C`_23", "C+_31", "S-_4z", "s_da".
kind kind_of_bc(const std::string& bc) {
    if (bc == "E") return {0, 1, 0};
    if (bc == "I") return {1, 1, 0};
    if (bc[0] == 's') return {1, 2, 0};
    std::size_t p = 1;
    int sense = 0;
    if (bc[p] == '+' || bc[p] == '-') sense = bc[p++] == '+' ? 1 : -1;
    if (bc[p] == '\'' || bc[p] == '`') ++p;
    EXPECT_EQ(bc[p], '_') << bc;
    const int n = bc[p + 1] - '0';
    if (bc[0] == 'S') return improper_from_schoenflies(n, sense);
    return {0, n, sense};
}

// Zak symbol: "E", "I", "U(xy)", "s(z)", "C_2" (about z), "C(3z)_4" (the fourfold rotation
// cubed), "S(-5xy-z)_6" (the sixfold rotation-reflection to the fifth about [-1,1,-1]).
kind kind_of_zak(const std::string& zak) {
    if (zak == "E") return {0, 1, 0};
    if (zak == "I") return {1, 1, 0};
    if (zak[0] == 'U' || zak == "C_2") return {0, 2, 0};
    if (zak[0] == 's') return {1, 2, 0};
    const std::size_t close = zak.find(')');
    const int n = zak[close + 2] - '0';
    std::size_t p = 2;
    if (zak[p] == '-') ++p;
    const int power = std::isdigit(static_cast<unsigned char>(zak[p])) ? zak[p] - '0' : 1;
    EXPECT_TRUE(power == 1 || power == n - 1) << zak;
    const int sense = power == 1 ? 1 : -1;
    if (zak[0] == 'S') return improper_from_schoenflies(n, sense);
    return {0, n, n > 2 ? sense : 0};
}

// Axis of a Litvin label: signed cubic letters ("x-yz" is [1,-1,1]) or, on hexagonal axes,
// x [100], y [010], xy [110], 1 [210], 2 [120], 3 [1-10], z [001].
std::array<int, 3> litvin_axis(const std::string& axis, bool hex) {
    if (hex) {
        static const std::map<std::string, std::array<int, 3>> axes{
            {"x", {1, 0, 0}}, {"y", {0, 1, 0}}, {"xy", {1, 1, 0}}, {"1", {2, 1, 0}},
            {"2", {1, 2, 0}}, {"3", {1, -1, 0}}, {"z", {0, 0, 1}}};
        EXPECT_EQ(axes.count(axis), 1u) << axis;
        return axes.count(axis) ? axes.at(axis) : std::array<int, 3>{};
    }
    std::array<int, 3> u{};
    int sign = 1;
    for (char c : axis) {
        if (c == '-') {
            sign = -1;
        } else {
            EXPECT_TRUE(c >= 'x' && c <= 'z') << axis;
            if (c >= 'x' && c <= 'z') u[c - 'x'] = sign;
            sign = 1;
        }
    }
    return u;
}

std::string strip_blanks(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

TEST(PointOpNotation, WidthsAndOneEntryPerOperation) {
    for (const holohedry* h : {&cubic, &hexagonal}) {
        const std::size_t n = h->x.size();
        const std::array<std::pair<std::span<const std::string_view>, std::size_t>, 8> columns{{
            {h->x, h->x_width}, {h->intsym, 14}, {h->zak, h->zak_width}, {h->kov, 3}, {h->bc, 5}, {h->ml, 2},
            {h->litvin_label, h->litvin_label_width}, {h->litvin_op, h->litvin_op_width}}};
        for (const auto& [column, width] : columns) {
            ASSERT_EQ(column.size(), n) << h->name;
            std::set<std::string> seen;
            for (std::string_view v : column) {
                EXPECT_EQ(v.size(), width) << h->name << " \"" << v << '"';
                EXPECT_FALSE(trim(v).empty()) << h->name;
                seen.insert(std::string(v));
            }
            EXPECT_EQ(seen.size(), n) << h->name << ": an entry stands for two operations";
        }
        // Kovalev and Miller-Love numbers are right-aligned, Litvin's texts left-aligned.
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NE(h->kov[i].back(), ' ');
            EXPECT_NE(h->ml[i].back(), ' ');
            EXPECT_NE(h->litvin_label[i].front(), ' ');
            EXPECT_NE(h->litvin_op[i].front(), ' ');
        }
    }
    for (std::span<const std::string_view> t : {std::span<const std::string_view>(zyml::magmat),
                                                std::span<const std::string_view>(zyml::depmat)})
        for (std::string_view v : t) EXPECT_EQ(v.size(), 19u);
}

TEST(PointOpNotation, TellingRows) {
    EXPECT_EQ(zyml::x_oh[0], "( x, y, z)");
    EXPECT_EQ(zyml::x_oh[24], "(-x,-y,-z)");
    EXPECT_EQ(zyml::x_d6h[0], "( x  ,   y, z)");
    EXPECT_EQ(zyml::x_d6h[12], "(-x  ,  -y,-z)");
    for (std::string_view s : {zyml::intsymoh[0], zyml::intsymd6h[0]}) EXPECT_EQ(rtrim(s), "  1");
    for (std::string_view s : {zyml::intsymoh[24], zyml::intsymd6h[12]}) EXPECT_EQ(rtrim(s), " -1");
    EXPECT_EQ(rtrim(zyml::bc_d6h[9]), "C`_23");
    EXPECT_EQ(rtrim(zyml::bc_d6h[6]), "C'_23");
    EXPECT_EQ(rtrim(zyml::kov_d6h[6]), "h11");
    EXPECT_EQ(rtrim(zyml::ml_d6h[6]), " 9");
    EXPECT_EQ(rtrim(zyml::zak_oh[8]), " C(2xyz)_3");
    EXPECT_EQ(rtrim(zyml::bc_oh[28]), "S-_61");
}

// Each symbol names the kind, the axis or plane and the sense of the operation of its row.
TEST(PointOpNotation, SymbolsDescribeTheirOperations) {
    for (const holohedry* h : {&cubic, &hexagonal}) {
        const int n = static_cast<int>(h->x.size());
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(std::string(h->name) + " row " + std::to_string(i + 1) + " " + std::string(h->x[i]));
            const mat3 w = matrix_of(h->x[i]);
            // Rows 1 to n/2 proper, row n/2 + i the inversion times row i.
            EXPECT_EQ(det3(w), i < n / 2 ? 1 : -1);
            if (i >= n / 2) {
                EXPECT_EQ(w, scaled(matrix_of(h->x[i - n / 2]), -1));
            }

            // International Tables symbol and the location of the element.
            const std::string intsym(h->intsym[i]);
            const kind expected = kind_of_intsym(trim(intsym.substr(0, 3)));
            const std::string location = trim(intsym.substr(3));
            if (expected.order == 1) {
                EXPECT_TRUE(location.empty());
                EXPECT_EQ(kind_of(w, {}), expected);
                continue;
            }
            const auto loc = read_triplet(location);
            ASSERT_TRUE(loc.has_value()) << location;
            std::vector<std::array<int, 3>> directions;
            for (int j = 0; j < 3; ++j) {
                const std::array<int, 3> col{loc->m[0][j], loc->m[1][j], loc->m[2][j]};
                if (col != std::array<int, 3>{}) directions.push_back(col);
            }
            const bool mirror = expected.improper && expected.order == 2;
            ASSERT_EQ(directions.size(), mirror ? 2u : 1u) << location;
            // A mirror fixes its plane, a rotation or rotoinversion axis is fixed by det(W) W.
            const mat3 fixing = mirror ? w : scaled(w, det3(w));
            for (const auto& u : directions) EXPECT_EQ(mul_vec(fixing, u), u) << location;
            EXPECT_EQ(kind_of(w, directions[0]), expected);

            // Bradley-Cracknell and Zak symbols name the same operation, their senses taken
            // about the axis of the location.
            EXPECT_EQ(kind_of_bc(trim(h->bc[i])), expected) << h->bc[i];
            EXPECT_EQ(kind_of_zak(trim(h->zak[i])), expected) << h->zak[i];
        }
    }
}

// Kovalev and Miller-Love numbers agree throughout m-3m; in 6/mmm only on the rotations about
// the sixfold axis and their products with the inversion.
TEST(PointOpNotation, KovalevAndMillerLoveNumbering) {
    // Kovalev's "h7" and Miller-Love's " 7" name the same number.
    const auto same_number = [](std::string_view kov, std::string_view ml) {
        const std::string k = trim(kov);
        return k[0] == 'h' && k.substr(1) == trim(ml);
    };
    for (std::size_t i = 0; i < 48; ++i) EXPECT_TRUE(same_number(zyml::kov_oh[i], zyml::ml_oh[i])) << i + 1;
    for (std::size_t i = 0; i < 24; ++i) {
        const bool agree = same_number(zyml::kov_d6h[i], zyml::ml_d6h[i]);
        EXPECT_EQ(agree, i < 6 || (i >= 12 && i < 18)) << i + 1;
    }
}

// Litvin's tables hold the same operations in another order: each triplet is that of one row
// of the holohedry table, the second half is the inversion times the first, and each label
// names the axis, the order and the sense of its operation.
TEST(PointOpNotation, LitvinRowsMatchTheirOperations) {
    for (const holohedry* h : {&cubic, &hexagonal}) {
        const bool hex = h == &hexagonal;
        const int n = static_cast<int>(h->x.size());
        std::map<std::string, int> row_of;
        for (int i = 0; i < n; ++i) row_of[strip_blanks(h->x[i]).substr(1, strip_blanks(h->x[i]).size() - 2)] = i;
        std::set<int> rows;
        for (int k = 0; k < n; ++k) {
            const std::string label = trim(h->litvin_label[k]);
            const std::string op = trim(h->litvin_op[k]);
            SCOPED_TRACE(std::string(h->name) + " Litvin row " + std::to_string(k + 1) + " " + label + " " + op);
            ASSERT_EQ(row_of.count(op), 1u);
            rows.insert(row_of[op]);
            const mat3 w = matrix_of(op);
            EXPECT_EQ(w, matrix_of(h->x[row_of[op]]));
            if (k >= n / 2) {
                EXPECT_EQ(w, scaled(matrix_of(h->litvin_op[k - n / 2]), -1));
                const std::string first = trim(h->litvin_label[k - n / 2]);
                std::string expected = first;
                if (first == "1") {
                    expected = "-1";
                } else if (first[0] == '2') {
                    expected[0] = 'm';
                } else {
                    expected.insert(expected.begin(), '-');
                }
                EXPECT_EQ(label, expected);
            }
            // "mx" is the inversion times "2x"; "-4z-1" the inversion times "4z-1".
            std::string body = label;
            kind expected;
            if (body[0] == 'm') {
                expected.improper = 1;
                body[0] = '2';
            } else if (body[0] == '-') {
                expected.improper = 1;
                body.erase(0, 1);
            }
            expected.order = body[0] - '0';
            body.erase(0, 1);
            if (expected.order > 2) {
                const bool inverse = body.size() > 2 && body.substr(body.size() - 2) == "-1";
                if (inverse) body.resize(body.size() - 2);
                expected.sense = inverse ? -1 : 1;
            }
            if (expected.order == 1) {
                EXPECT_EQ(kind_of(w, {}), expected);
                continue;
            }
            const std::array<int, 3> u = litvin_axis(body, hex);
            EXPECT_EQ(mul_vec(scaled(w, det3(w)), u), u) << "axis " << body;
            EXPECT_EQ(kind_of(w, u), expected);
        }
        EXPECT_EQ(static_cast<int>(rows.size()), n);
    }
}

// The point-operator tables of the magnetic database (tools/extract_magnetic_point_ops.py):
// the same operations, in Litvin's order with Litvin's labels.
TEST(PointOpNotation, AgreeWithMagneticDatabase) {
    const auto lines = fixture_lines("tables/fixtures/magnetic_point_ops.tsv");
    ASSERT_EQ(lines.size(), 72u);
    for (const holohedry* h : {&cubic, &hexagonal}) {
        const std::size_t n = h->x.size();
        const std::size_t first = h == &cubic ? 0 : 48;
        std::set<mat3> table, database;
        for (std::size_t i = 0; i < n; ++i) table.insert(matrix_of(h->x[i]));
        for (std::size_t k = 0; k < n; ++k) {
            const auto& f = lines[first + k];
            ASSERT_EQ(f.size(), 5u);
            EXPECT_EQ(f[0], h == &cubic ? "cubic" : "hexagonal");
            EXPECT_EQ(std::stoul(f[1]), k + 1);
            mat3 m{};
            const auto rows = split(f[4], ';');
            for (int i = 0; i < 3; ++i) {
                const auto entries = split(rows[i], ' ');
                for (int j = 0; j < 3; ++j) m[i][j] = std::stoi(entries[j]);
            }
            database.insert(m);
            // Numbering, labels and triplets agree with Litvin's tables row by row.
            EXPECT_EQ(trim(h->litvin_label[k]), f[2]) << h->name << ' ' << k + 1;
            EXPECT_EQ(trim(h->litvin_op[k]), f[3]) << h->name << ' ' << k + 1;
            EXPECT_EQ(matrix_of(h->litvin_op[k]), m) << h->name << ' ' << k + 1;
        }
        EXPECT_EQ(table, database) << h->name;
        EXPECT_EQ(table.size(), n);
    }
}

// Displacements are polar vectors (R), magnetic moments axial vectors (det(R) R): the
// inversion reverses a displacement and leaves a moment as it is.
TEST(PointOpNotation, MomentAndDisplacementActions) {
    for (const holohedry* h : {&cubic, &hexagonal}) {
        const std::size_t n = h->x.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string mag(zyml::magmat[h->moment_offset + i]);
            const std::string dep(zyml::depmat[h->moment_offset + i]);
            SCOPED_TRACE(std::string(h->name) + " row " + std::to_string(i + 1) + " " + mag + " " + dep);
            std::string m_letters, d_letters;
            for (char c : mag) m_letters += c == 'M' ? "" : std::string(1, c);
            for (char c : dep) d_letters += c == 'D' ? "" : std::string(1, c);
            const mat3 w = matrix_of(h->x[i]);
            EXPECT_EQ(matrix_of(m_letters), scaled(w, det3(w)));
            EXPECT_EQ(matrix_of(d_letters), w);
            // The displacement text is the triplet with D before each coordinate, in columns.
            std::string spelled;
            const std::string x(h->x[i]);
            if (h == &cubic) {
                for (char c : x) spelled += (c >= 'x' && c <= 'z') ? std::string("D") + c : std::string(1, c);
            } else {
                for (std::size_t p = 0; p < x.size();) {
                    if (x[p] == '(' || x[p] == ',' || x[p] == ')') {
                        spelled += x[p++];
                    } else {
                        spelled += x[p + 1] == ' ' ? std::string("   ") : std::string{x[p], 'D', x[p + 1]};
                        p += 2;
                    }
                }
            }
            EXPECT_EQ(rtrim(dep), spelled);
            // Where det(R) is -1 the moment turns like the proper rotation -R of row i - n/2.
            if (i >= n / 2) {
                EXPECT_EQ(mag, zyml::magmat[h->moment_offset + i - n / 2]);
            }
        }
    }
    EXPECT_EQ(zyml::magmat[0], "( Mx, My, Mz)      ");
    EXPECT_EQ(zyml::depmat[0], "( Dx, Dy, Dz)      ");
    EXPECT_EQ(zyml::magmat[15], "(-My, Mx, Mz)      ");
    EXPECT_EQ(zyml::magmat[24], "( Mx, My, Mz)      ");
    EXPECT_EQ(zyml::depmat[24], "(-Dx,-Dy,-Dz)      ");
    EXPECT_EQ(zyml::magmat[25], "(-Mx,-My, Mz)      ");
    EXPECT_EQ(zyml::depmat[25], "( Dx, Dy,-Dz)      ");
    EXPECT_EQ(zyml::magmat[48], "( Mx   ,    My, Mz)");
    EXPECT_EQ(zyml::magmat[49], "(   -My, Mx-My, Mz)");
    EXPECT_EQ(zyml::magmat[50], "(-Mx+My,-Mx   , Mz)");
    EXPECT_EQ(zyml::magmat[60], "( Mx   ,    My, Mz)");
    EXPECT_EQ(zyml::depmat[60], "(-Dx   ,   -Dy,-Dz)");
}

TEST(PointOpNotation, CrystalSystemsAndCentrings) {
    const std::array<const char*, 7> systems{"Triclinic", "Monoclinic", "Orthorhombic", "Tetragonal",
                                             "Trigonal", "Hexagonal", "Cubic"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(zyml::sys_cry[i].size(), 12u);
        EXPECT_EQ(rtrim(zyml::sys_cry[i]), systems[i]);
    }
    const std::string letters = "PABCIRFZ";
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(zyml::latt[i].size(), 51u);
        EXPECT_EQ(zyml::latt[i].substr(0, 10), std::string("  ") + letters[i] + ": { 000");
    }
    EXPECT_EQ(zyml::latt[6], "  F: { 000;  0  1/2 1/2; 1/2  0  1/2; 1/2 1/2  0 }+");
    EXPECT_EQ(rtrim(zyml::latt[0]), "  P: { 000 }");
    EXPECT_EQ(rtrim(zyml::latt[5]), "  R: { 000; 2/3 1/3 1/3; 1/3 2/3 2/3   }+");
    EXPECT_EQ(rtrim(zyml::latt[7]), "  Z: { 000;  Unconventional Z-centering vectors  }+");

    using vec = std::array<float, 3>;
    const vec zero{0.0f, 0.0f, 0.0f};
    for (const vec& v : {zyml::ltr_a[0], zyml::ltr_b[0], zyml::ltr_c[0], zyml::ltr_i[0], zyml::ltr_r[0], zyml::ltr_f[0]})
        EXPECT_EQ(v, zero);
    EXPECT_EQ(zyml::ltr_a[1], (vec{0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(zyml::ltr_b[1], (vec{0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(zyml::ltr_c[1], (vec{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(zyml::ltr_i[1], (vec{0.5f, 0.5f, 0.5f}));
    const float third = 1.0f / 3.0f, two_thirds = 2.0f / 3.0f;
    EXPECT_EQ(zyml::ltr_r[1], (vec{two_thirds, third, third}));
    EXPECT_EQ(zyml::ltr_r[2], (vec{third, two_thirds, two_thirds}));
    EXPECT_EQ(zyml::ltr_f[1], (vec{0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(zyml::ltr_f[2], (vec{0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(zyml::ltr_f[3], (vec{0.5f, 0.5f, 0.0f}));
}

}  // namespace
