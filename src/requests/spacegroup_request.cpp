// A group record from a request text: the roads by generator list, table number, Hermann-Mauguin,
// Hall, compact, BNS and unified symbols, and the completion of the record.
#include <zymbrel/requests/spacegroup_request.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <unordered_map>

#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/point_group.hpp>
#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/analysis/symbol_lookups.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/hall/hall_generators.hpp>
#include <zymbrel/requests/standard_setting.hpp>
#include <zymbrel/requests/symbol_conversions.hpp>
#include <zymbrel/tables/it_generators.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

#include <internal/foundation/int_item.hpp>
#include <internal/foundation/quoted_text.hpp>
#include <internal/foundation/trim.hpp>
#include <internal/groups/group_text.hpp>
#include <internal/tables/number_label.hpp>

#include "control_byte_refusal.hpp"
#include "e_glide_symbols.hpp"
#include "symbol_case.hpp"

namespace zyml {

namespace {

using detail::quoted;
using detail::rtrim;
using detail::magnetic_symbol_case;
using detail::symbol_case;

bool blank(std::string_view s) { return rtrim(s).empty(); }
bool holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// The first row (0-based) holding each text of one column of a table, trailing blanks dropped:
// the row a scan in table order would find first. The tables are filled once and never change,
// so the index is made on first use and kept.
using first_row_index = std::unordered_map<std::string_view, int>;

template <class Rows, class Field>
first_row_index make_index(const Rows& rows, Field field) {
    first_row_index index;
    index.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rtrim(field(rows[i])), static_cast<int>(i));
    return index;
}

const first_row_index& hm_rows() {
    static const first_row_index index = [] {
        set_spgr_info();
        return make_index(spgr_info, [](const spgr_info_type& r) -> const std::string& { return r.hm; });
    }();
    return index;
}
const first_row_index& hall_rows() {
    static const first_row_index index = [] {
        set_spgr_info();
        return make_index(spgr_info, [](const spgr_info_type& r) -> const std::string& { return r.hall; });
    }();
    return index;
}
const first_row_index& bns_rows() {
    static const first_row_index index = [] {
        set_shubnikov_info();
        return make_index(shubnikov_info, [](const shubnikov_info_type& r) -> const std::string& { return r.bns_symb; });
    }();
    return index;
}
const first_row_index& uni_rows() {
    static const first_row_index index = [] {
        set_shubnikov_info();
        return make_index(shubnikov_info, [](const shubnikov_info_type& r) -> const std::string& { return r.uni_symb; });
    }();
    return index;
}

// The row of the text (trailing blanks dropped) in the index, or -1.
int find_row(const first_row_index& index, std::string_view text) {
    const auto it = index.find(rtrim(text));
    return it == index.end() ? -1 : it->second;
}

// Prints a failed step of the build as a warning and clears the record.
void warn_and_clear() {
    std::string msg = err_zyml.message;
    if (msg.size() < error_message_length) msg.append(error_message_length - msg.size(), ' ');
    std::cout << "  WARNING: " << msg << '\n';
    clear_error();
}

// The lattice letter of a three-dimensional group from its centring translations; "P" stays
// for a set the letters do not name.
void set_lattice_letter(spg_type& g) {
    const auto equal3 = [&](int c, int a1, int b1, int a2, int b2, int a3, int b3) {
        if (g.centrings.rows() != 3 || g.centrings.cols() < c) return false;
        const rational v[3] = {make_rational(a1, b1), make_rational(a2, b2), make_rational(a3, b3)};
        for (int r = 1; r <= 3; ++r)
            if (!rational_eq(g.centrings(r, c), v[r - 1])) return false;
        return true;
    };
    const auto is_ta = [&](int c) { return equal3(c, 0, 1, 1, 2, 1, 2); };
    const auto is_tb = [&](int c) { return equal3(c, 1, 2, 0, 1, 1, 2); };
    const auto is_tc = [&](int c) { return equal3(c, 1, 2, 1, 2, 0, 1); };
    const auto is_ti = [&](int c) { return equal3(c, 1, 2, 1, 2, 1, 2); };
    const auto is_tr1 = [&](int c) { return equal3(c, 2, 3, 1, 3, 1, 3); };
    const auto is_tr2 = [&](int c) { return equal3(c, 1, 3, 2, 3, 2, 3); };
    switch (g.num_centrings) {
        case 0:
            g.lattice_type = std::string("P");
            break;
        case 1:
            if (is_tc(1)) {
                g.lattice_type = std::string("C");
            } else if (is_tb(1)) {
                g.lattice_type = std::string("B");
            } else if (is_ta(1)) {
                g.lattice_type = std::string("A");
            } else if (is_ti(1)) {
                g.lattice_type = std::string("I");
            }
            break;
        case 2:
            if ((is_tr1(1) && is_tr2(2)) || (is_tr2(1) && is_tr1(2))) g.lattice_type = std::string("R");
            break;
        case 3: {
            const auto among = [&](const auto& test) { return test(1) || test(2) || test(3); };
            if (among(is_ta) && among(is_tb) && among(is_tc)) g.lattice_type = std::string("F");
            break;
        }
        default:
            if (g.num_centrings >= 4) g.lattice_type = std::string("X");
            break;
    }
}

// Entries (1-based) of the Shubnikov table that the identification named.
void fill_shubnikov_symbols(spg_type& g, bool with_unified) {
    if (blank(g.bns_label) || g.shub_number == 0 || !blank(g.bns_symbol)) return;
    set_shubnikov_info();
    const int r = litvin2it_row(g.shub_number);
    if (r == 0) return;
    const shubnikov_info_type& row = shubnikov_info_row(r);
    g.bns_symbol = std::string(rtrim(row.bns_symb));
    if (!with_unified) return;
    g.uni_symbol = std::string(rtrim(row.uni_symb));
    g.uni_number = fmt_i(r, 4);
}

// The place in BNS order (the number in the magnetic database) of row r (1-based) of the
// Shubnikov table; 0 for no row.
int bns_order_of_row(int r) {
    static const std::array<int, shubnikov_group_count> order = [] {
        std::array<int, shubnikov_group_count> o{};
        for (int b = 1; b <= shubnikov_group_count; ++b) {
            const int row = litvin2it_row(b);
            if (row >= 1) o[static_cast<std::size_t>(row - 1)] = b;
        }
        return o;
    }();
    return r >= 1 && r <= shubnikov_group_count ? order[static_cast<std::size_t>(r - 1)] : 0;
}

// The numbers and names of a group built from row r (1-based) of the Shubnikov table, which the
// table gives without the magnetic database: its family space-group number, its number in BNS
// order, its BNS and OG numbers and symbols, its unified symbol and number and its magnetic point
// group. Used when the identification could not name the group.
void fill_from_shubnikov_row(spg_type& g, int r) {
    const shubnikov_info_type& row = shubnikov_info_row(r);
    g.spg_number = detail::number_before_point(row.bns_num);
    g.shub_number = bns_order_of_row(r);
    g.bns_label = std::string(rtrim(row.bns_num));
    g.og_label = std::string(rtrim(row.og_num));
    g.bns_symbol = std::string(rtrim(row.bns_symb));
    g.og_symbol = std::string(rtrim(row.og_symb));
    g.uni_symbol = std::string(rtrim(row.uni_symb));
    g.uni_number = fmt_i(r, 4);
}

// The magnetic point group of the BNS symbol that names the group; blank while none does.
void set_magnetic_point_group(spg_type& g) {
    g.mag_pg_symbol = blank(g.bns_symbol) ? std::string(" ") : get_magpg_from_bns(g.bns_symbol, g.mag_type);
}

// Names the group built from row r (1-based) of the Shubnikov table as the request by the row's
// BNS symbol names it, so that the report prints the same "Space Group symbol" and "Hall symbol"
// whichever of the two symbols was typed, and each reads back as the group. The row's generators
// give the BNS setting, the standard setting of the type, whose names are its BNS symbol (the
// Hermann-Mauguin symbol of its type for a colourless group) and the row's magnetic Hall symbol.
// The BNS symbol "P1" is read as the triclinic group P1, reported as "P 1" without a Hall symbol;
// the constructor's own name for the trivial group with time items, its unified symbol "P1.1",
// is no request.
void name_as_bns_symbol(spg_type& g, int r) {
    name_standard_setting(g);
    if (rtrim(shubnikov_info_row(r).bns_symb) == "P1") g.hall_symbol = std::string(" ");
}

// Identifies a three-dimensional group; a failure is printed as a warning and leaves the group as
// built, with its point symmetry from its operators. When the request named a row of the
// Shubnikov table (1-based shubnikov_row), a group the identification could not name takes its
// numbers and names from that row.
void identify_and_complete(spg_type& g, const std::optional<std::string>& database_path, bool with_unified,
                           int shubnikov_row) {
    identify_group(g, database_path);
    if (err_zyml.error_code != 0) warn_and_clear();
    if (shubnikov_row > 0 && g.shub_number == 0) fill_from_shubnikov_row(g, shubnikov_row);
    fill_shubnikov_symbols(g, with_unified);
}

// The point symmetry of a group that is not identified (a superspace group): from the blocks of
// physical space of its operators; a field they do not decide stays blank.
void describe_unidentified(spg_type& g) {
    if (!identify_point_symmetry(g)) clear_error();
}

bool is_superspace_text(std::string_view s) { return holds(s, "t") || holds(s, "x4"); }

std::unique_ptr<spg_type> new_group(bool superspace) {
    std::unique_ptr<spg_type> g;
    if (superspace)
        g = std::make_unique<superspacegroup_type>();
    else
        g = std::make_unique<spg_type>();
    init_spacegroup(*g);
    return g;
}

// The working values of one request.
struct request {
    std::string_view text;  // as read, every tab a blank; also the label of the group
    int count = 0;  // generators given as a vector
    int table_number = 0;
    int laue = 0;
    int pg = 0;
    std::string gen_text = " ";
    std::vector<std::string> gens;
    bool time_flag = false;
    bool hall_flag = false;
    int shubnikov_row = 0;  // 1-based row of the Shubnikov table a BNS symbol named
    std::string str_hm, str_hm_std, str_hall, str_chm;
};

// The Laue-class and point-group indices of the first row with this Hermann-Mauguin symbol.
void indices_of_hm(request& q) {
    const int r = find_row(hm_rows(), q.str_hm);
    if (r < 0) return;
    q.laue = spgr_info[static_cast<std::size_t>(r)].laue;
    q.pg = spgr_info[static_cast<std::size_t>(r)].pg;
}

// The generator text of the standard setting when the request names the number's default
// setting; otherwise the row's Hall symbol is used.
void standard_test(request& q) {
    const std::string car = std::to_string(q.table_number);
    get_spacegroup_symbols(car, &q.str_hm_std);
    if (rtrim(q.str_hm_std) == rtrim(q.str_hm))
        q.gen_text = get_it_generators(car);
    else
        q.gen_text = std::string(" ");
}

// Builds the group from the generator vector, or from the generator text of a table entry (the
// same list, read once).
void complete(request& q, std::unique_ptr<spg_type>& SpaceG, const std::optional<bool>& set_inv,
              const std::optional<std::string>& database_path) {
    const bool from_text = q.gens.empty();
    const bool superspace = from_text ? is_superspace_text(q.gen_text) : is_superspace_text(q.gens[0]);
    SpaceG = new_group(superspace);
    spg_type& g = *SpaceG;
    g.magnetic = q.time_flag;
    if (from_text) {
        spaceg_constructor_str(q.gen_text, g, std::nullopt, set_inv);
        if (err_zyml.error_code == 0) g.magnetic = q.time_flag;
    } else {
        spaceg_constructor_genv(q.gens, g, std::nullopt, set_inv);
    }
    g.init_label = std::string(q.text);
    if (err_zyml.error_code != 0) return;
    // A group with time reversal is magnetic whatever road it came by.
    if (!g.magnetic) {
        for (int i = 0; i < g.multip; ++i)
            if (g.op[static_cast<std::size_t>(i)].time_inv < 0) {
                g.magnetic = true;
                break;
            }
    }
    // The constructor leaves placeholders in the numbers; only a table or the identification
    // names the group.
    clear_undetermined_numbers(g);
    if (q.table_number != 0) {
        g.spg_symbol = symbol_case(std::string_view(q.str_hm_std).substr(0, 20));
        g.spg_number = q.table_number;
        g.pg_symbol = get_pointgroup_str(q.pg);
        g.laue_symbol = get_laue_str(q.laue);
        clear_error();
        identify_crystal_system(g);
        if (err_zyml.error_code != 0) warn_and_clear();
    }
    if (!blank(q.str_hall)) g.hall_symbol = std::string(rtrim(q.str_hall));
    set_lattice_letter(g);
    if (g.d != 4) describe_unidentified(g);
    if (g.d == 4 && q.table_number == 0) {
        identify_and_complete(g, database_path, true, q.shubnikov_row);
        set_magnetic_point_group(g);
        if (q.hall_flag) {
            g.spg_symbol = magnetic_symbol_case(detail::trim(q.text));
        } else if (q.count == 0) {
            q.str_hm = get_hm_standard(g.spg_number);
            g.spg_symbol = symbol_case(std::string_view(q.str_hm).substr(0, 20));
        }
    }
    if (g.mag_type == 4) g.anti_centred = 1;
    if (!g.magnetic) {
        for (int i = 0; i < g.multip; ++i) {
            std::string& s = g.symb_op[static_cast<std::size_t>(i)];
            s = std::string(rtrim(s));
            const std::size_t l = s.size();
            if (l >= 2 && s.compare(l - 2, 2, ",1") == 0) {
                s.resize(l - 2);
            } else if (l >= 3 && s.compare(l - 3, 3, ",+1") == 0) {
                s.resize(l - 3);
            }
        }
    }
}

void from_table_entry(request& q, std::unique_ptr<spg_type>& SpaceG, const std::optional<bool>& set_inv,
                      const std::optional<std::string>& database_path) {
    int n = 0;
    clear_error();
    q.gens.clear();
    if (!blank(q.gen_text)) {
        // The standard generator list of the table: the constructor reads it directly.
        q.hall_flag = false;
    } else {
        get_generators_from_hall(q.str_hall, q.gens, n);
        if (err_zyml.error_code != 0) return;
        q.hall_flag = true;
        if (q.gens.empty()) q.gens.assign(1, "x,y,z");
    }
    q.time_flag = false;
    complete(q, SpaceG, set_inv, database_path);
}

void from_generator_text(const request& q, std::unique_ptr<spg_type>& SpaceG, const std::optional<bool>& set_inv,
                         const std::optional<std::string>& database_path) {
    std::string text(q.text);
    int shubnikov_row = 0;  // 1-based row of a unified symbol
    if (detail::is_bracketed_list(text)) {
        // The bracketed form, judged by the list reader's own converter first; the constructor
        // reads it as typed, so that its messages quote each operator as typed. No unified symbol
        // is looked for: outside the brackets nothing else may stand.
        std::string jones;
        if (!detail::jones_from_bracketed(text, jones)) return;
    } else if (const auto k = text.find("UNI"); k != std::string::npos) {
        // The symbol stands after "UNI" or before it, with nothing on the other side.
        const std::string_view before = detail::trim(std::string_view(text).substr(0, k));
        const std::string_view after = detail::trim(std::string_view(text).substr(k + 3));
        if (!before.empty() && !after.empty()) {
            set_failure("Set_SpaceGroup@GSPACEGROUPS: " + quoted(after) + " after " + quoted(before) +
                        " UNI would be lost: the unified symbol stands after \"UNI\", as in \"UNI Pnna.1'_a[Pncm]\"");
            return;
        }
        text = std::string(before.empty() ? after : before);
        shubnikov_row = find_row(uni_rows(), text) + 1;
        if (shubnikov_row == 0) {
            set_failure("Set_SpaceGroup@GSPACEGROUPS: no magnetic space group has the unified symbol " +
                        quoted(rtrim(text)));
            return;
        }
        text = std::string(rtrim(shubnikov_info[static_cast<std::size_t>(shubnikov_row - 1)].generators));
    }
    SpaceG = new_group(is_superspace_text(text));
    spg_type& g = *SpaceG;
    spaceg_constructor_str(text, g, std::nullopt, set_inv);
    if (err_zyml.error_code != 0) return;
    // The constructor leaves placeholders in the numbers; only the identification or the row of
    // a unified symbol names the group.
    clear_undetermined_numbers(g);
    if (g.d != 4) {
        describe_unidentified(g);
        return;
    }
    identify_and_complete(g, database_path, false, shubnikov_row);
    if (g.mag_type == 4) g.anti_centred = 1;
    set_magnetic_point_group(g);
    if (shubnikov_row > 0) name_as_bns_symbol(g, shubnikov_row);
}

// A list of generators: a ";" after the first few characters, a time item, the ISO form (an
// operator in brackets, with the commas of its components) or a unified symbol marked "UNI". A
// bracket without a comma is the origin shift of a Hall symbol ("P 31 2c (0 0 1)"), no operator.
bool is_generator_text(std::string_view s) {
    // A symbol followed by something in brackets ("-P 1 (x+1/4,y,z)", "P 2 (0 0 1)") is a Hall
    // symbol with its origin shift, however the brackets are filled: the parser judges the shift.
    if (const auto open = s.find('('); open != std::string_view::npos) {
        const std::string_view before = s.substr(0, open);
        if (!detail::is_blank(before) && before.find_first_of(",;") == std::string_view::npos) return false;
    }
    const auto semicolon = s.find(';');
    if (semicolon != std::string_view::npos && semicolon + 1 > 4) return true;
    if (detail::is_bracketed_list(s) && holds(s, ",")) return true;
    // An operator with a time item (its last item a whole number: "x,y,z,1", "x,y,z,- 1").
    if (detail::time_item_of(s)) return true;
    return holds(s, "UNI");
}

// The Hall text with its lattice letter (the first character, or the second after "-") in
// upper case.
std::string lattice_letter_upper(std::string s) {
    if (s.empty()) return s;
    const std::size_t k = s[0] == '-' ? 1 : 0;
    if (k < s.size()) s[k] = u_case(std::string_view(&s[k], 1))[0];
    return s;
}

// The Hall text in the form of the table's Hall symbols: lattice letter in upper case and, since
// a symbol that begins with "-" is no Hermann-Mauguin symbol and its lattice letter needs no blank
// after it, a blank after that letter ("-P2ybc" is the table's "-P 2ybc").
std::string table_hall_form(std::string s) {
    s = lattice_letter_upper(std::move(s));
    if (s.size() > 2 && s[0] == '-' && s[1] != ' ' && s[2] != ' ') s.insert(2, 1, ' ');
    return s;
}

// A text that matched no symbol of the tables and that the Hall parser could not read either:
// the parser's message gains the text and the reason it was read as a Hall symbol.
void note_read_as_hall(std::string_view text) {
    const std::string head = std::string(rtrim(err_zyml.message)) + "; ";
    const std::string_view tail = " matched no table symbol and was read as a Hall symbol";
    // The text quoted in at most 29 characters (24 of it and "..." when it is cut), less where the
    // parser's message leaves less room; the parser's message alone where too little is left.
    const std::size_t used = detail::visible_width(head) + tail.size();
    const std::size_t room = std::min<std::size_t>(29, used < error_message_length ? error_message_length - used : 0);
    const std::string q = detail::quoted_within(text, room);
    if (q.empty()) return;
    set_failure(head + q + std::string(tail));
}

// A number that names no space group, with the range of the numbers; a number of the magnetic
// database gets the way to request that group. The number is quoted as typed, so one too large
// for any integer ("99999999999") gets the same message.
void refuse_number(std::string_view typed) {
    std::int64_t value = 0;
    const bool in_range = detail::read_whole_int(typed, value);
    const std::string number = in_range ? std::to_string(value) : std::string(detail::trim(typed));
    std::string text = "Set_SpaceGroup@GSPACEGROUPS: no space group has the number " + number +
                       ": space groups are numbered 1 to 230";
    if (in_range && value > it_spg_gen_rows && value <= shubnikov_group_count)
        text += "; the magnetic group " + number + " of the database is requested as \"" + number + " :: shub\"";
    set_failure(text);
}

// A text that begins with a number but is no number alone ("6 2 2", "62/m", "1/2"). A magnetic or
// superspace keyword typed after the number without "::" gets the way to request that group.
void refuse_number_text(std::string_view text) {
    const std::size_t end = std::min(text.find_first_of(" ,/"), text.size());
    const std::string_view tail = detail::trim(text.substr(end));
    std::int64_t value = 0;
    const bool numbered = detail::read_whole_int(text.substr(0, end), value);
    if (numbered && tail == "shub" && value > it_spg_gen_rows && value <= shubnikov_group_count) {
        refuse_number(text.substr(0, end));
        return;
    }
    std::string message = "Set_SpaceGroup@GSPACEGROUPS: " + quoted(text) +
                          " names no group: a space-group number is typed alone";
    if (numbered && value >= 1 && tail == "shub" && value <= shubnikov_group_count)
        message += "; the magnetic group " + std::to_string(value) + " of the database is requested as \"" +
                   std::to_string(value) + " :: shub\"";
    else if (numbered && value >= 1 && tail == "sup")
        message += "; the superspace group " + std::to_string(value) + " of the database is requested as \"" +
                   std::to_string(value) + " :: sup\"";
    set_failure(message);
}

enum class one_operator { no, yes, refused };

// Whether the text is one operator symbol ("-x,-y,-z", "-y,x-y,z", "x1,-x2,x3,x4"): only the
// characters of operator symbols, no ";", at least three components, and the operator reader
// takes it. Such a text is no symbol of the tables and no Hall symbol. A text of those characters
// with more items than any operator has ("x,y,z,x,y,z,...", ",,,,") is refused as an operator
// (message set) before a matrix of its order is made; so is one that the reader refuses for a
// blank that would join two numbers ("x+1/2 4,-y,z"), which no other road would read as what was
// typed.
one_operator reads_as_one_operator(std::string_view text) {
    if (text.find_first_not_of("xyzt0123456789+-/., ") != std::string_view::npos) return one_operator::no;
    const int d = get_dimension_symmop(text);
    if (!detail::symbol_order_fits(text, d)) return one_operator::refused;
    if (d < 4) return one_operator::no;
    rational_matrix m(d, d);
    const detail::symbol_reading reading = detail::read_symbol(text, m);
    if (reading == detail::symbol_reading::joined) return one_operator::refused;
    clear_error();
    return reading == detail::symbol_reading::read ? one_operator::yes : one_operator::no;
}

}  // namespace

void set_spacegroup_gen(std::string_view str, std::unique_ptr<spg_type>& SpaceG, std::optional<int> ngen,
                        const std::vector<std::string>* gen, std::optional<bool> set_inv,
                        std::optional<std::string> database_path) {
    SpaceG.reset();
    clear_error();
    if (detail::refuse_control_byte(str, "Set_SpaceGroup@GSPACEGROUPS: ")) return;
    // A tab is a blank wherever a request text is read, as in the Hall parser: "P 3 2 1<tab>" is
    // "P 3 2 1". Each tab becomes one blank, so a text keeps its length; so does the label of the
    // group.
    const std::string untabbed = detail::tabs_as_blanks(str);
    str = untabbed;
    request q;
    q.text = str;
    if (ngen && gen != nullptr) q.count = std::clamp(*ngen, 0, static_cast<int>(gen->size()));
    if (blank(str) && q.count <= 0) {
        set_failure(
            "Set_SpaceGroup@GSPACEGROUPS: Argument not valid to set Space Group!: len_trim(Str) <= 0 .and. n_gen <= 0");
        return;
    }

    if (q.count > 0) {
        q.gens.assign(gen->begin(), gen->begin() + q.count);
        q.time_flag = std::any_of(q.gens.begin(), q.gens.end(),
                                  [](const std::string& g) { return detail::time_item_of(g).has_value(); });
        complete(q, SpaceG, set_inv, database_path);
        return;
    }

    if (is_generator_text(str)) {
        from_generator_text(q, SpaceG, set_inv, database_path);
        return;
    }

    // The text as typed (its tabs made blanks), for the messages and the Hall parser; on the roads
    // of the tables, blanks at either end and runs of blanks between the parts of a symbol do not
    // count ("P  21/c", " P 21/c" and "F d  -3 m:1" are the symbols of the tables with single
    // blanks).
    const std::string_view text = rtrim(str);
    const std::string symbol = detail::single_blanks(text);
    if (symbol == "P1" || symbol == "P 1") {
        SpaceG = std::make_unique<spg_type>();
        p1_constructor(4, false, *SpaceG);
        return;
    }

    // One operator typed alone is the group of that generator, as the same text followed by ";"
    // is. It is no symbol of the tables and no Hall symbol, and it is tested before the number:
    // the number would take the "1" of "1/2-x,-y,-z" for space group 1.
    if (const one_operator op = reads_as_one_operator(text); op != one_operator::no) {
        if (op == one_operator::yes) from_generator_text(q, SpaceG, set_inv, database_path);
        return;
    }

    set_spgr_info();
    // No symbol and no Hall symbol begins with a number, and a number request is the number
    // alone: "6 2 2", "62/m" or "62 anything" name no group.
    if (detail::begins_with_number(text)) {
        if (!detail::is_whole_number_text(text)) {
            refuse_number_text(text);
            return;
        }
        // A number of any size: out of the table unless it reads as 1 to 230.
        std::int64_t whole = 0;
        if (!detail::read_whole_int(text, whole) || whole < 1 || whole > it_spg_gen_rows) {
            refuse_number(text);
            return;
        }
        q.table_number = static_cast<int>(whole);
        q.gen_text = get_it_generators(str);
        get_spacegroup_symbols(str, &q.str_hm, &q.str_hall);
        indices_of_hm(q);
        q.str_hm_std = std::string(rtrim(q.str_hm));
        from_table_entry(q, SpaceG, set_inv, database_path);
        return;
    }

    // Hermann-Mauguin symbol.
    q.str_hm = u_case(std::string_view(symbol).substr(0, std::min<std::size_t>(20, symbol.size())));
    if (holds(q.str_hm, "E")) transf_e_groups(q.str_hm);
    if (const int r = find_row(hm_rows(), q.str_hm); r >= 0) {
        const spgr_info_type& row = spgr_info[static_cast<std::size_t>(r)];
        q.table_number = row.num_spg;
        q.str_hall = row.hall;
        q.laue = row.laue;
        q.pg = row.pg;
        standard_test(q);
    }
    if (q.table_number != 0) {
        from_table_entry(q, SpaceG, set_inv, database_path);
        return;
    }

    // Hall symbol of the table, compared in the case of the table; the text as typed (lattice
    // letter upper-cased, blanks around it dropped) is what the Hall parser reads when no row
    // holds it, so that its length is the length typed.
    const std::string folded = table_hall_form(l_case(symbol));
    if (const int r = find_row(hall_rows(), folded); r >= 0) {
        const spgr_info_type& row = spgr_info[static_cast<std::size_t>(r)];
        q.table_number = row.num_spg;
        q.str_hm = row.hm;
        q.laue = row.laue;
        q.pg = row.pg;
        standard_test(q);
    }
    if (q.table_number != 0) {
        q.str_hall = folded;
        from_table_entry(q, SpaceG, set_inv, database_path);
        return;
    }
    q.str_hall = lattice_letter_upper(std::string(detail::trim(text)));

    // Compact Hermann-Mauguin symbol.
    q.str_chm = u_case(symbol);
    get_spacegroup_symbols(q.str_chm, &q.str_hm);
    if (const int r = blank(q.str_hm) ? -1 : find_row(hm_rows(), q.str_hm); r >= 0) {
        const spgr_info_type& row = spgr_info[static_cast<std::size_t>(r)];
        q.table_number = row.num_spg;
        q.str_hall = row.hall;
        q.laue = row.laue;
        q.pg = row.pg;
        standard_test(q);
    }
    if (q.table_number != 0) {
        from_table_entry(q, SpaceG, set_inv, database_path);
        return;
    }

    // BNS symbol, as stored.
    const int bns_row = find_row(bns_rows(), symbol);
    if (bns_row >= 0) {
        q.str_hall = std::string(rtrim(shubnikov_info[static_cast<std::size_t>(bns_row)].mhall));
        q.shubnikov_row = bns_row + 1;
    }

    // Whatever is left is read as a Hall symbol.
    q.gen_text = std::string(" ");
    from_table_entry(q, SpaceG, set_inv, database_path);
    if (bns_row >= 0 || err_zyml.error_code == 0 || SpaceG) return;
    note_read_as_hall(text);
}

}  // namespace zyml
