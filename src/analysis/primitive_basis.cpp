// A primitive basis of the lattice of a centred group.
#include <algorithm>
#include <iostream>
#include <vector>

#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>

#include "basis_change.hpp"
#include "distinct_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

struct candidate {
    rational v[3];
    rational length;  // squared length in cell units
};

bool null_column(const rational_matrix& m, int j) {
    return m(1, j).numerator == 0 && m(2, j).numerator == 0 && m(3, j).numerator == 0;
}

void add_candidates(const rational* x, std::vector<candidate>& list) {
    const rational zero{0, 1}, one{1, 1};
    for (int a = 0; a < 2; ++a) {
        if (a == 1 && x[0].numerator == 0) continue;
        for (int b = 0; b < 2; ++b) {
            if (b == 1 && x[1].numerator == 0) continue;
            for (int c = 0; c < 2; ++c) {
                if (c == 1 && x[2].numerator == 0) continue;
                candidate v;
                v.v[0] = x[0] - (a ? one : zero);
                v.v[1] = x[1] - (b ? one : zero);
                v.v[2] = x[2] - (c ? one : zero);
                v.length = v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2];
                bool placed = false;
                for (candidate& e : list) {
                    if (!rational_co_linear(std::span<const rational>(v.v, 3), std::span<const rational>(e.v, 3)))
                        continue;
                    if (rational_lt(v.length, e.length)) e = v;
                    placed = true;
                    break;
                }
                if (!placed) list.push_back(v);
            }
        }
    }
}

}  // namespace

rational_matrix get_p_matrix(const spg_type& grp, bool with_anti_translations) {
    const bool debug = zyml_debug;
    if (debug) {
        std::cout << std::string(8, ' ') << " => Constructing (P,0) matrix...." << '\n';
        std::cout << std::string(12, ' ') << "This matrix transforms the original basis in a primitive basis" << '\n';
    }
    clear_error();
    const bool has_centrings = grp.centrings.rows() >= 3;
    const bool has_anti = grp.anti_translations.rows() >= 3;
    const int ncent = has_centrings ? std::clamp(grp.num_centrings, 0, grp.centrings.cols()) : 0;
    const int nanti = (with_anti_translations && has_anti)
                          ? std::clamp(grp.num_anti_translations, 0, grp.anti_translations.cols())
                          : 0;
    int points = 1;
    for (int j = 1; j <= ncent; ++j)
        if (!null_column(grp.centrings, j)) ++points;
    for (int j = 1; j <= nanti; ++j)
        if (!null_column(grp.anti_translations, j)) ++points;
    if (points == 1) {
        if (debug) std::cout << std::string(12, ' ') << "The basis is already primitive" << '\n';
        return rational_matrix::identity(3);
    }
    const std::int64_t lattice_points =
        static_cast<std::int64_t>(grp.num_centrings) + 1 + (with_anti_translations ? grp.num_anti_translations : 0);

    std::vector<candidate> list;
    list.reserve(static_cast<std::size_t>(8 * (ncent + nanti) + 3));
    for (int j = 1; j <= ncent; ++j)
        if (!null_column(grp.centrings, j)) add_candidates(grp.centrings.column_span(j).data(), list);
    for (int j = 1; j <= nanti; ++j)
        if (!null_column(grp.anti_translations, j)) add_candidates(grp.anti_translations.column_span(j).data(), list);
    for (bool swapped = list.size() >= 2; swapped;) {
        swapped = false;
        for (std::size_t k = 0; k + 1 < list.size(); ++k)
            if (rational_gt(list[k].length, list[k + 1].length)) {
                std::swap(list[k], list[k + 1]);
                swapped = true;
            }
    }
    for (int u = 0; u < 3; ++u) {
        candidate e;
        for (int i = 0; i < 3; ++i) e.v[i] = rational{i == u ? 1 : 0, 1};
        e.length = rational{1, 1};
        list.push_back(e);
    }

    // The rotations to keep integral, each distinct block once.
    distinct_blocks blocks;
    if (!blocks.collect(grp.op, grp.multip)) {
        set_failure("Get_P_Matrix@SPACEG: A primitive basis cannot be found");
        return rational_matrix(3, 3);
    }
    const int total = static_cast<int>(list.size());
    rational_matrix p(3, 3);
    basis_change change;
    for (int i = 0; i < total; ++i)
        for (int j = i + 1; j < total; ++j)
            for (int k = j + 1; k < total; ++k) {
                for (int r = 0; r < 3; ++r) {
                    p.at0(r, 0) = list[static_cast<std::size_t>(i)].v[r];
                    p.at0(r, 1) = list[static_cast<std::size_t>(j)].v[r];
                    p.at0(r, 2) = list[static_cast<std::size_t>(k)].v[r];
                }
                clear_error();
                const rational det = rational_determ(p);
                if (det.numerator == 0) continue;
                // One lattice point in the cell: |1 / det| = the number of lattice points.
                using rational_detail::i128;
                const i128 num = det.numerator < 0 ? -static_cast<i128>(det.numerator) : det.numerator;
                if (static_cast<i128>(det.denominator) != num * lattice_points) continue;
                if (det.numerator < 0)
                    for (int r = 0; r < 3; ++r) p.at0(r, 0) = -p.at0(r, 0);
                if (!change.set(p)) continue;
                bool integral = true;
                for (std::size_t b = 0; b < blocks.size() && integral; ++b) integral = change.keeps_integral(blocks[b]);
                if (!integral) continue;
                if (debug) {
                    rational_matrix aug = rational_matrix::identity(4);
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c) aug.at0(r, c) = p.at0(r, c);
                    std::string symb = get_symb_from_rational_mat(aug, "abc");
                    if (symb.size() > 256) symb.resize(256);
                    while (!symb.empty() && symb.back() == ' ') symb.pop_back();
                    std::cout << std::string(12, ' ') << "Original setting --> Primitive setting transformation: "
                              << symb << '\n';
                }
                return p;
            }
    set_failure("Get_P_Matrix@SPACEG: A primitive basis cannot be found");
    return rational_matrix(3, 3);
}

}  // namespace zyml
