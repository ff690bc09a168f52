// The Hall symbols of the table groups: an index of the groups of the settings table and of the
// Shubnikov table, read once from their symbols, and the look-ups of the Hall-symbol writer.
#include "hall_table_symbols.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>

#include <internal/foundation/trim.hpp>

namespace zyml::analysis_detail {

namespace {

// The two tables whose rows the index holds.
enum class source_table : bool { settings, shubnikov };

// One group of a table row.
struct table_group {
    std::vector<std::uint64_t> keys;  // its operators, sorted
    std::vector<compact_op> ops;      // in the order of `keys`
    std::vector<compact_op> moving;   // the generators read from the symbol that an origin shift moves
    std::string symbol;               // the row's symbol, trimmed
    std::string words;                // the symbol without its origin shift
    int shift[3] = {0, 0, 0};         // the symbol's origin shift, twelfths
    source_table table = source_table::settings;  // the table of the row
};

// The invariant of an operator set: its size and the sum of its mixed keys; `rotations` takes the
// rotation part and time inversion of each key only (what an origin shift leaves).
std::uint64_t set_hash(const std::vector<std::uint64_t>& keys, bool rotations) {
    std::uint64_t h = mix_key(keys.size() * 0x100000001b3ULL);
    for (std::uint64_t k : keys) h += mix_key(rotations ? (k >> compact_translation_bits) | (std::uint64_t{1} << 62) : k);
    return h;
}

struct table_index {
    std::vector<table_group> groups;
    std::vector<std::pair<std::uint64_t, int>> exact;      // set_hash(keys, false), sorted
    std::vector<std::pair<std::uint64_t, int>> rotations;  // set_hash(keys, true), sorted
};

// The group of a Hall symbol, read and closed in compact form; false when it cannot be.
bool read_group(const std::string& symbol, table_group& t) {
    std::vector<compact_op> gens;
    if (!read_hall_generators(symbol, gens)) return false;
    for (const compact_op& c : gens) {
        bool translation = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) translation = translation && c.w[i][j] == (i == j ? 1 : 0);
        if (!translation) t.moving.push_back(c);
    }
    compact_group g;
    if (!compact_closure(gens, g)) return false;
    t.keys = std::move(g.keys);
    t.ops = std::move(g.ops);
    // The symbol's own origin shift, "(a b c)" in twelfths at its end.
    t.symbol = symbol;
    t.words = symbol;
    const auto open = symbol.find('(');
    if (open != std::string::npos) {
        t.words = std::string(detail::rtrim(std::string_view(symbol).substr(0, open)));
        const auto close = symbol.find(')', open);
        const std::string inner = symbol.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        std::size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t used = 0;
            t.shift[i] = std::stoi(inner.substr(pos), &used);
            pos += used;
        }
    }
    return true;
}

table_index build_index() {
    // The caller's error record is put back at the end.
    error_state_type saved = std::move(err_zyml);
    table_index idx;
    auto add = [&](const std::string& symbol, source_table table) {
        table_group t;
        if (symbol.empty() || !read_group(symbol, t)) return;
        // A group already in the index keeps its first row.
        const std::uint64_t h = set_hash(t.keys, false);
        for (const auto& [hash, j] : idx.exact)
            if (hash == h && idx.groups[static_cast<std::size_t>(j)].keys == t.keys) return;
        t.table = table;
        const int j = static_cast<int>(idx.groups.size());
        idx.exact.emplace_back(h, j);
        idx.rotations.emplace_back(set_hash(t.keys, true), j);
        idx.groups.push_back(std::move(t));
    };
    set_spgr_info();
    for (const spgr_info_type& row : spgr_info) add(std::string(detail::trim(row.hall)), source_table::settings);
    set_shubnikov_info();
    for (const shubnikov_info_type& row : shubnikov_info) add(std::string(detail::trim(row.mhall)), source_table::shubnikov);
    std::sort(idx.exact.begin(), idx.exact.end());
    std::sort(idx.rotations.begin(), idx.rotations.end());
    err_zyml = std::move(saved);
    return idx;
}

const table_index& table_groups() {
    static const table_index idx = build_index();
    return idx;
}

// The table a group is looked for in: the Shubnikov table for a group with time reversal, the
// settings table for any other.
source_table table_for(const compact_group& g) {
    // The time inversion is the top bit of a key: the keys with it come last.
    const bool time_reversal = !g.keys.empty() && (g.ops.back().ti < 0);
    return time_reversal ? source_table::shubnikov : source_table::settings;
}

// The origin shifts in twelfths, each component in -2 to 9, in the order they are tried: fewer
// non-zero components first, then the smaller sum of magnitudes, then the shorter text; with the
// length of their text "(a b c)".
struct shift_entry {
    std::array<int, 3> k;
    std::size_t text_length;
};
const std::vector<shift_entry>& shift_order() {
    static const std::vector<shift_entry> order = [] {
        std::vector<shift_entry> v;
        for (int a = -2; a <= 9; ++a)
            for (int b = -2; b <= 9; ++b)
                for (int c = -2; c <= 9; ++c)
                    v.push_back({{a, b, c}, static_cast<std::size_t>(7 + (a < 0) + (b < 0) + (c < 0))});
        auto rank = [](const shift_entry& e) {
            int nonzero = 0, size = 0;
            for (int x : e.k) {
                nonzero += x != 0;
                size += std::abs(x);
            }
            return std::array<int, 3>{nonzero, size, static_cast<int>(e.text_length)};
        };
        std::stable_sort(v.begin(), v.end(), [&](const auto& x, const auto& y) { return rank(x) < rank(y); });
        return v;
    }();
    return order;
}

}  // namespace

std::string origin_shift_text(const int (&k)[3]) {
    std::string s = "(";
    for (int i = 0; i < 3; ++i) {
        int x = ((k[i] % 12) + 12) % 12;
        if (x > 9) x -= 12;
        if (i > 0) s += ' ';
        s += std::to_string(x);
    }
    return s + ")";
}

std::string_view table_symbol_of(const compact_group& g) {
    if (g.keys.empty()) return {};
    const table_index& idx = table_groups();
    const source_table table = table_for(g);
    const std::uint64_t h = set_hash(g.keys, false);
    // A group without time reversal that only the Shubnikov table holds gets that row's symbol.
    std::string_view shubnikov_row;
    for (auto it = std::lower_bound(idx.exact.begin(), idx.exact.end(), std::make_pair(h, 0));
         it != idx.exact.end() && it->first == h; ++it) {
        const table_group& t = idx.groups[static_cast<std::size_t>(it->second)];
        if (t.keys != g.keys) continue;
        if (t.table == table) return t.symbol;
        if (table == source_table::settings && shubnikov_row.empty()) shubnikov_row = t.symbol;
    }
    return shubnikov_row;
}

namespace {

// A generator of a row's symbol as a group g must hold it seen from another origin s: its
// translation t' = t + (I - W) s must be one of the translations that g holds with its rotation
// and time inversion (one per centring).
struct generator_image {
    const compact_op* o = nullptr;
    int count = 0;
    std::int8_t held[8][3] = {};
    int level[3] = {-1, -1, -1};  // the last component of s that row i of I - W depends on
};

// The origins s (twelfths in [0, 12)) from which every generator lies in g: the components of s
// are fixed one after another, and a generator's row is checked as soon as the components it
// depends on are fixed, so that the search passes over most of the 1728 origins at once.
void origins_of(std::vector<generator_image>& gens, std::vector<std::array<int, 3>>& out) {
    for (generator_image& im : gens)
        for (int i = 0; i < 3; ++i) {
            im.level[i] = -1;
            for (int c = 0; c < 3; ++c)
                if (((i == c ? 1 : 0) - im.o->w[i][c]) % 12 != 0) im.level[i] = c;
        }
    int s[3] = {0, 0, 0};
    // Whether every generator matches one of its held translations on the rows of level <= l.
    auto matches = [&](int l) {
        for (const generator_image& im : gens) {
            const compact_op moved = moved_origin(*im.o, s);
            bool any = false;
            for (int n = 0; n < im.count && !any; ++n) {
                bool same = true;
                for (int i = 0; i < 3 && same; ++i) same = im.level[i] > l || im.held[n][i] == moved.t[i];
                any = same;
            }
            if (!any) return false;
        }
        return true;
    };
    if (!matches(-1)) return;
    for (s[0] = 0; s[0] < 12; ++s[0]) {
        if (!matches(0)) continue;
        for (s[1] = 0; s[1] < 12; ++s[1]) {
            if (!matches(1)) continue;
            for (s[2] = 0; s[2] < 12; ++s[2])
                if (matches(2)) out.push_back({s[0], s[1], s[2]});
        }
    }
}

// The place of each origin shift (twelfths in [0, 12)) in shift_order().
const std::vector<int>& shift_rank() {
    static const std::vector<int> rank = [] {
        std::vector<int> r(1728, 0);
        const auto& order = shift_order();
        for (std::size_t n = 0; n < order.size(); ++n) {
            const auto& k = order[n].k;
            r[static_cast<std::size_t>(((k[0] + 12) % 12) * 144 + ((k[1] + 12) % 12) * 12 + (k[2] + 12) % 12)] =
                static_cast<int>(n);
        }
        return r;
    }();
    return rank;
}

}  // namespace

std::string shifted_table_symbol(const compact_group& g, std::size_t max_length,
                                 const std::function<bool(const std::string&)>& accept) {
    if (g.keys.empty()) return {};
    const source_table table = table_for(g);
    const table_index& idx = table_groups();
    const std::uint64_t h = set_hash(g.keys, true);
    // (place of the written shift in shift_order(), row, origin seen from)
    struct found {
        int place;
        const table_group* row;
        std::array<int, 3> s;
    };
    std::vector<found> all;
    std::vector<generator_image> gens;
    std::vector<std::array<int, 3>> origins;
    for (auto it = std::lower_bound(idx.rotations.begin(), idx.rotations.end(), std::make_pair(h, 0));
         it != idx.rotations.end() && it->first == h; ++it) {
        const table_group& t = idx.groups[static_cast<std::size_t>(it->second)];
        if (t.table != table || t.keys.size() != g.keys.size()) continue;
        gens.clear();
        bool held = true;
        for (const compact_op& o : t.moving) {
            generator_image im;
            im.o = &o;
            // The keys of g with this rotation and time inversion are contiguous.
            const std::uint64_t high = key_of(o) >> compact_translation_bits;
            for (auto k = std::lower_bound(g.keys.begin(), g.keys.end(), high << compact_translation_bits);
                 k != g.keys.end() && (*k >> compact_translation_bits) == high && im.count < 8; ++k) {
                const compact_op& x = g.ops[static_cast<std::size_t>(k - g.keys.begin())];
                std::copy(x.t, x.t + 3, im.held[im.count++]);
            }
            held = held && im.count > 0;
            gens.push_back(im);
        }
        if (!held) continue;
        origins.clear();
        origins_of(gens, origins);
        for (const auto& s : origins) {
            int k[3];
            for (int i = 0; i < 3; ++i) k[i] = ((s[static_cast<std::size_t>(i)] + t.shift[i]) % 12 + 12) % 12;
            const bool moved = k[0] != 0 || k[1] != 0 || k[2] != 0;
            if (!moved && t.shift[0] == 0 && t.shift[1] == 0 && t.shift[2] == 0) continue;  // the row itself
            const int place = shift_rank()[static_cast<std::size_t>(k[0] * 144 + k[1] * 12 + k[2])];
            // A symbol longer than the reader takes is no candidate.
            if (moved && t.words.size() + 1 + shift_order()[static_cast<std::size_t>(place)].text_length > max_length)
                continue;
            all.push_back({place, &t, s});
        }
    }
    // The smallest shift first, and of equal shifts the first row in table order (the index holds
    // the rows in that order). The first one nearly always gives the symbol: the others are sorted
    // only when it does not.
    auto before = [](const found& a, const found& b) { return a.place != b.place ? a.place < b.place : a.row < b.row; };
    if (all.empty()) return {};
    std::iter_swap(all.begin(), std::min_element(all.begin(), all.end(), before));
    for (std::size_t n = 0; n < all.size(); ++n) {
        if (n == 1) std::sort(all.begin() + 1, all.end(), before);
        const found& f = all[n];
        const shift_entry& e = shift_order()[static_cast<std::size_t>(f.place)];
        const int s[3] = {f.s[0], f.s[1], f.s[2]};
        bool fits = true;
        for (const compact_op& o : f.row->ops)
            if (g.find(moved_origin(o, s)) < 0) {
                fits = false;
                break;
            }
        if (!fits) continue;
        std::string symbol = f.row->words;
        if (e.k[0] != 0 || e.k[1] != 0 || e.k[2] != 0) {
            const int written[3] = {e.k[0], e.k[1], e.k[2]};
            symbol += ' ';
            symbol += origin_shift_text(written);
        }
        if (symbol.size() <= max_length && accept(symbol)) return symbol;
    }
    return {};
}

}  // namespace zyml::analysis_detail
