// Generator lists, closure of a generator set, canonical order and group constructors.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Splits a generator-list text ("x,-y,z;x+1/2,y+1/2,z,-1", or the bracketed form of
// iso_to_jones_notation, which a text holding a bracket is read in), completes the time-reversal
// items and validates the generators (check_gener). A tab reads as a blank. A blank that would
// join two numbers is refused as get_mat_from_symb_int refuses it: in the bracketed form with its
// column in the list as typed, in a plain list with its column in the operator, which the message
// quotes, or, where it has no room to, names ("the second operator"). A message about one
// operator quotes it as typed (in the bracketed form "(x,y,q)'", with its brackets).
// Threads: may be called from several threads at once, each with its own arguments.
void get_generators_from_str(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen,
                             bool* time_given = nullptr);
// Rewrites the bracketed form "(x,y,-z)' (-x,y,z)" as "x,y,-z,-1;-x,y,z,+1": each pair of
// brackets holds one operator, read without its blanks, a prime after its ")" for time reversal;
// operators touch or stand apart by blanks, tabs or ";". Anything else outside the brackets, a
// bracket without its partner, a nested or an empty pair, a ";" inside a pair ("(x,y,-z;-x,y,z)'",
// whose prime would reverse only its last operator), a time item inside the brackets
// ("(x,y,-z,-1)") and a blank that would join two numbers are refused with their column in the
// text: error_code 1 and the message, the text left as it was. The record is cleared on entry.
// Threads: may be called from several threads at once, each with its own text.
void iso_to_jones_notation(std::string& str);
// Drops blank, repeated and identity generators; checks a common order of at least 4. Refuses an
// operator that maps no lattice onto itself (a rotation part that is not integral or not of
// determinant 1 or -1; in superspace also rows of x, y, z that depend on the internal
// coordinates), and a list whose different operators fill the capacity maxnum_op together with
// the identity: with their count when the list holds no more, else as "more than" that count.
// A tab reads as a blank, and a kept generator is written with a blank for each tab and its time
// item as "+1" or "-1", however that was typed ("1", " - 1", "-01").
void check_gener(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen);

// Completes ops(1..ngen) (identity first) into the operators of the group, in
// the order of discovery; the list grows as needed up to maxnum_op operators.
void get_ops_from_generators(int ngen, std::vector<symm_oper_type>& ops, int& multip, array2<int>* table = nullptr);

// Canonical order of a closed list ops(1..multip) with its centre, centrings,
// anti-translations and magnetic type. The vectors and tables are (re)sized here. The list
// becomes the reduced set, its inversion images and one block per centring (then, for a grey
// group, the time-reversed copies of all of them); a list with anti-translations holds its half
// without time reversal so ordered, then that half times one anti-translation: the one of least
// norm (the sum of the absolute values of its components). Among equal norms, in three
// dimensions, the one named first in the order of the lattice letters a, b, c, A, B, C, I (half
// an edge, half a face diagonal, the body centre), a translation that no letter names coming after
// those; of two that no letter names (in any dimension), the larger translation, compared
// component by component from the first. A list with anti-translations that does not split so
// (not a group) is only sorted with the operators without time reversal first.
void reorder_operators(int multip, std::vector<symm_oper_type>& ops, int& centred, rational_vector& centre_coord,
                       int& anti_centred, rational_vector& anti_centre_coord, int& numops, int& num_centrings,
                       int& num_anti_translations, rational_matrix& centrings, rational_matrix& anti_translations,
                       int& mag_type);
// Stable sort of ops(1..n) into descending time inversion (key "tim") or determinant;
// perm receives the former 1-based positions.
void sort_oper(int n, std::vector<symm_oper_type>& ops, std::string_view key, std::vector<int>* perm = nullptr);

// Group constructors. A failure leaves grp as it was. A group is magnetic when any operator of its
// list carries a time item, P1 too ("x,y,z;x,y,z,+1" and "x,y,z,+1;x,y,z" are P1.1).
void spaceg_constructor_str(std::string_view gen_str, spg_type& grp, std::optional<std::string_view> strcode = std::nullopt,
                            std::optional<bool> set_inv = std::nullopt);
void spaceg_constructor_genv(const std::vector<std::string>& gen, spg_type& grp,
                             std::optional<std::string_view> strcode = std::nullopt,
                             std::optional<bool> set_inv = std::nullopt);
inline void group_constructor(std::string_view gen_str, spg_type& grp, std::optional<std::string_view> strcode = std::nullopt,
                              std::optional<bool> set_inv = std::nullopt) {
    spaceg_constructor_str(gen_str, grp, strcode, set_inv);
}
inline void group_constructor(const std::vector<std::string>& gen, spg_type& grp,
                              std::optional<std::string_view> strcode = std::nullopt,
                              std::optional<bool> set_inv = std::nullopt) {
    spaceg_constructor_genv(gen, grp, strcode, set_inv);
}
// The group P1 of order d (three-dimensional or superspace).
void p1_constructor(int d, bool magnetic, spg_type& grp);

}  // namespace zyml
