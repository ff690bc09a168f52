// Text tools: blanks and case, substrings, words and separators, paths, date, sorting, and the
// conversions between single-precision numbers and their texts.
//
// Texts are std::string holding their content; trailing blanks never matter to a comparison.
// Positions that the tools report are 1-based, as a user counts them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zyml {

// ---- General text tools ---------------------------------------------------------------------

// Every non-blank character of the text in order (inner blanks removed too).
std::string pack_string(std::string_view s);
// Letters a..z turned upper case / A..Z turned lower case; every other character unchanged.
std::string u_case(std::string_view s);
std::string l_case(std::string_view s);
// Number of non-overlapping occurrences of the trimmed substring in the trimmed string
// (0 for a blank substring).
int string_count(std::string_view str, std::string_view sub);
// Number of items of the line separated by the first character of separator (a blank when the
// separator is empty); a run of separators counts once.
int num_items(std::string_view line, std::string_view separator = {});
// The trimmed string up to (not including) the last occurrence of the trimmed to_strip.
std::string strip_string(std::string_view str, std::string_view to_strip);
// Whether n1 equals n2 and each of the first n1 texts of the first list equals one of the first
// n2 of the second (repeats are not matched one to one: {"a","a"} and {"a","b"} are equal).
bool equal_sets_text(const std::vector<std::string>& first, int n1,
                     const std::vector<std::string>& second, int n2);
// "Date: dd/mm/yyyy  Time: hh:mm:ss.sss" of the local clock (36 characters).
std::string get_datetime();
// The path up to and including its last "/"; empty when it holds none.
std::string get_dirname(std::string_view path);
// What follows the last "/" of the path; the trimmed path when it holds none.
std::string get_filename(std::string_view path);
// What follows the last "." of the path (with the dot when with_dot); empty when it holds none.
std::string get_extension(std::string_view path, bool with_dot = false);
// Positions (1-based) of the first character of separator outside double-quoted parts. Every
// occurrence is counted and stored: positions holds exactly count elements on return.
void get_separator_pos(std::string_view line, std::string_view separator,
                       std::vector<int>& positions, int& count);
// Takes the first blank-separated word off the line (left-adjusted and trimmed afterwards).
void cut_string(std::string& line, int* rest_length = nullptr, std::string* word = nullptr,
                int* word_length = nullptr);
// Splits the line into words (blanks, tabs and the optional one-character separator separate them;
// a double-quoted word keeps its blanks). dire's size is its capacity: a word beyond it fails with
// "Dimension of DIRE exceeded" and count is then one more than the words stored.
void get_words(std::string_view line, std::vector<std::string>& dire, int& count,
               std::string_view separator = {});
// Every position (1-based, overlapping ones too) where the trimmed substring begins in the trimmed
// string: positions holds exactly count elements on return.
void get_substring_positions(std::string_view str, std::string_view sub,
                             std::vector<int>& positions, int& count);
// Replaces every occurrence of substring in the string by replacement; warning receives a note
// when a piece of the string had to be cut, or when the replacements keep producing the substring
// (the text may then grow to at most 2 (length + 1) (replacement length + 1) characters).
void substring_replace(std::string& str, std::string_view substring, std::string_view replacement,
                       std::string& warning);
// Ascending sort by text comparison, n log n steps whatever the order given.
void sort_strings(std::vector<std::string>& texts);
// One Hoare partition step on the whole vector (pivot: the first text); marker is 1-based.
void sort_pr_partition(std::vector<std::string>& texts, int& marker);
// Text comparison: by character code, the shorter text padded with blanks (<0, 0, >0).
int compare_text(std::string_view a, std::string_view b);

// ---- Numbers and fractions as text ----------------------------------------------------------

// Integer, fraction with numerator and denominator up to 24, or fixed point with 4 decimals;
// a text without blanks beginning with its sign for every positive or non-integer value.
std::string string_fraction_2dig(float v);
// The same with numerators and denominators up to 9, and otherwise fixed point with 3 decimals.
std::string string_fraction_1dig(float v);
// "(a,b,c)" of the three texts of string_fraction_2dig without their "+".
std::string frac_trans_2dig(const std::array<float, 3>& v);
// The same with string_fraction_1dig, blank-padded to 28 characters.
std::string frac_trans_1dig(const std::array<float, 3>& v);
// Reads the numbers of the line, separated by blanks or tabs. values and ivalues (the integer part
// of each mantissa) hold exactly count elements on return. A word with a character outside
// "0123456789.-E" (either case) ends the reading with count 0 and no failure; a malformed number
// ("1.2.3", "-", "E5", "1-2", "12E", digits beyond the 32-bit range, a value beyond single
// precision) fails with "Limits of digit variable exceeded in GET_NUM" and count = the numbers read
// before it.
void get_num(std::string_view line, std::vector<float>& values, std::vector<int>& ivalues,
             int& count);

// ---- Reals with standard deviations and format widths ---------------------------------------

// v in exactly w characters, in fixed point or exponent form; "NaN" or "INF" right-aligned.
std::string string_real(float v, int w);
// v with its standard deviation s in brackets after the last digits, as in " 1.235(5)".
std::string string_numstd(float v, float s);
// Reads values with optional deviations in brackets ("1.234(5) 7 2.5(12)"), separated by blanks or
// tabs. values and deviations hold exactly count elements on return.
void get_numstd(std::string_view line, std::vector<float>& values, std::vector<float>& deviations,
                int& count);
// The number of columns of a numeric format such as "(3F10.4,2X,I5)"; 0 when it cannot be counted.
int numcol_from_numfmt(std::string_view format);

// ---- Vectors, matrices and operator texts ---------------------------------------------------
// These readers drop or skip the blanks of a text, so a blank (or a run of blanks and tabs)
// between two digits, between a digit and a decimal point, or after a letter and before a digit
// ("1/2 0", "1 .5", "x 2") is refused with a failure that names its column, never read as one
// number; blanks anywhere else keep their meaning ("1 / 2", "2 x - y"). A tab reads as a blank.

using mat3_r = std::array<std::array<float, 3>, 3>;
using vec3_r = std::array<float, 3>;

// A number or fraction ("1/2", "-3/4", "0.25"; "+" is 1 and "-" is -1), each number read in free
// format as the first item of its part, which ends at a blank or a comma: the rest is not read
// ("1/2,3" and "1/2 abc" give 0.5, "0.25 x" gives 0.25). A blank text gives 0 without a failure;
// a number that does not read ("abc", "1.5x"), a zero denominator and a blank that would join two
// numbers ("1/2 0") give 0 with a failure.
float read_fract(std::string_view text);
// Three comma-separated numbers or fractions.
vec3_r get_vec_from_fracstr(std::string_view text);
// Element m = the coefficient of letter m (letters[0..2]) in a component such as "x-y/2".
vec3_r get_vec_from_string(std::string_view text, std::string_view letters);
// Row k = the coefficients of the letters in component k of a symbol such as "-y,x-y,z".
mat3_r get_mat_from_symb(std::string_view symbol, std::string_view letters);
// Reads a change of basis with origin, "a-b,a+b,c;1/2,0,0" (codes: three letters and the
// separator, "abc;" by default).
void get_transf(std::string_view text, mat3_r& matrix, vec3_r* origin = nullptr,
                std::string_view codes = "abc;");
// The symbol of a 3 x 3 matrix with the given letters, without blanks ("x-y,x,z").
std::string set_symb_from_mat(const mat3_r& matrix, std::string_view letters);

}  // namespace zyml
