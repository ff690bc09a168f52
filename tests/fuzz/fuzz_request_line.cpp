// The program's request line: the line split by its grammar, then the group of the request built
// as the dialogue builds it (request text or database road, with the setting after "::"), and its
// report written. Never a crash; a failure has its message; a group built is consistent.
#include "fuzz_support.hpp"

#include <memory>
#include <optional>
#include <string_view>

#include <internal/driver/kestrum.hpp>
#include <internal/driver/request_line.hpp>

using namespace zyml;
using namespace zyml_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    const std::string input(text_of(data, size));
    const std::string line = input.substr(0, input.find('\n'));
    maxnum_op = 256;  // bounds the work of one input

    clear_error();
    const std::optional<detail::group_request> parsed = kestrum::parse_request_line(line);
    if (!parsed) {
        require_clean_failure(line);
        return 0;
    }
    const detail::group_request& req = *parsed;
    const std::string_view setting = req.setting ? std::string_view(*req.setting) : std::string_view();
    require(req.group_text.find('\t') == std::string::npos && setting.find('\t') == std::string_view::npos,
            "a tab in the parts of the line", line);
    require(req.group_text.size() <= line.size() && setting.size() <= line.size(), "parts longer than the line", line);
    require(req.mode == "SUPER" || req.mode == "SHUBN" || req.mode.empty(), "unknown mode", line, req.mode);
    require(!req.setting || !req.setting->empty(), "a blank setting counted as present", line);
    if (kestrum::blank_line(line)) return 0;

    kestrum::to_std = req.trn_to;
    std::unique_ptr<spg_type> grp;
    clear_error();
    kestrum::set_qolt(req.group_text, grp, req.mode, req.setting);
    if (err_zyml.error_code != 0 || !grp) {
        if (err_zyml.error_code != 0) require_clean_failure(line);
        return 0;
    }
    const spg_type& g = *grp;
    for (const char c : g.init_label)
        require(!(static_cast<unsigned char>(c) < 0x20 || c == 0x7f), "a control byte in the label", line, g.init_label);
    require(g.multip >= 1 && static_cast<int>(g.op.size()) == g.multip &&
                static_cast<int>(g.symb_op.size()) == g.multip,
            "a built group with inconsistent sizes", line);
    grp->inv = get_inv_op(grp->op);
    std::ostringstream report;
    clear_error();
    write_spacegroup_info(g, report);
    require(err_zyml.error_code == 0, "the report of a built group fails", line, err_zyml.message);
    return 0;
}
