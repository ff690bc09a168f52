// Closure of a generator set, canonical order of the operator list, group constructors.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/symbols.hpp>

#include "group_build.hpp"
#include "group_text.hpp"
#include "op_bridge.hpp"

namespace zyml {

namespace {

using detail::fmt_int;
using detail::rtrimmed;

// Sets error_code 1 and the message without raising the error flag.
void warn(const std::string& msg) {
    set_error(1, msg);
    // The code stays at 1, so callers here that test error_code after a call still see the
    // message; only the flag is lowered, and it must be lowered after set_error has run.
    err_zyml.error_flag = false;
}

void max_order_message(int capacity) {
    warn("Get_OPS_from_Generators@SPACEG: Max_Order (" + fmt_int(capacity, 5) +
         ") reached! The provided generators may not form a group!");
}

// where is the routine name put in front of the text, so one wording serves both the closure and
// the reordering.
void overflow_message(const char* where) {
    warn(std::string(where) +
         "@SPACEG: The terms of the operators exceed the range of exact arithmetic! The provided generators may not "
         "form a group!");
}

void not_closed_message() {
    warn("Get_OPS_from_Generators@SPACEG: Generators with a linear part that is not integral do not form a group "
         "modulo lattice translations!");
}

// Whether every entry of the linear parts, numerator and denominator, lies in the 32-bit range
// that the routines reading rotations as integers work in. An operator with a larger entry is no
// symmetry operation of a lattice; it is refused before any product is formed.
bool linear_parts_in_range(const std::vector<rational_matrix>& mats) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    for (const rational_matrix& a : mats) {
        // The last row is not examined, and the inner loop stops at column m, so translations are
        // left out of the range check. For a 4 by 4 matrix only the upper left 3 by 3 block is
        // tested.
        const int m = a.rows() - 1;
        for (int r = 1; r <= m; ++r)
            for (int c = 1; c <= m && c <= a.cols(); ++c) {
                const rational& q = a(r, c);
                if (q.numerator < lo || q.numerator > hi || q.denominator < lo || q.denominator > hi) return false;
            }
    }
    return true;
}

// With a linear part that is not integral the list must be closed exactly.
bool closed_if_fractional(const detail::op_list& l, int n) {
    // The product test runs only when some linear part is not integral; for an integral list the
    // first operand already settles the answer.
    return detail::integral_linear_parts(l, n) || detail::closed_under_products(l, n);
}

void mismatch_message(int n, int expected) {
    warn("Reorder_Operators@SPACEG: Warning in Multip=" + fmt_int(n, 4) + " Calculated Multip: " + fmt_int(expected, 4));
}

// Writes the fast list back into records; entries taken from the caller keep
// their stored matrices.
void write_back(const detail::op_list& l, int n, const std::vector<rational_matrix>& given,
                std::vector<symm_oper_type>& ops) {
    // These are pointers into given, not copies, so given must stay alive and must not be resized
    // until the last to_symm_oper call. Callers whose ops already hold the matrices therefore pass
    // a separate copy.
    std::vector<const rational_matrix*> originals;
    originals.reserve(given.size());
    for (const auto& g : given) originals.push_back(&g);
    const detail::unit_fractions fractions(l.dt);
    // Existing records are overwritten in place and only the shortfall is appended. Records beyond
    // n are not removed here; a caller that wants exactly n has to trim ops itself, as
    // get_ops_from_generators does.
    const int kept = std::min(n, static_cast<int>(ops.size()));
    for (int k = 0; k < kept; ++k) detail::to_symm_oper(l, k, originals, ops[static_cast<std::size_t>(k)], &fractions);
    ops.reserve(static_cast<std::size_t>(n));
    // A default-initialised record moved in: value-initialising one would first clear its whole
    // inline matrix buffer.
    for (int k = kept; k < n; ++k) {
        symm_oper_type fresh;
        detail::to_symm_oper(l, k, originals, ops.emplace_back(std::move(fresh)), &fractions);
    }
}

// Turns integer numerators into coordinates over 2 * dt, because an inversion with translation t
// has its centre at t/2. With dt = 12, a numerator of 6 gives 6/24 = 1/4. Components past the end
// of num keep the value the vector was built with.
rational_vector centre_vector(const std::vector<std::int64_t>& num, std::int64_t dt, int m) {
    rational_vector v(static_cast<std::size_t>(m));
    for (int j = 0; j < m && j < static_cast<int>(num.size()); ++j)
        v[static_cast<std::size_t>(j)] = rational_detail::reduce64(num[static_cast<std::size_t>(j)], 2 * dt);
    return v;
}

// Writes each column of numerators as fractions over dt, so 6 with dt = 12 becomes 1/2. Every
// inner vector must hold at least m entries.
void fill_columns(rational_matrix& t, const std::vector<std::vector<std::int64_t>>& cols, std::int64_t dt, int m,
                  int min_cols) {
    const int nc = static_cast<int>(cols.size());
    // A matrix with m rows and enough columns is reused, and its columns beyond nc keep their old
    // contents, so readers must go by the separate count and not by cols(). min_cols matters only
    // when a new matrix is made.
    if (t.rows() != m || t.cols() < nc) t = rational_matrix(m, std::max(nc, min_cols));
    for (int c = 0; c < nc; ++c)
        for (int j = 0; j < m; ++j) t(j + 1, c + 1) = rational_detail::reduce64(cols[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)], dt);
}

// Symbols of the computed operators of an integral list (linear denominator 1),
// written as string_from_op writes them in the default notation; the row texts
// of each linear part are made once. Operators taken from the caller with a
// translation outside [0, 1), and every operator of a list with fractional linear
// parts, are left empty.
void write_symbols(const detail::op_list& l, int n, std::vector<std::string>& out) {
    out.assign(static_cast<std::size_t>(n), std::string());
    const int m = l.m;
    // Leaving early keeps every text empty, which is how commit recognises the operators it must
    // still write through string_from_op.
    if (l.dl != 1 || m > 10) return;
    // Row texts of the linear parts met, by registry id: offsets into one text.
    thread_local std::vector<std::int32_t> row_start;  // m + 1 offsets per id, -1 while not written
    thread_local std::string rows;
    // The thread_local buffers outlive the call, while the ids belong to this list's registry, so
    // all offsets are reset before use. A leftover offset would attach a row text of an earlier
    // group to this one.
    row_start.assign(static_cast<std::size_t>(l.rots->count()) * (m + 1), -1);
    rows.clear();
    const detail::unit_fractions fractions(l.dt);
    char num[48];
    thread_local std::vector<char> buf;
    for (int k = 0; k < n; ++k) {
        const std::int64_t* t = l.tr_of(k);
        if (l.src[static_cast<std::size_t>(k)] >= 0) {
            // A given operator keeps the text of its stored matrix; written here when its
            // translations lie in [0, 1) like those of the computed operators.
            bool in_cell = true;
            // Translations are integers in units of 1/dt, so lying in [0, 1) means 0 <= t < dt.
            // With dt = 12, 6 passes, while 12 and -6 do not.
            for (int q = 0; q < m; ++q) in_cell = in_cell && t[q] >= 0 && t[q] < l.dt;
            if (!in_cell) continue;
        }
        const int r = l.rid[static_cast<std::size_t>(k)];
        // Row q of this linear part runs from rs[q] to rs[q + 1], and rs[m] closes the last row.
        // Offsets are stored and not pointers, because rows may reallocate as it grows.
        std::int32_t* rs = row_start.data() + static_cast<std::size_t>(r) * (m + 1);
        if (rs[0] < 0) {
            const std::int64_t* a = l.lin_of(k);
            for (int q = 0; q < m; ++q) {
                rs[q] = static_cast<std::int32_t>(rows.size());
                // Each non-zero coefficient becomes a signed term: 1 gives +x, -1 gives -x, 2
                // gives +2x and -2 gives -2x, where to_chars supplies the minus itself. A row (1,
                // -1, 0) is stored as "+x-y"; its leading plus is dropped later, when the symbol
                // is composed.
                for (int c = 0; c < m; ++c) {
                    const std::int64_t v = a[q * m + c];
                    if (v == 0) continue;
                    if (v == 1) {
                        rows.push_back('+');
                    } else if (v == -1) {
                        rows.push_back('-');
                    } else {
                        if (v > 0) rows.push_back('+');
                        auto res = std::to_chars(num, num + sizeof(num), v);
                        rows.append(num, res.ptr);
                    }
                    rows.push_back(xyz[static_cast<std::size_t>(c)]);
                }
            }
            rs[m] = static_cast<std::int32_t>(rows.size());
            // Without this padding an 8-byte read starting near the end of the last row would run
            // past the string. It is added after rs[m] is set, so it does not count as row text.
            rows.append(8, '\0');  // room for the word-sized copies below
        }
        // Composed in a buffer large enough for any row and translation, then stored at once.
        const std::size_t bound = static_cast<std::size_t>(rs[m] - rs[0]) + static_cast<std::size_t>(m) * 44 + 12;
        // The buffer only grows, and it is resized before its address is taken, so b stays valid
        // for the whole operator.
        if (buf.size() < bound) buf.resize(bound);
        char* const b = buf.data();
        char* p = b;
        for (int q = 0; q < m; ++q) {
            if (q > 0) *p++ = ',';
            // A row text is short: copied as one word (the texts and the buffer have room for it).
            const char* row = rows.data() + rs[q];
            std::size_t len = static_cast<std::size_t>(rs[q + 1] - rs[q]);
            // An item does not start with "+".
            if (len > 0 && row[0] == '+') {
                ++row;
                --len;
            }
            // The fixed-size copy may write more than len bytes, but p moves on by len only, so
            // the next characters overwrite the surplus or it stays beyond the end of the symbol.
            if (len <= 8)
                std::memcpy(p, row, 8);
            else
                std::memcpy(p, row, len);
            // Taken from the offsets, since len may already have lost its leading plus. A row
            // without terms then starts directly with its translation, "1/2" and not "+1/2".
            const bool empty_row = rs[q + 1] == rs[q];
            p += len;
            if (t[q] != 0) {
                const rational f = fractions.of(t[q]);
                // A negative numerator brings its own minus from to_chars, so only a positive one
                // needs a sign. With dt = 12 and t = 6, the row "x" becomes "x+1/2"; a denominator
                // of 1 is not printed.
                if (f.numerator > 0 && !empty_row) *p++ = '+';
                p = std::to_chars(p, p + 21, f.numerator).ptr;
                if (f.denominator != 1) {
                    *p++ = '/';
                    p = std::to_chars(p, p + 21, f.denominator).ptr;
                }
            }
        }
        const char* tail = l.tinv[static_cast<std::size_t>(k)] > 0 ? ",+1" : ",-1";
        // Three characters are copied, leaving out the terminating null; the string length comes
        // from p - b below.
        std::memcpy(p, tail, 3);
        p += 3;
        out[static_cast<std::size_t>(k)].assign(b, static_cast<std::size_t>(p - b));
    }
}

// Everything a successful build stores in the group.
struct built_group {
    // The order of the full matrices, one more than the number of coordinates.
    int d = 4;
    int multip = 0;
    std::vector<symm_oper_type> ops;
    std::vector<std::string> symbols;  // default-notation symbols, empty where not written yet
    detail::reorder_result order;
    // Denominator of the translation numerators held in order. The two must stay together: commit
    // cannot turn centrings or centres into fractions without it.
    std::int64_t dt = 1;
};

// Closure within capacity operators and canonical order of the identity and the generators:
// given and tinv, the identity followed by the generators read already. The closed list is left
// in list and its order in order; a failure sets its message.
bool close_generators(const std::vector<rational_matrix>& given, const std::vector<int>& tinv, int d, int capacity,
                      detail::op_list& list, detail::reorder_result& order) {
    const int m = d - 1;
    // This must come before make_list, so that no entry outside the 32-bit range reaches the
    // integer routines.
    if (!linear_parts_in_range(given)) {
        overflow_message("Get_OPS_from_Generators");
        return false;
    }
    thread_local std::vector<detail::frac64> mats;
    // Each operator takes m rows of d entries, row by row, with the last matrix row left out. For
    // d = 4 the stride is 12, and row 0, column 3 of operator 1 lands at 12 + 0 + 3 = 15.
    const std::size_t stride = static_cast<std::size_t>(m) * d;
    // The buffer is reused without clearing, which works because the loops below assign every
    // entry of every operator.
    mats.resize(given.size() * stride);
    for (std::size_t k = 0; k < given.size(); ++k)
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < d; ++c) {
                const rational& q = given[k](r + 1, c + 1);
                mats[k * stride + static_cast<std::size_t>(r) * d + c] = detail::frac64{q.numerator, q.denominator};
            }
    if (detail::make_list(m, mats.data(), static_cast<int>(given.size()), tinv.data(), list) != detail::core_status::ok) {
        overflow_message("Get_OPS_from_Generators");
        return false;
    }
    set_identity_matrix(d);
    const int ngen = list.count;
    // A generator list that already exceeds the capacity is refused before any product is formed.
    // get_ops_from_generators differs: it raises the capacity to the size of its input.
    if (ngen > capacity) {
        max_order_message(capacity);
        return false;
    }
    detail::closure_result cr = detail::close_by_passes(list, ngen, capacity);
    if (cr.status != detail::core_status::ok) {
        overflow_message("Get_OPS_from_Generators");
        return false;
    }
    // Reaching the capacity is reported apart from status, so both results have to be tested
    // before the list counts as closed.
    if (cr.capacity_hit) {
        max_order_message(capacity);
        return false;
    }
    // This has to follow the capacity test: a closure that was cut short would fail the product
    // test for another reason and give a misleading message.
    if (!closed_if_fractional(list, list.count)) {
        not_closed_message();
        return false;
    }
    const int n = list.count;
    // The list is passed as closed because the steps above have established it. reorder_operators
    // takes a list of the caller's choosing and omits this argument.
    order = detail::canonical_order(list, n, detail::list_closure::closed);
    if (order.status != detail::core_status::ok) {
        overflow_message("Reorder_Operators");
        return false;
    }
    // A count that disagrees with the expected one rejects the group here, whereas
    // reorder_operators stores its results and merely warns.
    if (order.mismatch) {
        mismatch_message(n, order.expected);
        return false;
    }
    return true;
}

// Closure and canonical order of the identity and the generators read from their texts, within
// the operator capacity. given and tinv: the identity followed by the generators read already.
bool build_operators(std::vector<rational_matrix>& given, std::vector<int>& tinv, int d, built_group& out) {
    thread_local detail::op_list list;  // kept from build to build: no allocation once grown
    // On failure multip, ops and symbols of out are untouched, but order may have been written, so
    // out must not be used after a false return.
    if (!close_generators(given, tinv, d, detail::constructor_capacity(), list, out.order)) return false;
    const int n = list.count;
    out.d = d;
    out.multip = n;
    out.dt = list.dt;
    // With ops empty, write_back builds every record afresh and the result has exactly n of them.
    out.ops.clear();
    write_back(list, n, given, out.ops);
    write_symbols(list, n, out.symbols);
    return true;
}

// Stores a built group in the record (the build has succeeded).
void commit(built_group& b, std::string generators_list, spg_type& grp,
            std::optional<std::string_view> strcode, std::optional<bool> set_inv) {
    // Operators and symbols are moved out of b, so b is spent afterwards. Its scalars, dt and
    // order remain readable and are still used below.
    const int d = b.d;
    const int m = d - 1;
    // Resetting comes first; run any later, it could wipe fields assigned here.
    init_spacegroup(grp);
    grp.generators_list = std::move(generators_list);
    grp.multip = b.multip;
    grp.d = d;
    grp.op = std::move(b.ops);
    grp.symb_op = std::move(b.symbols);
    grp.symb_op.resize(static_cast<std::size_t>(grp.multip));
    for (int i = 0; i < grp.multip; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Fills the gaps left by write_symbols: given operators with a translation outside the
        // cell, and whole lists it declined to write.
        if (grp.symb_op[k].empty()) grp.symb_op[k] = string_from_op(grp.op[k]);
    }
    // The inverse list is computed only on an explicit true; an absent option counts as false.
    if (set_inv && *set_inv) grp.inv = get_inv_op(grp.op);
    const auto& o = b.order;
    if (o.num_centrings > 0) {
        // Allocated with exactly the needed columns, so fill_columns finds a matrix that fits and
        // the column count equals num_centrings. With a count of zero the matrix stays as
        // init_spacegroup left it.
        grp.centrings = rational_matrix(m, o.num_centrings);
        fill_columns(grp.centrings, o.centrings, b.dt, m, o.num_centrings);
    }
    if (o.num_anti_translations > 0) {
        grp.anti_translations = rational_matrix(m, o.num_anti_translations);
        fill_columns(grp.anti_translations, o.anti_translations, b.dt, m, o.num_anti_translations);
    }
    grp.centre_coord = centre_vector(o.centre, b.dt, m);
    grp.anti_centre_coord = centre_vector(o.anti_centre, b.dt, m);
    grp.numops = o.numops;
    grp.centred = o.centred;
    grp.anti_centred = o.anti_centred;
    grp.mag_type = o.mag_type;
    grp.num_centrings = o.num_centrings;
    grp.num_anti_translations = o.num_anti_translations;
    // The symbols are already in the "xyz" notation, so they are rewritten only for another code.
    // Trailing blanks in the code are ignored.
    if (strcode && rtrimmed(*strcode) != "xyz") {
        for (int i = 0; i < grp.multip; ++i)
            grp.symb_op[static_cast<std::size_t>(i)] = string_from_op(grp.op[static_cast<std::size_t>(i)], strcode);
    }
    set_identity_matrix(d);
}

// Joins the texts with semicolons, none at the end, after trimming trailing blanks: "-x,-y,z,+1 "
// and "x,y,-z,-1" give "-x,-y,z,+1;x,y,-z,-1". An empty list gives an empty string.
std::string join_generators(const std::vector<std::string>& gens) {
    std::string s;
    for (std::size_t i = 0; i < gens.size(); ++i) {
        if (i > 0) s += ";";
        s += rtrimmed(gens[i]);
    }
    return s;
}

}  // namespace

// Extends the first ngen records of ops to the closed set in place and returns its size in multip.
// Problems are reported through the error message alone, so a caller must look at error_code
// before treating ops as a group.
void get_ops_from_generators(int ngen, std::vector<symm_oper_type>& ops, int& multip, array2<int>* table) {
    // Released before anything can fail, so the caller never finds a table from an earlier call;
    // it is filled again only when the closure succeeds.
    if (table) table->release();
    clear_error();
    multip = 0;
    ngen = std::min<int>(ngen, static_cast<int>(ops.size()));
    if (ngen < 1) return;
    const int d = ops[0].mat.rows();
    set_identity_matrix(d);
    // The matrices are copied because write_back overwrites the records of ops while still reading
    // the originals.
    std::vector<rational_matrix> given;
    given.reserve(static_cast<std::size_t>(ngen));
    for (int k = 0; k < ngen; ++k) given.push_back(ops[static_cast<std::size_t>(k)].mat);
    detail::op_list list;
    if (!linear_parts_in_range(given) || !detail::bridge_ops(ops, ngen, list)) {
        overflow_message("Get_OPS_from_Generators");
        // After a refusal ops is unchanged and multip is the number of generators given.
        multip = ngen;
        return;
    }
    // The limit is never below the input size, so the operators supplied always fit.
    const int capacity = std::max(detail::constructor_capacity(), ngen);
    detail::closure_result cr = detail::close_by_passes(list, ngen, capacity);
    if (cr.status != detail::core_status::ok) {
        overflow_message("Get_OPS_from_Generators");
        multip = ngen;
        return;
    }
    multip = list.count;
    // Spare records are dropped because write_back does not shorten ops. This happens even when
    // the capacity was hit, so the caller then receives the partial list along with the warning.
    if (static_cast<int>(ops.size()) > multip) ops.resize(static_cast<std::size_t>(multip));
    write_back(list, multip, given, ops);
    if (cr.capacity_hit) {
        max_order_message(capacity);
    } else if (!closed_if_fractional(list, multip)) {
        not_closed_message();
    } else if (table) {
        table->allocate(multip, multip, 0);
        // Row 1 and column 1 are the operator numbers themselves, since multiplying by the
        // identity changes nothing. This relies on operator 1 being the identity.
        for (int k = 1; k <= multip; ++k) {
            (*table)(1, k) = k;
            (*table)(k, 1) = k;
        }
        detail::product_table(list, multip, *table);
    }
}

// Sorts the first n records in descending order of time_inv when the key is "tim", and of det for
// any other key. Records after n keep their places.
void sort_oper(int n, std::vector<symm_oper_type>& ops, std::string_view key, std::vector<int>* perm) {
    n = std::max(0, std::min<int>(n, static_cast<int>(ops.size())));
    const bool by_time = rtrimmed(key) == "tim";
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted and not the records, which spares moving large records during the sort
    // and yields the permutation directly. The sort is stable, so operators with equal keys keep
    // their relative order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& x = ops[static_cast<std::size_t>(a)];
        const auto& y = ops[static_cast<std::size_t>(b)];
        return by_time ? x.time_inv > y.time_inv : x.det > y.det;
    });
    std::vector<symm_oper_type> sorted;
    sorted.reserve(static_cast<std::size_t>(n));
    // The records pass through a second vector because moving them straight into place would
    // overwrite some before they had been read.
    for (int k : order) sorted.push_back(std::move(ops[static_cast<std::size_t>(k)]));
    for (int k = 0; k < n; ++k) ops[static_cast<std::size_t>(k)] = std::move(sorted[static_cast<std::size_t>(k)]);
    if (perm) {
        perm->resize(std::max<std::size_t>(perm->size(), static_cast<std::size_t>(n)));
        // Entry k is the 1-based former position of the record now at k. Determinants (-1, 1, 1)
        // give the order 1, 2, 0 and so perm = (2, 3, 1). A longer perm keeps its entries beyond
        // n.
        for (int k = 0; k < n; ++k) (*perm)[static_cast<std::size_t>(k)] = order[static_cast<std::size_t>(k)] + 1;
    }
}

// Puts the first multip operators into canonical order and returns the derived counts and vectors.
// The list is not closed first; the caller must supply a complete group to get a meaningful
// result.
void reorder_operators(int multip, std::vector<symm_oper_type>& ops, int& centred, rational_vector& centre_coord,
                       int& anti_centred, rational_vector& anti_centre_coord, int& numops, int& num_centrings,
                       int& num_anti_translations, rational_matrix& centrings, rational_matrix& anti_translations,
                       int& mag_type) {
    clear_error();
    const int n = std::max(0, std::min<int>(multip, static_cast<int>(ops.size())));
    const int d = ops.empty() ? 0 : ops[0].mat.rows();
    const int m = std::max(d - 1, 0);
    // The scalars and vectors get neutral values before any return, so an empty or refused list
    // leaves no stale results in them. The two matrices are not reset and must be read only up to
    // their counts.
    centre_coord.assign_zero(static_cast<std::size_t>(m));
    anti_centre_coord.assign_zero(static_cast<std::size_t>(m));
    centred = 1;
    anti_centred = 1;
    mag_type = 1;
    numops = 0;
    num_centrings = 0;
    num_anti_translations = 0;
    if (n < 1) return;
    set_identity_matrix(d);
    std::vector<rational_matrix> given;
    given.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) given.push_back(ops[static_cast<std::size_t>(k)].mat);
    detail::op_list list;
    if (!detail::bridge_ops(ops, n, list)) {
        overflow_message("Reorder_Operators");
        return;
    }
    detail::reorder_result r = detail::canonical_order(list, n);
    if (r.status != detail::core_status::ok) {
        overflow_message("Reorder_Operators");
        return;
    }
    write_back(list, n, given, ops);
    centred = r.centred;
    anti_centred = r.anti_centred;
    mag_type = r.mag_type;
    numops = r.numops;
    num_centrings = r.num_centrings;
    num_anti_translations = r.num_anti_translations;
    centre_coord = centre_vector(r.centre, list.dt, m);
    anti_centre_coord = centre_vector(r.anti_centre, list.dt, m);
    // A new matrix gets n columns, so it can be wider than num_centrings; only the first
    // num_centrings columns are filled.
    if (num_centrings > 0) fill_columns(centrings, r.centrings, list.dt, m, n);
    if (num_anti_translations > 0) fill_columns(anti_translations, r.anti_translations, list.dt, m, n);
    // Reported last, after all results are stored: the operators are already reordered when this
    // warning appears.
    if (r.mismatch) mismatch_message(n, r.expected);
}

void p1_constructor(int d, bool magnetic, spg_type& grp) {
    // Checked before anything is stored: a failure leaves the record as it was.
    auto* ss = dynamic_cast<superspacegroup_type*>(&grp);
    // An order of 4 suits any record, while 5 to 10 needs a superspace record. Past this test, any
    // d other than 4 therefore guarantees that ss is not null.
    if (d != 4 && !(ss && d >= 5 && d <= 10)) {
        if (ss) {
            set_error(1, "The maximum dimension of a superspace group is 9!");
        } else {
            // set_error is called directly and not through warn, so the error flag is not lowered
            // afterwards.
            set_error(1, "P1_Constructor@SPACEG: a space-group record holds only three-dimensional groups (d = 4), not d =" +
                             fmt_int(d, 3));
        }
        return;
    }
    grp.magnetic = magnetic;
    grp.spg_number = 1;
    grp.shub_number = 1;
    grp.numops = 1;
    grp.centred = 1;
    grp.anti_centred = 1;  // P1 holds no -1'
    grp.mag_type = 1;
    grp.num_centrings = 0;
    grp.num_anti_translations = 0;
    grp.parent_number = 1;
    grp.bravais_number = 0;
    grp.lattice_type = std::string("P");
    grp.mag_lattice_type = std::string("  ");
    grp.bns_symbol = std::string("P1");
    grp.og_symbol = std::string("P1");
    grp.centre_of_symmetry = std::string("Non-centrosymmetric");
    grp.crystal_system = std::string("Triclinic");
    grp.pg_symbol = std::string("1");
    grp.mag_pg_symbol = std::string("1.1");
    grp.laue_symbol = std::string("-1");
    grp.uni_symbol = std::string(magnetic ? "P1.1" : " ");
    grp.init_label = std::string("  ");
    grp.parent_spg = std::string("  ");
    grp.transform_from_parent = std::string("  ");
    grp.bns_label = std::string(" ");
    grp.og_label = std::string(" ");
    grp.hall_symbol = std::string(" ");
    grp.uni_number = std::string(" ");
    grp.setting_text = std::string(" ");
    grp.to_standard_ssg = std::string(" ");
    grp.to_standard = std::string(" ");
    grp.from_standard = std::string(" ");
    if (d == 4) {
        // Makes room for the single operator, so it must precede the write to symb_op[0].
        allocate_spacegroup(4, 1, grp);
        grp.spg_symbol = std::string(magnetic ? "P1.1" : "P 1");
        grp.generators_list = std::string("x,y,z,+1");
        grp.symb_op[0] = std::string("x,y,z,+1");
        return;
    }
    {
        static const char* const symbols[] = {
            "P1.1(a,b,g)0",
            "P1.1(a1,b1,g1)0(a2,b2,g2)0",
            "P1.1(a1,b1,g1)0(a2,b2,g2)0(a3,b3,g3)0",
            "P1.1(a1,b1,g1)0(a2,b2,g2)0(a3,b3,g3)0(a4,b4,g4)0",
            "P1.1(a1,b1,g1)0(a2,b2,g2)0(a3,b3,g3)0(a4,b4,g4)0(a5,b5,g5)0",
            "P1.1(a1,b1,g1)0(a2,b2,g2)0(a3,b3,g3)0(a4,b4,g4)0(a5,b5,g5)0(a6,b6,g6)0"};
        allocate_spacegroup(d, 1, grp);
        // The six symbols match d = 5 to 10 one for one: d = 5 takes index 0 and d = 10 takes
        // index 5. The range test at the top keeps the index within the array.
        ss->ssg_symbol = symbols[d - 5];
        std::string g;
        // Writes the identity as one letter per coordinate, each followed by a comma, then the
        // time item. For d = 5 that is four letters and "+1".
        for (int k = 0; k < d - 1; ++k) g += std::string(1, xyz[static_cast<std::size_t>(k)]) + ",";
        g += "+1";
        grp.generators_list = g;
        grp.symb_op[0] = g;
    }
}

void spaceg_constructor_str(std::string_view gen_str, spg_type& grp, std::optional<std::string_view> strcode,
                            std::optional<bool> set_inv) {
    // Needed because the tests below look at error_code: a code left by an earlier call would
    // otherwise stop this one.
    clear_error();
    int d = 0, n = 0;
    bool time_given = false;
    std::vector<std::string> gen;
    detail::parsed_generators parsed;
    detail::generators_from_str_parsed(gen_str, d, gen, n, &time_given, &parsed);
    if (err_zyml.error_code != 0) return;
    // A list of the identity alone is P1, magnetic when any of its operators carries a time item
    // (every operator of the bracketed form does), as any other group is.
    if (n == 0) {
        p1_constructor(d, time_given, grp);
        return;
    }
    set_identity_matrix(d);
    std::vector<std::string> kept;
    std::vector<rational_matrix> given;
    std::vector<int> tinv;
    // The check read every kept generator already; its matrices are used as
    // they are when they have the order of the list.
    const bool reuse = parsed.mats.size() == gen.size();
    given.reserve(gen.size() + 1);
    tinv.reserve(gen.size() + 1);
    // The identity must be the first entry, as build_operators expects, with 1 as its time value.
    given.push_back(detail::identity_of(d));
    tinv.push_back(1);
    for (std::size_t q = 0; q < gen.size(); ++q) {
        const std::string& g = gen[q];
        rational_matrix mm;
        int ti = 1;
        // Matrices are taken over only when there is one per generator and its order is d;
        // otherwise the text is parsed again into a d by d matrix.
        if (reuse && parsed.mats[q].rows() == d && parsed.mats[q].cols() == d) {
            mm = std::move(parsed.mats[q]);
            ti = parsed.tinv[q];
        } else {
            mm = rational_matrix(d, d);
            get_mat_from_symb_int(g, mm, &ti);
            if (err_zyml.error_code != 0) return;
        }
        // The identity is already at the front, so a repeated one is dropped. The identity matrix
        // with a time value of -1 is a different operator and is kept.
        bool identity = ti == 1;
        for (int r = 1; r <= d && identity; ++r)
            for (int c = 1; c <= d && identity; ++c) {
                const rational& x = mm(r, c);
                // Compares by cross-multiplication, so fractions need not be reduced: 3/3 on the
                // diagonal passes as 3 = 1 * 3. The 128-bit type keeps the product from
                // overflowing.
                if (static_cast<__int128>(x.numerator) != static_cast<__int128>(r == c ? 1 : 0) * x.denominator) identity = false;
            }
        if (!identity) {
            kept.push_back(g);
            given.push_back(std::move(mm));
            tinv.push_back(ti);
        }
    }
    // The group is built in a local, so a failed build leaves the caller's record as it was.
    built_group b;
    if (!build_operators(given, tinv, d, b)) return;
    commit(b, join_generators(kept), grp, strcode, set_inv);
    // Has to follow commit, because init_spacegroup resets the record there.
    if (!time_given) grp.magnetic = false;
}

void spaceg_constructor_genv(const std::vector<std::string>& gen, spg_type& grp, std::optional<std::string_view> strcode,
                             std::optional<bool> set_inv) {
    clear_error();
    if (gen.empty()) {
        set_error(1, "Spaceg_Constructor_Genv@SPACEG: the list of generators is empty!");
        return;
    }
    // This value serves only the P1 case, where no generator survives the check; otherwise d is
    // read again from the first kept generator.
    int d = get_dimension_symmop(gen[0]);
    // Any operator with a time item makes the group magnetic, P1 too.
    const bool time_flag =
        std::any_of(gen.begin(), gen.end(), [](const std::string& g) { return detail::time_item_of(g).has_value(); });
    std::vector<std::string> out;
    int n = 0;
    detail::parsed_generators parsed;
    // The kept texts in out and the matrices in parsed run in parallel, and the loop below pairs
    // them by index.
    detail::check_gener_parsed(gen, out, n, &parsed);
    if (err_zyml.error_code != 0) return;
    if (n == 0) {
        p1_constructor(d, time_flag, grp);
        return;
    }
    d = get_dimension_symmop(out[0]);
    std::vector<rational_matrix> given;
    std::vector<int> tinv;
    given.reserve(out.size() + 1);
    tinv.reserve(out.size() + 1);
    given.push_back(detail::identity_of(d));
    tinv.push_back(1);
    // The check read every kept generator already: its matrices are used as they are.
    const bool reuse = parsed.mats.size() == out.size();
    for (std::size_t q = 0; q < out.size(); ++q) {
        if (reuse && parsed.mats[q].rows() == d && parsed.mats[q].cols() == d) {
            given.push_back(std::move(parsed.mats[q]));
            tinv.push_back(parsed.tinv[q]);
            continue;
        }
        rational_matrix mm = rational_matrix(d, d);
        int ti = 1;
        get_mat_from_symb_int(out[q], mm, &ti);
        if (err_zyml.error_code != 0) return;
        given.push_back(std::move(mm));
        tinv.push_back(ti);
    }
    built_group b;
    if (!build_operators(given, tinv, d, b)) return;
    commit(b, join_generators(out), grp, strcode, set_inv);
}

// A negative limit counts as 0, and then close_generators refuses even the identity alone.
int detail::constructor_capacity() { return std::max(maxnum_op, 0); }

// Treats each translation as an operator with an identity linear part, closes the set and takes
// the centrings from its canonical order. A false return leaves both outputs unchanged.
bool detail::lattice_centrings(const std::vector<rational_vector>& translations, int m, rational_matrix& centrings,
                               int& num_centrings) {
    clear_error();
    const int d = m + 1;
    std::vector<rational_matrix> given;
    // One entry per translation plus one for the leading identity, all without time reversal.
    std::vector<int> tinv(translations.size() + 1, 1);
    given.reserve(translations.size() + 1);
    given.push_back(detail::identity_of(d));
    for (const rational_vector& t : translations) {
        rational_matrix& g = given.emplace_back(detail::identity_of(d));
        // Column d holds the translation. Components missing from a short vector stay as in the
        // identity, that is zero, and those beyond m are ignored.
        for (int r = 1; r <= m && r <= static_cast<int>(t.size()); ++r)
            g(r, d) = rational_simplify(t[static_cast<std::size_t>(r - 1)]);
    }
    thread_local detail::op_list list;
    detail::reorder_result order;
    if (!close_generators(given, tinv, d, detail::constructor_capacity(), list, order)) return false;
    num_centrings = order.num_centrings;
    // With no centrings the matrix keeps its previous contents, so num_centrings must be consulted
    // first.
    if (num_centrings > 0) {
        centrings = rational_matrix(m, num_centrings);
        fill_columns(centrings, order.centrings, list.dt, m, num_centrings);
    }
    return true;
}

// Builds a record from matrices that are already read. The first must be the identity, and tinv
// pairs with given by index; only the sizes are checked here.
bool detail::build_group_record(std::vector<rational_matrix>& given, std::vector<int>& tinv,
                                const std::string& generators_list, spg_type& grp) {
    clear_error();
    if (given.empty() || given.size() != tinv.size()) {
        set_error(1, "Spaceg_Constructor_Genv@SPACEG: the list of generators is empty!");
        return false;
    }
    built_group b;
    if (!build_operators(given, tinv, given[0].rows(), b)) return false;
    // Without the two options the symbols stay in the default notation and no inverse list is
    // computed. The generator text is stored as passed, without comparing it with the matrices.
    commit(b, generators_list, grp, std::nullopt, std::nullopt);
    return true;
}

}  // namespace zyml
