// Fill and access of the Shubnikov group table.
#include <zymbrel/tables/shubnikov.hpp>

#include "shubnikov_data.hpp"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace zyml {

// Unpacks the concatenated row texts into one record per group, once per process, with blanks
// filling each field to its width. Both record readers check the number first, then run the fill,
// then index with the number minus one. Code that reads the vector directly has to call
// set_shubnikov_info beforehand.
std::vector<shubnikov_info_type> shubnikov_info;
bool shubnikov_info_loaded = false;

namespace {

// Copies text into a field of exactly width characters, blank padded. Texts never
// exceed their field (the generator checks it), but a longer one would be cut.
void put_field(std::string& field, std::string_view text, std::size_t width) {
    // The blanks go in first and the text overwrites the front, so the length stays at width:
    // "1.2" in a width of 5 ends in two blanks.
    field.assign(width, ' ');
    field.replace(0, std::min(text.size(), width), text.substr(0, width));
}

const shubnikov_info_type& blank_record() {
    static const shubnikov_info_type blank{};
    return blank;
}

}  // namespace

void set_shubnikov_info() {
    static std::once_flag once;
    std::call_once(once, [] {
        shubnikov_info.assign(shubnikov_group_count, shubnikov_info_type{});
        for (int k = 1; k <= shubnikov_group_count; ++k) {
            shubnikov_info_type& row = shubnikov_info[k - 1];
            put_field(row.bns_num, detail::shubnikov_field(k, 0), shubnikov_bns_num_width);
            put_field(row.bns_symb, detail::shubnikov_field(k, 1), shubnikov_bns_symb_width);
            put_field(row.og_num, detail::shubnikov_field(k, 2), shubnikov_og_num_width);
            put_field(row.og_symb, detail::shubnikov_field(k, 3), shubnikov_og_symb_width);
            put_field(row.uni_symb, detail::shubnikov_field(k, 4), shubnikov_uni_symb_width);
            put_field(row.mhall, detail::shubnikov_field(k, 5), shubnikov_mhall_width);
            put_field(row.generators, detail::shubnikov_field(k, 6), shubnikov_generators_width);
        }
        // Raised only after the last row is complete.
        shubnikov_info_loaded = true;
    });
}

shubnikov_info_type get_shubnikov_info(int num) {
    if (num < 1 || num > shubnikov_group_count) return shubnikov_info_type{};
    set_shubnikov_info();
    return shubnikov_info[num - 1];
}

// The reference points into the table itself, so it lasts only while the vector is not resized or
// reassigned.
const shubnikov_info_type& shubnikov_info_row(int k) {
    if (k < 1 || k > shubnikov_group_count) return blank_record();
    set_shubnikov_info();
    return shubnikov_info[k - 1];
}

// Runs no fill, since litvin2it is read directly; 0 marks a number out of range.
int litvin2it_row(int b) {
    if (b < 1 || b > shubnikov_group_count) return 0;
    return litvin2it[b - 1];
}

}  // namespace zyml
