// The printed report of a group and the record dump of its items.
#include <zymbrel/groups/report.hpp>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <internal/foundation/trim.hpp>

namespace zyml {

namespace {

// ---- access to components that may be absent ----------------------------------------------

template <class T>
const T* present(const std::optional<T>& v) {
    // The pointer aims into the record itself, so it is good only while that record lives
    // unchanged. Callers test it for null where they would otherwise have to ask each kind of
    // container in its own way.
    return v ? &*v : nullptr;
}
template <class T>
const array2<T>* present(const array2<T>& a) {
    // Allocation decides here, not size: an allocated array with no columns still counts as
    // present, so callers limit their loops by rows() and cols() as well.
    return a.allocated() ? &a : nullptr;
}
template <class T>
const std::vector<T>* present(const std::vector<T>& v) {
    // An empty vector and a missing one are the same thing to the writers. inconsistency() follows
    // the same rule and lets empty vectors pass.
    return v.empty() ? nullptr : &v;
}
const rational_vector* present(const rational_vector& v) { return v.empty() ? nullptr : &v; }
// A matrix with no rows or no columns counts as absent, so a non-null result has at least the
// element (1, 1).
const rational_matrix* present(const rational_matrix& m) { return m.rows() > 0 && m.cols() > 0 ? &m : nullptr; }

// ---- one output line with fixed columns ------------------------------------------------------

struct line_buffer {
    std::string text;

    void add(std::string_view piece) { text += piece; }

    // Places piece from column col (1-based). A line that already reaches col keeps every one of
    // its characters: the piece then follows after one blank.
    void at(std::size_t col, std::string_view piece) {
        // Columns count from 1, so col must be at least 1: col - 1 is unsigned and would wrap at
        // 0. With 40 characters in the line and col = 50, nine blanks go in and piece starts at
        // column 50.
        if (text.size() < col - 1) {
            text.append(col - 1 - text.size(), ' ');
            text += piece;
        } else if (text.size() == col - 1) {
            text += piece;
        } else {
            text += ' ';
            // The leading blanks of piece only serve alignment, which is lost by now. They are
            // dropped so that exactly one blank separates it from the text before.
            text += detail::ltrim(piece);
        }
    }
};

// Label right-aligned so that it fills width columns.
std::string label(std::string_view text, std::size_t width) {
    std::string s;
    // A label longer than width is not cut; it starts at column 1 and pushes its value to the
    // right. "Op-Dimension: " has 14 characters, so a width of 33 puts 19 blanks before it.
    if (text.size() < width) s.assign(width - text.size(), ' ');
    s += text;
    return s;
}

class report_writer {
public:
    // Only a reference to the stream is kept, so the stream must outlive the writer.
    explicit report_writer(std::ostream& out) : out_(out) {}

    void line(std::string_view s = {}) { out_ << s << '\n'; }
    // Prints its row even for 0. Callers that want a zero left out test for it themselves, as
    // write_3d does for the space group number.
    void number(std::string_view lab, std::size_t width, long long v, int w) {
        out_ << label(lab, width) << fmt_i(v, w) << '\n';
    }
    void text(std::string_view lab, std::size_t width, std::string_view v) {
        // A blank value drops the whole row, label included. The layouts can therefore name every
        // text they know without testing which ones are filled in.
        if (detail::is_blank(v)) return;
        out_ << label(lab, width) << detail::rtrimmed(v) << '\n';
    }

private:
    std::ostream& out_;
};

constexpr const char* gtype[4] = {"Colorless", "Paramagnetic", "Black-White:1", "Black-White:2"};

std::string mag_type_text(int mag_type, int w) {
    std::string s = fmt_i(mag_type, w);
    // Types 1 to 4 map to entries 0 to 3, so 3 adds ", Black-White:1". Any other value prints as
    // the bare number, which also keeps the index inside the table.
    if (mag_type >= 1 && mag_type <= 4) s += std::string(", ") + gtype[mag_type - 1];
    return s;
}

// "[ 1/4 1/4 0 ]" style coordinates: each entry followed by one blank, then "]".
template <class Get>
std::string coordinates(int n, Get get) {
    std::string s;
    // get is called with 1-based indices. Each entry loses its trailing blanks before the single
    // separator is added; with n zero or negative the result is just "]".
    for (int j = 1; j <= n; ++j) s += detail::rtrimmed(rational_string(get(j))) + " ";
    return s + "]";
}

// ---- three-dimensional layout ----------------------------------------------------------------

void write_3d(const spg_type& g, report_writer& w) {
    // Common label width: the labels end in the same column, so the values line up below one
    // another.
    constexpr std::size_t W = 33;
    w.line();
    w.line("     General Space Group");
    w.line("     -------------------");
    w.number("Op-Dimension: ", W, g.d, 4);
    // d is the order of the augmented operator matrix, one more than the dimension of space: 4
    // gives 3. The widening comes before the subtraction, which is then done in long long.
    w.number("Space-Dimension: ", W, static_cast<long long>(g.d) - 1, 4);
    w.number("Multiplicity: ", W, g.multip, 4);
    if (g.magnetic) w.line(label("MagType: ", W) + mag_type_text(g.mag_type, 4));
    w.number("NumOps: ", W, g.numops, 4);
    w.number("Centred: ", W, g.centred, 4);
    w.number("Num. Centring translation: ", W, g.num_centrings, 4);
    if (g.magnetic) w.number("Num. Anti-translations: ", W, g.num_anti_translations, 4);
    w.text("Centre of symmetry: ", W, g.centre_of_symmetry);
    w.text("Crystal system: ", W, g.crystal_system);
    w.text("Crystallographic Point group: ", W, g.pg_symbol);
    w.text("Laue class: ", W, g.laue_symbol);
    // Zero stands for a number that is not known, and the row is left out. The Shubnikov number
    // below follows the same rule.
    if (g.spg_number != 0) w.number("Space Group number: ", W, g.spg_number, 4);
    w.text("Space Group Init Label: ", W, g.init_label);
    w.text("Space Group symbol: ", W, g.spg_symbol);
    w.text("Hall symbol: ", W, g.hall_symbol);
    // The two branches exclude each other: a magnetic group shows its Shubnikov data, any other
    // its setting and parent. Both read to_standard, under different labels.
    if (g.magnetic) {
        if (g.shub_number != 0) w.number("Shubnikov Group number: ", W, g.shub_number, 4);
        w.text("Shubnikov Group BNS-symbol: ", W, g.bns_symbol);
        w.text("Shubnikov Group BNS-label : ", W, g.bns_label);
        w.text("Shubnikov Group  OG-symbol: ", W, g.og_symbol);
        w.text("MSG unified notation symbol: ", W, g.uni_symbol);
        w.text("MSG unified notation number: ", W, g.uni_number);
        w.text("Magnetic Point Group: ", W, g.mag_pg_symbol);
        w.text("To Standard Shubnikov Group: ", W, g.to_standard);
        w.text("From Standard Shubnikov Group: ", W, g.from_standard);
    } else {
        w.text("Setting w.r.t. or. gener.: ", W, g.setting_text);
        w.text("To Standard Group: ", W, g.to_standard);
        w.text("From Standard Group: ", W, g.from_standard);
        w.text("Parent Space Group: ", W, g.parent_spg);
        w.text("Transform from Parent: ", W, g.transform_from_parent);
    }
}

// ---- superspace layout -----------------------------------------------------------------------

void write_superspace(const spg_type& g, report_writer& w) {
    constexpr std::size_t W = 34;
    w.line();
    w.line("      --------------------------");
    w.line("       General SuperSpace Group");
    w.line("      --------------------------");
    w.number("Op-Dimension: ", W, g.d, 6);
    w.number("Space-Dimension: ", W, static_cast<long long>(g.d) - 1, 6);
    w.number("Multiplicity: ", W, g.multip, 6);
    // Unlike write_3d, this layout does not look at g.magnetic: the magnetic type and the number
    // of anti-translations are printed for every superspace group.
    w.line(label("MagType: ", W) + mag_type_text(g.mag_type, 6));
    w.number("NumOps: ", W, g.numops, 6);
    w.number("Centred: ", W, g.centred, 6);
    w.number("Num. Centring translation: ", W, g.num_centrings, 6);
    w.number("Num. Anti-translations: ", W, g.num_anti_translations, 6);
    w.text("Space Group Init Label: ", W, g.init_label);
    w.text("Crystal system: ", W, g.crystal_system);
    w.text("Centre of symmetry: ", W, g.centre_of_symmetry);
    w.text("Crystallographic Point group: ", W, g.pg_symbol);
    w.text("Laue class: ", W, g.laue_symbol);
    w.text("Setting w.r.t. or. gener.: ", W, g.setting_text);
    // The way to the standard setting comes from to_standard_ssg, not from to_standard as in three
    // dimensions, while the way back comes from from_standard in both layouts.
    w.text("To Standard SuperSpace Group: ", W, g.to_standard_ssg);
    w.text("From Standard SuperSpace Group: ", W, g.from_standard);
    w.text("Magnetic Point group: ", W, g.mag_pg_symbol);
    w.number("Parent Space Group number: ", W, g.parent_number, 6);
    w.text("Parent Space Group: ", W, g.parent_spg);
    w.text("Transform from Parent: ", W, g.transform_from_parent);
    w.number("Bravais Class number: ", W, g.bravais_number, 6);
}

// Continues the block of write_superspace with the fields that only the derived type holds. It
// relies on inconsistency() having accepted the record, which ensures three components for each
// counted vector.
void write_modulation(const superspacegroup_type& g, report_writer& w) {
    constexpr std::size_t W = 34;
    w.text("Bravais Class: ", W, g.bravais_class);
    w.number("SuperSpace Group number: ", W, g.spg_number, 6);
    w.text("SuperSpace Group  Label: ", W, g.ssg_label);
    w.text("SuperSpace Group symbol: ", W, g.ssg_symbol);
    w.line();
    w.number("Number of modulation vectors: ", W, g.num_mod_vectors, 4);
    w.line("    Q-vectors & harmonics & maximum SinTheta/Lambda: ");

    const auto* vectors = present(g.mod_vectors);
    if (vectors == nullptr) {
        w.line("     Warning: The modulation vectors have not been allocated!");
    } else {
        const auto* harmonics = present(g.harmonics);
        const auto* max_sintl = present(g.max_sintl);
        // Each column of mod_vectors is one vector, and the loop stops at the smaller of the count
        // and the columns held.
        const int n = std::min<int>(g.num_mod_vectors, static_cast<int>(vectors->cols()));
        for (int i = 1; i <= n; ++i) {
            std::string s = "       [";
            for (int k = 1; k <= 3; ++k) s += fmt_f((*vectors)(k, i), 10, 4);
            s += " ]:   ";
            // A vector without a stored harmonic count or limit is shown with 1 and 1.0. The
            // record dump writes zeros in the same case, so the two outputs differ there. Both
            // lists are indexed from 0, the vectors from 1.
            int h = 1;
            if (harmonics && i <= static_cast<int>(harmonics->size())) h = (*harmonics)[i - 1];
            float m = 1.0f;
            if (max_sintl && i <= static_cast<int>(max_sintl->size())) m = (*max_sintl)[i - 1];
            s += fmt_i(h, 3);
            s += fmt_f(m, 10, 4);
            w.line(s);
        }
    }

    // Without the array the whole section is left out, its count included.
    if (const auto* q = present(g.q_coeffs)) {
        w.number("Number of  Q-coefficients: ", 32, g.num_q_coeffs, 4);
        w.line(label("Q-coefficients: ", 32));
        const int cols = std::min<int>(g.num_q_coeffs, static_cast<int>(q->cols()));
        const int rows = std::min<int>(g.num_mod_vectors, static_cast<int>(q->rows()));
        // One printed row is one column of q: the integer multiples k = 1, 2, ... belonging to the
        // successive modulation vectors.
        for (int i = 1; i <= cols; ++i) {
            std::string s = label("[ ", 33);
            for (int k = 1; k <= rows; ++k) s += fmt_i((*q)(k, i), 3);
            s += " ]";
            w.line(s);
        }
    }
}

// ---- common tail -----------------------------------------------------------------------------

std::string symbol_field(const symm_oper_type& op) {
    const auto* m = present(op.mat);
    // The symbol needs a 3 x 3 rotation and a translation in column 4. A missing or smaller matrix
    // gives an empty field, and the operator's line is printed without a symbol.
    if (m == nullptr || m->rows() < 4 || m->cols() < 4) return {};
    rotation_i3 rot{};
    std::array<rational, 3> tr{};
    for (int i = 1; i <= 3; ++i) {
        // The matrix counts from 1 and the arrays from 0, hence the shifts. The rotation is handed
        // on as integers, the translation as exact rationals.
        for (int j = 1; j <= 3; ++j) rot[i - 1][j - 1] = assign_int_rational((*m)(i, j));
        tr[static_cast<std::size_t>(i - 1)] = (*m)(i, 4);
    }
    std::string field = symmetry_symbol(rot, tr);
    // Only operators that reverse time are marked. The first blank is replaced by "' ", so "m
    // x,y,0" becomes "m' x,y,0"; a field with no blank gets the prime at its end.
    if (op.time_inv < 0) {
        // The prime follows the element symbol, before its first blank.
        std::size_t p = field.find(' ');
        if (p == std::string::npos)
            field += "'";
        else
            field = field.substr(0, p) + "' " + field.substr(p + 1);
    }
    return detail::rtrimmed(field);
}

// Closes the report in both layouts. Everything here is sized by d, and only the operator list
// distinguishes three dimensions from superspace.
void write_tail(const spg_type& g, report_writer& w) {
    // The number of space coordinates. It is -1 for d = 0, which is why the centre coordinates
    // below test n >= 0 before they compare sizes.
    const int n = g.d - 1;
    if (!detail::is_blank(g.generators_list)) w.line(label("Generators List: ", 32) + g.generators_list);

    // The value 1 means there is no centre of symmetry, and this is said outright. For other
    // values the coordinates appear only if at least n of them are stored; otherwise no line is
    // written.
    if (g.centred == 1) {
        w.line("                  Centre_coord: none!");
    } else if (const auto* cc = present(g.centre_coord); cc && n >= 0 && static_cast<int>(cc->size()) >= n) {
        w.line(label("Centre_coord: [ ", 34) + coordinates(n, [&](int j) { return (*cc)[j - 1]; }));
    }
    // Here the value 1 leaves no trace in the report: there is no "none!" line as for the ordinary
    // centre.
    if (g.anti_centred != 1) {
        const auto* ac = present(g.anti_centre_coord);
        if (ac && n >= 0 && static_cast<int>(ac->size()) >= n)
            w.line(label("Anti-Centre_coord: [ ", 34) + coordinates(n, [&](int j) { return (*ac)[j - 1]; }));
    }

    // Shared by both translation lists. Column i of t is one translation and its first n rows are
    // the coordinates. The title is written before the array is examined, so a positive count
    // without a usable array leaves the title standing alone.
    auto table = [&](const char* title, int count, const auto& t) {
        if (count <= 0) return;
        w.line();
        w.line(label(title, 31));
        const auto* m = present(t);
        if (m == nullptr || static_cast<int>(m->rows()) < n) return;
        // The count and the array are separate fields of the record; the smaller one bounds the
        // loop, so no column past the end is read.
        const int cols = std::min<int>(count, static_cast<int>(m->cols()));
        for (int i = 1; i <= cols; ++i)
            w.line(label("[ ", 33) + coordinates(n, [&](int j) { return (*m)(j, i); }));
    };
    table("Centring translations:", g.num_centrings, g.centrings);
    table("Anti-translations:", g.num_anti_translations, g.anti_translations);

    // Operator list.
    const bool three_d = g.d == 4;
    // Whether the inverse table exists decides both the wording of the title and the extra column
    // in the lines below.
    const auto* inv = present(g.inv);
    std::string title;
    if (three_d)
        title = inv ? "Complete list of symmetry operators, symmetry symbols & pointer to the inverse"
                    : "Complete list of symmetry operators and symmetry symbols";
    else
        title = inv ? "Complete list of symmetry operators and pointer to its inverse"
                    : "Complete list of symmetry operators";
    w.line();
    w.line("  " + title);
    // The underline is built from the title's own length, so it fits whichever of the four titles
    // was chosen.
    w.line("  " + std::string(title.size(), '='));

    const auto* ops = present(g.op);
    const auto* symbols = present(g.symb_op);
    int count = g.multip;
    // The operator texts lead the list: without them only the heading appears, and with fewer
    // texts than multip the list ends at the last one.
    if (symbols) count = std::min<int>(count, static_cast<int>(symbols->size()));
    else count = 0;
    for (int i = 1; i <= count; ++i) {
        line_buffer b;
        b.add("  SymmOp");
        b.add(fmt_i(i, 4));
        b.add(": ");
        b.add(detail::rtrimmed((*symbols)[i - 1]));
        if (three_d) {
            std::string field;
            // Operators and texts are separate lists, so an operator may be missing for a text
            // that exists. The "Symbol:" heading is then still written, with nothing after it.
            if (ops && i <= static_cast<int>(ops->size())) field = symbol_field((*ops)[i - 1]);
            b.at(50, " Symbol: ");
            b.add(field);
            // Columns 50 and 95 are targets, not limits. A long operator text or symbol moves what
            // follows to the right instead of being overwritten or cut.
            if (inv && i <= static_cast<int>(inv->size())) b.at(95, fmt_i((*inv)[i - 1], 5));
        } else if (inv && i <= static_cast<int>(inv->size())) {
            // Superspace lines carry no element symbol, so the inverse index stands at column 80.
            b.at(80, fmt_i((*inv)[i - 1], 5));
        }
        w.line(b.text);
    }
}

// ---- record dump -----------------------------------------------------------------------------

class record_writer {
public:
    // Collects values in a buffer and writes them as one record on flush(). A record is its length
    // in four bytes, the data, and the length again, the framing common for Fortran sequential
    // unformatted files. Values not flushed never reach the stream.
    explicit record_writer(std::ostream& out) : out_(out) {}

    // The conversion to unsigned keeps the two's complement pattern, so -1 is written as four
    // bytes FF.
    void i32(std::int32_t v) { put_u32(static_cast<std::uint32_t>(v), buf_); }
    void r32(float v) {
        std::uint32_t u;
        static_assert(sizeof(u) == sizeof(v));
        // Copies the bit pattern of the float, with no numeric conversion. memcpy is the defined
        // way to do this, where a pointer cast would break the aliasing rules.
        std::memcpy(&u, &v, sizeof u);
        put_u32(u, buf_);
    }
    // Adds the bare characters, with no terminator or padding. A reader learns the length from the
    // frame of the record.
    void text(std::string_view s) { buf_.append(s.data(), s.size()); }
    void flush() {
        std::string frame;
        // The length counts the data only, not the eight bytes of the frame. A single integer 5
        // becomes 04 00 00 00, 05 00 00 00, 04 00 00 00. An empty buffer still gives a record, of
        // length 0.
        put_u32(static_cast<std::uint32_t>(buf_.size()), frame);
        out_.write(frame.data(), static_cast<std::streamsize>(frame.size()));
        out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        out_.write(frame.data(), static_cast<std::streamsize>(frame.size()));
        // Without this the next record would begin with the data of this one.
        buf_.clear();
    }
    // One record holding a single item.
    void rec_i(std::int32_t v) { i32(v); flush(); }
    void rec_t(std::string_view s) { text(s); flush(); }

private:
    static void put_u32(std::uint32_t v, std::string& s) {
        // Lowest byte first through shifts, so the file does not depend on the byte order of the
        // machine: 300 becomes 2C 01 00 00.
        for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFFu);
    }
    std::ostream& out_;
    std::string buf_;
};

// ---- consistency of the record ---------------------------------------------------------------

// Why the counts of the record do not fit the arrays it holds, or an empty text when they do. The
// writers read nothing beyond these counts; the record dump also needs the Q-coefficients for
// every column it counts.
std::string inconsistency(const spg_type& g, bool dump) {
    if (g.d < 0 || g.d > 11) return "the order d = " + std::to_string(g.d) + " lies outside 0 to 11";
    const auto* ss = dynamic_cast<const superspacegroup_type*>(&g);
    // Only superspace records are examined further. For the rest, the writers bound their loops by
    // the arrays themselves.
    if (ss == nullptr || g.d < 5) return {};
    const int nk = ss->num_mod_vectors;
    // The order is three space axes, one for each modulation vector, and one for the translation.
    // So d = 5 allows one vector and d = 11 allows seven as far as this test goes.
    if (nk < 0 || nk > g.d - 4)
        return "num_mod_vectors = " + std::to_string(nk) + " for d = " + std::to_string(g.d);
    // An array that is not allocated passes, because both writers have an answer for it: the
    // report prints a warning, the dump writes zeros. Only an allocated one that is too small is
    // refused.
    if (nk > 0 && ss->mod_vectors.allocated() && (ss->mod_vectors.rows() < 3 || ss->mod_vectors.cols() < nk))
        return "mod_vectors holds fewer than num_mod_vectors vectors of three components";
    if (!ss->harmonics.empty() && static_cast<int>(ss->harmonics.size()) < nk)
        return "harmonics holds fewer than num_mod_vectors entries";
    if (!ss->max_sintl.empty() && static_cast<int>(ss->max_sintl.size()) < nk)
        return "max_sintl holds fewer than num_mod_vectors entries";
    const int nq = ss->num_q_coeffs;
    if (nq < 0) return "num_q_coeffs = " + std::to_string(nq);
    // Q-coefficients lie with one row for each modulation vector and one column for each set, so
    // both extents are checked.
    if (nq > 0 && ss->q_coeffs.allocated() && (ss->q_coeffs.cols() < nq || ss->q_coeffs.rows() < nk))
        return "q_coeffs holds fewer than num_q_coeffs columns of num_mod_vectors entries";
    if (dump && nq > 0 && !ss->q_coeffs.allocated()) return "q_coeffs is not allocated for num_q_coeffs columns";
    return {};
}

}  // namespace

void write_spacegroup_info(const spg_type& grp, std::ostream& out) {
    // The check comes before any output, so a refused record leaves the stream untouched. It also
    // comes before the error state is saved, so the error set here stays for the caller.
    if (const std::string why = inconsistency(grp, false); !why.empty()) {
        set_error(1, "Write_SpaceGroup_Info@SPACEG: inconsistent group record: " + why);
        return;
    }
    // The report only reads: the error record leaves as it came, whatever the symbols met.
    const error_state_type entry_state = err_zyml;
    report_writer w(out);
    // Every order below 5 takes the three-dimensional layout, including orders smaller than 4.
    if (grp.d < 5) {
        write_3d(grp, w);
    } else {
        write_superspace(grp, w);
        // A group of order 5 or more that is not of the derived type gets the superspace heading
        // without the modulation part.
        if (const auto* ss = dynamic_cast<const superspacegroup_type*>(&grp)) write_modulation(*ss, w);
    }
    write_tail(grp, w);
    err_zyml = entry_state;
}

// Writes the group as a sequence of records without names or tags, so their order is the format:
// moving, adding or dropping one changes what a reader sees in all that follow.
void write_spacegroup_bin(const spg_type& g, std::ostream& out) {
    if (const std::string why = inconsistency(g, true); !why.empty()) {
        set_error(1, "Write_SpaceGroup_Bin@SPACEG: inconsistent group record: " + why);
        return;
    }
    record_writer r(out);
    // Each of the eight numbers is a record of its own, 12 bytes with its frame, so this head
    // takes 96 bytes in both layouts. d comes first, and the layout below depends on it.
    for (std::int32_t v : {g.d, g.d - 1, g.multip, g.mag_type, g.numops, g.centred, g.num_centrings,
                           g.num_anti_translations})
        r.rec_i(v);
    auto symbols = [&]() {
        const auto* s = present(g.symb_op);
        // The operator texts end the dump in both layouts. If none are stored, no record is
        // written for them.
        const int n = s ? std::min<int>(g.multip, static_cast<int>(s->size())) : 0;
        for (int i = 0; i < n; ++i) {
            std::string t = (*s)[i];
            // Operator texts have a fixed length: shorter ones are filled with blanks to 80
            // characters, longer ones are cut there. The resizing is done on a copy, since the
            // group is const. The other texts are written at their own length.
            t.resize(80, ' ');
            r.rec_t(t);
        }
    };
    if (g.d >= 5) {
        // This order differs from the one for three dimensions below, where the centre of symmetry
        // comes first and the initial label only after the space group number.
        for (const std::string* t : {&g.init_label, &g.crystal_system, &g.centre_of_symmetry, &g.pg_symbol,
                                     &g.laue_symbol, &g.setting_text, &g.to_standard_ssg, &g.mag_pg_symbol})
            r.rec_t(*t);
        r.rec_i(g.parent_number);
        r.rec_t(g.parent_spg);
        r.rec_t(g.transform_from_parent);
        r.rec_i(g.bravais_number);
        r.rec_i(g.spg_number);
        if (const auto* ss = dynamic_cast<const superspacegroup_type*>(&g)) {
            r.rec_t(ss->bravais_class);
            r.rec_t(ss->ssg_label);
            r.rec_t(ss->ssg_symbol);
            r.rec_i(ss->num_mod_vectors);
            const auto* v = present(ss->mod_vectors);
            const auto* h = present(ss->harmonics);
            const auto* m = present(ss->max_sintl);
            // One record for each vector: three components, the harmonic count and the limit, 20
            // bytes of data. The loop runs to the count even when an array is absent and fills in
            // zeros, so the number of records matches the count written before.
            for (int i = 1; i <= ss->num_mod_vectors; ++i) {
                for (int k = 1; k <= 3; ++k)
                    r.r32(v && i <= static_cast<int>(v->cols()) ? (*v)(k, i) : 0.0f);
                r.i32(h && i <= static_cast<int>(h->size()) ? (*h)[i - 1] : 0);
                r.r32(m && i <= static_cast<int>(m->size()) ? (*m)[i - 1] : 0.0f);
                r.flush();
            }
            r.rec_i(ss->num_q_coeffs);
            const auto* q = present(ss->q_coeffs);
            // One record for each column, with num_mod_vectors integers in it: two vectors give 8
            // bytes of data.
            for (int i = 1; i <= ss->num_q_coeffs; ++i) {
                for (int k = 1; k <= ss->num_mod_vectors; ++k)
                    r.i32(q && k <= static_cast<int>(q->rows()) && i <= static_cast<int>(q->cols()) ? (*q)(k, i) : 0);
                r.flush();
            }
        }
        symbols();
        // The records below belong to the three-dimensional layout and must not follow the
        // superspace ones.
        return;
    }
    for (const std::string* t : {&g.centre_of_symmetry, &g.crystal_system, &g.pg_symbol, &g.laue_symbol})
        r.rec_t(*t);
    r.rec_i(g.spg_number);
    r.rec_t(g.init_label);
    r.rec_t(g.spg_symbol);
    r.rec_t(g.hall_symbol);
    // The branch changes the number and meaning of the records. from_standard, which the report
    // prints, is written in neither branch.
    if (g.magnetic) {
        r.rec_i(g.shub_number);
        for (const std::string* t : {&g.bns_symbol, &g.bns_label, &g.og_symbol, &g.uni_symbol, &g.uni_number,
                                     &g.mag_pg_symbol, &g.to_standard})
            r.rec_t(*t);
    } else {
        for (const std::string* t : {&g.setting_text, &g.to_standard, &g.parent_spg, &g.transform_from_parent})
            r.rec_t(*t);
    }
    symbols();
}

}  // namespace zyml
