// The reading of a magnetic database file as the readers share it: the count of the files opened,
// and the end of a read, which puts the finished database in place of the one published before or,
// after a failure, releases that one.
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>

#include <atomic>
#include <memory>

namespace zyml::detail {

// Every opening of a magnetic database file by a reader (text or byte stream), counted for the
// tests of the loading policy.
extern std::atomic<long> magnetic_file_opens;

// Called by a reader once its file is open: counts the opening and returns the database
// published now, the one that the read replaces (or, when it fails, releases). A weak reference:
// the read keeps no database alive.
std::weak_ptr<const magnetic_dbase_type> magnetic_read_opened();

// The end of a read. ok: db (moved into a new shared object) is published in place of whatever is
// published now, in one step, and the flag set; the database published before goes once no pin
// holds it; inside load_magnetic_dbase the new object is also handed to it. Not ok: `replaced` is
// unpublished when it still is the published database.
void finish_magnetic_read(bool ok, magnetic_dbase_type&& db, const std::weak_ptr<const magnetic_dbase_type>& replaced);

}  // namespace zyml::detail
