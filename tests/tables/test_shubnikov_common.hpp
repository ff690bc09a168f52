// Helpers shared by the tests of the Shubnikov group table.
#pragma once

#include <zymbrel/tables/shubnikov.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace shubtest {

inline std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

inline std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// Magnetic type named by a unified symbol.
inline int type_from_uni(std::string_view uni) {
    if (uni.find(".1'_") != std::string_view::npos) return 4;
    if (uni.size() >= 3 && uni.substr(uni.size() - 3) == ".1'") return 2;
    if (uni.size() >= 2 && uni.substr(uni.size() - 2) == ".1") return 1;
    return 3;
}

// One row with its texts trimmed and its numbers taken apart.
struct row_view {
    int row = 0;
    std::string bns_num, bns_symb, og_num, og_symb, uni_symb, mhall, generators;
    int bns_n = 0, bns_m = 0;
    int og_n = 0, og_m = 0, og_k = 0;
    int type = 0;
    std::vector<std::string> items;  // the generator list split at ";"
};

inline const std::vector<row_view>& rows() {
    static const std::vector<row_view> all = [] {
        std::vector<row_view> v;
        for (int k = 1; k <= zyml::shubnikov_group_count; ++k) {
            const zyml::shubnikov_info_type& r = zyml::shubnikov_info_row(k);
            row_view x;
            x.row = k;
            x.bns_num = rtrim(r.bns_num);
            x.bns_symb = rtrim(r.bns_symb);
            x.og_num = rtrim(r.og_num);
            x.og_symb = rtrim(r.og_symb);
            x.uni_symb = rtrim(r.uni_symb);
            x.mhall = rtrim(r.mhall);
            x.generators = rtrim(r.generators);
            auto b = split(x.bns_num, '.');
            auto o = split(x.og_num, '.');
            if (b.size() == 2) {
                x.bns_n = std::stoi(b[0]);
                x.bns_m = std::stoi(b[1]);
            }
            if (o.size() == 3) {
                x.og_n = std::stoi(o[0]);
                x.og_m = std::stoi(o[1]);
                x.og_k = std::stoi(o[2]);
            }
            x.type = type_from_uni(x.uni_symb);
            x.items = split(x.generators, ';');
            v.push_back(std::move(x));
        }
        return v;
    }();
    return all;
}

inline const row_view& row(int k) { return rows().at(static_cast<std::size_t>(k - 1)); }

// The type-1 row of each space-group number n (its BNS and OG numbers share n).
inline const row_view& type1_row(int n) {
    static const std::map<int, int> index = [] {
        std::map<int, int> m;
        for (const row_view& r : rows())
            if (r.type == 1) m[r.bns_n] = r.row;
        return m;
    }();
    return row(index.at(n));
}

// Standard Hermann-Mauguin symbol of space group n, as the table writes it.
inline const std::string& standard_symbol(int n) { return type1_row(n).bns_symb; }

// Crystal family of a space-group number: 0 triclinic .. 5 cubic.
inline int crystal_family(int n) {
    if (n <= 2) return 0;
    if (n <= 15) return 1;
    if (n <= 74) return 2;
    if (n <= 142) return 3;
    if (n <= 194) return 4;
    return 5;
}

// Lattice-and-subscript form of a type-4 BNS symbol, such as "P_a" or "F_S".
inline std::string bns_form(const row_view& r) { return r.bns_symb.substr(0, 3); }

}  // namespace shubtest
