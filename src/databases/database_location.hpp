// Where the database readers find their files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zyml::detail {

// Capacities of the directory text and of the name of the variable consulted.
inline constexpr std::size_t database_directory_capacity = 512;
inline constexpr std::size_t database_variable_capacity = 40;

// Which reader searches: the magnetic readers look in the working directory first and take a
// blank env_var to mean the working directory; the superspace readers do neither.
struct database_search_type {
    bool magnetic = false;
    // The file that the working-directory step looks for and that the missing-variable
    // message names.
    std::string_view data_file;
};

// Finds the database directory: database_path when given; else (magnetic readers) the working
// directory when data_file is there; else the directory named by env_var (ZYMBREL_DB when
// env_var is absent); else $VORLANDE/Databases/. On success `directory` holds the directory
// text: empty for the working directory, otherwise ending in "/". On failure err_zyml holds the
// message and false is returned. A path, a variable's value or a directory text beyond 512
// characters (or a variable name beyond 40) is a failure, never cut.
bool find_database_directory(const database_search_type& search,
                             std::optional<std::string_view> database_path,
                             std::optional<std::string_view> env_var, std::string& directory);

// The path of a file in the directory: the directory text followed by the name. A path beyond
// 512 characters is a failure (err_zyml set, false returned).
bool database_file_path(const std::string& directory, std::string_view name, std::string& path);

}  // namespace zyml::detail
