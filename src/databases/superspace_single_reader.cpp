// Reading of one superspace group, by number or label, with every Bravais class.
#include <zymbrel/databases/superspace_database.hpp>

#include "database_location.hpp"
#include "superspace_blocks.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

#include <algorithm>

#include <internal/foundation/trim.hpp>

namespace zyml {

using detail::rtrim;

namespace {

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether one of the label fields of a line of "SSG_Labels.txt" (everything after its first
// item) is exactly `label`. Fields are separated by blanks; a field that begins with a quotation
// mark or an apostrophe runs to the matching one (a doubled delimiter stands for one) and is
// compared without its delimiters; a comma right after a delimited field is passed over.
bool line_has_label(std::string_view line, std::string_view label) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && is_space(line[i])) ++i;
    while (i < n && !is_space(line[i]) && line[i] != ',' && line[i] != '/') ++i;  // the number
    std::string field;
    while (i < n) {
        while (i < n && (is_space(line[i]) || line[i] == ',')) ++i;
        if (i >= n) break;
        const char q = line[i];
        if (q == '"' || q == '\'') {
            field.clear();
            ++i;
            while (i < n) {
                if (line[i] == q) {
                    if (i + 1 < n && line[i + 1] == q) {
                        field.push_back(q);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
            if (field == label) return true;
        } else {
            const std::size_t start = i;
            while (i < n && !is_space(line[i])) ++i;
            if (line.substr(start, i - start) == label) return true;
        }
    }
    return false;
}

bool out_of_range(int num, std::string_view where) {
    set_failure("Superspace database: the group number" + std::string(where) + " is " + fmt_i(num, 0) + ", outside 1.." +
                fmt_i(ssg_max_groups, 0));
    return false;
}

// Finds the number of the group named by label in "SSG_Labels.txt".
bool number_of_label(const std::string& path, const std::string& directory, std::string_view label, int& num) {
    detail::line_source src;
    if (!src.open(path))
        return detail::ssg_open_failed(src, path, "The database: " + path + " has not been found in " + directory);
    // The file fails to give a line: it ends early, a read fails or the line is over the limit.
    const auto no_line = [&](long long line_number) {
        set_failure("Superspace database: " + detail::read_status_text(detail::lines_ended(src)) + ", line " +
                    fmt_i(line_number, 0) + " of " + path);
        return false;
    };
    std::string_view line;
    if (!src.next_line(line)) return no_line(1);
    for (int examined = 0; examined < ssg_max_groups && src.next_line(line); ++examined) {
        if (!line_has_label(line, label)) continue;
        if (!read_free_int(line, num)) {  // its first item
            set_failure("Superspace database: unreadable group number, line " + fmt_i(src.line_number(), 0) + " of " + path);
            return false;
        }
        if (num < 1 || num > ssg_max_groups)
            return out_of_range(num, " in line " + fmt_i(src.line_number(), 0) + " of " + path);
        // One line per group, in the order of the numbers: the number is the line's place.
        if (num != examined + 1) {
            set_failure("Superspace database: the label line of group " + fmt_i(examined + 1, 0) + " holds the number " +
                        fmt_i(num, 0) + ", line " + fmt_i(src.line_number(), 0) + " of " + path);
            return false;
        }
        return true;
    }
    if (detail::lines_ended(src) != detail::read_status::end_of_file) return no_line(src.line_number());
    set_failure("The space group label: " + std::string(label) + " has not been found in the database!");
    return false;
}

// The index gives a position to each of the `count` classes or groups that the data file at
// data_path declares, and to no other.
bool positions_agree(const std::vector<int>& positions, int count, std::string_view one, std::string_view many,
                     const std::string& data_path) {
    int given = 0;
    for (const int p : positions) given += p > 0 ? 1 : 0;
    int leading = 0;
    while (leading < static_cast<int>(positions.size()) && positions[static_cast<std::size_t>(leading)] > 0) ++leading;
    if (given == count && leading == count) return true;
    const std::string declared =
        "Superspace database: " + data_path + " declares " + fmt_i(count, 0) + " " + std::string(many) + ", and class+group_pos.txt ";
    if (given != count)
        set_failure(declared + "gives the positions of " + fmt_i(given, 0));
    else
        set_failure(declared + "gives " + std::string(one) + " " + fmt_i(leading + 1, 0) + " no position");
    return false;
}

// Reads "class+group_pos.txt": line 1, the 322 class positions, one line, the 16697 group
// positions.
bool read_positions(detail::ssg_file& f, superspace_dbase_type& db) {
    db.pos_class.assign(ssg_max_classes, 0);
    db.pos_group.assign(ssg_max_groups, 0);
    if (!f.skip() || !f.begin()) return false;
    for (int& p : db.pos_class)
        if (!f.integer(p)) return false;
    f.end();
    if (!f.skip() || !f.begin()) return false;
    for (int& p : db.pos_group)
        if (!f.integer(p)) return false;
    f.end();
    return true;
}

bool read_group(const std::string& spg, int& found, const std::string& directory, superspace_dbase_type& db) {
    std::string paths[3];
    const char* names[3] = {"SSG_Labels.txt", "ssg_datafile.txt", "class+group_pos.txt"};
    for (int i = 0; i < 3; ++i)
        if (!detail::database_file_path(directory, names[i], paths[i])) return false;

    // A number, or a label to look up.
    int num = 0;
    if (!read_free_int(spg, num)) {
        if (!number_of_label(paths[0], directory, rtrim(spg), num)) return false;
    } else if (num < 1 || num > ssg_max_groups) {
        return out_of_range(num, "");
    }

    detail::ssg_file data, pos;
    if (!data.open(paths[1])) return data.open_failed("Error opening the database file: " + paths[1]);
    if (!pos.open(paths[2])) return pos.open_failed("Error opening the database file: " + paths[2]);
    if (!read_positions(pos, db)) return false;
    pos.close();
    if (!detail::read_ssg_classes(data, db, false, nullptr)) return false;

    // What the files hold twice: the counts of classes and groups, as the data file declares them
    // and as the index gives their positions; the group's number, at its position.
    int group_count = 0;
    if (!data.count(group_count, 0, ssg_max_groups, "the number of superspace groups")) return false;
    if (!positions_agree(db.pos_class, static_cast<int>(db.classes.size()), "class", "Bravais classes", paths[1]) ||
        !positions_agree(db.pos_group, group_count, "group", "groups", paths[1]))
        return false;
    if (num > group_count) {
        set_failure("Superspace database: group " + fmt_i(num, 0) + " is not in " + paths[1] +
                    (group_count > 0 ? ", which holds the groups 1 to " + fmt_i(group_count, 0) : ", which holds no group"));
        return false;
    }

    // The group's line, through the position index.
    if (!data.rewind()) return data.fail("read error");
    const int p = db.pos_group[num - 1];
    if (p >= 2 && !data.lines().skip_lines(p - 1)) {
        const detail::read_status ended = detail::lines_ended(data.lines());
        return data.fail(ended == detail::read_status::end_of_file ? "the file ends before the line of group " + fmt_i(num, 0)
                                                                   : detail::read_status_text(ended));
    }
    ssg_group_type grp;
    grp.num = num;
    int read_number = 0;
    if (!data.begin() || !data.integer(read_number) || !data.integer(grp.number) || !data.integer(grp.klass) ||
        !data.integer(grp.spacegroup))
        return false;
    data.end();
    if (read_number != num) {
        set_failure("Error in ssg_datafile @reading group#: " + fmt_i(num, 5) + fmt_i(read_number, 5));
        return false;
    }
    if (!detail::read_ssg_group_body(data, db, grp, false)) return false;
    // The conditions are not kept; they are read to find where the group's block ends.
    ssg_group_type passed = grp;
    std::vector<int> conditions;
    if (!detail::read_ssg_conditions(data, passed, conditions)) return false;
    data.end();
    if (num < group_count ? !detail::ssg_next_group_follows(data, num) : !detail::ssg_nothing_after_groups(data, group_count))
        return false;

    // Into the held groups: over an earlier read of the same group, or in number order.
    auto& groups = db.groups;
    const auto it = std::lower_bound(groups.begin(), groups.end(), num,
                                     [](const ssg_group_type& a, int n) { return a.num < n; });
    if (it != groups.end() && it->num == num)
        *it = grp;
    else
        groups.insert(it, grp);
    found = num;
    return true;
}

}  // namespace

superspace_dbase_ptr load_single_ssg(std::string_view spg, int& num, std::optional<std::string_view> database_path,
                                     std::optional<std::string_view> env_var) {
    num = 0;
    std::string directory;
    if (!detail::exception_as_failure(detail::ssg_reader_tag, [&] {
            return detail::find_database_directory({false, "ssg_datafile.txt"}, database_path, env_var, directory);
        }))
        return nullptr;
    // One reader at a time: each adds its group to what the one before it published. A failure,
    // an exception included, releases the database under the lock, before the next reader starts.
    const std::unique_lock writer = detail::take_ssg_writer_lock();
    superspace_dbase_ptr published;
    int found = 0;
    const bool ok = detail::exception_as_failure(detail::ssg_reader_tag, [&] {
        if (!ssg_dbase_allocated) allocate_ssg_dbase();
        superspace_dbase_type staged;
        if (const superspace_dbase_ptr held = superspace_dbase_snapshot()) staged = *held;
        clear_error();
        if (!read_group(std::string(rtrim(spg)), found, directory, staged)) return false;
        published = detail::publish_ssg_dbase(std::move(staged));
        return true;
    });
    if (!ok) {
        deallocate_ssg_dbase();
        return nullptr;
    }
    num = found;
    return published;
}

void read_single_ssg(std::string_view spg, int& num, std::optional<std::string_view> database_path,
                     std::optional<std::string_view> env_var) {
    load_single_ssg(spg, num, database_path, env_var);
}

}  // namespace zyml
