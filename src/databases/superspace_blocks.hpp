// The reading of the superspace database files, shared by the single-group and the
// whole-database readers: the file with its messages, the class part and the group blocks.
#pragma once

#include "exception_failure.hpp"
#include "free_format_reader.hpp"
#include "line_source.hpp"

#include <zymbrel/databases/superspace_database.hpp>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zyml::detail {

// The writer lock, held by the readers for the whole of a read: one reads (and publishes) at a
// time.
std::unique_lock<std::mutex> take_ssg_writer_lock();

// The threads that have come to the writer lock and do not hold it yet (waiting_count.hpp).
extern std::atomic<int> ssg_writer_waiters;

// The name that begins the failure recorded for an exception that stops a read, as it begins the
// readers' other messages.
inline constexpr std::string_view ssg_reader_tag = "Superspace database";

// Publishes db (moved into a new shared object), with nclasses and ngroups its counts, and
// returns it.
superspace_dbase_ptr publish_ssg_dbase(superspace_dbase_type&& db);

// The held group of number g, or nullptr.
const ssg_group_type* find_ssg_group(const superspace_dbase_type& db, int g);

// Records the failure of opening the superspace database file at path into src: `message`, or,
// when src refused it as no regular file, "The database file is not a regular file: <path>".
// Returns false.
bool ssg_open_failed(const line_source& src, const std::string& path, const std::string& message);

// One superspace database file open for free-format reading. Every failure below records
// "Superspace database: <what>, line <n> of <path>" (or the message given) and returns false.
class ssg_file {
public:
    ssg_file() : reader_(src_) {}
    // Opens the file at path; false when it cannot be opened or is no regular file, after which
    // open_failed records the failure.
    bool open(const std::string& path);
    // The failure of open(): `message`, or the message for a path that is no regular file.
    bool open_failed(const std::string& message) const { return ssg_open_failed(src_, path_, message); }
    void close() { src_.close(); }
    bool rewind();
    line_source& lines() { return src_; }
    const std::string& path() const { return path_; }

    bool fail(std::string_view what);
    bool begin();
    void end() { reader_.end_group(); }
    bool skip();
    bool integer(int& v);
    bool text(std::string& v, std::size_t width);
    // A read group of one integer within lo..hi; `what` names it in the message.
    bool count(int& v, int lo, int hi, std::string_view what);
    long long group_line() const { return reader_.group_line(); }

private:
    bool status(read_status s);
    line_source src_;
    free_format_reader reader_;
    std::string path_;
};

// Lines 1 to 3 and the class count, then the class blocks into db.classes (replaced). With
// compare_numbers, a class line whose number is not its place fails with the Bravais-class
// message. positions, when given, receives the line on which each class line starts.
bool read_ssg_classes(ssg_file& f, superspace_dbase_type& db, bool compare_numbers, std::vector<int>* positions);

// The rest of a group block after its group line: the label line, the operators (appended to
// db.op_values) and, with conditions, the condition count and the conditions. grp holds the
// group line's values; its class must be one of db.classes.
bool read_ssg_group_body(ssg_file& f, superspace_dbase_type& db, ssg_group_type& grp, bool conditions);

// The condition count of the group grp (its num and dim set) into grp.nconditions and its
// conditions appended to values.
bool read_ssg_conditions(ssg_file& f, ssg_group_type& grp, std::vector<int>& values);

// The checks of a block's counts, which the files hold twice only through the layout: a block
// read by its counts ends where the next one begins. After the block of group num (not the last),
// the next line that is not blank is the line of group num + 1; after the last of `count`
// groups only blank lines follow. Otherwise the failure is recorded at the line met.
bool ssg_next_group_follows(ssg_file& f, int num);
bool ssg_nothing_after_groups(ssg_file& f, int count);

}  // namespace zyml::detail
