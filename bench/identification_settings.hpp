// The groups of the identification benchmark: every database group's operators in its standard
// setting, and the settings it is carried into (random ones, or the standard axes with a random
// origin). Shared by the benchmark and the sweep of the changes of setting (tools/sweep), so that
// both look at the same 1651 groups.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml_bench {

// Four random shears of the axes (an integral basis of determinant 1), then an origin in 24ths.
inline zyml::rational_matrix random_setting(std::mt19937& rng) {
    using zyml::rational;
    std::uniform_int_distribution<int> pick(0, 2), sign(0, 1), shift(0, 23);
    std::int64_t m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int step = 0; step < 4; ++step) {
        const int i = pick(rng);
        int j = pick(rng);
        if (j == i) j = (i + 1) % 3;
        const std::int64_t f = sign(rng) ? 1 : -1;
        for (int r = 0; r < 3; ++r) m[r][j] += f * m[r][i];
    }
    zyml::rational_matrix s = zyml::rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.at0(i, j) = rational{m[i][j], 1};
        s.at0(i, 3) = zyml::rational_simplify(rational{shift(rng), 24});
    }
    return s;
}

// The setting s with its origin replaced by a random one in 24ths (the axes kept).
inline zyml::rational_matrix with_random_origin(zyml::rational_matrix s, std::mt19937& rng) {
    std::uniform_int_distribution<int> shift(0, 23);
    for (int i = 0; i < 3; ++i) s.at0(i, 3) = zyml::rational_simplify(zyml::rational{shift(rng), 24});
    return s;
}

// The operators of database group db in its standard setting: its centring translations, then
// its listed operators; their time inversions in tinv.
inline std::vector<zyml::rational_matrix> database_operators(int db, std::vector<int>& tinv) {
    using zyml::rational;
    std::vector<zyml::rational_matrix> out;
    tinv.clear();
    const auto vectors = zyml::mag_lattice_vectors(db);
    for (std::size_t j = 3; j < vectors.size(); ++j) {
        zyml::rational_matrix m = zyml::rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) m.at0(i, 3) = rational{vectors[j].num[static_cast<std::size_t>(i)], vectors[j].denom};
        out.push_back(m);
        tinv.push_back(1);
    }
    for (int k = 1; k <= zyml::ops_count(db); ++k) {
        const zyml::mag_operator_type& op = zyml::ops_bns(db, k);
        const zyml::int_mat3& r = zyml::mag_op_rotation(db, k);
        zyml::rational_matrix m = zyml::rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m.at0(i, j) = rational{r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 1};
            m.at0(i, 3) = rational{op.trans[static_cast<std::size_t>(i)], op.trans_denom};
        }
        out.push_back(m);
        tinv.push_back(op.timeinv);
    }
    return out;
}

// The operator texts of ops carried into the setting s (columns: the new basis; last column: the
// new origin), translations in [0, 1).
inline std::vector<std::string> in_setting(const std::vector<zyml::rational_matrix>& ops, const std::vector<int>& tinv,
                                           const zyml::rational_matrix& s) {
    const zyml::rational_matrix si = zyml::rational_inverse_matrix(s);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        zyml::rational_matrix n = zyml::matmul(si, zyml::matmul(ops[k], s));
        zyml::reduced_translation(n);
        out.push_back(zyml::get_symb_from_rational_mat(n, "xyz", tinv[k]));
    }
    return out;
}

}  // namespace zyml_bench
