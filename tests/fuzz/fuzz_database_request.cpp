// Database requests and the one-line request parser. The first input byte chooses the road: bit 0
// the magnetic (shipped data/) or the superspace database (the hand-made files of the request
// tests) of set_spacegroup_dbase, bit 1 the one-line parser set_qolt_from_string instead (with
// the setting applied when bit 2 is set). The rest is the request text. Never a crash; a failure
// has its message; a group built is consistent and its report is written.
#include "fuzz_support.hpp"

#include <memory>

using namespace zyml;
using namespace zyml_fuzz;

namespace {

const std::string& magnetic_dir() {
    static const std::string dir = std::string(ZYML_SOURCE_DIR) + "/data/";
    return dir;
}
const std::string& superspace_dir() {
    static const std::string dir = std::string(ZYML_SOURCE_DIR) + "/tests/requests/fixtures/superspace/";
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    if (size == 0) return 0;
    const std::uint8_t road = data[0];
    const std::string text(text_of(data + 1, size - 1));
    maxnum_op = 256;  // bounds the work of one input

    std::unique_ptr<spg_type> g;
    clear_error();
    const bool superspace = (road & 1u) != 0;
    const std::string& dir = superspace ? superspace_dir() : magnetic_dir();
    if ((road & 2u) != 0) {
        set_qolt_from_string(text, g, (road & 4u) != 0, dir);
    } else {
        // The database stays loaded from input to input (keepdb).
        set_spacegroup_dbase(text, superspace ? "SUPER" : "SHUBN", g, std::nullopt, std::nullopt, true, std::nullopt,
                             dir);
    }
    if (err_zyml.error_code != 0) {
        require_clean_failure(text);
        return 0;
    }
    if (!g) return 0;
    require(g->multip >= 1 && static_cast<int>(g->op.size()) == g->multip &&
                static_cast<int>(g->symb_op.size()) == g->multip,
            "a built group with inconsistent sizes", text);
    std::ostringstream report;
    clear_error();
    write_spacegroup_info(*g, report);
    require(err_zyml.error_code == 0, "the report of a built group fails", text, err_zyml.message);
    return 0;
}
