// kestrum: the console program of the Zymbrel library. It reads one group request per line from
// standard input, prints the group, and on request its subgroups with their cosets.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "dialogue.hpp"

namespace {

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// An installed kestrum reads the installed magnetic database when the user has named no database
// directory (neither ZYMBREL_DB nor VORLANDE set): the data directory beside the program's own
// place (bin/../share/zymbrel, so that a moved installation still finds it; a program in a build
// tree has none), or, when the program cannot tell its place, the data directory of the prefix it
// was built for. It becomes ZYMBREL_DB of this process only; a variable the user sets always wins,
// and so does a magnetic_data.txt in the working directory.
void default_database_directory() {
    if (variable_set("ZYMBREL_DB") || variable_set("VORLANDE")) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir;
#ifdef ZYML_DATA_DIR_FROM_BIN
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) dir = self.parent_path() / ZYML_DATA_DIR_FROM_BIN;
#endif
#ifdef ZYML_INSTALL_DATA_DIR
    if (dir.empty()) dir = ZYML_INSTALL_DATA_DIR;
#endif
    if (dir.empty() || !fs::is_regular_file(dir / "magnetic_data.txt", ec)) return;
    const std::string value = dir.lexically_normal().string();
    setenv("ZYMBREL_DB", (value.ends_with('/') ? value : value + '/').c_str(), 1);
}

}  // namespace

int main() {
    default_database_directory();
    return zyml::kestrum::run_dialogue(std::cin);
}
