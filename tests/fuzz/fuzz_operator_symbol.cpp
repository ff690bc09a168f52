// Operator and setting symbols through the symbol reader: never a crash, a failure always carries
// its message, and every operator read is written as a symbol that reads back to the same matrix.
#include "fuzz_support.hpp"

#include <array>

using namespace zyml;
using namespace zyml_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    const std::string text(text_of(data, size));
    (void)get_dimension_symmop(text);

    clear_error();
    const symm_oper_type op = get_op_from_symb(text);
    if (err_zyml.error_code != 0) {
        require_clean_failure(text);
    } else if (text.find('b') == std::string::npos && text.find("a1") == std::string::npos) {
        // Operator mode: the written symbol reads back to the same operator.
        const std::string written = string_from_op(op);
        require(err_zyml.error_code == 0, "an operator read cannot be written", text, err_zyml.message);
        clear_error();
        const symm_oper_type again = get_op_from_symb(written);
        require(err_zyml.error_code == 0, "the written symbol does not read back", text, written + ": " + err_zyml.message);
        require(same_values(op.mat, again.mat) && op.time_inv == again.time_inv && op.det == again.det,
                "the written symbol reads back to another operator", text, written);
    }

    // The geometric symbol of a three-dimensional operator read, whatever its entries.
    if (op.mat.rows() == 4 && op.mat.cols() == 4) {
        rotation_i3 w{};
        vector_r3 t{};
        std::array<rational, 3> exact{};
        bool integral = true;
        for (int i = 1; i <= 3 && integral; ++i) {
            for (int j = 1; j <= 3 && integral; ++j) {
                const rational& r = op.mat(i, j);
                integral = r.denominator > 0 && r.numerator % r.denominator == 0 &&
                           r.numerator / r.denominator >= INT32_MIN && r.numerator / r.denominator <= INT32_MAX;
                if (integral) w[i - 1][j - 1] = static_cast<int>(r.numerator / r.denominator);
            }
            t[i - 1] = rational_real(op.mat(i, 4));
            exact[static_cast<std::size_t>(i - 1)] = op.mat(i, 4);
        }
        if (integral) {
            (void)symmetry_symbol(w, exact);
            (void)symmetry_symbol(w, t);
        }
    }

    // The reader with the order of three-dimensional groups.
    rational_matrix m(4, 4);
    get_mat_from_symb_int(text, m);
    if (err_zyml.error_code != 0) require_clean_failure(text);
    return 0;
}
