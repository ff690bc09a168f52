/*
 * Names the point group, Laue class and crystal system of a group from the rotation blocks of its
 * operators. collect reduces the operators to blocks distinct up to sign and counts them by kind;
 * decide turns the counts, the centre flag and a few determinants into a symbol.
 * identify_laueclass looks up the symbol that identify_pointgroup stored in the record, so it has
 * to run after it. identify_crystal_system collects the blocks again and needs neither of the
 * other results. Failures go through the shared error record and a false return.
 */
#include <zymbrel/analysis/point_group.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/trim.hpp>
#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

// No crystallographic point group has more than 24 rotations distinct up to sign; the list keeps
// twice that before it gives up.
constexpr int max_representatives = 48;

// Representatives of the rotation blocks of a group, distinct up to sign, in order of first
// occurrence, with their counts by kind.
struct representatives {
    // Entries of the arrays below from this index on hold nothing of the group; the loops over
    // them stop at count.
    int count = 0;
    std::array<std::uint64_t, max_representatives> key{};  // packed blocks, scanned first
    std::array<rot_block, max_representatives> block;
    std::array<int, max_representatives> det{};
    std::array<int, max_representatives> trace{};
    // Index 1 onefold, 2 twofold, 3 threefold, 4 fourfold, 6 sixfold (index 5 unused).
    std::array<int, 7> nrot{};
};

// Why collect stopped; report turns each reason into the message of the calling routine.
enum class rep_failure { none, determinant, too_many, trace, record };

// Compares numerator with negated denominator, so no reduced fraction is needed. The extra test of
// the denominator keeps an entry 0/0 on the diagonal from passing as -1, since 0 equals -0.
bool minus_identity(const rational_matrix& m) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational x = m.at0(i, j);
            if (i == j ? x.numerator != -x.denominator || x.denominator == 0 : x.numerator != 0) return false;
        }
    return true;
}

// An inversion centre, or an inversion combined with time reversal, as the centre codes tell,
// provided the operator list holds an operator with the rotation block -1 at all: a fresh record
// carries the code 0 ("elsewhere") for the second.
bool centric(const spg_type& grp) {
    if (grp.centred == 1 && grp.anti_centred == 1) return false;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(grp.multip, 0)), grp.op.size());
    for (std::size_t k = 0; k < n; ++k)
        if (grp.op[k].mat.rows() >= 3 && grp.op[k].mat.cols() >= 3 && minus_identity(grp.op[k].mat)) return true;
    return false;
}

// Fills reps from the first multip operators. On any result but none, reps is only partly filled
// and must not be used.
rep_failure collect(const spg_type& grp, representatives& reps) {
    const int parts = grp.num_centrings + grp.num_anti_translations + 1;
    // Also guards the division below against a divisor of zero or less.
    if (parts < 1 || grp.multip < 0 || static_cast<std::size_t>(grp.multip) > grp.op.size())
        return rep_failure::record;
    // Each centring and anti-translation repeats the whole set of blocks, and a centre pairs every
    // block with its negative, which counts as the same here. For 192 operators with 3 centrings
    // and a centre: 192 / 4 = 48, then 24 blocks at most.
    int limit = grp.multip / parts;
    if (centric(grp)) limit /= 2;
    for (int i = 0; i < grp.multip; ++i) {
        rot_block b;
        if (!make_block(grp.op[static_cast<std::size_t>(i)].mat, b)) return rep_failure::record;
        std::int64_t d;
        if (!block_det(b, d)) return rep_failure::determinant;
        bool seen = false;
        if (b.integral) {
            // Keys first; only a hashed key needs the entries compared.
            for (int k = 0; k < reps.count && !seen; ++k) {
                const std::uint64_t rk = reps.key[static_cast<std::size_t>(k)];
                // A match with neg_key finds a block whose negative is already listed, so -R adds
                // nothing once R is there.
                if (rk != b.key && rk != b.neg_key) continue;
                seen = exact_key(rk) || blocks_equal(b, reps.block[static_cast<std::size_t>(k)]) ||
                       blocks_equal_neg(b, reps.block[static_cast<std::size_t>(k)]);
            }
        } else {
            for (int k = 0; k < reps.count && !seen; ++k)
                seen = blocks_equal(b, reps.block[static_cast<std::size_t>(k)]) ||
                       blocks_equal_neg(b, reps.block[static_cast<std::size_t>(k)]);
        }
        if (seen) continue;
        // A new block beyond the limit means that the operators and the centring counts of the
        // record contradict each other.
        if (reps.count >= limit || reps.count >= max_representatives) return rep_failure::too_many;
        std::int64_t t;
        const auto r = static_cast<std::size_t>(reps.count);
        reps.block[r] = b;
        reps.key[r] = b.key;
        ++reps.count;
        if (!block_trace(b, t)) return rep_failure::trace;
        // Kept as small integers: anything beyond the counted kinds is never compared.
        reps.det[r] = d > 2 ? 2 : (d < -2 ? -2 : static_cast<int>(d));
        reps.trace[r] = t > 4 ? 4 : (t < -4 ? -4 : static_cast<int>(t));
        const std::int64_t at = t < 0 ? -t : t;
        // The absolute trace is the same for R and -R, so it gives the kind whichever of the two
        // came first. Here 3 is the identity or -1.
        if (at == 3) {
            ++reps.nrot[1];
        } else if (at == 1) {
            // The trace 1 is shared by fourfold and mirror, so the determinant decides: a fourfold
            // rotation gives 1 * 1 and -4 gives -1 * -1, both 1, while a twofold gives -1 * 1 and
            // a mirror 1 * -1, both -1.
            ++reps.nrot[t * d == 1 ? 4 : 2];
        } else if (at == 0) {
            ++reps.nrot[3];
        } else if (at == 2) {
            ++reps.nrot[6];
        }
    }
    return rep_failure::none;
}

// What get_rotations tells of the representatives for one order: the count and the determinants
// of the first two listed (0 when not listed).
struct type_scan {
    int f = 0;
    int d1 = 0;
    int d2 = 0;
};

// An improper operator of the order has determinant -1 and the negated trace, so both forms are
// matched: for order 2 a twofold axis (1, -1) and a mirror (-1, 1). An order without a trace
// leaves the scan at zero.
type_scan scan(const representatives& reps, int order) {
    type_scan s;
    std::int64_t t = 0;
    if (!order_trace(order, t)) return s;
    for (int k = 0; k < reps.count; ++k) {
        const int d = reps.det[static_cast<std::size_t>(k)];
        const int tr = reps.trace[static_cast<std::size_t>(k)];
        if ((d == 1 && tr == t) || (d == -1 && tr == -t)) {
            ++s.f;
            if (s.f == 1) s.d1 = d;
            if (s.f == 2) s.d2 = d;
        }
    }
    return s;
}

// The order of the tests matters. Cubic groups also hold twofold and perhaps fourfold blocks, and
// hexagonal ones hold two threefold blocks, so the higher symmetry is asked first. The number r
// includes the identity: 422 has 1 + 2 fourfold + 5 twofold = 8. An empty result means that no
// group fits.
std::string_view decide(const representatives& reps, bool centric) {
    const auto& n = reps.nrot;
    const int r = reps.count;
    if (n[3] == 8) {
        if (r == 24) {
            if (centric) return "m-3m";
            const type_scan s = scan(reps, 4);
            if (s.f == 6 && s.d1 == 1) return "432";
            if (s.f == 6 && s.d1 == -1) return "-43m";
            return {};
        }
        if (r == 12) return centric ? "m-3" : "23";
        return {};
    }
    if (n[6] == 2) {
        if (r == 6) {
            if (centric) return "6/m";
            return scan(reps, 6).d1 == 1 ? "6" : "-6";
        }
        if (r == 12) {
            if (centric) return "6/mmm";
            const type_scan s6 = scan(reps, 6);
            if (s6.d1 == -1) return "-6m2";
            if (s6.d1 == 1) {
                const type_scan s2 = scan(reps, 2);
                // In 6mm one of the seven is the true twofold along the main axis and six are
                // mirrors. The first listed may be that twofold, so the second is looked at as
                // well; in 622 all seven have determinant 1.
                return (s2.f == 7 && (s2.d1 == -1 || s2.d2 == -1)) ? "6mm" : "622";
            }
            return {};
        }
        return {};
    }
    if (n[3] == 2) {
        if (r == 3) return centric ? "-3" : "3";
        if (r == 6) {
            if (centric) return "-3m";
            const type_scan s = scan(reps, 2);
            if (s.f == 3 && s.d1 == 1) return "32";
            if (s.f == 3 && s.d1 == -1) return "3m";
            return {};
        }
        return {};
    }
    if (n[4] == 2) {
        if (r == 4) {
            if (centric) return "4/m";
            const type_scan s = scan(reps, 4);
            if (s.f == 2 && s.d1 == 1) return "4";
            if (s.f == 2 && s.d1 == -1) return "-4";
            return {};
        }
        if (r == 8) {
            if (centric) return "4/mmm";
            const type_scan s4 = scan(reps, 4);
            if (s4.f == 2 && s4.d1 == 1) {
                const type_scan s2 = scan(reps, 2);
                return (s2.f == 5 && (s2.d1 == -1 || s2.d2 == -1)) ? "4mm" : "422";
            }
            if (s4.f == 2 && s4.d1 == -1) return "-4m2";
            return {};
        }
        return {};
    }
    if (n[2] == 1) {
        if (centric) return "2/m";
        return scan(reps, 2).d1 == 1 ? "2" : "m";
    }
    if (n[2] == 3) {
        if (centric) return "mmm";
        const type_scan s = scan(reps, 2);
        // mm2 has two mirrors and one twofold, so at least one of the first two listed has
        // determinant -1, in whatever order the operators come.
        return ((s.f == 3 && s.d1 == -1) || s.d2 == -1) ? "mm2" : "222";
    }
    return centric ? "-1" : "1";
}

void fail(const char* prefix, const char* text) {
    std::string m(prefix);
    m += text;
    set_failure(m);
}

// True only when collect succeeded; otherwise the message is recorded under the caller's prefix.
bool report(rep_failure f, const char* prefix) {
    switch (f) {
        case rep_failure::none: return true;
        case rep_failure::determinant: fail(prefix, "Determinant is not an integer."); break;
        case rep_failure::too_many: fail(prefix, "nRepSymOp > numops"); break;
        case rep_failure::trace: fail(prefix, "Trace is not an integer."); break;
        case rep_failure::record: fail(prefix, "Inconsistent group record: operators missing or not three-dimensional."); break;
    }
    return false;
}

}  // namespace

bool identify_pointgroup(spg_type& grp) {
    static constexpr const char* prefix = "Identify_Crystallographic_PG@SPACEG: ";
    clear_error();
    // Cleared before any step that can fail, so a failed call leaves no earlier symbol for the
    // Laue lookup to use.
    grp.pg_symbol.clear();
    representatives reps;
    if (!report(collect(grp, reps), prefix)) return false;
    const std::string_view symbol = decide(reps, centric(grp));
    if (symbol.empty()) {
        fail(prefix, "Unable to identify point group");
        return false;
    }
    grp.pg_symbol = symbol;
    return true;
}

// When no row matches, the Laue symbol of the record is left as it was.
bool identify_laueclass(spg_type& grp) {
    struct row {
        std::string_view laue;
        // Rows with fewer than five groups leave the remaining views empty.
        std::array<std::string_view, 5> groups;
    };
    // Some spellings, such as 2mm, m2m, -42m and 31m, are not results of decide; they match only
    // when the symbol was set in another way.
    static constexpr std::array<row, 12> table{{
        {"-1", {"1", "-1"}},
        {"2/m", {"2", "m", "2/m"}},
        {"mmm", {"222", "mm2", "mmm", "2mm", "m2m"}},
        {"4/m", {"4", "-4", "4/m"}},
        {"4/mmm", {"422", "4mm", "-4m2", "4/mmm", "-42m"}},
        {"-3", {"3", "-3"}},
        {"-3m", {"32", "3m", "-3m"}},
        {"-31m", {"31m"}},
        {"6/m", {"6", "-6", "6/m"}},
        {"6/mmm", {"622", "6mm", "-6m2", "6/mmm"}},
        {"m-3", {"23", "m-3"}},
        {"m-3m", {"432", "-43m", "m-3m"}},
    }};
    const std::string_view pg = detail::rtrim(grp.pg_symbol);
    // Without this test and the one on g, a blank symbol could equal an unused slot of the first
    // row.
    if (!pg.empty())
        for (const row& r : table)
            for (std::string_view g : r.groups)
                if (!g.empty() && g == pg) {
                    grp.laue_symbol = r.laue;
                    return true;
                }
    set_failure("Identify_Laue_Class@SPACEG: Inconsistent crystallographic point group.");
    return false;
}

bool identify_crystal_system(spg_type& grp) {
    representatives reps;
    if (!report(collect(grp, reps), "Identify_Crystal_System@SPACEG: ")) return false;
    const auto& n = reps.nrot;
    // Asks the counts in the same order as decide, for the same reason. The centre is not needed,
    // since groups with and without it share the system.
    const char* word = n[3] == 8   ? "Cubic"
                       : n[6] == 2 ? "Hexagonal"
                       : n[3] == 2 ? "Trigonal"
                       : n[4] == 2 ? "Tetragonal"
                       : n[2] == 1 ? "Monoclinic"
                       : n[2] == 3 ? "Orthorhombic"
                                   : "Triclinic";
    grp.crystal_system = fmt_a(word, 12);
    return true;
}

}  // namespace zyml
