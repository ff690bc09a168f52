// Exact keys of operators modulo the integer lattice.
#include "exact_ops.hpp"

#include <algorithm>
#include <numeric>

#include <zymbrel/rational/rational.hpp>

namespace zyml::analysis_detail {

namespace {

using i128 = __int128;

// n/d in lowest terms with a positive denominator (128-bit intermediates: no overflow for any
// pair of 64-bit terms). A zero denominator keeps its terms as they are.
void reduced(std::int64_t n, std::int64_t d, i128& rn, i128& rd) {
    rn = n;
    rd = d;
    if (d == 0) return;
    if (rd < 0) {
        rn = -rn;
        rd = -rd;
    }
    const auto mag = [](i128 v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); };
    const i128 g = static_cast<i128>(rational_detail::ugcd(mag(rn), mag(rd)));
    if (g > 1) {
        rn /= g;
        rd /= g;
    }
}

void push128(op_key& key, i128 v) {
    // Values of reduced 64-bit terms and of their floor remainders fit in 65 bits: two words.
    key.push_back(static_cast<std::int64_t>(static_cast<std::uint64_t>(v)));
    key.push_back(static_cast<std::int64_t>(v >> 64));
}

}  // namespace

op_key exact_op_key(const symm_oper_type& op) {
    op_key key;
    const int d = op.mat.rows();
    if (d < 1 || op.mat.cols() != d) return key;
    key.reserve(static_cast<std::size_t>(4 * (d - 1) * d + 1));
    for (int i = 1; i < d; ++i)
        for (int j = 1; j <= d; ++j) {
            const rational& q = op.mat(i, j);
            i128 n, den;
            reduced(q.numerator, q.denominator, n, den);
            if (j == d && den > 0) {
                n %= den;
                if (n < 0) n += den;
            }
            push128(key, n);
            push128(key, den);
        }
    key.push_back(op.time_inv);
    return key;
}

std::vector<op_key> sorted_op_keys(const group_type& g) {
    const int n = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    std::vector<op_key> keys;
    keys.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k) keys.push_back(exact_op_key(g.op[static_cast<std::size_t>(k)]));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool is_inversion_centre_exact(const symm_oper_type& op) {
    const int d = op.mat.rows();
    if (d < 2 || op.mat.cols() != d || op.time_inv != 1) return false;
    for (int i = 1; i < d; ++i)
        for (int j = 1; j < d; ++j) {
            const rational& q = op.mat(i, j);
            const std::int64_t want = i == j ? -1 : 0;
            if (q.denominator == 0) return false;
            if (static_cast<i128>(q.numerator) != static_cast<i128>(want) * q.denominator) return false;
        }
    return true;
}

}  // namespace zyml::analysis_detail
