// The reading of the magnetic database items, shared by the text and the byte-stream readers,
// with the checks that keep every stored number usable as an index, and the check of every entry
// against itself and the Shubnikov table (magnetic_entry_check.hpp) as soon as it is read.
//
// A Source provides
//   read_status begin();                       start of a read group
//   void end();                                end of a read group
//   read_status int_item(int&);
//   read_status int_items(int*, std::size_t n);  n integer items in turn
//   read_status text_item(std::string&, std::size_t width);
//   std::string where() const;                 place in the file, for messages
//   long long mark() const;                    where the current read group began
//   long long last_items() const;              where the items read last lie (their last line;
//                                              the byte where they begin)
//   static constexpr const char* unit;         what mark() counts ("line", "byte")
//   read_status trailing(long long& mark);     after the last read group: mark 0 when nothing but
//                                              blank lines (no byte, for the stream) follows, else
//                                              where the first other data begins
// The text source maps these onto the free-format reader; the byte stream ignores the groups.
#pragma once

#include "free_format_reader.hpp"
#include "large_page_reserve.hpp"
#include "magnetic_entry_check.hpp"
#include "quoted_bytes.hpp"

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace zyml::detail {

// Whether the text writes exactly the rotation m: three components in x, y, z with integer
// coefficients and no constant term.
inline bool text_writes_rotation(std::string_view xyz, const int_mat3& m) {
    rational_matrix r(4, 4);
    get_mat_from_symb_int(xyz, r);
    const bool parsed = err_zyml.error_code == 0;
    clear_error();
    if (!parsed) return false;
    for (int i = 1; i <= 3; ++i) {
        if (r(i, 4).numerator != 0) return false;
        for (int j = 1; j <= 3; ++j)
            if (r(i, j).denominator == 0 || r(i, j).numerator != static_cast<long long>(m[i - 1][j - 1]) * r(i, j).denominator)
                return false;
    }
    return true;
}

inline int_mat3 transposed(const int_mat3& m) {
    int_mat3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}

template <class Source>
class magnetic_loader {
public:
    magnetic_loader(Source& src, magnetic_dbase_type& db, std::string tag, std::string path, bool check_numbering)
        : src_(src), db_(db), tag_(std::move(tag)), path_(std::move(path)), check_numbering_(check_numbering) {}

    // Smallest number of bytes that one item takes in the file.
    struct item_bytes_type {
        long long op, vector, site, position;
    };

    // Reads the whole database into db; false with err_zyml set on the first failure.
    bool load(long long file_size, const item_bytes_type& bytes) {
        // Upper bounds of the item counts from the file size: reserved address space that the
        // load touches only as far as the items go, so the vectors do not move while growing.
        const auto bound = [&](long long item, long long capacity) {
            return static_cast<std::size_t>(std::min(std::max<long long>(file_size, 0) / item + 1, capacity));
        };
        constexpr long long settings = 2LL * magnetic_group_total;
        reserve_mapped(db_.groups, magnetic_group_total);
        reserve_in_large_pages(db_.ops, bound(bytes.op, settings * magnetic_max_ops));
        reserve_in_large_pages(db_.vectors, bound(bytes.vector, settings * magnetic_max_lattice_vectors));
        reserve_in_large_pages(db_.sites, bound(bytes.site, settings * magnetic_max_wyckoff_sites));
        reserve_in_large_pages(db_.positions,
                               bound(bytes.position, settings * magnetic_max_wyckoff_sites * magnetic_max_wyckoff_positions));

        if (!point_operators(db_.point_ops, magnetic_point_op_total, false)) return false;
        if (!point_operators(db_.point_ops_hex, magnetic_point_op_hex_total, true)) return false;
        check_.emplace(db_, Source::unit);
        for (group_ = 1; group_ <= magnetic_group_total; ++group_)
            if (!group()) return false;
        // The file ends with the last entry: another entry, or anything but blank lines, after it
        // is refused, as a file that ends early is.
        long long extra = 0;
        if (const read_status s = src_.trailing(extra); s != read_status::ok) return status(s);
        if (extra != 0) {
            set_failure(tag_ + ": the file holds more than " + fmt_i(magnetic_group_total, 0) +
                        " entries, or other data after the last: " + Source::unit + " " + fmt_i(extra, 0) + " of " + path_);
            return false;
        }
        return true;
    }

private:
    // ---- failures ----

    std::string place() const {
        std::string s;
        if (group_ > 0) {
            s = " in group " + fmt_i(group_, 0);
            if (names_read_) s += " (BNS " + quoted_bytes(db_.groups.back().nlabel_bns) + ")";
        } else if (point_op_ > 0) {
            s = std::string(" in ") + (hex_table_ ? "hexagonal" : "non-hexagonal") + " point operator " + fmt_i(point_op_, 0);
        }
        return s;
    }
    bool fail(const std::string& what) {
        set_failure(tag_ + ": " + what + place() + src_.where() + " of " + path_);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool status(read_status s) {
        return s == read_status::ok || fail(read_status_text(s));  // callers test ok first
    }

    // ---- items ----

    bool begin() {
        const read_status s = src_.begin();
        mark_ = src_.mark();
        return s == read_status::ok || status(s);
    }
    bool integer(int& v) {
        const read_status s = src_.int_item(v);
        return s == read_status::ok || status(s);
    }
    bool text(std::string& v, std::size_t width) {
        const read_status s = src_.text_item(v, width);
        return s == read_status::ok || status(s);
    }
    // n integers in turn. An item that leaves its value unchanged (a null item, or one after a
    // slash) leaves the caller's value as it was.
    bool integers(int* v, std::size_t n) {
        const read_status s = src_.int_items(v, n);
        return s == read_status::ok || status(s);
    }
    // Nine integers (from v) filling a matrix column by column.
    static void fill_matrix(int_mat3& m, const int* v) {
        for (int i = 0; i < 9; ++i) m[i % 3][i / 3] = v[i];
    }
    static void matrix_items(const int_mat3& m, int* v) {
        for (int i = 0; i < 9; ++i) v[i] = m[i % 3][i / 3];
    }
    bool matrix(int_mat3& m) {
        int v[9];
        matrix_items(m, v);
        if (!integers(v, 9)) return false;
        fill_matrix(m, v);
        return true;
    }
    bool count(int& n, int capacity, const std::string& setting, const char* what) {
        if (!begin() || !integer(n)) return false;
        src_.end();
        if (n < 0 || n > capacity)
            return fail(setting + " " + what + " " + fmt_i(n, 0) + " is outside 0.." + fmt_i(capacity, 0));
        return true;
    }
    bool bad_denominator(int d, const std::string& what) {
        return fail("denominator " + fmt_i(d, 0) + " of " + what + " is not positive");
    }
    static std::string numbered(const std::string& setting, const char* what, int k) {
        return setting + " " + what + " " + fmt_i(k, 0);
    }

    // ---- point operators ----

    bool point_operators(std::vector<mag_point_op_type>& table, int total, bool hex) {
        hex_table_ = hex;
        table.assign(static_cast<std::size_t>(total), mag_point_op_type{});
        for (point_op_ = 1; point_op_ <= total; ++point_op_) {
            mag_point_op_type& op = table[point_op_ - 1];
            int number = 0;
            if (!begin() || !integer(number) || !text(op.label, point_op_label_width) ||
                !text(op.xyz, point_op_xyz_width) || !matrix(op.matrix))
                return false;
            src_.end();
            if (check_numbering_ && number != point_op_) {
                set_failure(hex ? "Read_Mag_Data@SPACEG: Error in numbering of hexagonal point operators"
                                : "Read_Magnetic_Data@SPACEG: Error in numbering of nonhexagonal point operators");
                return false;
            }
            // The matrix is read column by column; a file written row by row holds the
            // transpose. The xyz text tells which: the column reading when it matches.
            if (!text_writes_rotation(op.xyz, op.matrix)) {
                const int_mat3 t = transposed(op.matrix);
                if (!text_writes_rotation(op.xyz, t))
                    return fail("the matrix is not the rotation \"" + quoted_bytes(op.xyz) + "\" (in neither orientation)");
                op.matrix = t;
            }
        }
        point_op_ = 0;
        return true;
    }

    // ---- groups ----

    bool group() {
        names_read_ = false;
        db_.groups.emplace_back();
        mag_group_type& grp = db_.groups.back();
        places_.bns.clear();
        places_.og.clear();
        if (!begin()) return false;
        places_.names = mark_;
        if (!integer(grp.nlabelparts_bns[0]) || !integer(grp.nlabelparts_bns[1]) ||
            !text(grp.nlabel_bns, nlabel_width) || !text(grp.spacegroup_label_unified, spacegroup_label_unified_width) ||
            !text(grp.spacegroup_label_bns, spacegroup_label_width) || !integer(grp.nlabelparts_og[0]) ||
            !integer(grp.nlabelparts_og[1]) || !integer(grp.nlabelparts_og[2]) || !text(grp.nlabel_og, nlabel_width) ||
            !text(grp.spacegroup_label_og, spacegroup_label_width))
            return false;
        src_.end();
        names_read_ = true;
        const int family = grp.nlabelparts_bns[0];
        if (family < 1 || family > 230)
            return fail("BNS space-group number " + fmt_i(family, 0) + " is outside 1..230");
        grp.hexagonal = family >= 143 && family <= 194;

        if (!begin() || !integer(grp.magtype)) return false;
        src_.end();
        places_.type = mark_;
        if (grp.magtype < 1 || grp.magtype > 4) return fail("magnetic type " + fmt_i(grp.magtype, 0) + " is outside 1..4");
        if (grp.magtype == 4) {
            if (!begin() || !matrix(grp.bnsog_point_op) || !integer(grp.bnsog_origin[0]) ||
                !integer(grp.bnsog_origin[1]) || !integer(grp.bnsog_origin[2]) || !integer(grp.bnsog_origin_denom))
                return false;
            src_.end();
            if (grp.bnsog_origin_denom <= 0) return bad_denominator(grp.bnsog_origin_denom, "the BNS-to-OG origin shift");
        }
        if (!setting_block(db_.groups.back().bns, "BNS", places_.bns)) return false;
        if (db_.groups.back().magtype == 4 && !setting_block(db_.groups.back().og, "OG", places_.og)) return false;
        // The message names the file without its directory, as the request's refusals do, so that
        // what disagrees stays within the length of a message.
        if (const std::string fault = check_->fault(places_); !fault.empty()) {
            set_failure("entry " + fmt_i(group_, 0) + " (" + magnetic_entry_check::table_symbol(group_) + ") of " +
                        path_.substr(path_.find_last_of('/') + 1) + ": " + fault);
            return false;
        }
        return true;
    }

    bool setting_block(mag_setting_lists_type& lists, const std::string& setting, magnetic_block_places& places) {
        const int point_op_max = db_.groups.back().hexagonal ? magnetic_point_op_hex_total : magnetic_point_op_total;
        int n = 0;
        if (!count(n, magnetic_max_ops, setting, "operator count")) return false;
        places.op_count = mark_;
        lists.first_op = static_cast<std::uint32_t>(db_.ops.size());
        lists.op_count = static_cast<std::uint32_t>(n);
        if (!begin()) return false;
        places.op_list = mark_;
        for (int k = 1; k <= n; ++k) {
            int v[6] = {};
            if (!integers(v, 6)) return false;
            places.ops.push_back(src_.last_items());
            mag_operator_type& op = db_.ops.emplace_back();
            op.point_op = v[0];
            op.trans = {v[1], v[2], v[3]};
            op.trans_denom = v[4];
            op.timeinv = v[5];
            if (op.point_op < 1 || op.point_op > point_op_max)
                return fail("point-operator number " + fmt_i(op.point_op, 0) + " of " + numbered(setting, "operator", k) +
                            " is outside 1.." + fmt_i(point_op_max, 0));
            if (op.trans_denom <= 0) return bad_denominator(op.trans_denom, numbered(setting, "operator", k));
            if (op.timeinv != 1 && op.timeinv != -1)
                return fail("time inversion " + fmt_i(op.timeinv, 0) + " of " + numbered(setting, "operator", k) +
                            " is not 1 or -1");
        }
        src_.end();

        if (!count(n, magnetic_max_lattice_vectors, setting, "lattice-vector count")) return false;
        lists.first_vector = static_cast<std::uint32_t>(db_.vectors.size());
        lists.vector_count = static_cast<std::uint32_t>(n);
        if (!begin()) return false;
        places.vectors = mark_;
        for (int j = 1; j <= n; ++j) {
            int v[4] = {};
            if (!integers(v, 4)) return false;
            mag_lattice_vector_type& vec = db_.vectors.emplace_back();
            vec.num = {v[0], v[1], v[2]};
            vec.denom = v[3];
            if (vec.denom <= 0) return bad_denominator(vec.denom, numbered(setting, "lattice vector", j));
        }
        src_.end();

        if (!count(n, magnetic_max_wyckoff_sites, setting, "Wyckoff site count")) return false;
        places.site_count = mark_;
        lists.first_site = static_cast<std::uint32_t>(db_.sites.size());
        lists.site_count = static_cast<std::uint32_t>(n);
        for (int s = 1; s <= n; ++s) {
            mag_wyckoff_site_type& st = db_.sites.emplace_back();
            std::string letter;
            if (!begin() || !integer(st.pos_count) || !integer(st.mult) || !text(letter, 1)) return false;
            src_.end();
            places.sites.push_back(mark_);
            st.label = letter.empty() ? ' ' : letter[0];
            st.first_position = static_cast<std::uint32_t>(db_.positions.size());
            if (st.pos_count < 0 || st.pos_count > magnetic_max_wyckoff_positions)
                return fail("position count " + fmt_i(st.pos_count, 0) + " of " + numbered(setting, "Wyckoff site", s) +
                            " is outside 0.." +
                            fmt_i(magnetic_max_wyckoff_positions, 0));
            const int positions = st.pos_count;
            for (int p = 1; p <= positions; ++p) {
                int v[22] = {};
                if (!begin() || !integers(v, 22)) return false;
                src_.end();
                if (s == 1) places.positions.push_back(mark_);
                mag_wyckoff_position_type& w = db_.positions.emplace_back();
                w.fract = {v[0], v[1], v[2]};
                w.fract_denom = v[3];
                fill_matrix(w.xyz, v + 4);
                fill_matrix(w.mag, v + 13);
                if (w.fract_denom <= 0)
                    return bad_denominator(w.fract_denom,
                                           "position " + fmt_i(p, 0) + " of " + numbered(setting, "Wyckoff site", s));
            }
        }
        return true;
    }

    Source& src_;
    magnetic_dbase_type& db_;
    std::string tag_;
    std::string path_;
    bool check_numbering_;
    int group_ = 0;
    int point_op_ = 0;
    bool hex_table_ = false;
    bool names_read_ = false;
    long long mark_ = 0;  // where the last read group that was begun starts
    std::optional<magnetic_entry_check> check_;
    magnetic_entry_places places_;
};

}  // namespace zyml::detail
