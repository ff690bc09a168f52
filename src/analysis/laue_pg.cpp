/*
 * Derives the Laue class and point group of a set of operators from how many there are of each
 * rotation type. Where counts alone cannot tell two settings apart, the matrix of one operator is
 * looked up in the mod6 table and its row gives the axis direction. The counts compared are those
 * of a list without the products with the inversion, whose presence is passed separately as
 * centro. The tests run from cubic down to triclinic, and that order matters, because the higher
 * symmetries also contain the axes of the lower ones.
 */
#include <zymbrel/analysis/laue_pg.hpp>

#include <algorithm>
#include <array>
#include <climits>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/operators.hpp>

#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

// Returns the row of w in mod6, counted from 1, or minus the row whose negative equals w, so a
// mirror is found through its twofold axis. The result is 0, with a failure set, when neither is
// in the range. Rows i1 to i2 are both included and are cut to the size of the table.
int searchop(const int_matrix3& w, int i1, int i2) {
    const int lo = std::max(i1, 1);
    const int hi = std::min(i2, static_cast<int>(mod6.size()));
    for (int k = lo; k <= hi; ++k)
        if (w == mod6[static_cast<std::size_t>(k - 1)]) return k;
    // A second pass, so that an exact match anywhere in the range wins over a negated one.
    for (int k = lo; k <= hi; ++k) {
        const int_matrix3& m = mod6[static_cast<std::size_t>(k - 1)];
        bool same = true;
        for (int i = 0; i < 3 && same; ++i)
            for (int j = 0; j < 3 && same; ++j) same = w[i][j] == -m[i][j];
        if (same) return -k;
    }
    std::string msg = " Try to re-write your S.O. using a rotational part";
    // The limits as passed in, not the clamped ones, choose the wording.
    if (i1 == 1 && i2 == 24) {
        msg += " identical to a S.O. of the space group P m -3 m";
    } else if (i1 == 25 && i2 == 36) {
        msg += " identical to a S.O. of the space group P 6/m m m";
    } else {
        msg += " identical to a S.O. of the space group P m -3 m or P 6/m m m";
    }
    set_failure(msg);
    return 0;
}

namespace {

// Counters of rotation types, indexed by type + 6 (types -6..6).
struct type_counts {
    std::array<int, 13> n{};
    int operator()(int type) const { return n[static_cast<std::size_t>(type + 6)]; }
};

bool in(int k, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), k) != set.end(); }

}  // namespace

// Returns false when the operators cannot be used. Counts that fit no group still return true,
// with one or both texts empty, so a caller has to look at the texts as well.
bool get_laue_pg(std::span<const symm_oper_type> ops, int nops, bool centro, std::string& laue_text,
                 std::string& pg_text) {
    laue_text.clear();
    pg_text.clear();
    if (nops == 0) {
        set_failure("Get_Laue_PG@GSPACEGROUPS: The symmetry operators is zero!");
        return false;
    }
    // A negative count is accepted and leaves both texts empty, unlike zero, which is a failure.
    if (nops < 0) return true;
    // The array of types below has this fixed size, so the limit must be checked before it is
    // filled.
    if (nops > laue_pg_max_operators) {
        set_failure("Get_Laue_PG@GSPACEGROUPS: More than 48 symmetry operators!");
        return false;
    }
    if (static_cast<std::size_t>(nops) > ops.size()) {
        set_failure("Get_Laue_PG@GSPACEGROUPS: Fewer symmetry operators than requested!");
        return false;
    }

    array3<int> sim(3, 3, nops);
    std::array<int, laue_pg_max_operators> type{};
    type_counts c;
    for (int i = 0; i < nops; ++i) {
        const rational_matrix& m = ops[static_cast<std::size_t>(i)].mat;
        rot_block b;
        int t = 0;
        if (make_block(m, b)) {
            for (int r = 0; r < 3; ++r)
                for (int s = 0; s < 3; ++s) {
                    std::int64_t v;
                    // Non-integral blocks are rounded to the nearest integers for the table
                    // lookups. The rotation type further down comes from the block itself, not
                    // from these rounded values.
                    if (b.integral) {
                        v = b.w.a[r][s];
                    } else {
                        const rational x = m.at0(r, s);
                        v = x.denominator == 0 ? 0 : rational_nint(x);
                    }
                    // INT_MIN is left out of the range so that the stored values can be negated
                    // within an int.
                    sim(r + 1, s + 1, i + 1) = static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN + 1, INT_MAX));
                }
            std::int64_t d, tr;
            // t stays 0 when the block is refused or its determinant or trace cannot be had, and
            // that ends the call below.
            if (block_det(b, d) && block_trace(b, tr)) t = rotation_type(d, tr);
        }
        if (t == 0) {
            set_failure("Get_Laue_PG@GSPACEGROUPS: Problems in Rotation order calculation!");
            return false;
        }
        type[static_cast<std::size_t>(i)] = t;
        ++c.n[static_cast<std::size_t>(t + 6)];
    }
    int total = 0;
    for (int v : c.n) total += v;

    // Row of the first operator of a type in mod6 (rows lo..hi); 0 when there is none or it is not found.
    bool missing = false;
    // Looks at the first operator of type t alone, as a representative of its kind. The flag
    // `missing` tells the two zero results apart: it is true when no operator has the type, and
    // false when one has but searchop did not find its matrix.
    auto lookup = [&](int t, int lo, int hi) {
        missing = false;
        for (int i = 0; i < nops; ++i)
            if (type[static_cast<std::size_t>(i)] == t) {
                int_matrix3 w;
                for (int r = 0; r < 3; ++r)
                    for (int s = 0; s < 3; ++s) w[r][s] = sim(r + 1, s + 1, i + 1);
                return searchop(w, lo, hi);
            }
        missing = true;
        return 0;
    };
    auto set = [&](const char* laue, const char* pg) {
        laue_text = laue;
        pg_text = pg;
    };

    // Four threefold axes with two turns each give 8, the mark of the cubic groups. Of these, 23
    // has 12 operators and 432 or -43m has 24.
    if (c(3) + c(-3) == 8) {
        if (total == 12) {
            set("m-3", centro ? "m-3" : "23");
        } else if (total == 24) {
            set("m-3m", centro ? "m-3m" : (c(-4) == 6 ? "-43m" : (c(4) == 6 ? "432" : "")));
        }
    } else if (c(6) + c(-6) == 2) {
        // Sixfold groups must be handled before the trigonal ones: group 6 has types 1, 2, 3, 3,
        // 6, 6, so its threefold count is also 2.
        if (total == 6) {
            set("6/m", centro ? "6/m" : (c(-6) == 2 ? "-6" : (c(6) == 2 ? "6" : "")));
        } else if (total == 12) {
            if (centro) {
                set("6/mmm", "6/mmm");
            } else if (c(-6) == 2) {
                // Twofold axes along a, b, a+b (rows 31-33) make -62m; along a-b, a+2b, 2a+b -6m2.
                laue_text = "6/mmm";
                const int k = lookup(2, 25, 36);
                if (!missing) pg_text = in(k, {31, 32, 33}) ? "-62m" : "-6m2";
            } else {
                const char* pg = "6/mmm";
                // 622 has one twofold axis along c and six across it, which makes 7; 6mm has six
                // mirrors.
                if (c(6) == 2 && c(2) == 7) pg = "622";
                if (c(6) == 2 && c(-2) == 6) pg = "6mm";
                set("6/mmm", pg);
            }
        }
    } else if (c(3) + c(-3) == 2) {
        if (total == 3) {
            set("-3", centro ? "-3" : "3");
        } else if (total == 6) {
            // Without hexagonal axes the texts do not distinguish -3m from -31m, so the counts are
            // enough.
            if (!is_hexa(nops, sim)) {
                if (centro) {
                    set("-3m", "-3m");
                } else {
                    laue_text = "-3m";
                    if (c(2) == 3) pg_text = "32";
                    if (c(-2) == 3) pg_text = "3m";
                }
            } else if (centro) {
                // The mirrors normal to a-b, a+2b, 2a+b (minus rows 34-36), or the twofold axes
                // along them, make -31m.
                int k = lookup(-2, 25, 36);
                // A centrosymmetric list may hold either the mirrors or the twofold axes, so the
                // axes are tried when there is no mirror.
                if (!missing) {
                    set(in(k, {-34, -35, -36}) ? "-31m" : "-3m", in(k, {-34, -35, -36}) ? "-31m" : "-3m");
                } else {
                    k = lookup(2, 25, 36);
                    if (!missing) set(in(k, {34, 35, 36}) ? "-31m" : "-3m", in(k, {34, 35, 36}) ? "-31m" : "-3m");
                }
            } else {
                // This test and the one for mirrors cannot both hold: two of the six operators are
                // threefold, which leaves four.
                if (c(2) == 3) {
                    const int k = lookup(2, 25, 36);
                    if (!missing) {
                        if (in(k, {34, 35, 36})) {
                            set("-31m", "312");
                        } else {
                            set("-3m", "32");
                        }
                    }
                }
                if (c(-2) == 3) {
                    const int k = lookup(-2, 25, 36);
                    if (!missing) {
                        if (in(k, {-34, -35, -36})) {
                            set("-31m", "31m");
                        } else {
                            set("-3m", "3m");
                        }
                    }
                }
            }
        }
    } else if (c(4) + c(-4) == 2) {
        // Fourfold groups come before the twofold tests: group 4 has types 1, 2, 4, 4, and its
        // single twofold would otherwise read as 2/m.
        if (total == 4) {
            set("4/m", centro ? "4/m" : (c(-4) == 2 ? "-4" : (c(4) == 2 ? "4" : "")));
        } else if (total == 8) {
            if (centro) {
                set("4/mmm", "4/mmm");
            } else if (c(4) == 2) {
                set("4/mmm", c(-2) == 4 ? "4mm" : (c(2) == 5 ? "422" : ""));
            } else {
                laue_text = "4/mmm";
                if (c(-4) == 2) {
                    // Mirrors normal to the cell axes (minus rows 2-4) make -4m2; diagonal ones -42m.
                    const int k = lookup(-2, 1, 24);
                    if (!missing) pg_text = in(k, {-2, -3, -4}) ? "-4m2" : "-42m";
                }
            }
        }
    } else if (c(2) + c(-2) == 1) {
        set("2/m", centro ? "2/m" : (c(-2) == 1 ? "m" : (c(2) == 1 ? "2" : "")));
    } else if (c(2) + c(-2) == 3) {
        if (centro) {
            set("mmm", "mmm");
        } else if (c(2) == 3) {
            set("mmm", "222");
        } else {
            laue_text = "mmm";
            if (c(-2) == 2) {
                // The single twofold axis names the setting: row 4 gives 2mm, row 3 gives m2m, and
                // any other result gives mm2.
                const int k = lookup(2, 1, 24);
                if (!missing) pg_text = k == 4 ? "2mm" : (k == 3 ? "m2m" : "mm2");
            }
        }
    } else if (total == 1) {
        set("-1", centro ? "-1" : "1");
    }
    return true;
}

}  // namespace zyml
