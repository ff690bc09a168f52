// kestrum: the console program of the Zymbrel library. It reads one group request per line from
// standard input, prints the group, and on request its subgroups with their cosets.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "dialogue.hpp"

namespace {

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// An installed kestrum reads the installed magnetic database when the user has named no database
// directory (neither ZYMBREL_DB nor VORLANDE set): the data directory beside the program's own
// place (bin/../share/zymbrel, so that a moved installation still finds it), else the data
// directory of the prefix the program was built for. It becomes ZYMBREL_DB of this process only;
// a variable the user sets always wins, and so does a magnetic_data.txt in the working directory.
void default_database_directory() {
    if (variable_set("ZYMBREL_DB") || variable_set("VORLANDE")) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
#ifdef ZYML_DATA_DIR_FROM_BIN
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(self.parent_path() / ZYML_DATA_DIR_FROM_BIN);
#endif
#ifdef ZYML_INSTALL_DATA_DIR
    candidates.emplace_back(ZYML_INSTALL_DATA_DIR);
#endif
    for (const fs::path& dir : candidates) {
        if (fs::is_regular_file(dir / "magnetic_data.txt", ec)) {
            const std::string value = dir.lexically_normal().string();
            setenv("ZYMBREL_DB", (value.ends_with('/') ? value : value + '/').c_str(), 1);
            return;
        }
    }
}

}  // namespace

int main() {
    default_database_directory();
    return zyml::kestrum::run_dialogue(std::cin);
}
