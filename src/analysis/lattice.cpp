/*
 * Names the centring of a crystal lattice with a letter by comparing translation vectors with
 * exact reference fractions. The matrix, magnetic-group and generator entry points each gather
 * their own translations as columns of a rational matrix and hand them to get_lattice_type_l,
 * which does the naming. The magnetic case adds a second letter from its anti-translations.
 * Failures go to the global error record, so a returned letter is to be read together with that
 * record.
 */
#include <zymbrel/analysis/lattice.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>

namespace zyml {

namespace {

struct reference_vector {
    std::array<rational, 3> v;
    char flag;
};

constexpr rational q(std::int64_t n, std::int64_t d) { return rational{n, d}; }

// The centrings each letter stands for. The Hall-symbol reader builds "S" otherwise (see the header).
const std::array<reference_vector, 10> centring_table{{
    {{q(0, 1), q(1, 2), q(1, 2)}, 'A'},
    {{q(1, 2), q(0, 1), q(1, 2)}, 'B'},
    {{q(1, 2), q(1, 2), q(0, 1)}, 'C'},
    {{q(1, 2), q(1, 2), q(1, 2)}, 'I'},
    {{q(2, 3), q(1, 3), q(1, 3)}, 'R'},
    {{q(1, 3), q(2, 3), q(2, 3)}, 'R'},
    {{q(1, 3), q(2, 3), q(1, 3)}, 'S'},
    {{q(2, 3), q(1, 3), q(2, 3)}, 'S'},
    {{q(2, 3), q(1, 3), q(0, 1)}, 'H'},
    {{q(1, 3), q(2, 3), q(0, 1)}, 'H'},
}};

// Anti-translations of the magnetic lattice symbols; 'R' stands for the flag RI.
const std::array<reference_vector, 9> anti_translation_table{{
    {{q(1, 2), q(0, 1), q(0, 1)}, 'a'},
    {{q(0, 1), q(1, 2), q(0, 1)}, 'b'},
    {{q(0, 1), q(0, 1), q(1, 2)}, 'c'},
    {{q(0, 1), q(1, 2), q(1, 2)}, 'A'},
    {{q(1, 2), q(0, 1), q(1, 2)}, 'B'},
    {{q(1, 2), q(1, 2), q(0, 1)}, 'C'},
    {{q(1, 2), q(1, 2), q(1, 2)}, 'I'},
    {{q(2, 3), q(1, 3), q(5, 6)}, 'R'},
    {{q(1, 3), q(2, 3), q(1, 6)}, 'R'},
}};

// Returns the flag of the first entry whose three components all equal v, or 0 when there is none.
// It does no reduction modulo 1 itself, so callers pass components already in the form the tables
// use. v must point to three readable values.
template <std::size_t N>
char match(const std::array<reference_vector, N>& table, const rational* v) {
    for (const reference_vector& r : table)
        if (rational_eq(v[0], r.v[0]) && rational_eq(v[1], r.v[1]) && rational_eq(v[2], r.v[2])) return r.flag;
    return 0;
}

// The zero denominator is tested first because the remainder would be undefined. The fraction need
// not be in lowest terms: 4/2 counts as integral.
bool integral_value(rational r) { return r.denominator != 0 && r.numerator % r.denominator == 0; }

// Gives 0 for fewer than three rows because match reads three components from a column, and
// otherwise keeps the count within the columns that exist.
int usable_columns(int count, const rational_matrix& m) {
    if (m.rows() < 3) return 0;
    return std::clamp(count, 0, m.cols());
}

}  // namespace

bool hall_reads_lattice_letter(std::string_view letter) {
    static constexpr std::string_view alike = "PABCIFRH";
    return letter.size() == 1 && alike.find(letter[0]) != std::string_view::npos;
}

std::string get_lattice_type_l(int num_vectors, const rational_matrix& vectors) {
    // No vectors means primitive, decided before the matrix is looked at, so it may then have any
    // shape.
    if (num_vectors <= 0) return "P";
    // Vectors that are not there match no reference centring.
    if (vectors.rows() < 3 || num_vectors > vectors.cols()) return "X";
    const int n = num_vectors;
    // Vectors made up of whole numbers add no centring. This holds just when all the columns are
    // integral: a null vector beside (1/2, 1/2, 0) goes on to the table, matches nothing and gives
    // "X".
    bool all_integral = true;
    for (int j = 1; j <= n && all_integral; ++j)
        for (int i = 1; i <= 3 && all_integral; ++i) all_integral = vectors(i, j).denominator == 1;
    if (all_integral) return "P";
    bool a = false, b = false, c = false, i_ = false, r = false, s = false, h = false;
    for (int j = 1; j <= n; ++j) {
        switch (match(centring_table, vectors.column_span(j).data())) {
            case 'A': a = true; break;
            case 'B': b = true; break;
            case 'C': c = true; break;
            case 'I': i_ = true; break;
            case 'R': r = true; break;
            case 'S': s = true; break;
            case 'H': h = true; break;
            default: return "X";
        }
    }
    // Two different face centrings imply the third: (0, 1/2, 1/2) + (1/2, 0, 1/2) is (1/2, 1/2, 0)
    // modulo 1. The flags are booleans, so a repeated A vector does not count twice. This test
    // must come before the single letters, or A with B would be named "B".
    if ((a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0) >= 2) return "F";
    if (h) return "H";
    if (s) return "S";
    if (r) return "R";
    if (i_) return "I";
    if (c) return "C";
    if (b) return "B";
    return "A";
}

// Reads the centring from the columns of the inverse of m. For rows (1 1 0), (-1 1 0), (0 0 1) the
// determinant is 2 and the first inverse column is (1/2, 1/2, 0), which is the reference vector of
// C.
std::string get_lattice_type_from_mat(const rational_matrix& m) {
    const bool debug = zyml_debug;
    clear_error();
    if (m.rows() < 3 || m.cols() < 3) {
        set_failure("Get_Lattice_Type_From_Mat@SPACEG: The matrix is not 3 x 3");
        return " ";
    }
    // The leading 3 x 3 block is copied out so that a larger matrix is accepted too. at0 counts
    // from 0, while the call operator used below counts from 1.
    rational_matrix block(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) block.at0(i, j) = m.at0(i, j);
    const rational_matrix minv = rational_inverse_matrix(block);
    const rational det = rational_determ(minv);
    // A singular matrix leaves the inverse's failure and a zero inverse: no lattice points.
    const rational points = det.numerator == 0 ? rational{0, 1} : rational_divide(rational{1, 1}, det);
    // The reciprocal of the inverse's determinant is the number of lattice points per cell, so a
    // fraction here means that m does not describe a whole cell.
    if (!integral_value(points)) {
        set_failure("Get_Lattice_Type_From_Mat@SPACEG: Inverse of the determinant is not integer");
        return " ";
    }
    const std::int64_t n = points.numerator / points.denominator;
    if (n < 2) {
        if (debug) std::cout << std::string(8, ' ') << " => Standard lattice is primitive " << '\n';
        return "P";
    }
    if (debug)
        std::cout << std::string(8, ' ') << " => Standard lattice is non primitive." << fmt_i(n, 2) << ' '
                  << "lattice points in the unit cell" << '\n';
    rational_matrix latc(3, 3);
    int collected = 0;
    for (int j = 1; j <= 3; ++j) {
        rational col[3];
        bool integral = true;
        for (int i = 1; i <= 3; ++i) {
            const rational x = minv(i, j);
            if (integral_value(x)) {
                // Whole numbers become exactly 0/1, the form in which the table holds its zero
                // components; the others are reduced by rational_modulo_lat.
                col[i - 1] = rational{0, 1};
            } else {
                integral = false;
                col[i - 1] = rational_modulo_lat(x);
            }
        }
        if (integral) continue;
        bool seen = false;
        // A column parallel to one already kept is dropped. latc has room for three, as each of
        // the three columns is added at most once.
        for (int k = 1; k <= collected && !seen; ++k)
            seen = rational_co_linear(std::span<const rational>(col, 3), latc.column_span(k));
        if (seen) continue;
        ++collected;
        for (int i = 1; i <= 3; ++i) latc(i, collected) = col[i - 1];
    }
    const std::string letter = collected == 0 ? std::string("P") : get_lattice_type_l(collected, latc);
    if (err_zyml.error_code == 0 && debug) std::cout << std::string(12, ' ') << "Lattice type: " << letter << '\n';
    return letter;
}

// Fills two characters: the lattice letter, then the letter of the anti-translation. The second
// stays blank when there are no anti-translations and becomes 'Z' when they cannot be named.
bool get_magnetic_lattice(spg_type& grp) {
    clear_error();
    grp.mag_lattice_type = "  ";
    grp.mag_lattice_type[0] = grp.num_centrings <= 0 ? 'P' : get_lattice_type_l(grp.num_centrings, grp.centrings)[0];
    if (grp.num_anti_translations <= 0) return true;
    auto unable = [&] {
        grp.mag_lattice_type[1] = 'Z';
        set_failure("Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type.");
        return false;
    };
    const int n = usable_columns(grp.num_anti_translations, grp.anti_translations);
    // Fewer stored columns than the group claims is a failure, so that no column outside the
    // matrix is read.
    if (n < grp.num_anti_translations) return unable();
    bool fa = false, fb = false, fc = false, fA = false, fB = false, fC = false, fI = false, fR = false;
    for (int j = 1; j <= n; ++j) {
        switch (match(anti_translation_table, grp.anti_translations.column_span(j).data())) {
            case 'a': fa = true; break;
            case 'b': fb = true; break;
            case 'c': fc = true; break;
            case 'A': fA = true; break;
            case 'B': fB = true; break;
            case 'C': fC = true; break;
            case 'I': fI = true; break;
            case 'R': fR = true; break;
            default: return unable();
        }
    }
    char sub = 0;
    switch (grp.mag_lattice_type[0]) {
        case 'P':
            // In a primitive lattice two different anti-translations would combine into an
            // ordinary centring translation, so more than one column is refused.
            if (n > 1) {
                grp.mag_lattice_type[1] = 'Z';
                set_failure("Get_Magnetic_Lattice_Type@SPACEG: Primitive lattice with more than one anti-translation.");
                return false;
            }
            sub = fa ? 'a' : fb ? 'b' : fc ? 'c' : fA ? 'A' : fB ? 'B' : fC ? 'C' : fI ? 'I' : 0;
            break;
        // Adding a centring to an anti-translation gives an equivalent one, so each group of flags
        // lists equivalents. With A, a + (0, 1/2, 1/2) is I, b gives c, and B gives C. With R, c +
        // (2/3, 1/3, 1/3) is (2/3, 1/3, 5/6), hence fc or fR.
        case 'A': sub = (fa || fI) ? 'a' : (fb || fc) ? 'b' : (fB || fC) ? 'B' : 0; break;
        case 'C': sub = (fa || fb) ? 'a' : (fc || fI) ? 'c' : (fA || fB) ? 'A' : 0; break;
        case 'F': sub = (fa || fb || fc || fI) ? 'S' : 0; break;
        case 'I': sub = (fa || fA) ? 'a' : (fb || fB) ? 'b' : (fc || fC) ? 'c' : 0; break;
        case 'R': sub = (fc || fR) ? 'I' : 0; break;
        default: break;
    }
    // Reached with zero when the flags fit no case, or when the first letter has no case above,
    // such as 'X'.
    if (sub == 0) return unable();
    grp.mag_lattice_type[1] = sub;
    return true;
}

std::string get_lattice_type_from_gener(int ngen, std::span<const std::string> gen) {
    if (ngen <= 0) return " ";
    const int n = std::min(ngen, static_cast<int>(gen.size()));
    // The symbol reader clears the error record: keep a pending failure unless a symbol fails.
    const error_state_type pending = err_zyml;
    std::optional<error_state_type> failure;
    // At least one column is allocated, even when the span of symbols is empty.
    rational_matrix translations(3, std::max(n, 1));
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const symm_oper_type op = get_op_from_symb(gen[static_cast<std::size_t>(k)]);
        // The first failure is kept and the loop goes on, since a later symbol may clear the
        // record again.
        if (err_zyml.error_code != 0 && !failure) failure = err_zyml;
        const rational_matrix& m = op.mat;
        // What follows keeps pure translations: no time reversal, a 4 x 4 matrix and an identity
        // rotation part.
        if (op.time_inv != 1 || m.rows() != 4 || m.cols() != 4) continue;
        bool centring = true;
        for (int i = 0; i < 3 && centring; ++i)
            for (int j = 0; j < 3 && centring; ++j)
                centring = rational_eq(m.at0(i, j), rational{i == j ? 1 : 0, 1});
        if (!centring) continue;
        // A null translation has to be left out here, because beside a real centring it would turn
        // the result into "X".
        if (m.at0(0, 3).numerator == 0 && m.at0(1, 3).numerator == 0 && m.at0(2, 3).numerator == 0) continue;
        ++count;
        for (int i = 0; i < 3; ++i) translations.at0(i, count - 1) = m.at0(i, 3);
    }
    err_zyml = failure ? *failure : pending;
    if (count == 0) return "P";
    return get_lattice_type_l(count, translations);
}

}  // namespace zyml
