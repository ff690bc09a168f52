// Storage, filling and reading by position of the settings table.
#include <zymbrel/tables/spgr_info.hpp>

#include <mutex>

#include "spacegroup_data.hpp"

namespace zyml {

std::vector<spgr_info_type> spgr_info;
bool spgr_info_loaded = false;

namespace detail {

void fill_spgr_info() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (spgr_info.size() != static_cast<std::size_t>(spgr_info_rows)) spgr_info.resize(spgr_info_rows);
        for (int i = 0; i < spgr_info_rows; ++i) {
            const spgr_row_data& src = spgr_info_data[i];
            spgr_info_type& row = spgr_info[i];
            row.num_spg = src.num_spg;
            row.hm.assign(src.hm);
            row.hall.assign(src.hall);
            row.laue = src.laue;
            row.pg = src.pg;
            row.asu = src.asu;
            row.setting_code.assign(src.setting_code);
        }
        spgr_info_loaded = true;
    });
}

}  // namespace detail

spgr_info_type get_spgr_info(int num) {
    spgr_info_type result;
    if (num < 1 || num > spgr_info_rows) return result;
    set_spgr_info();
    // Guards against a table that a caller has emptied after the fill.
    if (spgr_info.size() < static_cast<std::size_t>(num)) return result;
    result = spgr_info[static_cast<std::size_t>(num - 1)];
    return result;
}

}  // namespace zyml
