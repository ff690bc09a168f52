// Numerical routines of the library: the tolerance epss and the comparisons that use it, vector
// and matrix utilities, LU factorisation, determinants, inverses and small linear systems, in
// single-precision real, 32-bit integer and single-precision complex arithmetic.
//
// Matrices are indexed (row, column) from 1 through operator(); vectors are 0-based containers.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zyml {

using complex_r = std::complex<float>;

template <class T>
struct matrix {
    int rows = 0;
    int cols = 0;
    std::vector<T> data;  // row-major

    matrix() = default;
    matrix(int r, int c, T v = T{})
        : rows(r > 0 ? r : 0), cols(c > 0 ? c : 0),
          data(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), v) {}
    // Rows listed: matrix<int>{{1, 0}, {0, 1}}.
    matrix(std::initializer_list<std::initializer_list<T>> init) {
        rows = static_cast<int>(init.size());
        cols = rows > 0 ? static_cast<int>(init.begin()->size()) : 0;
        data.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), T{});
        int i = 0;
        for (const auto& r : init) {
            int j = 0;
            for (const auto& x : r) {
                if (j < cols) data[static_cast<std::size_t>(i * cols + j)] = x;
                ++j;
            }
            ++i;
        }
    }
    T& operator()(int i, int j) { return data[static_cast<std::size_t>((i - 1) * cols + (j - 1))]; }
    const T& operator()(int i, int j) const {
        return data[static_cast<std::size_t>((i - 1) * cols + (j - 1))];
    }
    bool operator==(const matrix&) const = default;
};

using matrix_r = matrix<float>;
using matrix_i = matrix<int>;
using matrix_c = matrix<complex_r>;

template <class T>
matrix<T> identity(int n) {
    matrix<T> m(n, n);
    for (int i = 1; i <= n; ++i) m(i, i) = T(1);
    return m;
}

// ---- Tolerance and tolerant comparisons -----------------------------------------------------

// The tolerance of the numerical routines: 1.0e-5 until set (set_eps_math; the program's start-up
// call set_conditions_numop_eps sets 0.001).
extern float epss;
// The first 1000 primes, 2 to 7919.
extern const std::array<int, 1000> primes;

float get_eps_math();
void set_eps_math();          // back to 1.0e-5
void set_eps_math(float eps);

// Equal within epss (exactly for integers) over the leading n x n block (the whole order when n
// is not given; n beyond the order gives false). Non-square or differing orders fail.
bool equal_matrix_c(const matrix_c& a, const matrix_c& b, std::optional<int> n = std::nullopt);
bool equal_matrix_i(const matrix_i& a, const matrix_i& b, std::optional<int> n = std::nullopt);
bool equal_matrix_r(const matrix_r& a, const matrix_r& b, std::optional<int> n = std::nullopt);
bool equal_matrix(const matrix_c& a, const matrix_c& b, std::optional<int> n = std::nullopt);
bool equal_matrix(const matrix_i& a, const matrix_i& b, std::optional<int> n = std::nullopt);
bool equal_matrix(const matrix_r& a, const matrix_r& b, std::optional<int> n = std::nullopt);
// Equal over the first n elements (all when n is not given); vectors of different lengths fail.
bool equal_vector_c(const std::vector<complex_r>& a, const std::vector<complex_r>& b, std::optional<int> n = std::nullopt);
bool equal_vector_i(const std::vector<int>& a, const std::vector<int>& b, std::optional<int> n = std::nullopt);
bool equal_vector_r(const std::vector<float>& a, const std::vector<float>& b, std::optional<int> n = std::nullopt);
bool equal_vector(const std::vector<complex_r>& a, const std::vector<complex_r>& b, std::optional<int> n = std::nullopt);
bool equal_vector(const std::vector<int>& a, const std::vector<int>& b, std::optional<int> n = std::nullopt);
bool equal_vector(const std::vector<float>& a, const std::vector<float>& b, std::optional<int> n = std::nullopt);

// Whether x is an integer within epss (NaN and infinities are not).
bool zbelong_r(float x);
bool zbelong_v(const std::vector<float>& v);
bool zbelong_m(const matrix_r& a);
bool zbelong(float x);
bool zbelong(const std::vector<float>& v);
bool zbelong(const matrix_r& a);
// |x| <= epss; the modulus of z (without intermediate overflow) <= epss.
bool negligible_r(float x);
bool negligible_c(complex_r z);
bool negligible(float x);
bool negligible(complex_r z);

// The nearest integer of x, halves away from zero, saturated to the 32-bit range (NaN gives 0).
int nint(float x);

// ---- Vector and matrix utilities ------------------------------------------------------------

// Each component reduced into [0, 1) after adding 10 in single precision (a fraction smaller
// than about 2^-21 is lost); a non-finite component gives NaN.
std::vector<float> modulo_lat(const std::vector<float>& u);
// v = the reduced coordinates, lat = the integer translation taken off (u = v + lat).
void lat_modulo(const std::vector<float>& u, std::vector<float>& v, std::vector<int>& lat);
matrix_r outerprod(const std::vector<float>& a, const std::vector<float>& b);

void swap_c(complex_r& a, complex_r& b);
void swap_i(int& a, int& b);
void swap_r(float& a, float& b);
void swap_masked_c(complex_r& a, complex_r& b, bool mask);
void swap_masked_i(int& a, int& b, bool mask);
void swap_masked_r(float& a, float& b, bool mask);
void swap(complex_r& a, complex_r& b);
void swap(int& a, int& b);
void swap(float& a, float& b);
void swap(complex_r& a, complex_r& b, bool mask);
void swap(int& a, int& b, bool mask);
void swap(float& a, float& b, bool mask);

// Sum of the diagonal (integer sums wrap modulo 2^32).
complex_r trace_c(const matrix_c& a);
int trace_i(const matrix_i& a);
float trace_r(const matrix_r& a);
complex_r trace(const matrix_c& a);
int trace(const matrix_i& a);
float trace(const matrix_r& a);

// ---- LU decomposition and back-substitution -------------------------------------------------

// Factors the square matrix a in place with implicitly scaled partial pivoting: P.A = L.U.
// singular is true when a row maximum or a pivot is at or below 2^-23 (or not a number).
// pivots (1-based rows) receives the interchanges when given.
void lu_decomp(matrix_r& a, float& parity, bool& singular, std::vector<int>* pivots = nullptr);
// Replaces b (n elements) by the solution of A.x = b from the factors of lu_decomp.
void lu_backsub(const matrix_r& a, const std::vector<int>& pivots, std::vector<float>& b);
// Factors a in place with plain partial pivoting through row_order (1-based physical rows).
// singular is true when a pivot is at or below 2^-23; no division by such a pivot is made.
void lu_descomposition(matrix_r& a, std::vector<int>& row_order, bool& singular);

// ---- Determinants ---------------------------------------------------------------------------

complex_r determinant_c(const matrix_c& a, int n);
int determinant_i(const matrix_i& a, int n);
float determinant_r(const matrix_r& a, int n);
complex_r determinant(const matrix_c& a, int n);
int determinant(const matrix_i& a, int n);
float determinant(const matrix_r& a, int n);
// Closed formulas on the leading 2 x 2, 3 x 3, 4 x 4 block (integer results wrap modulo 2^32).
complex_r deter2_c(const matrix_c& a);
int deter2_i(const matrix_i& a);
float deter2_r(const matrix_r& a);
complex_r deter3_c(const matrix_c& a);
int deter3_i(const matrix_i& a);
float deter3_r(const matrix_r& a);
complex_r deter4_c(const matrix_c& a);
int deter4_i(const matrix_i& a);
float deter4_r(const matrix_r& a);
int deter3_i(const std::array<std::array<int, 3>, 3>& a);
float deter3_r(const std::array<std::array<float, 3>, 3>& a);
// Determinant of the leading n x n block by elimination. detern_i is exact (reduced modulo 2^32
// as the closed formulas are).
complex_r detern_c(const matrix_c& a, int n);
int detern_i(const matrix_i& a, int n);
float detern_r(const matrix_r& a, int n);
// The squared modulus of the complex determinant of the leading n x n block.
float pseudodeterm_c(const matrix_c& a, int n);
// a . (b x c)
int determ_v_i(const std::array<int, 3>& a, const std::array<int, 3>& b, const std::array<int, 3>& c);
float determ_v_r(const std::array<float, 3>& a, const std::array<float, 3>& b,
                 const std::array<float, 3>& c);

// ---- Matrix inverse -------------------------------------------------------------------------

matrix_r inverse_matrix_r(const matrix_r& a);
matrix_r inverse_matrix_i(const matrix_i& a);
matrix_c inverse_matrix_c(const matrix_c& a);
matrix_r inverse_matrix(const matrix_r& a);
matrix_r inverse_matrix(const matrix_i& a);
matrix_c inverse_matrix(const matrix_c& a);
void invert_matrix_r(const matrix_r& a, matrix_r& b, std::vector<int>* pivots = nullptr);
matrix_c matinvn_c(const matrix_c& a, int n);
matrix_r matinv2_r(const matrix_r& a);
matrix_r matinv3_r(const matrix_r& a);
matrix_r matinv4_r(const matrix_r& a);
matrix_c matinv2_c(const matrix_c& a);
matrix_c matinv3_c(const matrix_c& a);
matrix_c matinv4_c(const matrix_c& a);

// ---- Small linear systems -------------------------------------------------------------------
//
// The solution set comes back as s, c, p (one element per variable, element i for u(i+1)):
// p[i] = 0: u(i+1) = s[i]; p[i] = k > 0: u(i+1) = s[i] + c[i] u(k) with variable k free
// (a free variable k carries p = k, s = 0, c = 1). A returned solution always satisfies the
// equations within epss; a system that has no solution, or whose solution set cannot be written
// in this form, fails with a message.

void resolv_sist_1x2(const std::array<int, 2>& w, float t, std::array<float, 2>& s,
                     std::array<float, 2>& c, std::array<int, 2>& p);
void resolv_sist_1x3(const std::array<int, 3>& w, float t, std::array<float, 3>& s,
                     std::array<float, 3>& c, std::array<int, 3>& p);
void resolv_sist_2x2(const std::array<std::array<int, 2>, 2>& w, const std::array<float, 2>& t,
                     std::array<float, 2>& s, std::array<float, 2>& c, std::array<int, 2>& p);
void resolv_sist_2x3(const std::array<std::array<int, 3>, 2>& w, const std::array<float, 2>& t,
                     std::array<float, 3>& s, std::array<float, 3>& c, std::array<int, 3>& p);
void resolv_sist_3x3(const std::array<std::array<int, 3>, 3>& w, const std::array<float, 3>& t,
                     std::array<float, 3>& s, std::array<float, 3>& c, std::array<int, 3>& p);

}  // namespace zyml
