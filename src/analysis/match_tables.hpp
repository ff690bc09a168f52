// Internal: what the match against the magnetic database reads of one database, prepared once per
// database object: its two point-operator tables, indexed for the lookup of a rotation, and the
// operators of each of its groups as a sorted list of numbers, one per operator of a cell, so that
// a group's own operators can be compared with a database group's in one pass.
//
// A loaded database never changes, so its tables are built on the first call of match_tables_of
// for it and shared by every identification that reads it, on any thread, for as long as one of
// them holds them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <zymbrel/databases/magnetic_database.hpp>

#include "rotation_blocks.hpp"

namespace zyml::analysis_detail {

// Translations modulo the cell count in 24ths. The database's translations need only twelfths
// (halves, thirds, quarters and sixths; centrings in halves and thirds). 24 is the smallest
// multiple of twelve that also holds eighths, which translations take when a group's origin is
// moved by an eighth (as between the two origin choices of groups like Fddd), so the keys of a
// database file written with such origins would stay exact too. For the shipped file any multiple
// of twelve gives the same answers: an operator whose translation is not in twelfths matches no
// database operator, in whatever unit the two are compared.
inline constexpr std::int64_t cell_parts = 24;
inline constexpr std::int64_t translation_keys = cell_parts * cell_parts * cell_parts;

// num / den modulo 1 in 24ths (0..23); -1 when it is not a whole number of 24ths. A denominator
// below 1 counts as 1, as the database's readers store none.
std::int64_t fraction_in_24ths(std::int64_t num, std::int64_t den);

// An operator as one number: point-operator number (1..48), time inversion and the translation
// t[i] / cell_parts (each t[i] in 0..cell_parts - 1). Operators of the same rotation and time
// inversion have consecutive keys, so the keys sort by (point operator, time inversion) first.
inline std::int32_t operator_key(int point_op, int tinv, const std::array<std::int64_t, 3>& t) {
    const std::int64_t rotation = std::int64_t{point_op} * 2 + (tinv < 0 ? 1 : 0);
    return static_cast<std::int32_t>(rotation * translation_keys + (t[0] * cell_parts + t[1]) * cell_parts + t[2]);
}
// The point operator and time inversion of a key, as one number.
inline std::int32_t rotation_of_key(std::int32_t key) { return static_cast<std::int32_t>(key / translation_keys); }

// A 3 x 3 integer matrix packed four bits per entry (entries within [-7, 7]); 0 when it does not
// fit (no matrix that fits packs to 0).
inline std::uint64_t packed(const imat3& w) {
    std::uint64_t k = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const std::int64_t v = w.a[i][j];
            if (v > 7 || v < -7) return 0;
            k |= static_cast<std::uint64_t>(v + 8) << (4 * (3 * i + j));
        }
    return k;
}

class match_tables {
public:
    explicit match_tables(const magnetic_dbase_type& db);

    // The number (1-based) of the rotation w in the hexagonal or the other point-operator table:
    // the first with that matrix; 0 when none has it.
    int point_op_number(const imat3& w, bool hexagonal) const;

    // The keys of group g (1-based) in its standard setting: every operator of one cell (its listed
    // operators completed by its centring vectors), sorted, each once. Empty when a translation
    // is not a whole number of 24ths, and for a number outside the database.
    std::span<const std::int32_t> keys(int g) const;

private:
    // Per table, an open-addressed hash of (packed matrix, number), the first number of each
    // matrix; a packed matrix of 0 marks an empty slot (matrices that do not pack are left out).
    static constexpr std::size_t slots = 128;  // a power of two, well above the 48 numbers
    static_assert(slots > 2 * magnetic_point_op_total);
    struct slot {
        std::uint64_t key = 0;
        int number = 0;
    };
    static std::size_t slot_of(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 57); }
    std::array<std::array<slot, slots>, 2> rotations_{};
    std::vector<std::uint32_t> first_;  // group g's keys are keys_[first_[g - 1], first_[g])
    std::vector<std::int32_t> keys_;
};

// The tables of the database db (null for null): built on the first call for that database
// object, then the same tables for every later call while db lives. May be called from several
// threads at once; the tables returned stay valid while held, whatever is loaded or released
// meanwhile. The tables of a database that is gone are let go at a later call.
std::shared_ptr<const match_tables> match_tables_of(const magnetic_dbase_ptr& db);

}  // namespace zyml::analysis_detail
