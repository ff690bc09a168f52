// Constant data of the Shubnikov group table, generated into shubnikov_data.cpp: the texts of the
// rows, and their generators once more as packed integers. Internal; other folders include it as
// <internal/tables/shubnikov_data.hpp>.
#pragma once

#include <zymbrel/tables/shubnikov.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace zyml::detail {

inline constexpr int shubnikov_field_count = 7 * shubnikov_group_count;

// The texts of all rows, without padding, concatenated in row order and, within a
// row, in the order bns_num, bns_symb, og_num, og_symb, uni_symb, mhall, generators.
extern const char shubnikov_text[];
// Field f (0..6) of row k (1-based) spans shubnikov_field_start[7 * (k - 1) + f]
// up to the next start.
extern const std::array<std::uint32_t, shubnikov_field_count + 1> shubnikov_field_start;

inline std::string_view shubnikov_field(int k, int f) {
    const std::size_t i = static_cast<std::size_t>(7 * (k - 1) + f);
    return {shubnikov_text + shubnikov_field_start[i], shubnikov_field_start[i + 1] - shubnikov_field_start[i]};
}

// The generators of the rows as packed integers, read without parsing. A word holds the rotation
// as a trit code (rotation_trit_code), its translation in twelfths of the cell edges, each in
// 0..11, as t1 + 12 t2 + 144 t3 shifted by 15 bits, and 1 << 26 when its time inversion is -1. The
// words of row k (1-based) are shubnikov_generator_words[shubnikov_generator_start[k - 1]] up to
// the next start, in the order of the row's generator list.
extern const std::uint32_t shubnikov_generator_words[];
extern const std::array<std::uint16_t, shubnikov_group_count + 1> shubnikov_generator_start;

// A 3 x 3 matrix of -1, 0 and 1 as one number below 3^9: entry (r, c), 0-based, adds
// (entry + 1) * 3^(3 r + c). Any other entry gives -1.
template <class Matrix>
int rotation_trit_code(const Matrix& m) {
    int code = 0;
    int weight = 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c, weight *= 3) {
            const auto v = m[r][c];
            if (v < -1 || v > 1) return -1;
            code += (static_cast<int>(v) + 1) * weight;
        }
    return code;
}

struct shubnikov_generator_op {
    int rotation_code;            // rotation_trit_code of its rotation
    std::array<int, 3> twelfths;  // its translation, each component in 0..11
    int time_inv;                 // +1 or -1
};

inline shubnikov_generator_op decode_shubnikov_generator(std::uint32_t word) {
    const int t = static_cast<int>(word >> 15 & 0x7ff);
    return {static_cast<int>(word & 0x7fff), {t % 12, t / 12 % 12, t / 144}, (word >> 26 & 1) != 0 ? -1 : 1};
}

}  // namespace zyml::detail
