// Hall symbols: a symbol read gives generators that read as operators and build a group (or a
// clean failure); a refused symbol leaves no generators.
#include "fuzz_support.hpp"

#include <vector>

using namespace zyml;
using namespace zyml_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    if (size == 0) return 0;
    const bool real_shift = (data[0] & 1u) != 0;
    const std::string text(text_of(data + 1, size - 1));
    maxnum_op = 256;

    std::vector<std::string> gen{"stale"};
    int ngen = -1;
    clear_error();
    get_generators_from_hall(text, gen, ngen, real_shift);
    if (err_zyml.error_code != 0) {
        require_clean_failure(text);
        require(gen.empty() && ngen == 0, "a refused symbol left generators", text);
        return 0;
    }
    require(ngen >= 1 && static_cast<std::size_t>(ngen) == gen.size(), "generator count", text);
    for (const auto& g : gen) {
        clear_error();
        (void)get_op_from_symb(g);
        require(err_zyml.error_code == 0, "a generator of the symbol does not read", text, g);
    }
    spg_type grp;
    clear_error();
    spaceg_constructor_genv(gen, grp);
    if (err_zyml.error_code != 0) require_clean_failure(text);
    return 0;
}
