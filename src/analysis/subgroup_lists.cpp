// Candidates and generator lists of the subgroup searches, and the list file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>

#include <internal/foundation/trim.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/symbols.hpp>

#include "exact_ops.hpp"
#include "subgroup_search.hpp"

namespace zyml::analysis_detail {

namespace {

using detail::rtrim;

int ops_available(const group_type& g) { return std::min<int>(g.multip, static_cast<int>(g.op.size())); }

// Symbol of operator k (1-based) of a group as stored, without trailing blanks.
std::string symbol_at(const group_type& g, int k) {
    if (k >= 1 && k <= static_cast<int>(g.symb_op.size())) return std::string(rtrim(g.symb_op[static_cast<std::size_t>(k - 1)]));
    return string_from_op(g.op[static_cast<std::size_t>(k - 1)]);
}

void add_candidate(subgroup_candidates& c, std::string text) {
    const int saved_code = err_zyml.error_code;
    const std::string saved_message = err_zyml.message;
    symm_oper_type op = get_op_from_symb(text);
    const bool ok = err_zyml.error_code == 0 && op.mat.rows() >= 2;
    // Reading a symbol is a step of the search, not a failure of it: the record is left as it was.
    err_zyml.error_code = saved_code;
    err_zyml.message = saved_message;
    c.texts.push_back(std::move(text));
    c.ops.push_back(std::move(op));
    c.readable.push_back(ok);
}

// The pure centring translations: operator u k + 1 (1-based) for k = 1..num_centrings, with u
// numops for a parent without an inversion centre and 2 numops for a centric one. Places beyond
// the operator list are not read.
void centring_table(const spg_type& parent, subgroup_candidates& c) {
    const int n = ops_available(parent);
    const int u = parent.centred != 1 ? 2 * parent.numops : parent.numops;
    for (int k = 1; k <= parent.num_centrings; ++k) {
        const std::int64_t pos = static_cast<std::int64_t>(u) * k + 1;
        if (u < 1 || pos > n) break;
        c.centrings.push_back(symbol_at(parent, static_cast<int>(pos)));
        c.centring_ops.push_back(parent.op[static_cast<std::size_t>(pos - 1)]);
    }
}

}  // namespace

bool is_trivial_parent(const spg_type& parent) {
    if (parent.multip == 1) return true;
    if (parent.multip != 2) return false;
    std::string text;
    if (parent.symb_op.size() >= 2)
        text = parent.symb_op[1];
    else if (parent.op.size() >= 2)
        return is_inversion_centre_exact(parent.op[1]);
    else
        return false;
    const int saved_code = err_zyml.error_code;
    const std::string saved_message = err_zyml.message;
    const symm_oper_type op = get_op_from_symb(text);
    const bool ok = err_zyml.error_code == 0;
    err_zyml.error_code = saved_code;
    err_zyml.message = saved_message;
    return ok && is_inversion_centre_exact(op);
}

bool generator_candidates(const spg_type& parent, subgroup_candidates& out) {
    out = subgroup_candidates{};
    std::vector<std::string> gen;
    int d = 0, ngen = 0;
    get_generators_from_str(parent.generators_list, d, gen, ngen);
    if (err_zyml.error_code != 0) return false;
    out.d = d;
    centring_table(parent, out);
    const bool centric = parent.centred != 1;
    symm_oper_type inversion;
    if (centric) {
        allocate_op(parent.d, inversion);
        if (parent.numops >= 1 && parent.numops < ops_available(parent))
            inversion = parent.op[static_cast<std::size_t>(parent.numops)];
    }
    for (int k = 0; k < ngen && k < static_cast<int>(gen.size()); ++k) {
        const std::string text(rtrim(gen[static_cast<std::size_t>(k)]));
        const int saved_code = err_zyml.error_code;
        const std::string saved_message = err_zyml.message;
        const symm_oper_type op = get_op_from_symb(text);
        const bool read = err_zyml.error_code == 0 && op.mat.rows() >= 2;
        err_zyml.error_code = saved_code;
        err_zyml.message = saved_message;
        if (read) {
            // Inversion centres and pure centrings come back through the products and the lattice
            // passes.
            set_identity_matrix(op.mat.rows());
            if (is_op_inversion_centre(op) || is_op_lattice_centring(op)) continue;
        }
        add_candidate(out, text);
        if (centric && read) {
            const symm_oper_type p = multiply_symm_oper(op, inversion);
            add_candidate(out, std::string(rtrim(string_from_op(p))));
        }
    }
    return true;
}

void reduced_set_candidates(const spg_type& parent, subgroup_candidates& out) {
    out = subgroup_candidates{};
    out.d = parent.d;
    centring_table(parent, out);
    const int n = ops_available(parent);
    const int numops = std::min(parent.numops, n);
    for (int k = 2; k <= numops; ++k) add_candidate(out, symbol_at(parent, k));
    if (parent.centred != 1 && numops >= 1) {
        for (int k = numops + 1; k <= 2 * numops && k <= n; ++k) add_candidate(out, symbol_at(parent, k));
        if (numops + 1 <= n) add_candidate(out, symbol_at(parent, numops + 1));
    }
}

std::int64_t list_capacity(std::int64_t n, std::int64_t num_centrings, std::int64_t cap_limit) {
    if (n <= 0) return 2;
    const long double m = std::max<std::int64_t>(num_centrings, 1);
    const long double nn = static_cast<long double>(n);
    const long double v = nn * nn * nn * nn * m * m;
    const std::int64_t capped = v >= static_cast<long double>(cap_limit) ? cap_limit : static_cast<std::int64_t>(v);
    return capped + 2;
}

void form_generator_lists(const subgroup_candidates& c, std::int64_t capacity, bool second_pass, list_store& lists) {
    lists.prefix.clear();
    lists.item.clear();
    const int n = static_cast<int>(c.texts.size());
    const int nc = static_cast<int>(c.centrings.size());
    const std::size_t cap = capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
    auto append = [&](std::int32_t prefix, std::int32_t item) {
        lists.prefix.push_back(prefix);
        lists.item.push_back(item);
    };
    auto full = [&] { return lists.size() >= cap; };

    // Operator identities of the items, for the lattice passes: two items are the same operator
    // when their keys (modulo the lattice) are equal; an unreadable text is an operator of its own.
    std::vector<int> op_id(static_cast<std::size_t>(n + nc), -1);
    {
        std::map<op_key, int> ids;
        int next = 0;
        for (int k = 0; k < n + nc; ++k) {
            const bool is_c = k >= n;
            const bool ok = is_c || c.readable[static_cast<std::size_t>(k)];
            if (!ok) {
                op_id[static_cast<std::size_t>(k)] = next++;
                continue;
            }
            const symm_oper_type& op = is_c ? c.centring_ops[static_cast<std::size_t>(k - n)] : c.ops[static_cast<std::size_t>(k)];
            auto [it, inserted] = ids.emplace(exact_op_key(op), next);
            if (inserted) ++next;
            op_id[static_cast<std::size_t>(k)] = it->second;
        }
    }
    std::vector<std::string_view> text(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) text[static_cast<std::size_t>(k)] = c.texts[static_cast<std::size_t>(k)];

    // Singles and pairs (they reach the capacity only for several hundred candidates and then
    // stop there; the store stays full, so the triples stop at once).
    for (int l = 0; l < n && !full(); ++l) append(-1, l);
    const std::int32_t first_pair = static_cast<std::int32_t>(lists.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (text[static_cast<std::size_t>(i)] == text[static_cast<std::size_t>(j)] || full()) continue;
            append(i, j);
        }
    // Triples: (i, j, k) extends the pair (i, j), met in the same order as the pairs were formed.
    std::int32_t pair = first_pair;
    bool stop = false;
    for (int i = 0; i + 2 < n && !stop; ++i)
        for (int j = i + 1; j < n && !stop; ++j) {
            if (text[static_cast<std::size_t>(i)] == text[static_cast<std::size_t>(j)]) continue;
            const std::int32_t ij = pair++;
            for (int k = j + 1; k < n; ++k) {
                if (text[static_cast<std::size_t>(i)] == text[static_cast<std::size_t>(k)] ||
                    text[static_cast<std::size_t>(j)] == text[static_cast<std::size_t>(k)])
                    continue;
                if (full()) {
                    std::cout << "Warning: Maximum number of generator lists reached at 3-generators loop\n";
                    stop = true;
                    break;
                }
                append(ij, k);
            }
        }
    if (nc < 1) return;

    // Whether centring k (0-based) is among the operators of list l.
    auto holds = [&](std::size_t l, int k) {
        const int want = op_id[static_cast<std::size_t>(n + k)];
        for (std::int64_t t = static_cast<std::int64_t>(l); t >= 0; t = lists.prefix[static_cast<std::size_t>(t)])
            if (op_id[static_cast<std::size_t>(lists.item[static_cast<std::size_t>(t)])] == want) return true;
        return false;
    };
    // First lattice pass.
    const std::size_t n0 = lists.size();
    stop = false;
    for (int k = 0; k < nc && !stop; ++k)
        for (std::size_t l = 0; l < n0; ++l) {
            if (holds(l, k)) continue;
            if (full()) {
                std::cout << "Warning: Maximum number of generator lists reached at first Lattice-generators loop\n";
                stop = true;
                break;
            }
            append(static_cast<std::int32_t>(l), n + k);
        }
    if (!second_pass || nc < 2) return;
    // Second lattice pass, over the lists n0+1..2 n0+1 (1-based): the lists extended by the first
    // centring and, after them, the first list extended by the second centring. A list of that
    // range that does not exist (the store filled before it was formed) is not visited.
    for (int k = 0; k < nc; ++k)
        for (std::size_t l = n0; l <= 2 * n0 && l < lists.size(); ++l) {
            if (holds(l, k)) continue;
            if (full()) {
                std::cout << "Warning: Maximum number of generator lists reached at second Lattice-generators loop\n";
                return;
            }
            append(static_cast<std::int32_t>(l), n + k);
        }
}

std::string list_text(const subgroup_candidates& c, const list_store& lists, std::size_t t) {
    std::int32_t chain[8];
    int depth = 0;
    for (std::int64_t k = static_cast<std::int64_t>(t); k >= 0 && depth < 8; k = lists.prefix[static_cast<std::size_t>(k)])
        chain[depth++] = lists.item[static_cast<std::size_t>(k)];
    const int n = static_cast<int>(c.texts.size());
    std::string s;
    for (int q = depth - 1; q >= 0; --q) {
        const int it = chain[q];
        if (q != depth - 1) s += ';';
        s += it < n ? c.texts[static_cast<std::size_t>(it)] : c.centrings[static_cast<std::size_t>(it - n)];
    }
    return std::string(rtrim(s));
}

bool write_list_file(const std::string& name, const subgroup_candidates& c, const list_store& lists) {
    auto warn = [&](const std::string& why) {
        std::cout << "Warning: The file " << name << " was not written: " << why << '\n';
        return false;
    };
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return warn("it is not a regular file");
    // No symbolic link followed, no blocking on a special file that appeared meanwhile.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return warn(std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return warn("it is not a regular file");
    }
    if (::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        return warn(std::strerror(e));
    }
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) {
        const int e = errno;
        ::close(fd);
        return warn(std::strerror(e));
    }
    bool ok = true;
    std::string line;
    for (std::size_t t = 0; t < lists.size() && ok; ++t) {
        line = " Generator list #";
        line += fmt_i(static_cast<long long>(t + 1), 6);
        line += "  ";
        line += list_text(c, lists, t);
        line += '\n';
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    const int e = errno;
    if (std::fclose(f) != 0 && ok) return warn(std::strerror(errno));
    if (!ok) return warn(std::strerror(e));
    return true;
}

}  // namespace zyml::analysis_detail
