// Reading of the class part and of the group blocks of "ssg_datafile.txt".
#include "superspace_blocks.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

namespace zyml::detail {

// Steps through a superspace data file from front to back as free-format groups, most of them
// bounded by begin() and end(), and checks each count before it sizes or indexes anything. The
// class blocks must be read first, because a group block takes its dimension from the nmod of its
// class. Operators and conditions of the groups are appended to flat vectors, with the start of
// each group's share kept in its record. A failed read or check records its message on the spot
// and returns false, which the functions here pass up without reading further.
bool ssg_open_failed(const line_source& src, const std::string& path, const std::string& message) {
    set_failure(src.not_regular_file() ? "The database file is not a regular file: " + path : message);
    return false;
}

// A read that fails returns before its end(), so a group may still be open in reader_; it is ended
// before src_ moves to another file.
bool ssg_file::open(const std::string& path) {
    path_ = path;
    reader_.end_group();
    return src_.open(path);
}

// A position index counts lines from the start of the file, so the caller rewinds and then skips p
// - 1 lines to stand before line p.
bool ssg_file::rewind() {
    reader_.end_group();
    return src_.rewind();
}

// The line named is the one src_ has reached, so call this before reading on; for a group spread
// over several lines it may lie after the line where the group started.
bool ssg_file::fail(std::string_view what) {
    set_failure("Superspace database: " + std::string(what) + ", line " + fmt_i(src_.line_number(), 0) + " of " + path_);
    return false;
}

bool ssg_file::status(read_status s) { return s == read_status::ok || fail(read_status_text(s)); }

bool ssg_file::begin() { return status(reader_.begin_group()); }
bool ssg_file::skip() { return status(reader_.skip_group()); }
bool ssg_file::integer(int& v) { return status(reader_.read_int(v)); }
bool ssg_file::text(std::string& v, std::size_t width) { return status(reader_.read_text(v, width)); }

// Both bounds are allowed values. v is written before the check, so after a failure it may hold
// the rejected number and must not be used as a size.
bool ssg_file::count(int& v, int lo, int hi, std::string_view what) {
    if (!begin() || !integer(v)) return false;
    end();
    if (v < lo || v > hi)
        return fail(std::string(what) + " is " + fmt_i(v, 0) + ", outside " + fmt_i(lo, 0) + ".." + fmt_i(hi, 0));
    return true;
}

namespace {

// With n of 0 this reads nothing and succeeds.
bool read_ints(ssg_file& f, int* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!f.integer(out[i])) return false;
    return true;
}

bool read_class(ssg_file& f, ssg_class_type& cls, int c, bool compare_numbers, long long& line) {
    int number = 0;
    if (!f.begin()) return false;
    // Taken while the group is fresh, since the later groups of the class block replace it.
    line = f.group_line();
    if (!f.integer(number) || !f.integer(cls.nmod) || !f.integer(cls.number) || !f.integer(cls.spacegroup) ||
        !f.integer(cls.nstars))
        return false;
    const std::string which = "class " + fmt_i(c, 0);
    // nmod sizes the reads of qvec and centering below, and nstars the read into nmodstar. Neither
    // qvec nor nmodstar is resized here, so the limits must be checked before any value is stored.
    if (cls.nmod < 0 || cls.nmod > ssg_max_nmod)
        return f.fail("the number of modulation vectors of " + which + " is " + fmt_i(cls.nmod, 0) + ", outside 0..3");
    if (cls.nstars < 0 || cls.nstars > ssg_max_stars)
        return f.fail("the number of stars of " + which + " is " + fmt_i(cls.nstars, 0) + ", outside 0..3");
    // The stars stand in the same group as the counts before them, so end() has to wait until they
    // are read.
    if (!read_ints(f, cls.nmodstar.data(), static_cast<std::size_t>(cls.nstars))) return false;
    f.end();
    // The whole reader asks for this comparison; the single-group reader does not.
    if (compare_numbers && number != c) {
        set_failure("Error in ssg_datafile @reading Bravais class #: " + fmt_i(c, 3));
        return false;
    }
    if (!f.begin() || !f.text(cls.nlabel, class_nlabel_width) || !f.text(cls.label, class_label_width)) return false;
    f.end();
    // Nine integers per modulation vector: nmod 2 reads 18. With nmod 0 the group is still begun
    // and ended, though no integer is taken from it.
    if (!f.begin() || !read_ints(f, cls.qvec.data(), static_cast<std::size_t>(9 * cls.nmod))) return false;
    f.end();
    if (!f.count(cls.ncentering, 0, ssg_max_centerings, "the number of centring vectors of " + which)) return false;
    // Each centring vector takes nmod + 4 integers, so 2 vectors with nmod 1 make 10.
    // ssg_class_centering cuts the vector by the same width.
    cls.centering.assign(static_cast<std::size_t>(cls.ncentering * (cls.nmod + 4)), 0);
    if (!f.begin() || !read_ints(f, cls.centering.data(), cls.centering.size())) return false;
    f.end();
    return true;
}

}  // namespace

bool read_ssg_classes(ssg_file& f, superspace_dbase_type& db, bool compare_numbers, std::vector<int>* positions) {
    for (int i = 0; i < 3; ++i)
        if (!f.skip()) return false;
    int count = 0;
    if (!f.count(count, 0, ssg_max_classes, "the number of Bravais classes")) return false;
    // Classes are numbered from 1 and stored from 0: class c is db.classes[c - 1].
    db.classes.assign(static_cast<std::size_t>(count), ssg_class_type{});
    if (positions) positions->assign(static_cast<std::size_t>(count), 0);
    for (int c = 1; c <= count; ++c) {
        long long line = 0;
        if (!read_class(f, db.classes[c - 1], c, compare_numbers, line)) return false;
        if (positions) (*positions)[c - 1] = static_cast<int>(line);
    }
    return true;
}

// A failure may leave op_values already lengthened, so db should be a staged database that is
// dropped when this returns false.
bool read_ssg_group_body(ssg_file& f, superspace_dbase_type& db, ssg_group_type& grp, bool conditions) {
    const std::string which = "group " + fmt_i(grp.num, 0);
    // klass comes straight from the file and indexes db.classes below, so it is checked first.
    if (grp.klass < 1 || grp.klass > static_cast<int>(db.classes.size()))
        return f.fail("the class of " + which + " is " + fmt_i(grp.klass, 0) + ", outside 1.." +
                      fmt_i(static_cast<long long>(db.classes.size()), 0));
    const int n = db.classes[grp.klass - 1].nmod;
    grp.dim = n + 4;
    if (!f.begin() || !f.text(grp.nlabel, group_nlabel_width) || !f.text(grp.label, group_label_width)) return false;
    f.end();
    if (!f.count(grp.nops, 0, ssg_max_ops, "the number of operators of " + which)) return false;
    const auto op_size = static_cast<std::size_t>(grp.dim * grp.dim);
    // The offset is the size before the resize. With dim 5 and 4 operators, a group starting at
    // 100 fills 100 to 199 and the next one starts at 200.
    grp.first_op_value = static_cast<std::uint32_t>(db.op_values.size());
    db.op_values.resize(db.op_values.size() + op_size * static_cast<std::size_t>(grp.nops));
    if (!f.begin() || !read_ints(f, db.op_values.data() + grp.first_op_value, op_size * static_cast<std::size_t>(grp.nops)))
        return false;
    f.end();
    // Without conditions the file is left standing before the condition count, and grp keeps its
    // condition fields as they were.
    if (!conditions) return true;
    grp.first_condition_value = static_cast<std::uint32_t>(db.condition_values.size());
    return read_ssg_conditions(f, grp, db.condition_values);
}

bool read_ssg_conditions(ssg_file& f, ssg_group_type& grp, std::vector<int>& values) {
    const int n = grp.dim - 4;
    if (!f.count(grp.nconditions, 0, ssg_max_conditions, "the number of conditions of group " + fmt_i(grp.num, 0)))
        return false;
    // With a count of 0 no group is begun, so what follows is left for the next block.
    if (grp.nconditions > 0) {
        // One condition is a square of side dim - 1 and a row of dim values: for n = 1, 16 + 5 =
        // 21 integers, so 3 conditions take 63.
        const auto size = static_cast<std::size_t>((n + 3) * (n + 3) + n + 4) * static_cast<std::size_t>(grp.nconditions);
        const std::size_t first = values.size();
        values.resize(first + size);
        if (!f.begin() || !read_ints(f, values.data() + first, size)) return false;
        f.end();
    }
    return true;
}

// The line is taken from the file to be examined, so the next group cannot be read by its number
// afterwards. After group 7 the line must begin with 8; the end of the file is a failure here.
bool ssg_next_group_follows(ssg_file& f, int num) {
    std::string_view line;
    if (const read_status s = next_filled_line(f.lines(), line); s != read_status::ok)
        return f.fail(s == read_status::end_of_file ? "the file ends before group " + fmt_i(num + 1, 0) : read_status_text(s));
    int next = 0;
    if (!read_free_int(line, next) || next != num + 1)
        return f.fail("the counts of group " + fmt_i(num, 0) + " disagree with its block: group " + fmt_i(num + 1, 0) +
                      " does not follow it");
    return true;
}

bool ssg_nothing_after_groups(ssg_file& f, int count) {
    std::string_view line;
    // The end of the file is the one success; any other status is recorded as a failure.
    if (const read_status s = next_filled_line(f.lines(), line); s != read_status::ok)
        return s == read_status::end_of_file || f.fail(read_status_text(s));
    int next = 0;
    // With 5 groups declared, a line beginning with 6 is reported as a further group, anything
    // else as stray data.
    if (read_free_int(line, next) && next == count + 1)
        return f.fail("more groups than the " + fmt_i(count, 0) + " declared");
    return f.fail("data after the last of the " + fmt_i(count, 0) + " groups declared");
}

}  // namespace zyml::detail
