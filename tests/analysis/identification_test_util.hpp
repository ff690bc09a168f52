// Checks of an identified group by effect: its operators carried by to_standard onto the
// database group it was matched with (modulo the lattice, time inversion included), and
// from_standard undoing to_standard.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml_test {

using namespace zyml;

inline std::string shipped_database_dir() { return std::string(ZYML_SOURCE_DIR) + "/data/"; }

// Loads the shipped database unless one is loaded.
inline bool load_shipped_database() {
    if (magnetic_dbase_allocated && magnetic_group_count() == magnetic_group_total) return true;
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_database_dir());
    return err_zyml.error_code == 0;
}

// An operator modulo the lattice of whole cells: rotation, translation in [0, 1) (reduced
// numerator and denominator) and time inversion.
using op_key = std::tuple<std::array<std::int64_t, 9>, std::array<std::int64_t, 6>, int>;

inline rational frac_part(rational x) {
    x = rational_simplify(x);
    std::int64_t q = x.numerator / x.denominator;
    if (x.numerator % x.denominator < 0) --q;
    return rational{x.numerator - q * x.denominator, x.denominator};
}

inline op_key key_of(const rational_matrix& m, int time_inv, bool* integral = nullptr) {
    op_key k;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational x = rational_simplify(m.at0(i, j));
            if (x.denominator != 1 && integral) *integral = false;
            std::get<0>(k)[static_cast<std::size_t>(3 * i + j)] = x.numerator;
        }
    for (int i = 0; i < 3; ++i) {
        const rational t = frac_part(m.at0(i, 3));
        std::get<1>(k)[static_cast<std::size_t>(2 * i)] = t.numerator;
        std::get<1>(k)[static_cast<std::size_t>(2 * i + 1)] = t.denominator;
    }
    std::get<2>(k) = time_inv;
    return k;
}

// The centring translations of database group db (BNS setting), the null vector first.
inline std::vector<std::array<rational, 3>> database_centrings(int db) {
    std::vector<std::array<rational, 3>> cent = {{rational{0, 1}, rational{0, 1}, rational{0, 1}}};
    const auto vectors = mag_lattice_vectors(db);
    for (std::size_t j = 3; j < vectors.size(); ++j)
        cent.push_back({rational{vectors[j].num[0], vectors[j].denom}, rational{vectors[j].num[1], vectors[j].denom},
                        rational{vectors[j].num[2], vectors[j].denom}});
    return cent;
}

// The operators of database group db (BNS setting) with its centrings, modulo whole cells.
inline std::set<op_key> database_ops(int db) {
    std::set<op_key> out;
    const auto cent = database_centrings(db);
    const int nops = ops_count(db);
    for (int k = 1; k <= nops; ++k) {
        const mag_operator_type& op = ops_bns(db, k);
        const int_mat3& r = mag_op_rotation(db, k);
        for (const auto& c : cent) {
            rational_matrix m = rational_matrix::identity(4);
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) m.at0(i, j) = rational{r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 1};
                m.at0(i, 3) = rational{op.trans[static_cast<std::size_t>(i)], op.trans_denom} + c[static_cast<std::size_t>(i)];
            }
            out.insert(key_of(m, op.timeinv));
        }
    }
    return out;
}

inline rational_matrix setting_of(const std::string& symb) {
    rational_matrix t(4, 4);
    get_mat_from_symb_int(symb, t);
    return t;
}

// Whether to_standard carries the group g onto its database group: the new basis vectors and
// the images of the database's centrings are lattice vectors of g, and the operators of g,
// carried over and completed by those centrings, are exactly the database group's operators
// (modulo whole cells, time inversion included).
inline bool maps_onto_database(const spg_type& g) {
    if (g.shub_number < 1 || g.shub_number > magnetic_group_count()) return false;
    clear_error();
    const rational_matrix t = setting_of(g.to_standard);
    if (err_zyml.error_code != 0) return false;
    const rational_matrix ti = rational_inverse_matrix(t);
    if (err_zyml.error_code != 0) return false;
    // The pure translations of g, modulo whole cells of its own basis.
    std::set<std::array<std::int64_t, 6>> lattice;
    auto frac_key = [](const rational* v) {
        std::array<std::int64_t, 6> k{};
        for (int i = 0; i < 3; ++i) {
            const rational f = frac_part(v[i]);
            k[static_cast<std::size_t>(2 * i)] = f.numerator;
            k[static_cast<std::size_t>(2 * i + 1)] = f.denominator;
        }
        return k;
    };
    for (int k = 0; k < g.multip; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
        bool identity = op.time_inv == 1;
        for (int i = 0; i < 3 && identity; ++i)
            for (int j = 0; j < 3 && identity; ++j) identity = rational_eq(op.mat.at0(i, j), rational{i == j ? 1 : 0, 1});
        if (!identity) continue;
        const rational v[3] = {op.mat.at0(0, 3), op.mat.at0(1, 3), op.mat.at0(2, 3)};
        lattice.insert(frac_key(v));
    }
    const auto cent = database_centrings(g.shub_number);
    std::vector<std::array<rational, 3>> vectors = cent;
    for (int j = 0; j < 3; ++j) {
        std::array<rational, 3> e{rational{0, 1}, rational{0, 1}, rational{0, 1}};
        e[static_cast<std::size_t>(j)] = rational{1, 1};
        vectors.push_back(e);
    }
    for (const auto& c : vectors) {
        rational old[3];
        for (int i = 0; i < 3; ++i) old[i] = t.at0(i, 0) * c[0] + t.at0(i, 1) * c[1] + t.at0(i, 2) * c[2];
        if (!lattice.count(frac_key(old))) return false;
    }
    std::set<op_key> ours;
    bool integral = true;
    for (int k = 0; k < g.multip; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
        rational_matrix m = matmul(ti, matmul(op.mat, t));
        for (const auto& c : cent) {
            rational_matrix mc = m;
            for (int i = 0; i < 3; ++i) mc.at0(i, 3) = m.at0(i, 3) + c[static_cast<std::size_t>(i)];
            ours.insert(key_of(mc, op.time_inv, &integral));
        }
    }
    return integral && ours == database_ops(g.shub_number);
}

// Whether from_standard is the inverse of to_standard.
inline bool inverse_undoes(const spg_type& g) {
    clear_error();
    const rational_matrix t = setting_of(g.to_standard);
    const rational_matrix f = setting_of(g.from_standard);
    if (err_zyml.error_code != 0) return false;
    return rational_equal_matrix(matmul(t, f), rational_matrix::identity(4));
}

}  // namespace zyml_test
