// Order of the operator list of groups with anti-translations: the half without time inversion
// in the order of a group without them, then its product with one anti-translation chosen from the
// group alone. Whatever the order of the generators, or of a whole list handed to the reordering,
// a group gets the same reduced-set size, the same operators in the same blocks and the same
// anti-translation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

// The outputs of the canonical order, from a constructor or from reorder_operators.
struct ordered {
    std::vector<symm_oper_type> ops;
    int numops = 0, centred = 0, anti_centred = 0, num_centrings = 0, num_anti = 0, mag_type = 0;
    rational_matrix centrings, anti_translations;
};

ordered of_group(const spg_type& g) {
    ordered o;
    o.ops.assign(g.op.begin(), g.op.begin() + g.multip);
    o.numops = g.numops;
    o.centred = g.centred;
    o.anti_centred = g.anti_centred;
    o.num_centrings = g.num_centrings;
    o.num_anti = g.num_anti_translations;
    o.mag_type = g.mag_type;
    o.centrings = g.centrings;
    o.anti_translations = g.anti_translations;
    return o;
}

spg_type build(const std::string& gens) {
    spg_type g;
    spaceg_constructor_str(gens, g);
    EXPECT_EQ(err_zyml.error_code, 0) << gens << ": " << err_zyml.message;
    return g;
}

// The operators of a built group in another order (the identity first), put back into the
// canonical order by reorder_operators.
ordered reordered(const spg_type& g, int variant) {
    std::vector<symm_oper_type> ops(g.op.begin(), g.op.begin() + g.multip);
    if (variant == 0) {
        std::reverse(ops.begin() + 1, ops.end());
    } else {
        // A fixed shuffle: a stride coprime to the number of operators after the identity.
        const int n = g.multip - 1;
        int stride = 7 + 2 * variant;
        while (std::gcd(stride, n) != 1) ++stride;
        std::vector<symm_oper_type> shuffled(1, ops[0]);
        for (int k = 0; k < n; ++k) shuffled.push_back(ops[static_cast<std::size_t>(1 + (k * stride) % n)]);
        ops = std::move(shuffled);
    }
    ordered o;
    rational_vector cc, acc;
    reorder_operators(g.multip, ops, o.centred, cc, o.anti_centred, acc, o.numops, o.num_centrings, o.num_anti, o.centrings,
                      o.anti_translations, o.mag_type);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    o.ops = std::move(ops);
    return o;
}

std::string key(const symm_oper_type& op) { return string_from_op(op); }

std::vector<std::string> keys(const std::vector<symm_oper_type>& ops, std::size_t from, std::size_t to) {
    std::vector<std::string> v;
    for (std::size_t k = from; k < to; ++k) v.push_back(key(ops[k]));
    return v;
}

bool rotation_is(const symm_oper_type& op, int s) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (op.mat(r, c) != rational{r == c ? s : 0, 1}) return false;
    return true;
}

bool pure_anti_translation(const symm_oper_type& op) { return op.time_inv == -1 && rotation_is(op, 1); }

std::vector<rational> translation(const symm_oper_type& op) { return {op.mat(1, 4), op.mat(2, 4), op.mat(3, 4)}; }

std::vector<rational> column(const rational_matrix& m, int c) { return {m(1, c), m(2, c), m(3, c)}; }

rational norm(const std::vector<rational>& t) {
    rational s{0, 1};
    for (const rational& x : t) s = s + (x < rational{0, 1} ? -x : x);
    return s;
}

// The block structure of a group with anti-translations: the reduced set, the inversion block, one
// block per centring, then H1(i) = a x H0(i) with a the anti-translation of least norm (the
// smaller translation among equal norms), and the anti-translations in the order of the list.
void expect_blocks(const ordered& o, const std::string& label) {
    SCOPED_TRACE(label);
    const std::size_t n = o.ops.size();
    ASSERT_EQ(o.mag_type, 4);
    ASSERT_EQ(n % 2, 0u);
    const std::size_t half = n / 2;
    const std::size_t N = static_cast<std::size_t>(o.numops);
    const std::size_t m0 = N * (o.centred != 1 ? 2 : 1);
    ASSERT_EQ(half, m0 * static_cast<std::size_t>(o.num_centrings + 1));
    EXPECT_EQ(o.anti_centred, 1);
    const std::vector<std::string> all = keys(o.ops, 0, n);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), n) << "repeated operators";
    for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(o.ops[k].time_inv, k < half ? 1 : -1) << k;
    EXPECT_EQ(key(o.ops[0]), "x,y,z,+1");
    if (o.centred != 1) {
        const symm_oper_type& inv = o.ops[N];
        EXPECT_TRUE(rotation_is(inv, -1));
        for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(key(o.ops[N + i]), key(multiply_symm_oper(inv, o.ops[i]))) << i;
    }
    for (int c = 1; c <= o.num_centrings; ++c) {
        const symm_oper_type& L = o.ops[static_cast<std::size_t>(c) * m0];
        EXPECT_TRUE(rotation_is(L, 1) && L.time_inv == 1);
        EXPECT_EQ(translation(L), column(o.centrings, c));
        for (std::size_t i = 0; i < m0; ++i)
            EXPECT_EQ(key(o.ops[static_cast<std::size_t>(c) * m0 + i]), key(multiply_symm_oper(L, o.ops[i]))) << c << " " << i;
    }
    const symm_oper_type& a = o.ops[half];
    ASSERT_TRUE(pure_anti_translation(a));
    for (std::size_t i = 0; i < half; ++i) EXPECT_EQ(key(o.ops[half + i]), key(multiply_symm_oper(a, o.ops[i]))) << i;
    std::vector<std::vector<rational>> anti;
    for (std::size_t k = half; k < n; ++k)
        if (pure_anti_translation(o.ops[k])) anti.push_back(translation(o.ops[k]));
    ASSERT_EQ(static_cast<int>(anti.size()), o.num_anti);
    for (int c = 1; c <= o.num_anti; ++c) EXPECT_EQ(column(o.anti_translations, c), anti[static_cast<std::size_t>(c - 1)]);
    // The one chosen has the least norm (which of equal norms: the cases below name it).
    for (const auto& t : anti) EXPECT_FALSE(norm(t) < norm(anti[0])) << "anti-translation chosen";
}

// What a group's order must keep, whatever the order it was built from.
struct invariant {
    int numops, centred, num_centrings, num_anti;
    std::set<std::string> ops, centrings;
    std::set<std::string> anti;
    std::string a;
};

invariant invariant_of(const ordered& o) {
    invariant v{o.numops, o.centred, o.num_centrings, o.num_anti, {}, {}, {}, {}};
    for (const auto& op : o.ops) v.ops.insert(key(op));
    for (int c = 1; c <= o.num_centrings; ++c) {
        std::string s;
        for (const rational& x : column(o.centrings, c)) s += std::to_string(x.numerator) + "/" + std::to_string(x.denominator) + " ";
        v.centrings.insert(s);
    }
    for (int c = 1; c <= o.num_anti; ++c) {
        std::string s;
        for (const rational& x : column(o.anti_translations, c))
            s += std::to_string(x.numerator) + "/" + std::to_string(x.denominator) + " ";
        v.anti.insert(s);
    }
    if (o.ops.size() >= 2) v.a = key(o.ops[o.ops.size() / 2]);
    return v;
}

void expect_same(const invariant& x, const invariant& y, const std::string& label) {
    EXPECT_EQ(x.numops, y.numops) << label;
    EXPECT_EQ(x.centred, y.centred) << label;
    EXPECT_EQ(x.num_centrings, y.num_centrings) << label;
    EXPECT_EQ(x.num_anti, y.num_anti) << label;
    EXPECT_EQ(x.ops, y.ops) << label;
    EXPECT_EQ(x.centrings, y.centrings) << label;
    EXPECT_EQ(x.anti, y.anti) << label;
    EXPECT_EQ(x.a, y.a) << label;
}

struct type4_case {
    const char* name;
    std::vector<const char*> spellings;  // generator lists of one group
    int multip, numops, centred, num_centrings, num_anti;
    const char* a;  // the anti-translation that heads the time-inverted half
};

const std::vector<type4_case>& type4_cases() {
    static const std::vector<type4_case> cases = {
        {"P_a2",
         {"x,y,z;-x,y,-z;x+1/2,y,z,-1", "-x,y,-z,1;-x+1/2,y,-z,-1", "x+1/2,y,z,-1;-x,y,-z", "-x+1/2,y,-z,-1;-x,y,-z"},
         4, 2, 1, 0, 1, "x+1/2,y,z,-1"},
        {"225.121",
         {"y+1/2,-x+1/2,z+1/2,-1;z,-x+1/2,-y,-1;z+1/2,x+1/2,y,1;-x,-y,-z+1/2,-1",
          "-x,-y,-z+1/2,-1;z+1/2,x+1/2,y,1;y+1/2,-x+1/2,z+1/2,-1;z,-x+1/2,-y,-1"},
         384, 24, 2, 3, 4, "x+1/2,y,z,-1"},
        {"C_c2 (C-centred)",
         {"-x,y,-z;x+1/2,y+1/2,z;x,y,z+1/2,-1", "x,y,z+1/2,-1;x+1/2,y+1/2,z;-x,y,-z",
          "-x,y,-z+1/2,-1;x+1/2,y+1/2,z;x+1/2,y+1/2,z+1/2,-1"},
         8, 2, 1, 1, 2, "x,y,z+1/2,-1"},
        {"P_Cmmm (inversion centre)",
         {"-x,-y,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z,-1", "-x+1/2,-y+1/2,-z,-1;-x,y,-z;x,y,-z;-x,-y,-z",
          "x+1/2,y+1/2,z,-1;-x,-y,-z;-x,y,-z;-x,-y,z"},
         16, 4, 2, 0, 1, "x+1/2,y+1/2,z,-1"},
        {"P_Im-3m (inversion centre, order 96)",
         {"-x,-y,z,+1;-x,y,-z,+1;z,x,y,+1;y,x,-z,+1;-x,-y,-z,+1;x+1/2,y+1/2,z+1/2,-1",
          "x+1/2,y+1/2,z+1/2,-1;-x,-y,-z;y,x,-z;z,x,y;-x,y,-z"},
         96, 24, 2, 0, 1, "x+1/2,y+1/2,z+1/2,-1"},
        // Of anti-translations of equal norm, the one the lattice letters name first (a before b).
        {"C_a2 (C-centred, a and b of equal norm)",
         {"-x,y,-z;x+1/2,y+1/2,z;x+1/2,y,z,-1", "x,y+1/2,z,-1;-x,y,-z;x+1/2,y+1/2,z", "-x+1/2,y,-z,-1;-x,y,-z;x+1/2,y+1/2,z"},
         8, 2, 1, 1, 2, "x+1/2,y,z,-1"},
        {"C_A222 (two anti-translations of equal norm)",
         {"-x,-y,z;-x,y,-z;x+1/2,y+1/2,z;x+1/2,y,z+1/2,-1", "x,y+1/2,z+1/2,-1;x+1/2,y+1/2,z;-x,-y,z;-x,y,-z",
          "-x+1/2,y,-z+1/2,-1;-x,-y,z;x+1/2,y+1/2,z;-x,y,-z"},
         16, 4, 1, 1, 2, "x,y+1/2,z+1/2,-1"},
    };
    return cases;
}

}  // namespace

TEST(AntiTranslationOrder, SameStructureWhateverTheGenerators) {
    for (const type4_case& c : type4_cases()) {
        SCOPED_TRACE(c.name);
        std::vector<ordered> built;
        for (const char* s : c.spellings) {
            const spg_type g = build(s);
            ASSERT_EQ(err_zyml.error_code, 0);
            EXPECT_EQ(g.multip, c.multip) << s;
            EXPECT_EQ(g.numops, c.numops) << s;
            EXPECT_EQ(g.centred, c.centred) << s;
            EXPECT_EQ(g.num_centrings, c.num_centrings) << s;
            EXPECT_EQ(g.num_anti_translations, c.num_anti) << s;
            built.push_back(of_group(g));
            expect_blocks(built.back(), s);
            EXPECT_EQ(key(built.back().ops[static_cast<std::size_t>(g.multip / 2)]), std::string(c.a)) << s;
            // The whole list in other orders, through reorder_operators.
            for (int variant = 0; variant < 3; ++variant) {
                built.push_back(reordered(g, variant));
                expect_blocks(built.back(), std::string(s) + " reordered " + std::to_string(variant));
            }
        }
        const invariant first = invariant_of(built[0]);
        for (std::size_t k = 1; k < built.size(); ++k) {
            expect_same(first, invariant_of(built[k]), "order " + std::to_string(k));
            // With the same half without time inversion the whole list is the same.
            const std::size_t half = built[0].ops.size() / 2;
            if (keys(built[0].ops, 0, half) == keys(built[k].ops, 0, half)) {
                EXPECT_EQ(keys(built[0].ops, 0, built[0].ops.size()), keys(built[k].ops, 0, built[k].ops.size())) << k;
            }
        }
    }
}

TEST(AntiTranslationOrder, SmallListsPinned) {
    // Both spellings of P_a2 give one list: the half without time inversion has a single order.
    const std::vector<std::string> expected = {"x,y,z,+1", "-x,y,-z,+1", "x+1/2,y,z,-1", "-x+1/2,y,-z,-1"};
    for (const char* s : {"x,y,z;-x,y,-z;x+1/2,y,z,-1", "-x,y,-z,1;-x+1/2,y,-z,-1"}) {
        const spg_type g = build(s);
        EXPECT_EQ(g.numops, 2) << s;
        EXPECT_EQ(g.symb_op, expected) << s;
        EXPECT_EQ(keys(g.op, 0, 4), expected) << s;
    }
    // The anti-translation of least norm heads the second half, not the first one found.
    const spg_type c = build("x+1/2,y+1/2,z+1/2,-1;x,y+1/2,z+1/2;-x,-y,z");
    EXPECT_EQ(c.numops, 2);
    EXPECT_EQ(c.symb_op[static_cast<std::size_t>(c.multip / 2)], "x+1/2,y,z,-1");
    ASSERT_EQ(c.num_anti_translations, 2);
    EXPECT_EQ(c.anti_translations(1, 1), (rational{1, 2}));
    EXPECT_EQ(c.anti_translations(2, 1), (rational{0, 1}));
    EXPECT_EQ(c.anti_translations(3, 1), (rational{0, 1}));
}

TEST(AntiTranslationOrder, ListsThatDoNotSplitKeepTheTimeOrder) {
    // Not a group: the half without time inversion is not half of the list. The time order stays,
    // with numops the place of the first operator after the identity with rotation 1 or -1, less one.
    std::vector<symm_oper_type> ops;
    for (const char* s : {"x,y,z,+1", "x+1/2,y,z,-1", "-x,y,-z,+1", "-x,-y,-z,-1", "-x+1/2,y,-z,-1", "x,y,-z,+1"})
        ops.push_back(get_op_from_symb(s));
    for (auto& o : ops) o.det = rotation_is(o, -1) || key(o) == "x,y,-z,+1" ? -1 : 1;
    int centred, anti_centred, numops, nc, na, mag;
    rational_vector cc, acc;
    rational_matrix cen, anti;
    reorder_operators(static_cast<int>(ops.size()), ops, centred, cc, anti_centred, acc, numops, nc, na, cen, anti, mag);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(mag, 4);
    EXPECT_EQ(na, 1);
    EXPECT_EQ(numops, 3);
    EXPECT_EQ(keys(ops, 0, ops.size()), (std::vector<std::string>{"x,y,z,+1", "-x,y,-z,+1", "x,y,-z,+1", "x+1/2,y,z,-1",
                                                                   "-x+1/2,y,-z,-1", "-x,-y,-z,-1"}));

    // Halves of equal size whose products with the anti-translation leave the list.
    std::vector<symm_oper_type> p;
    for (const char* s : {"x,y,z,+1", "-x,y,-z,+1", "x+1/2,y,z,-1", "-x,y,-z,-1"}) p.push_back(get_op_from_symb(s));
    reorder_operators(4, p, centred, cc, anti_centred, acc, numops, nc, na, cen, anti, mag);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(mag, 4);
    EXPECT_EQ(numops, 2);
    EXPECT_EQ(keys(p, 0, 4), (std::vector<std::string>{"x,y,z,+1", "-x,y,-z,+1", "x+1/2,y,z,-1", "-x,y,-z,-1"}));
}

TEST(AntiTranslationOrder, TypesWithoutAntiTranslationsKeepTheirOrder) {
    // Grey and type-3 groups: the reduced set, inversion and centring blocks, and for a grey group
    // the time-reversed copies, whatever the generators.
    struct case3 {
        std::vector<const char*> spellings;
        int mag_type, numops;
    };
    const std::vector<case3> cases = {
        {{"-x,-y,z;-x,-y,-z;x+1/2,y+1/2,z;x,y,z,-1", "x,y,z,-1;x+1/2,y+1/2,z;-x,-y,-z;-x,-y,z"}, 2, 2},
        {{"-x,-y,z,-1;-x,y,-z;-x,-y,-z", "-x,-y,-z;-x,y,-z;-x,-y,z,-1"}, 3, 4},
    };
    for (const case3& c : cases) {
        std::set<std::string> first;
        for (const char* s : c.spellings) {
            SCOPED_TRACE(s);
            const spg_type g = build(s);
            EXPECT_EQ(g.mag_type, c.mag_type);
            EXPECT_EQ(g.numops, c.numops);
            const std::size_t N = static_cast<std::size_t>(g.numops);
            const std::size_t m0 = N * (g.centred != 1 ? 2 : 1);
            if (g.centred != 1) {
                for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(key(g.op[N + i]), key(multiply_symm_oper(g.op[N], g.op[i])));
            }
            for (std::size_t cc = 1; cc <= static_cast<std::size_t>(g.num_centrings); ++cc) {
                for (std::size_t i = 0; i < m0; ++i)
                    EXPECT_EQ(key(g.op[cc * m0 + i]), key(multiply_symm_oper(g.op[cc * m0], g.op[i])));
            }
            if (c.mag_type == 2) {
                const std::size_t h = static_cast<std::size_t>(g.multip / 2);
                for (std::size_t i = 0; i < h; ++i) {
                    symm_oper_type t = g.op[i];
                    t.time_inv = -t.time_inv;
                    EXPECT_EQ(key(g.op[h + i]), key(t));
                }
            }
            std::set<std::string> s_ops;
            for (int k = 0; k < g.multip; ++k) s_ops.insert(key(g.op[static_cast<std::size_t>(k)]));
            if (first.empty()) {
                first = s_ops;
            } else {
                EXPECT_EQ(s_ops, first);
            }
        }
    }
}
