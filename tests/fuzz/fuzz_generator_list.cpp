// Generator lists through the list reader and both group constructors: a built group is closed
// under products and its symbols read back; a failed build leaves the record as it was.
#include "fuzz_support.hpp"

#include <vector>

using namespace zyml;
using namespace zyml_fuzz;

namespace {

// Everything a failed build must leave alone.
struct snapshot {
    int multip, d, numops, mag_type, num_centrings;
    bool magnetic;
    std::string generators_list, pg_symbol, spg_symbol;
    std::vector<std::string> symb_op;
    // Copies the fields by value, so a later build on the same record cannot alter the snapshot. A
    // field added to the struct must be both set here and compared in same() to take part in the
    // check.
    explicit snapshot(const spg_type& g)
        : multip(g.multip), d(g.d), numops(g.numops), mag_type(g.mag_type), num_centrings(g.num_centrings),
          magnetic(g.magnetic), generators_list(g.generators_list), pg_symbol(g.pg_symbol), spg_symbol(g.spg_symbol),
          symb_op(g.symb_op) {}
    bool same(const spg_type& g) const {
        return multip == g.multip && d == g.d && numops == g.numops && mag_type == g.mag_type &&
               num_centrings == g.num_centrings && magnetic == g.magnetic && generators_list == g.generators_list &&
               pg_symbol == g.pg_symbol && spg_symbol == g.spg_symbol && symb_op == g.symb_op;
    }
};

void check_group(const spg_type& g, std::string_view text) {
    // Comes first because the loops below index op and symb_op up to multip; finding() aborts, so
    // they never run on short vectors.
    require(g.multip >= 1 && static_cast<int>(g.op.size()) == g.multip &&
                static_cast<int>(g.symb_op.size()) == g.multip,
            "a built group with inconsistent sizes", text);
    for (int i = 0; i < g.multip; ++i) {
        clear_error();
        const symm_oper_type again = get_op_from_symb(g.symb_op[static_cast<std::size_t>(i)]);
        require(err_zyml.error_code == 0 && same_values(again.mat, g.op[static_cast<std::size_t>(i)].mat),
                "a symbol of the group does not read back to its operator", text, g.symb_op[static_cast<std::size_t>(i)]);
    }
    // The closure test compares up to multip cubed operators, 13824 for 24, so larger groups get
    // only the size and symbol checks.
    if (g.multip > 24) return;
    for (int i = 0; i < g.multip; ++i)
        for (int j = 0; j < g.multip; ++j) {
            const symm_oper_type p = multiply_symm_oper(g.op[static_cast<std::size_t>(i)], g.op[static_cast<std::size_t>(j)]);
            bool found = false;
            // Stops at the first operator equal to the product, and the order of the factors
            // matters, so both i x j and j x i are tried.
            for (int k = 0; k < g.multip && !found; ++k) found = equal_symm_oper(p, g.op[static_cast<std::size_t>(k)]);
            require(found, "a product is not in the group", text,
                    g.symb_op[static_cast<std::size_t>(i)] + " x " + g.symb_op[static_cast<std::size_t>(j)]);
        }
}

template <class G, class Build>
void build_and_check(std::string_view text, Build build) {
    G g;
    // Fills the record with a known group first, so that a failed build has real contents to
    // preserve instead of an empty record.
    spaceg_constructor_str("-x,-y,z;x,-y,-z", g);
    // Must be taken after the filling and before build(g), since same() compares against this
    // state.
    const snapshot before(g);
    clear_error();
    build(g);
    if (err_zyml.error_code != 0) {
        require_clean_failure(text);
        require(before.same(g), "a failed build changed the record", text, err_zyml.message);
    } else {
        check_group(g, text);
        // The report of every built group: geometric symbols of its operators included.
        std::ostringstream info, dump;
        // check_group leaves the error state of its last symbol reading, so it is cleared to make
        // the next check speak for the report alone.
        clear_error();
        write_spacegroup_info(g, info);
        require(err_zyml.error_code == 0, "the report of a built group fails", text, err_zyml.message);
        // No clearing is needed here: the line above has just established that the error code is
        // 0.
        write_spacegroup_bin(g, dump);
        require(err_zyml.error_code == 0, "the record dump of a built group fails", text, err_zyml.message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silence_stdout();
    const std::string text(text_of(data, size));
    maxnum_op = 256;  // bounds the work of one input

    int d = 0, ngen = 0;
    std::vector<std::string> gen;
    clear_error();
    // Run for its own outcome only: gen, ngen and d are not passed on, and the constructors below
    // read the text again themselves.
    get_generators_from_str(text, d, gen, ngen);
    if (err_zyml.error_code != 0) require_clean_failure(text);

    build_and_check<spg_type>(text, [&](spg_type& g) { spaceg_constructor_str(text, g); });
    build_and_check<superspacegroup_type>(text, [&](superspacegroup_type& g) { spaceg_constructor_str(text, g); });

    // The same items as a vector of generator texts.
    std::vector<std::string> items;
    std::size_t start = 0;
    // Running p up to text.size() inclusive closes the last item, which has no ';' after it. For
    // "x,y,z;-x,-y,z" the items are cut at p = 5 and p = 13; "a;;b" keeps its empty middle item,
    // and an empty text gives one empty item.
    for (std::size_t p = 0; p <= text.size(); ++p)
        if (p == text.size() || text[p] == ';') {
            items.push_back(text.substr(start, p - start));
            start = p + 1;
        }
    if (!items.empty())
        build_and_check<superspacegroup_type>(text, [&](superspacegroup_type& g) { spaceg_constructor_genv(items, g); });
    return 0;
}
