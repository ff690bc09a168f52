// Reading of the whole superspace database: every class and every group with its conditions.
#include <zymbrel/databases/superspace_database.hpp>

#include "database_location.hpp"
#include "superspace_blocks.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

namespace {

bool read_all(detail::ssg_file& f, superspace_dbase_type& db) {
    if (!detail::read_ssg_classes(f, db, true, &db.pos_class)) return false;
    int& group_count = db.group_count;
    if (!f.count(group_count, 0, ssg_max_groups, "the number of superspace groups")) return false;
    db.groups.assign(static_cast<std::size_t>(group_count), ssg_group_type{});
    db.pos_group.assign(static_cast<std::size_t>(group_count), 0);
    for (int g = 1; g <= group_count; ++g) {
        ssg_group_type& grp = db.groups[g - 1];
        grp.num = g;
        int read_number = 0;
        if (!f.begin()) return false;
        db.pos_group[g - 1] = static_cast<int>(f.group_line());
        if (!f.integer(read_number) || !f.integer(grp.number) || !f.integer(grp.klass) || !f.integer(grp.spacegroup))
            return false;
        f.end();
        if (read_number != g) {
            set_failure("Error in ssg_datafile @reading group#: " + fmt_i(g, 5));
            return false;
        }
        if (!detail::read_ssg_group_body(f, db, grp, true)) return false;
    }
    // Anything but blank lines after the last group: the file holds more than it declares, or the
    // counts of the last group are short of what it lists.
    return detail::ssg_nothing_after_groups(f, group_count);
}

}  // namespace

void read_ssg_dbase(std::optional<std::string_view> database_path, std::optional<std::string_view> env_var) {
    clear_error();
    // Every failure, an exception included, leaves no database published; one under the writer
    // lock releases it there, before the next reader starts.
    std::string path;
    if (!detail::exception_as_failure(detail::ssg_reader_tag, [&] {
            std::string directory;
            return detail::find_database_directory({false, "ssg_datafile.txt"}, database_path, env_var, directory) &&
                   detail::database_file_path(directory, "ssg_datafile.txt", path);
        })) {
        deallocate_ssg_dbase();
        return;
    }
    const std::unique_lock writer = detail::take_ssg_writer_lock();
    const bool ok = detail::exception_as_failure(detail::ssg_reader_tag, [&] {
        detail::ssg_file f;
        if (!f.open(path)) return f.open_failed("Error opening the database file: " + path);
        // Read into a database of its own; what was held before is replaced only by a full read.
        superspace_dbase_type staged;
        const bool whole = read_all(f, staged);
        f.close();
        if (whole) detail::publish_ssg_dbase(std::move(staged));
        return whole;
    });
    if (!ok) deallocate_ssg_dbase();
}

}  // namespace zyml
