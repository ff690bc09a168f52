// Storage and filling of the setting-equivalence table.
#include <zymbrel/tables/system_equiv.hpp>

#include <zymbrel/foundation/format.hpp>

#include <mutex>

#include "system_equiv_data.hpp"

namespace zyml {

// Builds the equivalence table from the compiled rows, once per process. Each of the five texts
// goes through fmt_a with the width of its field, and the loaded flag is raised after the last
// row.
std::vector<system_equiv_type> system_equiv;
bool system_equiv_loaded = false;

void set_system_equiv() {
    // Filled exactly once, even when threads call this at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        // The loop indexes without a check, so the vector must have exactly system_equiv_rows
        // entries by then. One that already has that size is kept, and its text fields are
        // overwritten.
        if (system_equiv.size() != static_cast<std::size_t>(system_equiv_rows))
            system_equiv.assign(system_equiv_rows, system_equiv_type{});
        for (int n = 0; n < system_equiv_rows; ++n) {
            const detail::system_equiv_row_data& src = detail::system_equiv_data[n];
            system_equiv_type& row = system_equiv[n];
            row.schoenflies = fmt_a(src.schoenflies, static_cast<int>(system_equiv_schoenflies_width));
            row.transf_1 = fmt_a(src.transf_1, static_cast<int>(system_equiv_transf_1_width));
            row.transf_2 = fmt_a(src.transf_2, static_cast<int>(system_equiv_transf_2_width));
            row.transf_3 = fmt_a(src.transf_3, static_cast<int>(system_equiv_transf_3_width));
            row.transf_4 = fmt_a(src.transf_4, static_cast<int>(system_equiv_transf_4_width));
        }
        system_equiv_loaded = true;
    });
}

}  // namespace zyml
