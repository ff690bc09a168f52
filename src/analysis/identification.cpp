// PLACEHOLDER, to be replaced by the identification against the magnetic database: until then
// every three-dimensional group fails with "identification not available", so that the callers'
// failure paths are in place.
#include <zymbrel/analysis/identification.hpp>

#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

void identify_group(spg_type& g, std::optional<std::string> database_path) {
    (void)database_path;
    clear_error();
    if (g.d < 4) {
        set_failure("Identify_Group@SPACEG: Group dimension < 4.");
    } else if (g.d > 4) {
        set_failure("Identify_Group@SPACEG: Superspace groups not implemented yet");
    } else {
        set_failure("Identify_Group@SPACEG: identification not available");
    }
}

}  // namespace zyml
