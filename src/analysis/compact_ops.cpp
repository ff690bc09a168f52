// The groups of Hall symbols in compact form: the generators a symbol reads as, and the closure of
// a set of generators.
#include "compact_ops.hpp"

#include <unordered_set>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/hall/hall_generators.hpp>

namespace zyml::analysis_detail {

bool read_hall_generators(std::string_view symbol, std::vector<compact_op>& gens, const compact_group* within) {
    gens.clear();
    clear_error();
    std::vector<std::string> text;
    int n = 0;
    get_generators_from_hall(symbol, text, n);
    if (err_zyml.error_code != 0 || n < 1) return false;
    gens.reserve(text.size());
    rational_matrix m(4, 4);
    for (const std::string& s : text) {
        int ti = 1;
        get_mat_from_symb_int(s, m, &ti);
        compact_op c;
        if (err_zyml.error_code != 0 || !compact_of(m, ti, c) || (within && within->find(c) < 0)) return false;
        gens.push_back(c);
    }
    return true;
}

bool compact_closure(const std::vector<compact_op>& gens, compact_group& out, std::size_t limit) {
    std::vector<std::pair<std::uint64_t, compact_op>> all{{key_of(compact_identity), compact_identity}};
    std::unordered_set<std::uint64_t> seen{all[0].first};
    // Every element times every generator, until nothing new appears.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const compact_op& g : gens) {
            compact_op c;
            if (!compose_ops(all[i].second, g, c)) return false;
            const std::uint64_t k = key_of(c);
            if (seen.count(k)) continue;
            if (all.size() >= limit) return false;
            seen.insert(k);
            all.emplace_back(k, c);
        }
    }
    out.assign_sorted(all);
    return true;
}

}  // namespace zyml::analysis_detail
