// Groups of thousands of operators for the benchmarks: a group moved to a cell of many primitive
// cells under the program's capacity of 4096 operators, the largest such groups the capacity
// allows.
#pragma once

#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/requests/change_setting.hpp>

namespace zyml_bench {

// The program's capacity of 4096 operators while it lives, the library's own afterwards.
struct program_capacity {
    int saved = zyml::maxnum_op;
    program_capacity() { zyml::maxnum_op = 4096; }
    ~program_capacity() { zyml::maxnum_op = saved; }
};

struct large_cell {
    const char* hall;
    const char* setting;
    int multip;
    const char* bns_label;  // of its magnetic group, as the identification names it
};

// Pnma in a cell of 511 cells (4088 operators, 511 lattice points) and P1 in a cell of
// 13 x 15 x 21 cells (4095 lattice points).
inline const large_cell large_cells[] = {{"-P 2ac 2n", "511a,b,c;0,0,0", 4088, "62.441"},
                                         {"P 1", "13a,15b,21c;0,0,0", 4095, "1.1"}};

// The group of the Hall symbol, before its change of setting (err_zyml tells a failure).
inline zyml::spg_type hall_group(const char* hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    zyml::clear_error();
    zyml::get_generators_from_hall(hall, gen, ngen);
    zyml::spg_type g;
    zyml::init_spacegroup(g);
    if (zyml::err_zyml.error_code == 0) zyml::spaceg_constructor_genv(gen, g);
    return g;
}

// The group of a large cell, built and moved under the program's capacity; its multiplicity is
// c.multip unless err_zyml tells a failure.
inline zyml::spg_type large_cell_group(const large_cell& c) {
    program_capacity capacity;
    zyml::spg_type g = hall_group(c.hall);
    if (zyml::err_zyml.error_code == 0) zyml::change_setting_spaceg(c.setting, g);
    return g;
}

}  // namespace zyml_bench
