// The Shubnikov group table: the 1651 magnetic space-group types in OG order,
// each with its BNS and OG numbers and symbols, its unified symbol, its magnetic
// Hall symbol and a list of generators in the BNS setting, and the index from
// BNS order to the rows.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zyml {

inline constexpr int shubnikov_group_count = 1651;

// Widths of the fixed-length fields of a row.
inline constexpr std::size_t shubnikov_bns_num_width = 7;
inline constexpr std::size_t shubnikov_bns_symb_width = 12;
inline constexpr std::size_t shubnikov_og_num_width = 11;
inline constexpr std::size_t shubnikov_og_symb_width = 14;
inline constexpr std::size_t shubnikov_uni_symb_width = 27;
inline constexpr std::size_t shubnikov_mhall_width = 20;
inline constexpr std::size_t shubnikov_generators_width = 104;

// One magnetic space group as seven texts, each left-aligned and padded with
// blanks to exactly its field width. The default record is all blanks.
struct shubnikov_info_type {
    std::string bns_num = std::string(shubnikov_bns_num_width, ' ');        // "5.17"
    std::string bns_symb = std::string(shubnikov_bns_symb_width, ' ');      // "C_a2"
    std::string og_num = std::string(shubnikov_og_num_width, ' ');          // "3.6.13"
    std::string og_symb = std::string(shubnikov_og_symb_width, ' ');        // "P_C2"
    std::string uni_symb = std::string(shubnikov_uni_symb_width, ' ');      // "C2.1'_a[P2]"
    std::string mhall = std::string(shubnikov_mhall_width, ' ');            // "C 2y 1'a"
    std::string generators = std::string(shubnikov_generators_width, ' ');  // "x+1/2,y+1/2,z,1;-x,y,-z,1;x+1/2,y,z,-1"
};

// The table, empty until the first call of set_shubnikov_info, then 1651 rows:
// row k (the group with OG sequence number k, 1-based) is shubnikov_info[k - 1].
extern std::vector<shubnikov_info_type> shubnikov_info;
// True once the table has been filled; never reset.
extern bool shubnikov_info_loaded;

// litvin2it[b - 1] is the row (1-based) of the b-th magnetic group in BNS order,
// which is also its number in the magnetic database. Constant from the start.
extern const std::array<int, shubnikov_group_count> litvin2it;

// Fills the table on the first call, exactly once even when threads call it at the same time;
// every later call returns at once.
void set_shubnikov_info();

// A copy of row num (1..1651), filling the table first if needed. Any other num
// gives the all-blank record and leaves the table as it was.
shubnikov_info_type get_shubnikov_info(int num);

// Range-checked reading without a copy: row k (1..1651) of the table, filled on
// first use; for any other k a shared all-blank record, the table left as it was.
const shubnikov_info_type& shubnikov_info_row(int k);

// Range-checked litvin2it: the row of the b-th group in BNS order for b in
// 1..1651, and 0 for any other b.
int litvin2it_row(int b);

}  // namespace zyml
