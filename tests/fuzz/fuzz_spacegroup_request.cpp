// Group requests: the first line of the input is a request text (generator list, number,
// Hermann-Mauguin, Hall, compact, BNS or unified symbol), the second, when present, a setting the
// group is then moved to. A group built is consistent and its symbols read back; a failure has its
// message, and a failed change of setting leaves the group as it was.
#include "fuzz_support.hpp"

#include <memory>
#include <vector>

using namespace zyml;
using namespace zyml_fuzz;

namespace {

void check_built(const spg_type& g, std::string_view text) {
    require(g.multip >= 1 && static_cast<int>(g.op.size()) == g.multip &&
                static_cast<int>(g.symb_op.size()) == g.multip,
            "a built group with inconsistent sizes", text);
    for (int i = 0; i < g.multip; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        clear_error();
        const symm_oper_type again = get_op_from_symb(g.symb_op[k]);
        require(err_zyml.error_code == 0 && same_values(again.mat, g.op[k].mat),
                "a symbol of the group does not read back to its operator", text, g.symb_op[k]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    const std::string input(text_of(data, size));
    const std::size_t nl = input.find('\n');
    const std::string request = input.substr(0, nl);
    maxnum_op = 256;  // bounds the work of one input

    std::unique_ptr<spg_type> g;
    clear_error();
    set_spacegroup_gen(request, g);
    if (err_zyml.error_code != 0) {
        require_clean_failure(input);
        return 0;
    }
    require(g != nullptr, "a request that succeeded left no group", input);
    check_built(*g, input);

    if (nl == std::string::npos || g->d != 4) return 0;
    const std::string setting = input.substr(nl + 1);
    const std::vector<std::string> before = g->symb_op;
    const int multip = g->multip;
    change_setting_spaceg(setting, *g);
    if (err_zyml.error_code != 0) {
        require_clean_failure(input);
        require(g->multip == multip && g->symb_op == before, "a failed change of setting changed the group", input,
                err_zyml.message);
    } else {
        check_built(*g, input);
    }
    return 0;
}
