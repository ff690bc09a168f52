// The subgroup fixtures (tools/oracle_subgroups.py): per parent, its operators modulo the lattice
// and every subgroup holding all integer translations (exhaustive), or the subgroups cctbx finds,
// as sets of indices into those operators.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_test_util.hpp"

namespace zyml_test {

// A set of operator indices: bit k of word k / 64.
using op_set = std::vector<std::uint64_t>;

inline int set_count(const op_set& s) {
    int n = 0;
    for (std::uint64_t w : s) n += __builtin_popcountll(w);
    return n;
}

// Rotation (9), translation in 24ths (3, in [0, 24)), time inversion.
using oracle_key = std::array<std::int64_t, 13>;

struct subgroup_parent {
    std::string name;
    std::string generators;
    std::vector<oracle_key> ops;
    std::map<oracle_key, int> index;
    std::vector<op_set> subgroups;  // exhaustive
    std::vector<op_set> cctbx;      // empty for magnetic parents
};

inline op_set parse_hex_set(const std::string& hex, int n) {
    op_set s(static_cast<std::size_t>((n + 63) / 64), 0);
    int bit = 0;
    for (auto it = hex.rbegin(); it != hex.rend(); ++it, bit += 4) {
        const char c = *it;
        const std::uint64_t v = static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        s[static_cast<std::size_t>(bit / 64)] |= v << (bit % 64);
    }
    return s;
}

inline std::vector<subgroup_parent> subgroup_fixtures() {
    std::vector<subgroup_parent> parents;
    {
        std::ifstream in(std::string(ZYML_TEST_DIR) + "/analysis/fixtures/subgroups_exhaustive.txt");
        EXPECT_TRUE(in.good());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string tag;
            ls >> tag;
            if (tag == "parent") {
                parents.emplace_back();
                ls >> parents.back().name;
            } else if (tag == "generators") {
                ls >> parents.back().generators;
            } else if (tag == "op") {
                oracle_key k{};
                for (auto& v : k) ls >> v;
                auto& p = parents.back();
                p.index[k] = static_cast<int>(p.ops.size());
                p.ops.push_back(k);
            } else if (tag == "sub") {
                int order = 0;
                std::string hex;
                ls >> order >> hex;
                auto& p = parents.back();
                p.subgroups.push_back(parse_hex_set(hex, static_cast<int>(p.ops.size())));
                EXPECT_EQ(set_count(p.subgroups.back()), order);
            }
        }
    }
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/analysis/fixtures/subgroups_cctbx.txt");
    EXPECT_TRUE(in.good());
    std::string line;
    subgroup_parent* cur = nullptr;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "parent") {
            std::string name;
            ls >> name;
            cur = nullptr;
            for (auto& p : parents)
                if (p.name == name) cur = &p;
            EXPECT_NE(cur, nullptr) << name;
        } else if (tag == "sub" && cur) {
            int order = 0;
            std::string hex;
            ls >> order >> hex;
            cur->cctbx.push_back(parse_hex_set(hex, static_cast<int>(cur->ops.size())));
        }
    }
    return parents;
}

// The oracle key of an operator (its translation brought into [0, 1) and counted in 24ths).
inline oracle_key oracle_key_of(const symm_oper_type& op) {
    oracle_key k{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const rational& q = op.mat.at0(i, j);
            EXPECT_EQ(q.numerator % q.denominator, 0);
            k[static_cast<std::size_t>(3 * i + j)] = q.numerator / q.denominator;
        }
        const rational& t = op.mat.at0(i, 3);
        EXPECT_EQ((t.numerator * 24) % t.denominator, 0);
        std::int64_t v = (t.numerator * 24 / t.denominator) % 24;
        if (v < 0) v += 24;
        k[static_cast<std::size_t>(9 + i)] = v;
    }
    k[12] = op.time_inv;
    return k;
}

// The operators of g as a set over the parent's operators; false when one is not the parent's.
inline bool set_of(const subgroup_parent& p, const group_type& g, op_set& out) {
    out.assign(static_cast<std::size_t>((p.ops.size() + 63) / 64), 0);
    for (int k = 0; k < g.multip; ++k) {
        const auto it = p.index.find(oracle_key_of(g.op[static_cast<std::size_t>(k)]));
        if (it == p.index.end()) return false;
        out[static_cast<std::size_t>(it->second / 64)] |= std::uint64_t{1} << (it->second % 64);
    }
    return set_count(out) == g.multip;
}

}  // namespace zyml_test
