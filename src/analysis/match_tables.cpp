// The tables of the match kept per magnetic database: the point-operator lookups and the operator
// keys of its groups.
#include "match_tables.hpp"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <utility>

namespace zyml::analysis_detail {

namespace {

// num / den + cnum / cden modulo 1 in 24ths (0..23); -1 when it is not a whole number of 24ths.
// Denominators below 1 count as 1, as the database's readers store none.
std::int64_t sum_in_parts(std::int64_t num, std::int64_t den, std::int64_t cnum, std::int64_t cden) {
    den = std::max<std::int64_t>(den, 1);
    cden = std::max<std::int64_t>(cden, 1);
    // Both numerators brought into 0..den - 1: every term below stays within 64 bits (the terms
    // come from 32-bit items, or the second fraction is 0/1).
    num %= den;
    if (num < 0) num += den;
    cnum %= cden;
    if (cnum < 0) cnum += cden;
    const std::int64_t d = den * cden;
    const std::int64_t v = (num * cden + cnum * den) % d;
    // v / d in 24ths: v must be a multiple of d / gcd(d, 24).
    const std::int64_t g = std::gcd(d, cell_parts);
    if (v % (d / g) != 0) return -1;
    return v / (d / g) * (cell_parts / g);
}

// The keys of one group (see match_tables::keys), appended to keys; false (keys as they were)
// when a translation is not a whole number of 24ths or a point-operator number is out of range.
bool append_group_keys(const magnetic_dbase_type& db, const mag_group_type& entry, std::vector<std::int32_t>& keys) {
    const std::size_t start = keys.size();
    const auto vectors = std::span<const mag_lattice_vector_type>(db.vectors).subspan(entry.bns.first_vector,
                                                                                       entry.bns.vector_count);
    // The null vector, then the centring vectors (the fourth lattice vector on).
    static const mag_lattice_vector_type null_vector{{0, 0, 0}, 1};
    std::array<const mag_lattice_vector_type*, magnetic_max_lattice_vectors> centrings{&null_vector};
    std::size_t count = 1;
    for (std::size_t j = 3; j < vectors.size() && count < centrings.size(); ++j) centrings[count++] = &vectors[j];
    // Each centring in 24ths (-1 for a component that is not), read once for all operators.
    std::array<std::array<std::int64_t, 3>, magnetic_max_lattice_vectors> centring_parts{};
    for (std::size_t c = 0; c < count; ++c)
        for (std::size_t i = 0; i < 3; ++i) centring_parts[c][i] = fraction_in_24ths(centrings[c]->num[i], centrings[c]->denom);
    for (const mag_operator_type& op : std::span<const mag_operator_type>(db.ops).subspan(entry.bns.first_op, entry.bns.op_count)) {
        if (op.point_op < 1 || op.point_op > magnetic_point_op_total) {
            keys.resize(start);
            return false;
        }
        std::array<std::int64_t, 3> own{};
        for (std::size_t i = 0; i < 3; ++i) own[i] = fraction_in_24ths(op.trans[i], op.trans_denom);
        for (std::size_t c = 0; c < count; ++c) {
            std::array<std::int64_t, 3> t{};
            for (std::size_t i = 0; i < 3; ++i) {
                // Two whole numbers of 24ths add up in 24ths; otherwise the sum may still be one.
                t[i] = own[i] >= 0 && centring_parts[c][i] >= 0
                           ? (own[i] + centring_parts[c][i]) % cell_parts
                           : sum_in_parts(op.trans[i], op.trans_denom, centrings[c]->num[i], centrings[c]->denom);
                if (t[i] < 0) {
                    keys.resize(start);
                    return false;
                }
            }
            keys.push_back(operator_key(op.point_op, op.timeinv, t));
        }
    }
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end());
    keys.erase(std::unique(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end()), keys.end());
    return true;
}

// The tables of the databases that identifications have read, each with a weak reference to its
// database: the cache keeps no database alive, and a database loaded later at the address of one
// that is gone is told apart by its own control block (which the weak reference keeps). Guarded
// by `mutex`.
struct table_cache {
    struct slot {
        std::weak_ptr<const magnetic_dbase_type> db;
        std::shared_ptr<const match_tables> tables;
    };
    std::mutex mutex;
    std::vector<slot> slots;

    static bool refers_to(const slot& s, const magnetic_dbase_ptr& db) {
        return !s.db.owner_before(db) && !db.owner_before(s.db);
    }
    // The tables of db when there are some; the tables of databases that are gone are moved into
    // `gone`, to be let go after the lock.
    std::shared_ptr<const match_tables> find_locked(const magnetic_dbase_ptr& db, std::vector<slot>& gone) {
        std::shared_ptr<const match_tables> found;
        for (std::size_t k = 0; k < slots.size();) {
            if (refers_to(slots[k], db)) {
                found = slots[k].tables;
                ++k;
            } else if (slots[k].db.expired()) {
                gone.push_back(std::move(slots[k]));
                slots[k] = std::move(slots.back());
                slots.pop_back();
            } else {
                ++k;
            }
        }
        return found;
    }
};

table_cache& cache() {
    static table_cache c;
    return c;
}

}  // namespace

std::int64_t fraction_in_24ths(std::int64_t num, std::int64_t den) {
    if (den < 1 || den > cell_parts || cell_parts % den != 0) return sum_in_parts(num, den, 0, 1);
    const std::int64_t r = num % den;
    return (r < 0 ? r + den : r) * (cell_parts / den);
}

match_tables::match_tables(const magnetic_dbase_type& db) {
    for (int hex = 0; hex < 2; ++hex) {
        const std::vector<mag_point_op_type>& table = hex ? db.point_ops_hex : db.point_ops;
        auto& index = rotations_[static_cast<std::size_t>(hex)];
        // The numbers of the table (48 or 24), well below `slots`: every probe ends at an empty slot.
        const std::size_t numbers = hex ? magnetic_point_op_hex_total : magnetic_point_op_total;
        for (std::size_t n = 0; n < table.size() && n < numbers; ++n) {
            imat3 w;
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j) w.a[i][j] = table[n].matrix[i][j];
            const std::uint64_t key = packed(w);
            if (key == 0) continue;
            std::size_t at = slot_of(key);
            while (index[at].key != 0 && index[at].key != key) at = (at + 1) % slots;
            if (index[at].key == 0) index[at] = {key, static_cast<int>(n) + 1};  // an equal one keeps the first number
        }
    }
    first_.reserve(db.groups.size() + 1);
    first_.push_back(0);
    std::size_t total = 0;
    for (const mag_group_type& entry : db.groups) total += std::size_t{entry.bns.op_count} * 2;
    keys_.reserve(total);
    for (const mag_group_type& entry : db.groups) {
        append_group_keys(db, entry, keys_);
        first_.push_back(static_cast<std::uint32_t>(keys_.size()));
    }
    keys_.shrink_to_fit();
}

int match_tables::point_op_number(const imat3& w, bool hexagonal) const {
    const std::uint64_t key = packed(w);
    if (key == 0) return 0;
    const auto& index = rotations_[hexagonal ? 1 : 0];
    for (std::size_t at = slot_of(key);; at = (at + 1) % slots) {
        if (index[at].key == key) return index[at].number;
        if (index[at].key == 0) return 0;
    }
}

std::span<const std::int32_t> match_tables::keys(int g) const {
    if (g < 1 || static_cast<std::size_t>(g) >= first_.size()) return {};
    const auto k = static_cast<std::size_t>(g);
    return std::span<const std::int32_t>(keys_).subspan(first_[k - 1], first_[k] - first_[k - 1]);
}

std::shared_ptr<const match_tables> match_tables_of(const magnetic_dbase_ptr& db) {
    if (!db) return nullptr;
    table_cache& c = cache();
    std::vector<table_cache::slot> gone;  // let go after the lock (declared before it)
    {
        const std::lock_guard lock(c.mutex);
        if (auto found = c.find_locked(db, gone)) return found;
    }
    // Built outside the lock, so that identifications on other databases do not wait for it. Two
    // threads that build the tables of one database at once keep the first ones stored.
    auto built = std::make_shared<const match_tables>(*db);
    const std::lock_guard lock(c.mutex);
    if (auto found = c.find_locked(db, gone)) return found;
    c.slots.push_back({db, built});
    return built;
}

}  // namespace zyml::analysis_detail
