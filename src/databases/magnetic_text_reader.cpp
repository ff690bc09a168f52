// Loading of the magnetic database from its text file "magnetic_data.txt".
#include <zymbrel/databases/magnetic_database.hpp>

#include "database_location.hpp"
#include "free_format_reader.hpp"
#include "line_source.hpp"
#include "magnetic_loader.hpp"
#include "magnetic_publication.hpp"

#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml {

namespace {

// The items of the text file, read by the free-format rules.
class text_source {
public:
    explicit text_source(detail::line_source& src) : src_(src), reader_(src) {}
    detail::read_status begin() { return reader_.begin_group(); }
    void end() { reader_.end_group(); }
    detail::read_status int_item(int& v) { return reader_.read_int(v); }
    detail::read_status int_items(int* v, std::size_t n) { return reader_.read_ints(v, n); }
    detail::read_status text_item(std::string& v, std::size_t width) { return reader_.read_text(v, width); }
    std::string where() const { return ", line " + fmt_i(src_.line_number(), 0); }

private:
    detail::line_source& src_;
    detail::free_format_reader reader_;
};

}  // namespace

void read_magnetic_data(std::optional<std::string_view> database_path, std::optional<std::string_view> env_var) {
    clear_error();
    static constexpr std::string_view file_name = "magnetic_data.txt";
    std::string directory;
    if (!detail::find_database_directory({true, file_name}, database_path, env_var, directory)) return;
    const std::string path = directory + std::string(file_name);

    detail::line_source src;
    if (!src.open(path)) {
        set_failure("Read_Magnetic_Data@SPACEG: Problem opening the data base: " + path);
        return;
    }
    // The database published now stays published, and readable, while this one is built aside;
    // a full read puts the new one in its place in one step, a failure releases it.
    const auto replaced = detail::magnetic_read_opened();
    magnetic_dbase_type staged;
    text_source items(src);
    detail::magnetic_loader<text_source> loader(items, staged, "Read_Magnetic_Data@SPACEG", path, true);
    // Each integer takes at least two bytes of text: a digit and a separator.
    const bool ok = loader.load(src.file_size(), {12, 8, 6, 44});
    src.close();
    detail::finish_magnetic_read(ok, std::move(staged), replaced);
}

}  // namespace zyml
