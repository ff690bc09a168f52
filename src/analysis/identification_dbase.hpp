// The magnetic database of an identification, taken the same way by every identification routine.
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zyml::detail {

// The database an identification reads: the one this thread pins, else the published one, else
// the one loaded now from database_path (the default places when absent). Null, with err_zyml
// set, when there is none to be had.
inline magnetic_dbase_ptr identification_dbase(const std::optional<std::string>& database_path) {
    return acquire_magnetic_dbase(database_path ? std::optional<std::string_view>(*database_path) : std::nullopt);
}

}  // namespace zyml::detail
