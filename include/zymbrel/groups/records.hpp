// Operator and group records, the shared data of the group routines, and the
// routines that allocate and initialise the records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zymbrel/rational/rational.hpp>

namespace zyml {

// A small column-major array with 1-based (i, j) access; empty = not allocated.
template <class T>
struct array2 {
    int nrow = 0;
    int ncol = 0;
    std::vector<T> data;

    array2() = default;
    array2(int r, int c, T fill = T{}) { allocate(r, c, fill); }
    void allocate(int r, int c, T fill = T{}) {
        nrow = r < 0 ? 0 : r;
        ncol = c < 0 ? 0 : c;
        data.assign(static_cast<std::size_t>(nrow) * ncol, fill);
        allocated_ = true;
    }
    void release() {
        nrow = ncol = 0;
        data.clear();
        allocated_ = false;
    }
    bool allocated() const { return allocated_; }
    int rows() const { return nrow; }
    int cols() const { return ncol; }
    T& operator()(int i, int j) { return data[static_cast<std::size_t>(j - 1) * nrow + (i - 1)]; }
    const T& operator()(int i, int j) const { return data[static_cast<std::size_t>(j - 1) * nrow + (i - 1)]; }

private:
    bool allocated_ = false;
};

// A column-major three-index array with 1-based (i, j, k) access.
template <class T>
struct array3 {
    int n1 = 0, n2 = 0, n3 = 0;
    std::vector<T> data;

    array3() = default;
    array3(int a, int b, int c, T fill = T{}) { allocate(a, b, c, fill); }
    void allocate(int a, int b, int c, T fill = T{}) {
        n1 = a < 0 ? 0 : a;
        n2 = b < 0 ? 0 : b;
        n3 = c < 0 ? 0 : c;
        data.assign(static_cast<std::size_t>(n1) * n2 * n3, fill);
        allocated_ = true;
    }
    void release() {
        n1 = n2 = n3 = 0;
        data.clear();
        allocated_ = false;
    }
    bool allocated() const { return allocated_; }
    T& operator()(int i, int j, int k) {
        return data[(static_cast<std::size_t>(k - 1) * n2 + (j - 1)) * n1 + (i - 1)];
    }
    const T& operator()(int i, int j, int k) const {
        return data[(static_cast<std::size_t>(k - 1) * n2 + (j - 1)) * n1 + (i - 1)];
    }

private:
    bool allocated_ = false;
};

// One symmetry operator: augmented d x d rational matrix and time inversion.
struct symm_oper_type {
    int time_inv = 1;  // +1 ordinary, -1 combined with time reversal
    int det = 1;       // determinant of the 3 x 3 block
    rational_matrix mat;  // 0 x 0 while not allocated
};

// A group as a list of operators.
struct group_type {
    virtual ~group_type() = default;
    int multip = 0;
    int d = 0;
    std::optional<std::vector<int>> inv;  // 1-based index of each operator's inverse
    std::vector<symm_oper_type> op;       // op[0] is the identity
    std::vector<std::string> symb_op;     // symbols, at most 80 characters each
};

// A crystallographic, magnetic or superspace space group.
//
// Glossary of the fields whose names do not say it all:
//   multip         the number of operators in op (all of them: centrings and inversion partners
//                  included); d is the order of their augmented matrices (4 in three dimensions).
//   numops         the number of operators of the reduced set: the list without the operators
//                  that a centring translation or the inversion centre makes from others (for
//                  mag_type 4 the reduced set of the half without time reversal, which the list
//                  holds first; the other half follows in the same order, each operator times
//                  the anti-translation of least norm).
//   centred        the inversion centre: 1 none, 2 at the origin, 0 elsewhere (at centre_coord).
//   anti_centred   the same code for the inversion combined with time reversal (anti_centre_coord).
//   mag_type       1 no time reversal; 2 grey, holding the pure time reversal 1'; 3 operators
//                  combined with time reversal but no anti-translation; 4 with anti-translations.
//   num_centrings  the number of centring translations (the columns of centrings), the lattice
//                  translations not counted; num_anti_translations likewise for the translations
//                  combined with time reversal.
//   bns_*, og_*    the Belov-Neronova-Smirnova and the Opechowski-Guccione number, label and
//                  symbol of a magnetic group; uni_* its symbol in the unified notation.
// (superspacegroup_type: max_sintl is the largest sin(theta)/lambda of each modulation vector.)
struct spg_type : group_type {
    bool magnetic = true;
    bool standard_setting = true;
    int spg_number = 0;
    int shub_number = 0;
    int numops = 0;
    int centred = 0;
    int anti_centred = 0;
    int mag_type = 0;
    int num_centrings = 0;
    int num_anti_translations = 0;
    int parent_number = 0;
    int bravais_number = 0;
    std::string lattice_type = " ";       // one character
    std::string mag_lattice_type = "  ";  // two characters
    std::string init_label;
    std::string parent_spg;
    std::string transform_from_parent;
    std::string centre_of_symmetry;
    std::string spg_symbol;
    std::string bns_label;
    std::string og_label;
    std::string bns_symbol;
    std::string og_symbol;
    std::string hall_symbol;
    std::string uni_symbol;
    std::string uni_number;
    std::string crystal_system;
    std::string pg_symbol;
    std::string mag_pg_symbol;
    std::string laue_symbol;
    std::string setting_text;
    std::string to_standard_ssg;
    std::string to_standard;
    std::string from_standard;
    std::string generators_list;
    rational_vector centre_coord;       // d-1 entries
    rational_vector anti_centre_coord;  // d-1 entries
    rational_matrix centrings;          // (d-1) x num_centrings, one translation per column
    rational_matrix anti_translations;  // (d-1) x num_anti_translations
};

// A superspace group (3+n dimensions).
struct superspacegroup_type : spg_type {
    int num_mod_vectors = 0;
    int num_q_coeffs = 0;
    std::string ssg_symbol;
    std::string bravais_class;
    std::string ssg_label;
    array2<float> mod_vectors;      // 3 x n
    array2<float> mod_vectors_aux;  // 3 x n
    std::vector<float> max_sintl;   // n
    std::vector<int> harmonics;     // n
    array2<int> q_coeffs;           // n x num_q_coeffs
    array3<int> rot;                // 3 x 3 x multip
    array3<int> m_block;            // n x 3 x multip
    array3<int> eps_block;          // n x n x multip
    array2<float> ext_trans;        // 3 x multip
    array2<float> int_trans;        // n x multip
};

// A set of modulation vectors with their limits.
struct kvector_type {
    int num_vectors = 0;
    array2<float> vectors;
    array2<float> vectors_aux;
    std::vector<float> max_sintl;
    std::vector<int> harmonics;
    int num_q_coeffs = 0;
    array2<int> q_coeffs;
};

// Shared data of the group routines.
// The rational identity of the order of the most recent operator allocation in this thread
// (each thread has its own).
inline thread_local std::optional<rational_matrix> identity_matrix;
// Capacity of the operator lists of the group constructors: a closure that reaches it fails, so a
// group has fewer operators than maxnum_op, whatever road builds it. 2048 until
// set_conditions_numop_eps sets it (the program sets 4096).
extern int maxnum_op;
extern const std::string xyz;  // "xyztuvwpqr"
extern const std::string abc;  // "abcdefghij"
extern const std::array<std::string, 10> x1x2x3;
extern const std::array<std::string, 10> a1a2a3;
// Factor of the centrosymmetric part by the code centred (0, 1, 2).
extern const std::array<int, 3> cent;

void set_identity_matrix(int d);
void allocate_op(int d, symm_oper_type& op);
void allocate_operators(int d, int n, std::vector<symm_oper_type>& ops);
void allocate_spacegroup(int d, int multip, spg_type& grp);
void allocate_kvector(int nk, int nq, kvector_type& kv);
void init_spacegroup(group_type& grp);
// The start-up settings of the group routines: maxnum_op = maxop when maxop is given, and the
// tolerance epss = eps when eps is given, else 0.001 (the tolerance of the program's whole run).
// Without eps this is not the 1.0e-5 that epss holds until set, nor what set_eps_math() restores.
void set_conditions_numop_eps(std::optional<int> maxop = std::nullopt, std::optional<float> eps = std::nullopt);

}  // namespace zyml
