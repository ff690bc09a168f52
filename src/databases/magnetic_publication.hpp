// The reading of a magnetic database file as the readers share it: the finding and opening of the
// file, the counts of the files opened and of the threads waiting for a load, and the end of a
// read, which puts the finished database in place of the one published before or, after a failure
// (an exception included), releases that one.
#pragma once

#include "database_location.hpp"
#include "exception_failure.hpp"

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zyml::detail {

// Every opening of a magnetic database file by a reader (text or byte stream), counted for the
// tests of the loading policy.
extern std::atomic<long> magnetic_file_opens;

// The threads in acquire_magnetic_dbase that wait now for the load of another thread, counted
// from the moment they find it under way (waiting_count.hpp): such a thread takes that load's
// outcome, whenever the load ends.
extern std::atomic<int> magnetic_load_waiters;

// Called by every reader once its file is open, before it reads anything. The library's own
// definition, a weak symbol, does nothing; a program that defines the function itself replaces
// it: so the tests of concurrent use hold a load there until the threads they start have come to
// wait for it, and the installed library carries no such hold.
void magnetic_read_opened_hook();

// Called by a reader once its file is open: counts the opening, calls magnetic_read_opened_hook,
// and returns the database published now, the one that the read replaces (or, when it fails,
// releases). A weak reference: the read keeps no database alive.
std::weak_ptr<const magnetic_dbase_type> magnetic_read_opened();

// The end of a read. ok: db (moved into a new shared object) is published in place of whatever is
// published now, in one step, and the flag set; the database published before goes once no pin
// holds it; inside load_magnetic_dbase the new object is also handed to it. Not ok: `replaced` is
// unpublished when it still is the published database.
void finish_magnetic_read(bool ok, magnetic_dbase_type&& db, const std::weak_ptr<const magnetic_dbase_type>& replaced);

// The start of a read: finds the directory (find_database_directory, as the magnetic readers
// search), opens the file there into src (a line_source or a byte stream) and sets path. False
// on a failure, recorded with its message ("<tag>: Problem opening the data base: <path>" when
// the file does not open, "<tag>: The data base is not a regular file: <path>" when src refused
// it as no regular file); an exception is recorded as a failure too (record_exception).
template <class File>
bool open_magnetic_file(File& src, std::string_view tag, std::string_view file_name,
                        std::optional<std::string_view> database_path, std::optional<std::string_view> env_var,
                        std::string& path) {
    return exception_as_failure(tag, [&] {
        std::string directory;
        if (!find_database_directory({true, file_name}, database_path, env_var, directory)) return false;
        path = directory + std::string(file_name);
        if (src.open(path)) return true;
        set_failure(std::string(tag) +
                    (src.not_regular_file() ? ": The data base is not a regular file: " : ": Problem opening the data base: ") +
                    path);
        return false;
    });
}

// The rest of a read once its file is open. fill(db) builds the database aside, in db: true when
// whole, false with the failure recorded. The database published now stays published, and
// readable, meanwhile; a whole one is then published in its place in one step, and a failure
// releases it. An exception that leaves fill, or the publication, is recorded with tag and ends
// the read as a failure.
template <class Fill>
void read_opened_magnetic_file(std::string_view tag, Fill&& fill) {
    const std::weak_ptr<const magnetic_dbase_type> replaced = magnetic_read_opened();
    magnetic_dbase_type staged;
    const bool built = exception_as_failure(tag, [&] { return fill(staged); });
    // A publication that throws has published nothing (the new object is made first).
    if (built && exception_as_failure(tag, [&] {
            finish_magnetic_read(true, std::move(staged), replaced);
            return true;
        }))
        return;
    finish_magnetic_read(false, magnetic_dbase_type{}, replaced);
}

}  // namespace zyml::detail
