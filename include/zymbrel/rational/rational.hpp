// Exact rational arithmetic and rational matrix algebra.
//
// Interface notes for users of this header
// ----------------------------------------
// * `rational` is a plain, trivially copyable pair of int64 terms {numerator, denominator}.
//   Build one with braces (`rational{1, 2}`), `make_rational(n, d)` or `make_rational_int(n, d)`;
//   all of these store the terms unchanged (unreduced). A default `rational{}` is 0/1.
//   There is deliberately NO implicit conversion from integers: `r == 2` must pick the
//   integer comparison (stored terms: true only for denominator 1 and numerator 2), never a
//   rational one. Use `assign_rational_int(i)` / `assign_rational_int_li(i)` for "r = i".
// * Every arithmetic result (+, -, *, /, unary -, sums, dot products, matrix products) is in
//   reduced form: lowest terms, positive denominator, zero as 0/1; degenerate values reduce as
//   n/0 -> 1/0 and 0/0 -> 0/0. Operands are not required to be reduced.
// * Intermediates are computed in 128 bits. A reduced result that does not fit in int64 terms
//   sets err_zyml (error_code 1) and yields 0/1. Division by zero yields 0/1 and sets err_zyml.
//   Dot products, sums and matrix products keep their partial sums in 128 bits; the exact
//   determinant and inverse eliminate in 64 bits and then in 128 bits, and report an overflow
//   only when even 128-bit terms do not suffice.
// * Comparisons: == and != between two rationals compare cross products (1/2 == 2/4).
//   `r == i` is true only when the stored denominator is 1 and the stored numerator is i, and
//   `r != i` is its negation; so the unreduced 4/2 is `!= 2` (compare values with
//   `rational_eq(r, assign_rational_int(i))`). Every != is the negation of its ==.
//   <, >= and > compare values (after normalising the signs). There is no <=.
// * Vectors: `rational_vector` (small-buffer, heap-free up to 10 elements). Every function that
//   reads a vector takes std::span<const rational>, so rational_vector, std::vector<rational>,
//   std::array<rational, N> and a matrix column (`m.column_span(j)`) all work.
// * Matrices: `rational_matrix`, column-major storage, 1-based accessor m(i, j), 0-based
//   m.at0(i, j) and m.data(). Heap-free up to 25 elements (every 3x3, 4x4 and 5x5 augmented
//   operator); larger matrices use the heap. Copies copy only the used elements.
//   `matmul(a, b, out)` writes into an existing matrix without allocating when out is small.
// * The generic names (abs, nint, mod, modulo, real, sum, maxval, ..., matmul, is_integer) are
//   overloads in namespace zyml: inside the namespace call std::abs etc. qualified for built-in
//   types.
// * Faults are reported through zyml::err_zyml (never by exceptions); callers test
//   err_zyml.error_code right after a call, having cleared the record where needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

struct rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};
static_assert(std::is_trivially_copyable_v<rational>);
static_assert(sizeof(rational) == 16);

// ---------------------------------------------------------------------------------------------
// Internal helpers shared by the inline fast paths and the compiled slow paths.
namespace rational_detail {

using i128 = __int128;
using u128 = unsigned __int128;

// Number of arithmetic faults (overflow, division by zero, ...) reported so far in this thread.
// Matrix routines compare it before and after a computation to know whether their own work failed.
extern thread_local constinit std::uint64_t fault_count;

[[gnu::cold]] void report_overflow();
[[gnu::cold]] void report_division_by_zero();
[[gnu::cold]] void report_fault(const char* text);

// Reduced form of a 128-bit fraction; reports an overflow when the
// reduced terms do not fit in 64 bits and then returns 0/1.
rational reduce128(i128 n, i128 d);
// Same, without reporting: returns false on overflow.
bool try_reduce128(i128 n, i128 d, rational& out);

inline std::uint64_t ugcd(std::uint64_t u, std::uint64_t v) noexcept {
    if (u == 0) return v;
    if (v == 0) return u;
    const int shift = __builtin_ctzll(u | v);
    u >>= __builtin_ctzll(u);
    do {
        v >>= __builtin_ctzll(v);
        if (u > v) {
            const std::uint64_t t = v;
            v = u;
            u = t;
        }
        v -= u;
    } while (v != 0);
    return u << shift;
}

// Unsigned quotient, through the much faster 32-bit division when both operands allow it.
inline std::uint64_t udiv(std::uint64_t a, std::uint64_t b) noexcept {
    if (((a | b) >> 32) == 0) return static_cast<std::uint32_t>(a) / static_cast<std::uint32_t>(b);
    return a / b;
}

inline std::uint64_t uabs(std::int64_t x) noexcept {
    return x < 0 ? 0u - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
}

// Greatest common divisor of the magnitudes, non-negative (the terms never hold -2^63 together
// with a divisor that would overflow: the gcd of two magnitudes below 2^63 fits).
inline std::int64_t gcd64(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(ugcd(uabs(a), uabs(b)));
}

// Reduced form of n/d; false when the reduced terms do not fit (only possible with a term of
// -2^63), in which case the caller takes the 128-bit route.
inline bool try_reduce64(std::int64_t n, std::int64_t d, rational& out) noexcept {
    if (d == 1) {
        out = rational{n, 1};
        return true;
    }
    if (d == 0) {
        out = rational{n == 0 ? 0 : 1, 0};
        return true;
    }
    if (n == 0) {
        out = rational{0, 1};
        return true;
    }
    std::uint64_t un = uabs(n);
    std::uint64_t ud = uabs(d);
    const std::uint64_t g = ugcd(un, ud);
    if (g != 1) {
        if ((g & (g - 1)) == 0) {
            const int sh = __builtin_ctzll(g);
            un >>= sh;
            ud >>= sh;
        } else {
            un = udiv(un, g);
            ud = udiv(ud, g);
        }
    }
    constexpr std::uint64_t lim = static_cast<std::uint64_t>(INT64_MAX);
    const bool neg = (n < 0) != (d < 0);
    if (un > lim + (neg ? 1u : 0u) || ud > lim) return false;  // -2^63 fits as a numerator
    out = rational{static_cast<std::int64_t>(neg ? 0u - un : un), static_cast<std::int64_t>(ud)};
    return true;
}

inline rational reduce64(std::int64_t n, std::int64_t d) {
    rational r;
    if (try_reduce64(n, d, r)) return r;
    return reduce128(n, d);
}

// Value-preserving sign normalisation used by the order comparisons: the denominator becomes
// non-negative; n/0 becomes 1/0 or 0/0 as the reduction would make it.
inline void normalise(rational x, i128& n, i128& d) noexcept {
    n = x.numerator;
    d = x.denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    } else if (d == 0) {
        n = (n != 0) ? 1 : 0;
    }
}

rational add_slow(rational x, rational y);

// Determinant of a 3 x 3 block of integers whose magnitudes stay below 2^20 (exact in 64 bits);
// row i starts at e + i * row_stride.
inline std::int64_t small_det3(const std::int64_t* e, std::ptrdiff_t row_stride) noexcept {
    const std::int64_t* a = e;
    const std::int64_t* b = e + row_stride;
    const std::int64_t* c = e + 2 * row_stride;
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

}  // namespace rational_detail

// ---------------------------------------------------------------------------------------------
// Construction, reduction, conversions and text form.

inline constexpr rational make_rational(std::int64_t n, std::int64_t d) noexcept { return rational{n, d}; }
inline constexpr rational make_rational_int(std::int32_t n, std::int32_t d) noexcept {
    return rational{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

// Greatest common divisor with the sign of b (floor remainders); r_gcd(0, 0) = 0.
std::int64_t r_gcd(std::int64_t a, std::int64_t b);

inline rational rational_simplify(rational r) {
    return rational_detail::reduce64(r.numerator, r.denominator);
}
// 0/1 for a zero numerator, else denominator/numerator with the terms unchanged.
inline rational rational_recip(rational r) noexcept {
    if (r.numerator == 0) return rational{0, 1};
    return rational{r.denominator, r.numerator};
}
// "3", "-1/2", "5/0": reduced unless the denominator is 0; no padding.
std::string rational_string(rational r);

inline constexpr rational assign_rational_int(std::int32_t i) noexcept { return rational{i, 1}; }
inline constexpr rational assign_rational_int_li(std::int64_t i) noexcept { return rational{i, 1}; }
// Continued fraction of x in single precision: last convergent with denominator < 1000, or the
// first one whose remainder is below 1.0e-6. Non-finite x sets err_zyml and gives 0/1.
rational assign_rational_real_cp(float x);
// Nearest integer (halves away from zero), exact. Out of the 32-bit range, or a zero
// denominator: err_zyml set and 0 returned.
std::int32_t assign_int_rational(rational r);
// Nearest integer (halves away from zero), exact over the 64-bit range.
std::int64_t assign_int_li_rational(rational r);
// float(numerator) / float(denominator).
inline float assign_real_rational_cp(rational r) noexcept {
    return static_cast<float>(r.numerator) / static_cast<float>(r.denominator);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic operators. All results reduced.

inline rational rational_add(rational x, rational y) {
    std::int64_t n, d;
    rational r;
    if (x.denominator == y.denominator && x.denominator != 0) {
        if (!__builtin_add_overflow(x.numerator, y.numerator, &n) &&
            rational_detail::try_reduce64(n, x.denominator, r))
            return r;
    } else {
        std::int64_t p1, p2;
        if (!__builtin_mul_overflow(x.numerator, y.denominator, &p1) &&
            !__builtin_mul_overflow(y.numerator, x.denominator, &p2) &&
            !__builtin_add_overflow(p1, p2, &n) &&
            !__builtin_mul_overflow(x.denominator, y.denominator, &d) &&
            rational_detail::try_reduce64(n, d, r))
            return r;
    }
    return rational_detail::add_slow(x, y);
}
inline rational rational_minus(rational x) {
    if (x.numerator == INT64_MIN) return rational_detail::reduce128(-static_cast<rational_detail::i128>(x.numerator), x.denominator);
    return rational_detail::reduce64(-x.numerator, x.denominator);
}
inline rational rational_subtract(rational x, rational y) {
    if (y.numerator == INT64_MIN) {
        // -y is not representable in 64 bits; take the exact route.
        using rational_detail::i128;
        return rational_detail::reduce128(static_cast<i128>(x.numerator) * y.denominator -
                                              static_cast<i128>(y.numerator) * x.denominator,
                                          static_cast<i128>(x.denominator) * y.denominator);
    }
    return rational_add(x, rational{-y.numerator, y.denominator});
}
inline rational rational_multiply(rational x, rational y) {
    std::int64_t n, d;
    rational r;
    if (!__builtin_mul_overflow(x.numerator, y.numerator, &n) &&
        !__builtin_mul_overflow(x.denominator, y.denominator, &d) &&
        rational_detail::try_reduce64(n, d, r))
        return r;
    using rational_detail::i128;
    return rational_detail::reduce128(static_cast<i128>(x.numerator) * y.numerator,
                                      static_cast<i128>(x.denominator) * y.denominator);
}
// x / y; 0/1 and err_zyml set when y is zero or x has a zero denominator.
rational rational_divide(rational x, rational y);

rational rational_integer_add(rational x, std::int64_t i);
rational integer_rational_add(std::int64_t i, rational x);
rational rational_integer_subtract(rational x, std::int64_t i);
rational integer_rational_subtract(std::int64_t i, rational x);
rational rational_integer_multiply(rational x, std::int64_t i);
rational integer_rational_multiply(std::int64_t i, rational x);
rational rational_integer_divide(rational x, std::int64_t i);
rational integer_rational_divide(std::int64_t i, rational x);

inline rational operator+(rational x, rational y) { return rational_add(x, y); }
inline rational operator+(rational x, std::int64_t i) { return rational_integer_add(x, i); }
inline rational operator+(std::int64_t i, rational x) { return integer_rational_add(i, x); }
inline rational operator-(rational x, rational y) { return rational_subtract(x, y); }
inline rational operator-(rational x, std::int64_t i) { return rational_integer_subtract(x, i); }
inline rational operator-(std::int64_t i, rational x) { return integer_rational_subtract(i, x); }
inline rational operator-(rational x) { return rational_minus(x); }
inline rational operator*(rational x, rational y) { return rational_multiply(x, y); }
inline rational operator*(rational x, std::int64_t i) { return rational_integer_multiply(x, i); }
inline rational operator*(std::int64_t i, rational x) { return integer_rational_multiply(i, x); }
inline rational operator/(rational x, rational y) { return rational_divide(x, y); }
inline rational operator/(rational x, std::int64_t i) { return rational_integer_divide(x, i); }
inline rational operator/(std::int64_t i, rational x) { return integer_rational_divide(i, x); }

// ---------------------------------------------------------------------------------------------
// Comparisons.

inline bool rational_eq(rational x, rational y) noexcept {
    using rational_detail::i128;
    return static_cast<i128>(x.numerator) * y.denominator == static_cast<i128>(y.numerator) * x.denominator;
}
inline bool rational_ne(rational x, rational y) noexcept { return !rational_eq(x, y); }
inline bool rational_integer_eq(rational x, std::int64_t i) noexcept {
    return x.denominator == 1 && x.numerator == i;
}
inline bool integer_rational_eq(std::int64_t i, rational x) noexcept { return rational_integer_eq(x, i); }
// The negation of rational_integer_eq: an unreduced 4/2 is "not equal" to 2 as it is "not ==".
inline bool rational_integer_ne(rational x, std::int64_t i) noexcept { return !rational_integer_eq(x, i); }
inline bool integer_rational_ne(std::int64_t i, rational x) noexcept { return rational_integer_ne(x, i); }

inline bool rational_lt(rational x, rational y) noexcept {
    rational_detail::i128 a, b, c, d;
    rational_detail::normalise(x, a, b);
    rational_detail::normalise(y, c, d);
    return a * d < c * b;
}
inline bool rational_gt(rational x, rational y) noexcept { return rational_lt(y, x); }
inline bool rational_ge(rational x, rational y) noexcept { return !rational_lt(x, y); }
inline bool rational_integer_lt(rational x, std::int64_t i) noexcept {
    rational_detail::i128 a, b;
    rational_detail::normalise(x, a, b);
    return a < i * b;
}
inline bool rational_integer_gt(rational x, std::int64_t i) noexcept {
    rational_detail::i128 a, b;
    rational_detail::normalise(x, a, b);
    return a > i * b;
}
inline bool rational_integer_ge(rational x, std::int64_t i) noexcept { return !rational_integer_lt(x, i); }
inline bool integer_rational_lt(std::int64_t i, rational x) noexcept { return rational_integer_gt(x, i); }
inline bool integer_rational_gt(std::int64_t i, rational x) noexcept { return rational_integer_lt(x, i); }
inline bool integer_rational_ge(std::int64_t i, rational x) noexcept { return !rational_integer_gt(x, i); }

inline bool operator==(rational x, rational y) noexcept { return rational_eq(x, y); }
inline bool operator==(rational x, std::int64_t i) noexcept { return rational_integer_eq(x, i); }
inline bool operator==(std::int64_t i, rational x) noexcept { return integer_rational_eq(i, x); }
inline bool operator!=(rational x, rational y) noexcept { return rational_ne(x, y); }
inline bool operator!=(rational x, std::int64_t i) noexcept { return rational_integer_ne(x, i); }
inline bool operator!=(std::int64_t i, rational x) noexcept { return integer_rational_ne(i, x); }
inline bool operator<(rational x, rational y) noexcept { return rational_lt(x, y); }
inline bool operator<(rational x, std::int64_t i) noexcept { return rational_integer_lt(x, i); }
inline bool operator<(std::int64_t i, rational x) noexcept { return integer_rational_lt(i, x); }
inline bool operator>(rational x, rational y) noexcept { return rational_gt(x, y); }
inline bool operator>(rational x, std::int64_t i) noexcept { return rational_integer_gt(x, i); }
inline bool operator>(std::int64_t i, rational x) noexcept { return integer_rational_gt(i, x); }
inline bool operator>=(rational x, rational y) noexcept { return rational_ge(x, y); }
inline bool operator>=(rational x, std::int64_t i) noexcept { return rational_integer_ge(x, i); }
inline bool operator>=(std::int64_t i, rational x) noexcept { return integer_rational_ge(i, x); }
// No operator<= by design.
bool operator<=(rational, rational) = delete;
bool operator<=(rational, std::int64_t) = delete;
bool operator<=(std::int64_t, rational) = delete;

// ---------------------------------------------------------------------------------------------
// Numeric functions (own names, and the generic names callers write).

// |r| with the terms kept: the numerator becomes |a| for a denominator >= 0 and -|a| for a
// negative one (3/-4 gives -3/-4); not reduced.
rational rational_abs(rational r);
// Truncated quotient numerator / denominator. Zero denominator: err_zyml, 0.
std::int64_t rational_int(rational r);
// Nearest integer, halves away from zero, exact. Zero denominator: err_zyml, 0.
std::int64_t rational_nint(rational r);
// Floor remainder of numerator by denominator (sign of the denominator).
std::int32_t rational_modulo(rational r);
// r - floor(r / i) i, exact and reduced; i = 0: err_zyml, 0/1.
rational rational_integer_modulo(rational r, std::int64_t i);
// Truncated remainder of numerator by denominator (sign of the numerator).
std::int64_t rational_mod(rational r);
// r - trunc(r / i) i, exact and reduced (sign of r); i = 0: err_zyml, 0/1.
rational rational_integer_mod(rational r, std::int64_t i);
// float(numerator) / float(denominator).
inline float rational_real(rational r) noexcept { return assign_real_rational_cp(r); }

rational rational_dot_product(std::span<const rational> u, std::span<const rational> v);
rational rational_sum_vector(std::span<const rational> v);
rational rational_maxval_vector(std::span<const rational> v);
rational rational_minval_vector(std::span<const rational> v);
int rational_maxloc_vector(std::span<const rational> v);  // 1-based, 0 when empty
int rational_minloc_vector(std::span<const rational> v);
bool is_integer_rational_scalar(rational r) noexcept;
bool is_integer_rational_vector(std::span<const rational> v) noexcept;

inline rational abs(rational r) { return rational_abs(r); }
inline std::int64_t nint(rational r) { return rational_nint(r); }
inline std::int32_t modulo(rational r) { return rational_modulo(r); }
inline rational modulo(rational r, std::int64_t i) { return rational_integer_modulo(r, i); }
inline std::int64_t mod(rational r) { return rational_mod(r); }
inline rational mod(rational r, std::int64_t i) { return rational_integer_mod(r, i); }
inline float real(rational r) noexcept { return rational_real(r); }
inline rational dot_product(std::span<const rational> u, std::span<const rational> v) { return rational_dot_product(u, v); }
inline rational sum(std::span<const rational> v) { return rational_sum_vector(v); }
inline rational maxval(std::span<const rational> v) { return rational_maxval_vector(v); }
inline rational minval(std::span<const rational> v) { return rational_minval_vector(v); }
inline int maxloc(std::span<const rational> v) { return rational_maxloc_vector(v); }
inline int minloc(std::span<const rational> v) { return rational_minloc_vector(v); }
inline bool is_integer(rational r) noexcept { return is_integer_rational_scalar(r); }
inline bool is_integer(std::span<const rational> v) noexcept { return is_integer_rational_vector(v); }

// ---------------------------------------------------------------------------------------------
// Small-buffer storage behind rational_vector and rational_matrix.
namespace rational_detail {

template <std::size_t N>
class small_storage {
public:
    small_storage() noexcept : ptr_(buf_.inl), size_(0), cap_(N) {}
    small_storage(const small_storage& o) : small_storage() { copy_from(o); }
    small_storage(small_storage&& o) noexcept : small_storage() { move_from(o); }
    small_storage& operator=(const small_storage& o) {
        if (this != &o) copy_from(o);
        return *this;
    }
    small_storage& operator=(small_storage&& o) noexcept {
        if (this != &o) {
            release();
            move_from(o);
        }
        return *this;
    }
    ~small_storage() { release(); }

    // Size n, every element 0/1.
    void assign_zero(std::size_t n) {
        reserve_discard(n);
        size_ = n;
        for (std::size_t k = 0; k < n; ++k) ptr_[k] = rational{0, 1};
    }
    // Size n, contents left undefined (caller fills every element).
    void assign_uninit(std::size_t n) {
        reserve_discard(n);
        size_ = n;
    }
    rational* data() noexcept { return ptr_; }
    const rational* data() const noexcept { return ptr_; }
    std::size_t size() const noexcept { return size_; }

private:
    union buffer {
        buffer() {}
        rational inl[N];
    };
    bool on_heap() const noexcept { return ptr_ != buf_.inl; }
    void release() noexcept {
        if (on_heap()) delete[] ptr_;
        ptr_ = buf_.inl;
        cap_ = N;
        size_ = 0;
    }
    void reserve_discard(std::size_t n) {
        if (n <= cap_) return;
        release();
        ptr_ = new rational[n];
        cap_ = n;
    }
    void copy_from(const small_storage& o) {
        reserve_discard(o.size_);
        size_ = o.size_;
        if (size_ != 0) std::memcpy(static_cast<void*>(ptr_), o.ptr_, size_ * sizeof(rational));
    }
    void move_from(small_storage& o) noexcept {
        if (o.on_heap()) {
            ptr_ = o.ptr_;
            cap_ = o.cap_;
            size_ = o.size_;
            o.ptr_ = o.buf_.inl;
            o.cap_ = N;
            o.size_ = 0;
        } else {
            size_ = o.size_;
            if (size_ != 0) std::memcpy(static_cast<void*>(ptr_), o.ptr_, size_ * sizeof(rational));
            o.size_ = 0;
        }
    }

    buffer buf_;
    rational* ptr_;
    std::size_t size_;
    std::size_t cap_;
};

}  // namespace rational_detail

// ---------------------------------------------------------------------------------------------
// Rational vector: contiguous, 0-based operator[], 1-based operator().
class rational_vector {
public:
    static constexpr std::size_t inline_capacity = 10;

    // User-provided so that value-initialisation does not first zero the inline buffer.
    rational_vector() noexcept {}
    explicit rational_vector(std::size_t n) { s_.assign_zero(n); }
    rational_vector(std::initializer_list<rational> il) {
        s_.assign_uninit(il.size());
        std::size_t k = 0;
        for (const rational& r : il) s_.data()[k++] = r;
    }
    explicit rational_vector(std::span<const rational> v) {
        s_.assign_uninit(v.size());
        for (std::size_t k = 0; k < v.size(); ++k) s_.data()[k] = v[k];
    }
    static rational_vector from_ints(std::initializer_list<std::int64_t> il) {
        rational_vector v(il.size());
        std::size_t k = 0;
        for (std::int64_t i : il) v[k++] = rational{i, 1};
        return v;
    }

    std::size_t size() const noexcept { return s_.size(); }
    bool empty() const noexcept { return s_.size() == 0; }
    // Resizes to n elements, all 0/1.
    void assign_zero(std::size_t n) { s_.assign_zero(n); }

    rational& operator[](std::size_t k) noexcept { return s_.data()[k]; }
    const rational& operator[](std::size_t k) const noexcept { return s_.data()[k]; }
    rational& operator()(int i) noexcept { return s_.data()[i - 1]; }
    const rational& operator()(int i) const noexcept { return s_.data()[i - 1]; }
    rational* data() noexcept { return s_.data(); }
    const rational* data() const noexcept { return s_.data(); }
    rational* begin() noexcept { return s_.data(); }
    rational* end() noexcept { return s_.data() + s_.size(); }
    const rational* begin() const noexcept { return s_.data(); }
    const rational* end() const noexcept { return s_.data() + s_.size(); }

private:
    rational_detail::small_storage<inline_capacity> s_;
};

// ---------------------------------------------------------------------------------------------
// Rational matrix: rows x cols, column-major storage.
class rational_matrix {
public:
    static constexpr std::size_t inline_capacity = 25;

    // 0 x 0. User-provided so that value-initialisation does not first zero the inline buffer.
    rational_matrix() noexcept {}
    // rows x cols, every element 0/1.
    rational_matrix(int rows, int cols) { assign_zero(rows, cols); }
    static rational_matrix from_rows(std::initializer_list<std::initializer_list<rational>> rows);
    static rational_matrix from_int_rows(std::initializer_list<std::initializer_list<std::int64_t>> rows);
    // The n x n identity.
    static rational_matrix identity(int n);

    int rows() const noexcept { return rows_; }
    int cols() const noexcept { return cols_; }
    std::size_t size() const noexcept { return s_.size(); }
    bool is_square() const noexcept { return rows_ == cols_; }
    bool same_shape(const rational_matrix& o) const noexcept { return rows_ == o.rows_ && cols_ == o.cols_; }

    // Reshapes to rows x cols, every element 0/1.
    void assign_zero(int rows, int cols) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        s_.assign_zero(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    }
    // Reshapes to rows x cols; contents left undefined.
    void assign_uninit(int rows, int cols) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        s_.assign_uninit(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    }

    // 1-based element (i, j).
    rational& operator()(int i, int j) noexcept { return s_.data()[idx0(i - 1, j - 1)]; }
    const rational& operator()(int i, int j) const noexcept { return s_.data()[idx0(i - 1, j - 1)]; }
    // 0-based element (i, j).
    rational& at0(int i, int j) noexcept { return s_.data()[idx0(i, j)]; }
    const rational& at0(int i, int j) const noexcept { return s_.data()[idx0(i, j)]; }
    // Column-major data.
    rational* data() noexcept { return s_.data(); }
    const rational* data() const noexcept { return s_.data(); }
    // Column j (1-based) as a contiguous span.
    std::span<const rational> column_span(int j) const noexcept {
        return {s_.data() + idx0(0, j - 1), static_cast<std::size_t>(rows_)};
    }
    std::span<rational> column_span(int j) noexcept {
        return {s_.data() + idx0(0, j - 1), static_cast<std::size_t>(rows_)};
    }
    // Copies of row i and column j (1-based).
    rational_vector row(int i) const;
    rational_vector column(int j) const;

private:
    std::size_t idx0(int i, int j) const noexcept {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(i);
    }
    rational_detail::small_storage<inline_capacity> s_;
    int rows_ = 0;
    int cols_ = 0;
};

// Transpose (a helper of the normal forms, also useful to callers).
rational_matrix rational_transpose(const rational_matrix& a);

// Matrix functions of the numeric overload family.
bool is_integer_rational_matrix(const rational_matrix& a) noexcept;
rational rational_maxval_matrix(const rational_matrix& a);
rational rational_minval_matrix(const rational_matrix& a);
// (row, column), 1-based; (0, 0) for an empty matrix.
std::array<int, 2> rational_maxloc_matrix(const rational_matrix& a);
std::array<int, 2> rational_minloc_matrix(const rational_matrix& a);
// Result has as many elements as v; element j (j <= k = min(cols(m), len(v)), and j <= rows(m))
// is row j of m dotted with v over the first k elements; the others stay 0/1.
rational_vector rational_matmul_matvec(const rational_matrix& m, std::span<const rational> v);
// Rows of m, columns of n; inner sum over min(cols(m), rows(n)); no error for mismatched shapes.
rational_matrix rational_matmul_matmat(const rational_matrix& m, const rational_matrix& n);
// The same into `out` (reshaped; must not be m or n). No heap use while out fits inline.
void rational_matmul_matmat(const rational_matrix& m, const rational_matrix& n, rational_matrix& out);

inline bool is_integer(const rational_matrix& a) noexcept { return is_integer_rational_matrix(a); }
inline rational maxval(const rational_matrix& a) { return rational_maxval_matrix(a); }
inline rational minval(const rational_matrix& a) { return rational_minval_matrix(a); }
inline std::array<int, 2> maxloc(const rational_matrix& a) { return rational_maxloc_matrix(a); }
inline std::array<int, 2> minloc(const rational_matrix& a) { return rational_minloc_matrix(a); }
inline rational_vector matmul(const rational_matrix& m, std::span<const rational> v) { return rational_matmul_matvec(m, v); }
inline rational_matrix matmul(const rational_matrix& m, const rational_matrix& n) { return rational_matmul_matmat(m, n); }
inline void matmul(const rational_matrix& m, const rational_matrix& n, rational_matrix& out) { rational_matmul_matmat(m, n, out); }

// ---------------------------------------------------------------------------------------------
// Vectors and matrices.

// Keeps the shape; all 0/1 and, when square, 1/1 on the diagonal.
void rational_identity_matrix(rational_matrix& a);
bool rational_equal_vector(std::span<const rational> a, std::span<const rational> b) noexcept;
bool rational_equal_matrix(const rational_matrix& a, const rational_matrix& b) noexcept;
// a is a rational multiple of b over the first n elements (all when n is absent). Vectors of
// different lengths without n, or n beyond either length, give false.
bool rational_co_linear(std::span<const rational> a, std::span<const rational> b,
                        std::optional<int> n = std::nullopt);
bool rational_is_nullvector(std::span<const rational> v) noexcept;
bool rational_is_diagonalmatrix(const rational_matrix& a) noexcept;
// Value brought into [0,1) by an exact floor. A value already in [0,1) is returned unchanged
// (unreduced); any other value comes back reduced. A zero denominator: err_zyml, 0/1.
rational rational_modulo_lat(rational t);
// Sum of the diagonal; not square: err_zyml and 0/1.
rational rational_trace(const rational_matrix& a);
// Exact determinant of the leading square block (order = row count); 0 x 0 gives 0/1 and a
// 1 x 1 matrix its element as stored. Fewer columns than rows: err_zyml and 0/1.
rational rational_determ(const rational_matrix& a);
// The same exact determinant of the leading n x n block (n <= rows and columns) without touching
// err_zyml: false when an element of the block has a zero denominator, or when the value or an
// intermediate does not fit the exact 64/128-bit elimination. n = 0 gives 0/1.
bool rational_determ_checked(const rational_matrix& a, int n, rational& det);
// Whether the leading n x n block (n <= rows and columns) is singular, decided exactly whatever
// the size of the terms: by the exact determinant when it fits, else by a rank test modulo enough
// large primes to exceed the Hadamard bound. A block with a zero denominator counts as singular.
// Does not touch err_zyml.
bool rational_is_singular(const rational_matrix& a, int n);

// ---------------------------------------------------------------------------------------------
// Row echelon and Smith normal forms.

void rational_rowechelonform_m(rational_matrix& a);
// t must be square with the row count of a (err_zyml otherwise, nothing changed).
void rational_rowechelonform_mt(rational_matrix& a, rational_matrix& t);
// d = p a q diagonal. d, p, q may come in empty (0 x 0, then sized here) or with their proper
// shapes (d like a, p square of a's rows, q square of a's columns); other shapes: err_zyml.
void rational_smithnormalform(const rational_matrix& a, rational_matrix& d, rational_matrix& p,
                              rational_matrix& q);
int rational_rank(const rational_matrix& a);

// ---------------------------------------------------------------------------------------------
// Inverse, exact (rational Gauss-Jordan). Not square, order below 2 or singular: err_zyml and
// a zero matrix of the shape of a.
rational_matrix rational_inverse_matrix(const rational_matrix& a);

}  // namespace zyml
