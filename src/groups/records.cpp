// Operator and group records: shared data and allocation.
#include <zymbrel/groups/records.hpp>

#include <zymbrel/foundation/foundation.hpp>

#include "group_text.hpp"

namespace zyml {

// Starting value only; set_conditions_numop_eps replaces it when it is given a limit.
int maxnum_op = 2048;
// This string and the three tables after it hold ten entries each, so the highest valid index is
// 9.
const std::string xyz = std::string("xyztuvwpqr");
const std::string abc = std::string("abcdefghij");
const std::array<std::string, 10> x1x2x3 = {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10"};
const std::array<std::string, 10> a1a2a3 = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"};
const std::array<int, 3> cent = {2, 1, 2};

namespace detail {

// A zero denominator is handed back unchanged before any arithmetic. Simplifying last gives equal
// values one form, which exact comparisons of numerator and denominator depend on.
rational floor_unit(const rational& r) {
    if (r.denominator == 0) return r;
    return rational_simplify(rational_modulo_lat(r));
}

}  // namespace detail

void set_identity_matrix(int d) {
    if (d < 0) d = 0;
    // Kept when it already holds the identity of that order (a caller may have changed it).
    std::optional<rational_matrix>& held = identity_matrix;  // one look-up of the thread's copy
    if (held && held->rows() == d && held->cols() == d) {
        const rational* x = held->data();
        bool same = true;
        // The pointer simply walks the storage in sequence; the identity is symmetric, so it does
        // not matter whether that runs by rows or by columns.
        for (int j = 0; j < d && same; ++j)
            for (int i = 0; i < d && same; ++i, ++x) same = x->numerator == (i == j ? 1 : 0) && x->denominator == 1;
        if (same) return;
    }
    held = detail::identity_of(d);
}

// Makes op the identity of order d, with a negative d taken as 0. As a side effect identity_matrix
// is left at that order, which is also what lets the centring and inversion tests answer.
void allocate_op(int d, symm_oper_type& op) {
    if (d < 0) d = 0;
    set_identity_matrix(d);
    op.mat = *identity_matrix;
    op.time_inv = 1;
    op.det = 1;
}

void allocate_operators(int d, int n, std::vector<symm_oper_type>& ops) {
    ops.clear();
    if (n < 1) return;
    ops.resize(static_cast<std::size_t>(n));
    for (auto& o : ops) allocate_op(d, o);
}

// d is the order of the augmented matrix, so coordinates have one component less: d = 4 gives 3. A
// negative multip gives empty lists, although the record keeps the number as passed.
void allocate_spacegroup(int d, int multip, spg_type& grp) {
    grp.op.clear();
    const int n = multip < 0 ? 0 : multip;
    grp.op.resize(static_cast<std::size_t>(n));
    grp.d = d;
    grp.multip = multip;
    for (auto& o : grp.op) allocate_op(d, o);
    grp.symb_op.assign(static_cast<std::size_t>(n), std::string());
    grp.inv = std::vector<int>(static_cast<std::size_t>(n), 0);
    const int m = d - 1 < 0 ? 0 : d - 1;
    grp.centre_coord.assign_zero(static_cast<std::size_t>(m));
    grp.anti_centre_coord.assign_zero(static_cast<std::size_t>(m));
}

// Two zeros are a request to release everything. Otherwise each part is allocated only for a
// positive count, and the other part is left as it was.
void allocate_kvector(int nk, int nq, kvector_type& kv) {
    if (nk == 0 && nq == 0) {
        kv.num_vectors = 0;
        kv.num_q_coeffs = 0;
        kv.vectors.release();
        kv.vectors_aux.release();
        kv.max_sintl.clear();
        kv.harmonics.clear();
        kv.q_coeffs.release();
        return;
    }
    if (nk >= 1) {
        kv.vectors.allocate(3, nk, 0.0f);
        kv.vectors_aux.allocate(3, nk, 0.0f);
        kv.max_sintl.assign(static_cast<std::size_t>(nk), 1.0f);
        kv.harmonics.assign(static_cast<std::size_t>(nk), 0);
        kv.num_vectors = nk;
    }
    // The coefficient array needs one row per vector, so the vectors are set up first. With nk = 0
    // and a positive nq, the vector count already in kv is used.
    if (nq <= 0 || kv.num_vectors <= 0) return;
    kv.q_coeffs.allocate(kv.num_vectors, nq, 0);
    kv.num_q_coeffs = nq;
}

// The casts test the real type of the object, so a plain group_type gets only multip and d. The
// operator list is not touched here; allocate_spacegroup sizes it.
void init_spacegroup(group_type& grp) {
    grp.multip = 1;
    grp.d = 4;
    if (auto* s = dynamic_cast<spg_type*>(&grp)) {
        s->standard_setting = false;
        s->spg_number = 1;
        s->shub_number = 1;
        s->numops = 1;
        s->centred = 1;
        s->mag_type = 1;
        s->anti_centred = 0;
        s->num_centrings = 0;
        s->num_anti_translations = 0;
        s->parent_number = 0;
        s->bravais_number = 0;
        s->lattice_type = std::string("P");
        s->mag_lattice_type = std::string("  ");
        // Unset texts are filled with blanks of a fixed width instead of being left empty, so a
        // test with empty() does not find them.
        const std::string b7(7, ' ');
        s->init_label = b7;
        s->parent_spg = b7;
        s->transform_from_parent = b7;
        s->centre_of_symmetry = b7;
        s->spg_symbol = std::string(40, ' ');
        s->bns_label = b7;
        s->og_label = b7;
        s->bns_symbol = std::string(40, ' ');
        s->og_symbol = b7;
        s->hall_symbol = std::string(10, ' ');
        s->uni_symbol = b7;
        s->uni_number = b7;
        s->crystal_system = std::string("Triclinic");
        s->pg_symbol = std::string("1      ");
        s->mag_pg_symbol = std::string("1.1    ");
        s->laue_symbol = std::string("-1     ");
        s->setting_text = b7;
        s->to_standard_ssg = b7;
        s->to_standard = b7;
        s->from_standard = b7;
        s->generators_list = std::string(6, ' ');
    }
    if (auto* ss = dynamic_cast<superspacegroup_type*>(&grp)) {
        ss->num_mod_vectors = 0;
        ss->num_q_coeffs = 0;
        ss->ssg_symbol = std::string(10, ' ');
        ss->bravais_class = std::string(10, ' ');
        ss->ssg_label = std::string(10, ' ');
    }
}

// The two arguments behave differently when absent: a missing maxop keeps the current limit, while
// a missing eps sets the tolerance back to 0.001.
void set_conditions_numop_eps(std::optional<int> maxop, std::optional<float> eps) {
    if (maxop) maxnum_op = *maxop;
    set_eps_math(eps ? *eps : 0.001f);
}

}  // namespace zyml
