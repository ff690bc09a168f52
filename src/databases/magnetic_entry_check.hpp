// The check of each entry of the magnetic database as it is read, against itself and against the
// compiled Shubnikov table at its position, so that no entry of a damaged file is taken for another
// group (the identification reads every entry, a request one).
//
// An entry g agrees with row litvin2it[g - 1] of the table when:
//   - its BNS and OG numbers (the integers and the labels), its unified, BNS and OG symbols are
//     the table's, and its magnetic type is the one the table's unified symbol names;
//   - its BNS lattice lists the three cell edges and then exactly the centring translations of
//     the lattice letter of the table's BNS symbol;
//   - its counts agree with what they count: the operator count with the general position (site
//     1), which a grey entry lists without its time-reversed half; every Wyckoff multiplicity with
//     the site's positions times the centrings plus one; so for the OG block of a type-4 entry;
//   - its BNS operator list and its general position hold the same operators, each once, time
//     inversion included (read from the moment matrix of a position as the request reads it),
//     modulo whole cell translations and the centrings;
//   - its operator list holds every generator of the table's row.
// Whether the operators make a group is not checked here: the request checks the entry it builds.
// The OG lists are checked for their counts only; nothing in the system reads them.
//
// The work is linear in the entry: integer keys of the operators, sorted per entry, in buffers
// kept from one entry to the next.
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyml::detail {

// Where the read groups of one setting block begin in the file: line numbers for the text file,
// byte offsets for the stream file.
struct magnetic_block_places {
    long long op_count = 0, op_list = 0, vectors = 0, site_count = 0;
    std::vector<long long> ops;        // each operator of the list
    std::vector<long long> sites;      // the read group of each Wyckoff site
    std::vector<long long> positions;  // each position of site 1, the general position
    void clear() {
        op_count = op_list = vectors = site_count = 0;
        ops.clear();
        sites.clear();
        positions.clear();
    }
};

struct magnetic_entry_places {
    long long names = 0, type = 0;
    magnetic_block_places bns, og;
};

class magnetic_entry_check {
public:
    // For the database being read, once its point-operator tables are; unit names the places
    // ("line" or "byte").
    magnetic_entry_check(const magnetic_dbase_type& db, std::string_view unit);

    // What the last entry read disagrees in, with itself or with the table; empty when nothing.
    std::string fault(const magnetic_entry_places& at);

    // The BNS symbol of the table's row for entry g, the name of the entry in messages.
    static std::string table_symbol(int g);

private:
    struct keyed {
        std::uint64_t key;
        int index;  // operator or position, 0-based; a grey entry's time-reversed copies add 96
    };
    std::string header_fault(const mag_group_type& grp, int row, const magnetic_entry_places& at) const;
    std::string lattice_fault(const mag_group_type& grp, int row, const magnetic_block_places& at) const;
    std::string count_fault(const mag_group_type& grp, const mag_setting_lists_type& lists, const magnetic_block_places& at,
                            const char* setting) const;
    std::string operator_fault(const mag_group_type& grp, int row, const magnetic_block_places& at);
    std::string place(long long mark) const;
    std::string places(long long first, long long second) const;
    std::uint64_t key(int code, std::array<int, 3> t, int time_inv) const;
    std::array<int, 3> in_units(const std::array<int, 3>& num, int den) const;

    const magnetic_dbase_type& db_;
    std::string unit_;
    std::array<int, magnetic_point_op_total> codes_{};
    std::array<int, magnetic_point_op_hex_total> hex_codes_{};
    // Per entry: the common denominator of its translations and its centrings in units of it.
    int denom_ = 1;
    std::vector<std::array<int, 3>> centrings_;
    std::vector<keyed> list_, general_;
};

}  // namespace zyml::detail
