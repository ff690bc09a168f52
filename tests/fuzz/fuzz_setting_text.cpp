// Setting texts: inverse_setting of orders 3 to 11 gives a text that reads and inverts back to
// the setting, or a failure with the text given back; a text with the coordinate letters of an
// operator before its ";" is never inverted; the single-precision setting readers never crash.
#include "fuzz_support.hpp"

using namespace zyml;
using namespace zyml_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    if (size == 0) return 0;
    const int d = 3 + data[0] % 9;
    const std::string text(text_of(data + 1, size - 1));

    clear_error();
    const std::string inv = inverse_setting(text, d);
    if (err_zyml.error_code != 0) {
        require_clean_failure(text);
        require(inv == text, "a failed inverse does not give the text back", text);
    } else {
        require(std::string_view(text).substr(0, text.find(';')).find_first_of(xyz) == std::string_view::npos,
                "a text in coordinate letters is inverted as a setting", text, inv);
        clear_error();
        const std::string back = inverse_setting(inv, d);
        require(err_zyml.error_code == 0, "the inverse setting does not read back", text, inv + ": " + err_zyml.message);
        rational_matrix a(d, d), b(d, d);
        get_mat_from_symb_int(text, a);
        get_mat_from_symb_int(back, b);
        require(err_zyml.error_code == 0 && same_values(a, b), "the inverse of the inverse is another setting", text,
                inv + " -> " + back);
    }

    // The single-precision readers of matrices, vectors and fractions.
    mat3_r m{};
    vec3_r o{};
    clear_error();
    get_transf(text, m, &o);
    (void)get_mat_from_symb(text, "xyz");
    (void)get_vec_from_fracstr(text);
    (void)read_fract(text);
    return 0;
}
