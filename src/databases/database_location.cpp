// The search for the directory of the database files.
#include "database_location.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <cstdlib>
#include <sys/stat.h>

#include <internal/foundation/trim.hpp>

namespace zyml::detail {

namespace {

// The value of an environment variable without trailing blanks; empty when it is not defined.
std::string_view environment_value(const std::string& name) {
    const char* v = name.empty() ? nullptr : std::getenv(name.c_str());
    return v ? rtrim(v) : std::string_view();
}

// Whether the file is in the working directory. A named pipe, a device or a socket under its name
// counts (the reader then refuses it by name); a directory does not.
bool file_exists_here(std::string_view name) {
    struct stat st{};
    return ::stat(std::string(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool too_long(std::string_view what) {
    set_failure("Database location: " + std::string(what) + " is longer than " +
                fmt_i(static_cast<long long>(database_directory_capacity), 0) + " characters");
    return false;
}

// The directory text made of a value and the "/" it needs, within the capacity.
bool directory_from(std::string_view value, std::string_view what, std::string& directory) {
    if (value.size() > database_directory_capacity) return too_long(what);
    directory.assign(value);
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    if (directory.size() > database_directory_capacity) return too_long("the directory made of " + std::string(what));
    return true;
}

}  // namespace

bool find_database_directory(const database_search_type& search,
                             std::optional<std::string_view> database_path,
                             std::optional<std::string_view> env_var, std::string& directory) {
    directory.clear();
    if (database_path) return directory_from(rtrim(*database_path), "the database path", directory);

    std::string name;
    if (env_var) {
        const std::string_view given = rtrim(*env_var);
        if (given.size() > database_variable_capacity) {
            set_failure("Database location: the name of the environment variable is longer than " +
                        fmt_i(static_cast<long long>(database_variable_capacity), 0) + " characters");
            return false;
        }
        if (given.empty() && search.magnetic) return true;  // the working directory
        name.assign(given);
    } else {
        if (search.magnetic && file_exists_here(search.data_file)) return true;
        name = "ZYMBREL_DB";
    }

    const std::string_view value = environment_value(name);
    if (!value.empty()) return directory_from(value, "the value of the environment variable " + name, directory);

    name = "VORLANDE";
    const std::string_view root = environment_value(name);
    if (root.empty()) {
        set_failure_lines({" => The " + name + " environment variable is not defined! ",
                           "    This is needed for localizing the data base: " + std::string(search.data_file),
                           "    that should be within the %" + name + "% directory"});
        return false;
    }
    if (root.size() > database_directory_capacity) return too_long("the value of the environment variable VORLANDE");
    directory.assign(root);
    directory += "/Databases/";
    if (directory.size() > database_directory_capacity)
        return too_long("the directory made of the environment variable VORLANDE");
    return true;
}

bool database_file_path(const std::string& directory, std::string_view name, std::string& path) {
    path = directory + std::string(name);
    if (path.size() <= database_directory_capacity) return true;
    return too_long("the path of " + std::string(name));
}

}  // namespace zyml::detail
