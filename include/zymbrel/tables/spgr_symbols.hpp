// Lookup of a space group by number, Hermann-Mauguin, Hall or compact symbol.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// Reads `text` as one free-format integer: leading blanks are skipped, the first item
// ends at a blank, a comma, a slash or the end of the text, and it must be an optional
// sign followed by decimal digits within 32 bits. "14 junk" reads 14; "14abc", "P",
// a blank text or a text beginning with "," or "/" read nothing. On success stores the
// value and returns true; otherwise leaves `value` alone and returns false.
bool read_free_int(std::string_view text, int& value);

// Resolves `str` to a row of the settings table: a number 1 to 230 (its default setting),
// an HM symbol (compared upper-cased), a Hall symbol (compared in the case typed) or a
// compact HM symbol, in this order; the first matching row wins. A tab anywhere in `str` is read
// as a blank ("P\t21/c" is "P 21/c"). Each output present is assigned on every path. When a row
// matched: `hm` and `hall` hold the row's symbols, `it` the space-group number and `compact` the
// compact HM symbol. When none did: `it` is 0, `compact` empty, `hall` the text as typed, each tab
// written as a blank, and `hm` the text upper-cased and re-spaced as a compact symbol is ("P21/c"
// gives "P 2 1/C"; "Not defined" for a blank text, one of blanks and tabs too, or one longer than
// 20 characters, see get_hm_compact_hm). Texts are returned without trailing blanks and cut to
// `field_length` characters.
void get_spacegroup_symbols(std::string_view str, std::string* hm = nullptr,
                            std::string* hall = nullptr, int* it = nullptr,
                            std::string* compact = nullptr,
                            std::size_t field_length = std::string::npos);

// Spaced HM symbol to compact form ("P 21/C" -> "P2_1/C"), case kept, every blank removed.
std::string get_compact_hm(std::string_view hm);

// Compact HM symbol to the spaced upper-case form of the table ("P2_1/c" -> "P 21/C"). A setting
// suffix stays after a blank ("PNNN:1" -> "P N N N :1"), which is not the table's form.
// A blank text, or one longer than 20 characters once its blanks at both ends are
// removed, gives "Not defined".
std::string get_hm_compact_hm(std::string_view compact);

}  // namespace zyml
