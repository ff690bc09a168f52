// Loading of the magnetic database from its text file "magnetic_data.txt".
#include <zymbrel/databases/magnetic_database.hpp>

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
    long long mark() const { return reader_.group_line(); }
    long long last_items() const { return src_.line_number(); }
    static constexpr const char* unit = "line";
    // After the last read group: the first line that is not blank (blanks, tabs and carriage
    // returns only), 0 when none is.
    detail::read_status trailing(long long& mark) {
        reader_.end_group();
        std::string_view line;
        const detail::read_status s = detail::next_filled_line(src_, line);
        mark = s == detail::read_status::ok ? src_.line_number() : 0;
        return s == detail::read_status::end_of_file ? detail::read_status::ok : s;
    }

private:
    detail::line_source& src_;
    detail::free_format_reader reader_;
};

}  // namespace

void read_magnetic_data(std::optional<std::string_view> database_path, std::optional<std::string_view> env_var) {
    clear_error();
    static constexpr std::string_view tag = "Read_Magnetic_Data@SPACEG";
    detail::line_source src;
    std::string path;
    if (!detail::open_magnetic_file(src, tag, "magnetic_data.txt", database_path, env_var, path)) return;
    // Built aside: the database published now stays until this read ends (a full read replaces
    // it, a failure releases it).
    detail::read_opened_magnetic_file(tag, [&](magnetic_dbase_type& staged) {
        text_source items(src);
        detail::magnetic_loader<text_source> loader(items, staged, std::string(tag), path, true);
        // Each integer takes at least two bytes of text: a digit and a separator.
        const bool ok = loader.load(src.file_size(), {12, 8, 6, 44});
        src.close();
        return ok;
    });
}

}  // namespace zyml
