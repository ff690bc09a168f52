// Constant tables of the Hall-symbol parser: rotation matrices, axis directions, translation
// letters, lattice centrings and anti-translations.  All fractions of a cell edge are counted in
// twelfths.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zyml::hall_detail {

// A 3 x 3 integer rotation: row i holds the coefficients of x, y, z in the image of coordinate i,
// so z_4 = {{0,-1,0},{1,0,0},{0,0,1}} is the operator -y,x,z.
using imat3 = std::array<std::array<int, 3>, 3>;
// A vector in twelfths of the cell edges.
using ivec3 = std::array<int, 3>;

// Rotations along c.
inline constexpr imat3 z_1{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};      // x,y,z
inline constexpr imat3 z_2{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};    // -x,-y,z
inline constexpr imat3 z_3{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};    // -y,x-y,z
inline constexpr imat3 z_4{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};     // -y,x,z
inline constexpr imat3 z_6{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}};     // x-y,x,z
inline constexpr imat3 z_2p{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};  // -y,-x,-z  (axis a-b)
inline constexpr imat3 z_2pp{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};   // y,x,-z    (axis a+b)

// Rotations along a: x, y, z of the c-axis tables replaced by y, z, x.
inline constexpr imat3 x_1{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};      // x,y,z
inline constexpr imat3 x_2{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};    // x,-y,-z
inline constexpr imat3 x_3{{{1, 0, 0}, {0, 0, -1}, {0, 1, -1}}};    // x,-z,y-z
inline constexpr imat3 x_4{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};     // x,-z,y
inline constexpr imat3 x_6{{{1, 0, 0}, {0, 1, -1}, {0, 1, 0}}};     // x,y-z,y
inline constexpr imat3 x_2p{{{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}};  // -x,-z,-y  (axis b-c)
inline constexpr imat3 x_2pp{{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}};   // -x,z,y    (axis b+c)

// Rotations along b: x, y, z of the c-axis tables replaced by z, x, y.
inline constexpr imat3 y_1{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};      // x,y,z
inline constexpr imat3 y_2{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};    // -x,y,-z
inline constexpr imat3 y_3{{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};    // -x+z,y,-x
inline constexpr imat3 y_4{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};     // z,y,-x
inline constexpr imat3 y_6{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 1}}};     // z,y,-x+z
inline constexpr imat3 y_2p{{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}};  // -z,-y,-x  (axis a-c)
inline constexpr imat3 y_2pp{{{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}};   // z,-y,x    (axis a+c)

// Threefold rotation along a+b+c.
inline constexpr imat3 xyz_3{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};    // z,x,y

// Axis codes: 0 none, 1 a, 2 b, 3 c, 4 a+b, 5 a+c, 6 b+c, 7 a-b, 8 a-c, 9 b-c, 10 a+b+c.
inline constexpr int axis_none = 0;
inline constexpr int axis_body_diagonal = 10;

// Direction of each axis code, along which a screw digit translates.
inline constexpr std::array<ivec3, 11> axis_direction{{{0, 0, 0},
                                                      {1, 0, 0},
                                                      {0, 1, 0},
                                                      {0, 0, 1},
                                                      {1, 1, 0},
                                                      {1, 0, 1},
                                                      {0, 1, 1},
                                                      {1, -1, 0},
                                                      {1, 0, -1},
                                                      {0, 1, -1},
                                                      {1, 1, 1}}};

// Rotation matrix of an order (1, 2, 3, 4 or 6) along an axis code; nullptr for a combination
// without a matrix.
inline const imat3* rotation_matrix(int order, int axis) {
    static constexpr const imat3* by_axis[4][5] = {
        // order 1, 2, 3, 4, 6
        {&z_1, nullptr, nullptr, nullptr, nullptr},  // code 0 (order 1 only)
        {&x_1, &x_2, &x_3, &x_4, &x_6},
        {&y_1, &y_2, &y_3, &y_4, &y_6},
        {&z_1, &z_2, &z_3, &z_4, &z_6}};
    int k = -1;
    switch (order) {
        case 1: k = 0; break;
        case 2: k = 1; break;
        case 3: k = 2; break;
        case 4: k = 3; break;
        case 6: k = 4; break;
        default: return nullptr;
    }
    if (axis >= 0 && axis <= 3) return by_axis[axis][k];
    if (order == 2) {
        switch (axis) {
            case 4: return &z_2pp;
            case 5: return &y_2pp;
            case 6: return &x_2pp;
            case 7: return &z_2p;
            case 8: return &y_2p;
            case 9: return &x_2p;
            default: break;
        }
    }
    if (order == 3 && axis == axis_body_diagonal) return &xyz_3;
    return nullptr;
}

// Translation letters of the rotation words (upper case), with their vectors.
inline constexpr std::string_view translation_letters = "ABCNUVWD";
inline constexpr std::array<ivec3, 8> translation_vectors{
    {{6, 0, 0}, {0, 6, 0}, {0, 0, 6}, {6, 6, 6}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {3, 3, 3}}};

// Axis symbols of the rotation words (upper case) with the axis codes they give: a, b, c, the body
// diagonal "*", and the face diagonals "^" and "\"" of twofold words.  A face diagonal lies
// between the two edges other than the axis of the word before, when that is a, b or c: "^" along
// their difference (a-b after c), "\"" along their sum (a+b after c); after any other word it
// gives no axis.
struct axis_symbol {
    char symbol;
    bool twofold_only;
    std::array<int, 4> code_after;  // axis code after a word along none of a, b, c (code 0), a, b, c
};

inline constexpr std::array<axis_symbol, 6> axis_symbols{{{'X', false, {1, 1, 1, 1}},
                                                          {'Y', false, {2, 2, 2, 2}},
                                                          {'Z', false, {3, 3, 3, 3}},
                                                          {'^', true, {0, 9, 8, 7}},
                                                          {'"', true, {0, 6, 5, 4}},
                                                          {'*', false, {10, 10, 10, 10}}}};

// The entry of an axis symbol (upper case); nullptr for any other character.
constexpr const axis_symbol* find_axis_symbol(char c) {
    for (const axis_symbol& s : axis_symbols) {
        if (s.symbol == c) return &s;
    }
    return nullptr;
}

// The axis code an axis symbol gives after a word along `previous_axis`.
constexpr int axis_code(const axis_symbol& s, int previous_axis) {
    return s.code_after[previous_axis >= 1 && previous_axis <= 3 ? previous_axis : axis_none];
}

// Twelfths that the screw digit k adds along its axis after an N-fold rotation, 0 where the digit
// is no screw of that order.
inline int screw_twelfths(int order, int k) {
    if (k < 1 || k >= order) return 0;
    if (order != 2 && order != 3 && order != 4 && order != 6) return 0;
    return 12 * k / order;
}

// Lattice letters and their centring translations.
inline constexpr std::string_view lattice_letters = "PABCIRSTFHX";

struct centring_set {
    int count;
    std::array<ivec3, 3> vectors;
};

inline centring_set lattice_centrings(char letter) {
    switch (letter) {
        case 'A': return {1, {{{0, 6, 6}}}};
        case 'B': return {1, {{{6, 0, 6}}}};
        case 'C': return {1, {{{6, 6, 0}}}};
        case 'I': return {1, {{{6, 6, 6}}}};
        case 'R': return {2, {{{8, 4, 4}, {4, 8, 8}}}};
        case 'S': return {2, {{{4, 4, 8}, {8, 8, 4}}}};
        case 'T': return {2, {{{4, 8, 4}, {8, 4, 8}}}};
        case 'F': return {3, {{{0, 6, 6}, {6, 0, 6}, {6, 6, 0}}}};
        case 'H': return {2, {{{8, 4, 0}, {4, 8, 0}}}};
        default: return {0, {}};  // P, X
    }
}

// Letters an anti-translation text may be written with.
inline constexpr std::string_view anti_translation_letters = "abcnuvwdABCIS";

// The vector of an anti-translation text of the magnetic part, for the given lattice letter;
// nothing when the table has no such text.
std::optional<ivec3> anti_translation(std::string_view text, char lattice);

}  // namespace zyml::hall_detail
