// The check of each magnetic database entry against itself and against the Shubnikov table.
#include "magnetic_entry_check.hpp"

#include "position_time_inversion.hpp"
#include "quoted_bytes.hpp"

#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#include <internal/tables/shubnikov_data.hpp>

#include <algorithm>
#include <numeric>
#include <span>

namespace zyml::detail {

namespace {

// The largest common denominator of an entry's translations that the keys hold.
constexpr int max_denominator = 65535;
// Index offset of the time-reversed copy of a grey entry's position.
constexpr int reversed_copy = magnetic_max_wyckoff_positions;

// Whether text is the integers of parts joined by ".", without signs, blanks or leading zeros
// beyond those of the parts.
bool number_text_is(std::string_view text, std::span<const int> parts) {
    // At most ten digits are taken per part, so v stays below 10^10 and cannot overflow. An
    // eleventh digit is left unread and fails the test for the next "." or for the end of the
    // text. "3.1.8" agrees with the parts 3, 1, 8.
    std::size_t i = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
        const std::size_t start = i;
        long long v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 10) v = v * 10 + (text[i++] - '0');
        if (i == start || v != parts[k]) return false;
    }
    return i == text.size();
}

std::string joined(std::span<const int> parts) {
    std::string s;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) s += '.';
        s += std::to_string(parts[k]);
    }
    return s;
}

std::string quoted(std::string_view file_text) {
    std::string s(1, '"');
    s += quoted_bytes(file_text);
    s += '"';
    return s;
}

// The magnetic type that a unified symbol names: ".1" type 1, ".1'" the grey type 2, ".1'_" and
// a subscript type 4, any other (primed) symbol type 3.
int type_named(std::string_view uni) {
    // The last character tells the bare ending from the primed one: "P1.1" gives 1, "P1.1'" gives
    // 2, "P1.1'_c[P1]" has the mark inside and gives 4, and "P2'" falls through to 3.
    if (uni.ends_with(".1'")) return 2;
    if (uni.ends_with(".1")) return 1;
    if (uni.find(".1'_") != std::string_view::npos) return 4;
    return 3;
}

// The centring translations of a lattice letter, in twelfths of the cell edges.
std::span<const std::array<int, 3>> centrings_of(char letter) {
    // The arrays are static because the spans returned point into them. 6, 4 and 8 twelfths are
    // 1/2, 1/3 and 2/3. The zero translation is not listed, so a letter without a case, such as P,
    // gives an empty span.
    static constexpr std::array<int, 3> a[] = {{0, 6, 6}}, b[] = {{6, 0, 6}}, c[] = {{6, 6, 0}}, i[] = {{6, 6, 6}};
    static constexpr std::array<int, 3> f[] = {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}}, r[] = {{8, 4, 4}, {4, 8, 8}};
    switch (letter) {
    case 'A': return a;
    case 'B': return b;
    case 'C': return c;
    case 'I': return i;
    case 'F': return f;
    case 'R': return r;
    default: return {};
    }
}

std::int64_t floor_mod(std::int64_t a, std::int64_t n) {
    // The remainder takes the sign of a in C++: -1 % 4 is -1, which becomes 3. n must be positive.
    const std::int64_t m = a % n;
    return m < 0 ? m + n : m;
}

// An operator as the program prints it ("-x,-y,-z,+1"), its translation brought into [0,1).
std::string op_text(const int_mat3& rotation, const std::array<int, 3>& num, int denom, int time_inv) {
    rational_matrix m(4, 4);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) m(i, j) = make_rational(rotation[i - 1][j - 1], 1);
        m(i, 4) = make_rational(floor_mod(num[i - 1], denom), denom);
    }
    m(4, 4) = make_rational(1, 1);
    return get_symb_from_rational_mat(m, "xyz", time_inv);
}

int_mat3 rotation_of_code(int code) {
    // The nine base-3 digits are taken from the lowest up, row by row, each one less 1 being an
    // entry. 9841 has nine digits 1 and gives the zero matrix; 16484, larger by 1 + 81 + 6561,
    // gives the identity.
    int_mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j, code /= 3) r[i][j] = code % 3 - 1;
    return r;
}

}  // namespace

magnetic_entry_check::magnetic_entry_check(const magnetic_dbase_type& db, std::string_view unit) : db_(db), unit_(unit) {
    // The codes are worked out once here, so db must hold its point operators before the check is
    // constructed; operator_fault then looks them up by operator number for each entry.
    for (std::size_t n = 0; n < codes_.size() && n < db.point_ops.size(); ++n)
        codes_[n] = rotation_trit_code(db.point_ops[n].matrix);
    for (std::size_t n = 0; n < hex_codes_.size() && n < db.point_ops_hex.size(); ++n)
        hex_codes_[n] = rotation_trit_code(db.point_ops_hex[n].matrix);
    centrings_.reserve(magnetic_max_lattice_vectors);
    list_.reserve(magnetic_max_ops);
    general_.reserve(2 * magnetic_max_wyckoff_positions);
}

std::string magnetic_entry_check::table_symbol(int g) { return std::string(shubnikov_field(litvin2it_row(g), 1)); }

std::string magnetic_entry_check::place(long long mark) const { return " (" + unit_ + " " + std::to_string(mark) + ")"; }

// Two places of one thing listed twice: " (line 113)" when they are one, else " (lines 118 and 119)".
std::string magnetic_entry_check::places(long long first, long long second) const {
    if (first == second) return place(first);
    return " (" + unit_ + "s " + std::to_string(std::min(first, second)) + " and " +
           std::to_string(std::max(first, second)) + ")";
}

std::string magnetic_entry_check::fault(const magnetic_entry_places& at) {
    // The entry checked is the last one in db_, and the count of entries so far is the number g
    // from which its table row is found, so an entry has to be checked after it is added and
    // before the next one is.
    const int g = static_cast<int>(db_.groups.size());
    const mag_group_type& grp = db_.groups.back();
    const int row = litvin2it_row(g);
    // The order matters. header_fault settles magtype, on which the later checks branch;
    // lattice_fault makes sure of the three cell edges that operator_fault skips; count_fault
    // makes sure of the first site that operator_fault reads. The first text that is not empty is
    // returned, and an empty one means that no check found a fault.
    if (std::string f = header_fault(grp, row, at); !f.empty()) return f;
    if (std::string f = lattice_fault(grp, row, at.bns); !f.empty()) return f;
    if (std::string f = count_fault(grp, grp.bns, at.bns, ""); !f.empty()) return f;
    if (grp.magtype == 4)
        if (std::string f = count_fault(grp, grp.og, at.og, "OG "); !f.empty()) return f;
    return operator_fault(grp, row, at.bns);
}

std::string magnetic_entry_check::header_fault(const mag_group_type& grp, int row, const magnetic_entry_places& at) const {
    // The table's texts as compiled, without the padding of the table's rows.
    const std::string_view bns_num = shubnikov_field(row, 0), bns_symb = shubnikov_field(row, 1);
    const std::string_view og_num = shubnikov_field(row, 2), og_symb = shubnikov_field(row, 3);
    const std::string_view uni_symb = shubnikov_field(row, 4);
    const auto where = [&] { return place(at.names); };
    const auto table = [](std::string_view text) { return ", the table's " + std::string(text); };
    if (!number_text_is(bns_num, grp.nlabelparts_bns))
        return "the BNS number is " + joined(grp.nlabelparts_bns) + where() + table(bns_num);
    if (grp.nlabel_bns != bns_num) return "the BNS number label is " + quoted(grp.nlabel_bns) + where() + table(bns_num);
    if (grp.spacegroup_label_unified != uni_symb)
        return "the unified symbol is " + quoted(grp.spacegroup_label_unified) + where() + table(uni_symb);
    if (grp.spacegroup_label_bns != bns_symb)
        return "the BNS symbol is " + quoted(grp.spacegroup_label_bns) + where() + table(bns_symb);
    if (!number_text_is(og_num, grp.nlabelparts_og))
        return "the OG number is " + joined(grp.nlabelparts_og) + where() + table(og_num);
    if (grp.nlabel_og != og_num) return "the OG number label is " + quoted(grp.nlabel_og) + where() + table(og_num);
    if (grp.spacegroup_label_og != og_symb)
        return "the OG symbol is " + quoted(grp.spacegroup_label_og) + where() + table(og_symb);
    if (const int type = type_named(uni_symb); grp.magtype != type)
        return "the magnetic type is " + std::to_string(grp.magtype) + place(at.type) + table(uni_symb) + " is of type " +
               std::to_string(type);
    return {};
}

std::string magnetic_entry_check::lattice_fault(const mag_group_type& grp, int row, const magnetic_block_places& at) const {
    const auto vectors = std::span(db_.vectors).subspan(grp.bns.first_vector, grp.bns.vector_count);
    const auto where = [&] { return place(at.vectors); };
    // Needed before anything else here: the next loop reads vectors 0 to 2, and subspan(3) is
    // undefined on a shorter span.
    if (vectors.size() < 3)
        return "the lattice lists " + std::to_string(vectors.size()) + " vectors" + where() + ", fewer than the three cell edges";
    // A diagonal component has to equal the denominator, so 2/2 passes as 1; the others have to be
    // 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (vectors[static_cast<std::size_t>(i)].num[static_cast<std::size_t>(j)] !=
                (i == j ? vectors[static_cast<std::size_t>(i)].denom : 0))
                return "the lattice vectors 1 to 3" + where() + " are not the cell edges (1,0,0), (0,1,0) and (0,0,1)";
    const std::string_view symbol = shubnikov_field(row, 1);
    const auto expected = centrings_of(symbol.empty() ? 'P' : symbol.front());
    const auto centrings = vectors.subspan(3);
    // Equal counts come first. Together with the tests below, that each translation is one of the
    // letter's and none comes twice, they show the same set in whatever order the file lists it.
    bool agree = centrings.size() == expected.size();
    std::array<std::array<int, 3>, magnetic_max_lattice_vectors> seen{};
    for (std::size_t l = 0; agree && l < centrings.size(); ++l) {
        const mag_lattice_vector_type& v = centrings[l];
        for (std::size_t i = 0; i < 3 && agree; ++i) {
            // In twelfths: -1/2 becomes 1/2, then 1 * 12 / 2 = 6. For 1/8 the remainder 12 % 8 is
            // 4, so it is no whole number of twelfths and cannot belong to a lattice letter.
            const std::int64_t t = floor_mod(v.num[i], v.denom) * 12;
            agree = t % v.denom == 0;
            seen[l][i] = static_cast<int>(t / v.denom);
        }
        // Each one of the letter's, and none twice.
        const auto before = seen.begin() + static_cast<std::ptrdiff_t>(l);
        agree = agree && std::find(expected.begin(), expected.end(), seen[l]) != expected.end() &&
                std::find(seen.begin(), before, seen[l]) == before;
    }
    if (!agree)
        return "the centring translations of the lattice" + where() + " are not those of the lattice " +
               std::string(symbol.substr(0, 1)) + " of the table's " + std::string(symbol);
    return {};
}

std::string magnetic_entry_check::count_fault(const mag_group_type& grp, const mag_setting_lists_type& lists,
                                              const magnetic_block_places& at, const char* setting) const {
    const auto sites = std::span(db_.sites).subspan(lists.first_site, lists.site_count);
    const std::string s(setting);
    if (sites.empty()) return "the " + s + "Wyckoff site count is 0" + place(at.site_count) + ": no general position";
    const int listed = sites[0].pos_count;
    if (listed == 0) return "the " + s + "general position lists no position" + place(at.sites.front());
    const bool grey = grp.magtype == 2;
    // A grey group holds each operator with and without time inversion, but its general position
    // lists it once: 4 positions listed stand for 8 operators.
    const int operators = grey ? 2 * listed : listed;
    if (static_cast<int>(lists.op_count) != operators)
        return "the " + s + "operator count is " + std::to_string(lists.op_count) + place(at.op_count) + ", the " + s +
               "general position lists " + std::to_string(listed) + (grey ? " position" : " operator") + (listed == 1 ? "" : "s") +
               (grey ? ", " + std::to_string(operators) + " operators with their time-reversed copies" : "");
    // The first three vectors are the cell edges. Only the BNS lattice goes through lattice_fault,
    // so an OG block with fewer than three vectors can arrive here, and the difference is held at
    // 0.
    const int centrings = std::max(static_cast<int>(lists.vector_count) - 3, 0);
    for (std::size_t k = 0; k < sites.size(); ++k) {
        const mag_wyckoff_site_type& site = sites[k];
        // Positions are listed without their centred copies: 4 positions with 1 centring need the
        // multiplicity 8.
        if (site.mult != site.pos_count * (centrings + 1))
            return "the " + s + "Wyckoff site " + std::to_string(k + 1) + " (" + quoted_bytes(std::string_view(&site.label, 1)) +
                   ") has the multiplicity " + std::to_string(site.mult) + place(at.sites[k]) + ", but its " +
                   std::to_string(site.pos_count) + " positions and " + std::to_string(centrings) + " centrings make " +
                   std::to_string(site.pos_count * (centrings + 1));
    }
    return {};
}

// The key of an operator: its rotation code, its translation in units of denom_ (each component
// in [0, denom_)) taken at the smallest of its values modulo the centrings, and its time inversion.
std::uint64_t magnetic_entry_check::key(int code, std::array<int, 3> t, int time_inv) const {
    // A number written in base d: the code, then the three components, then one bit for time
    // inversion. With a code below 3^9 = 19683 and d at most 65535 it stays under about 1.11e19,
    // within 64 unsigned bits; max_denominator must not be raised without redoing this sum.
    const auto d = static_cast<std::uint64_t>(denom_);
    const auto pack = [&](int a, int b, int c) {
        return ((static_cast<std::uint64_t>(code) * d + static_cast<std::uint64_t>(a)) * d + static_cast<std::uint64_t>(b)) * d +
               static_cast<std::uint64_t>(c);
    };
    const auto add = [&](int x, int y) { return x + y >= denom_ ? x + y - denom_ : x + y; };
    std::uint64_t best = pack(t[0], t[1], t[2]);
    // Translations that differ by a centring get the same key. With denom_ 2 and the centring
    // (1,1,1), (1,0,0) and (0,1,1) turn into each other, and the smaller, (0,1,1), is kept for
    // both. This needs centrings_ and zero to be closed under addition modulo the cell, as the
    // sets that lattice_fault accepts are.
    for (const auto& c : centrings_) best = std::min(best, pack(add(t[0], c[0]), add(t[1], c[1]), add(t[2], c[2])));
    return best * 2 + (time_inv < 0 ? 1 : 0);
}

// A translation num / den in units of denom_, each component brought into [0, denom_).
std::array<int, 3> magnetic_entry_check::in_units(const std::array<int, 3>& num, int den) const {
    // The division is exact because denom_ is a multiple of every denominator gathered in
    // operator_fault. With denom_ 12, 1/4 becomes 3 and -1/4 becomes 9.
    const int factor = denom_ / den;
    std::array<int, 3> t{};
    for (std::size_t i = 0; i < 3; ++i)
        t[i] = (num[i] >= 0 && num[i] < den ? num[i] : static_cast<int>(floor_mod(num[i], den))) * factor;
    return t;
}

// Turns the operator list and the general position into integer keys on one common denominator,
// sorts both and compares them as sets; then looks up the table's generators in the list.
std::string magnetic_entry_check::operator_fault(const mag_group_type& grp, int row, const magnetic_block_places& at) {
    const auto ops = std::span(db_.ops).subspan(grp.bns.first_op, grp.bns.op_count);
    const auto vectors = std::span(db_.vectors).subspan(grp.bns.first_vector, grp.bns.vector_count).subspan(3);
    const mag_wyckoff_site_type& site = db_.sites[grp.bns.first_site];
    const auto positions = std::span(db_.positions).subspan(site.first_position, static_cast<std::size_t>(site.pos_count));
    const bool grey = grp.magtype == 2;

    // The common denominator of the translations and the centrings.
    int common = 1;
    // Raises common to its least common multiple with d: 4 and 6 give 4 / 2 * 6 = 12. The product
    // is formed in 64 bits. On a result above the limit common is cut to 65536 and false is
    // returned, and the && in the loops below stops further calls.
    const auto take = [&](int d) {
        if (d == 1 || common % d == 0) return true;
        const std::int64_t next = std::int64_t{common} / std::gcd(common, d) * d;
        common = static_cast<int>(std::min<std::int64_t>(next, max_denominator + 1));
        return next <= max_denominator;
    };
    bool small = true;
    for (const mag_operator_type& op : ops) small = small && take(op.trans_denom);
    for (const mag_wyckoff_position_type& p : positions) small = small && take(p.fract_denom);
    for (const mag_lattice_vector_type& v : vectors) small = small && take(v.denom);
    if (!small)
        return "the denominators of its translations" + place(at.op_list) + " have no common multiple up to " +
               std::to_string(max_denominator);
    // denom_ has to be set before in_units is called, and centrings_ filled before key is, since
    // they read these members.
    denom_ = common;
    centrings_.clear();
    for (const mag_lattice_vector_type& v : vectors) centrings_.push_back(in_units(v.num, v.denom));

    const auto rotation = [&](const mag_operator_type& op) -> const int_mat3& {
        return grp.hexagonal ? db_.point_ops_hex[static_cast<std::size_t>(op.point_op - 1)].matrix
                             : db_.point_ops[static_cast<std::size_t>(op.point_op - 1)].matrix;
    };
    const auto list_text = [&](int k) {
        const mag_operator_type& op = ops[static_cast<std::size_t>(k)];
        return op_text(rotation(op), op.trans, op.trans_denom, op.timeinv);
    };
    const auto general_text = [&](int index) {
        // An index from reversed_copy up means the time-reversed copy of a grey position; the
        // remainder gives the position itself in both cases.
        const mag_wyckoff_position_type& p = positions[static_cast<std::size_t>(index % reversed_copy)];
        const int time_inv = grey ? (index >= reversed_copy ? -1 : 1) : position_time_inversion(p);
        return op_text(p.xyz, p.fract, p.fract_denom, time_inv);
    };
    static constexpr const char* not_a_rotation = ", whose rotation has an entry other than -1, 0 and 1";

    list_.clear();
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const mag_operator_type& op = ops[k];
        const int code = grp.hexagonal ? hex_codes_[static_cast<std::size_t>(op.point_op - 1)]
                                       : codes_[static_cast<std::size_t>(op.point_op - 1)];
        // A negative code has to be turned away before key, which would convert it to a huge
        // unsigned number.
        if (code < 0) return "the operator list holds " + list_text(static_cast<int>(k)) + place(at.ops[k]) + not_a_rotation;
        list_.push_back({key(code, in_units(op.trans, op.trans_denom), op.timeinv), static_cast<int>(k)});
    }
    general_.clear();
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const mag_wyckoff_position_type& w = positions[p];
        const int code = rotation_trit_code(w.xyz);
        if (code < 0)
            return "the general position holds " + general_text(static_cast<int>(p)) + place(at.positions[p]) + not_a_rotation;
        const std::array<int, 3> t = in_units(w.fract, w.fract_denom);
        // For a grey entry the time inversion is not read from the position: both signs are
        // entered, so that one listed position can match two operators in the list.
        if (grey) {
            general_.push_back({key(code, t, 1), static_cast<int>(p)});
            general_.push_back({key(code, t, -1), static_cast<int>(p) + reversed_copy});
        } else {
            general_.push_back({key(code, t, position_time_inversion(w)), static_cast<int>(p)});
        }
    }
    const auto by_key = [](const keyed& a, const keyed& b) { return a.key < b.key; };
    // Sorting puts equal keys side by side for the duplicate tests and is required by the binary
    // search in holds.
    std::sort(list_.begin(), list_.end(), by_key);
    std::sort(general_.begin(), general_.end(), by_key);

    const auto line_of = [&](int index) { return at.positions[static_cast<std::size_t>(index % reversed_copy)]; };
    const auto general_place = [&](int index) { return place(line_of(index)); };
    // Two operators that differ only by a centring also count as one listed twice, because key has
    // reduced them to the same number.
    for (std::size_t k = 1; k < list_.size(); ++k)
        if (list_[k].key == list_[k - 1].key)
            return "the operator list holds " + list_text(list_[k].index) + " twice" +
                   places(at.ops[static_cast<std::size_t>(list_[k - 1].index)], at.ops[static_cast<std::size_t>(list_[k].index)]);
    for (std::size_t k = 1; k < general_.size(); ++k)
        if (general_[k].key == general_[k - 1].key)
            return "the general position holds " + general_text(general_[k].index) + " twice" +
                   places(line_of(general_[k - 1].index), line_of(general_[k].index));

    const auto holds = [](const std::vector<keyed>& v, std::uint64_t k) {
        return std::binary_search(v.begin(), v.end(), keyed{k, -1}, [](const keyed& a, const keyed& b) { return a.key < b.key; });
    };
    const bool same = list_.size() == general_.size() &&
                      std::equal(list_.begin(), list_.end(), general_.begin(),
                                 [](const keyed& a, const keyed& b) { return a.key == b.key; });
    if (!same) {
        // The first of each that the other lacks, in the order of the file.
        int extra = -1, missing = -1;
        // general_ is in key order, so the smallest position is searched for. The remainder ranks
        // a reversed copy with its original; where both are lacking, the copy with +1 is named, as
        // its key comes first.
        for (const keyed& e : general_)
            if (!holds(list_, e.key) && (extra < 0 || e.index % reversed_copy < extra % reversed_copy)) extra = e.index;
        for (const keyed& e : list_)
            if (!holds(general_, e.key) && (missing < 0 || e.index < missing)) missing = e.index;
        std::string f = "the general position holds ";
        f += extra >= 0 ? general_text(extra) + general_place(extra) : "no more";
        f += ", the operator list ";
        f += missing >= 0 ? list_text(missing) + place(at.ops[static_cast<std::size_t>(missing)]) : "no more" + place(at.op_list);
        return f;
    }

    // The table's generators.
    const auto first = shubnikov_generator_start[static_cast<std::size_t>(row - 1)];
    const auto end = shubnikov_generator_start[static_cast<std::size_t>(row)];
    for (auto w = first; w < end; ++w) {
        const shubnikov_generator_op gen = decode_shubnikov_generator(shubnikov_generator_words[w]);
        bool found = true;
        std::array<int, 3> t{};
        for (std::size_t i = 0; i < 3; ++i) {
            // The translation must be a whole number of units. With denom_ 4, 3 twelfths are 3 * 4
            // / 12 = 1 unit; 2 twelfths leave the remainder 8, and no listed operator can have
            // them, so found goes false and the lookup is skipped.
            found = found && gen.twelfths[i] * denom_ % 12 == 0;
            t[i] = gen.twelfths[i] * denom_ / 12;
        }
        // The lookup goes through key, so a generator also counts as present when the list holds
        // it shifted by a centring.
        if (!found || !holds(list_, key(gen.rotation_code, t, gen.time_inv)))
            return "the operator list" + place(at.op_list) + " lacks the table's generator " +
                   op_text(rotation_of_code(gen.rotation_code), gen.twelfths, 12, gen.time_inv);
    }
    return {};
}

}  // namespace zyml::detail
