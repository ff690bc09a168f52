// The machinery shared by the subgroup searches: candidate generators, the generator lists formed
// from them, the list file, the building loop over the lists and the membership table.
//
// Internal to the library: src/analysis uses "subgroup_search.hpp", the folders above it
// #include <internal/analysis/subgroup_search.hpp>. The library's two searches
// (get_subgroups_gen, get_subgroups_full) and the console program's own search over the
// reduced set all run through run_subgroup_search; they differ only in their candidates and in
// the few points of subgroup_search_style.
//
// How a search works. The candidates are operator symbols of the parent; lists of one, two or
// three of them, and these lists extended by one or two centring translations, are formed in a
// fixed order (singles, pairs, triples, first and second lattice pass). Every list generates a
// subgroup of the parent. The result is every distinct group that the lists generate, in the
// order of the first list that generated it. Novelty is decided on operators, never on texts:
// the closure of each list is a set of the parent's operator indices (modulo lattice
// translations), found from the parent's multiplication table made once per search, and only a
// new set has its record built, by the group constructor from the text of its first list (so
// the record is exactly what the constructor gives for that list). A parent whose operators do
// not form a group modulo the lattice, or whose candidates are not among its operators, has
// every list built by the constructor instead, with novelty decided on the operators of the
// records; the result is the same, only slower.
//
// The console program's own search over the reduced set is one call:
//
//     #include <internal/analysis/subgroup_search.hpp>
//     std::vector<zyml::spg_type> subg(512);               // the places of the subgroup list
//     int nsg = 0;
//     zyml::analysis_detail::console_subgroups(spg, subg, nsg, subgroup_index, membership, print_lists);
//
// It resets the places, answers a trivial parent (one operator, or two whose second is an
// inversion centre) and a parent without candidates with the parent itself, forms the lists of
// the reduced set (singles, pairs, triples, one lattice pass), and runs the search with the
// console's lines (see console_search_style). A subgroup for which there is no place is counted
// and reported on one line after the search: "Warning: Maximum number of subgroups reached (512
// places): 3 subgroups not stored". A list file that cannot be written is a warning line
// "Warning: The file <name> was not written: <reason>" and the search goes on. The library's
// is_in_group (<zymbrel/analysis/subgroups.hpp>) is the membership test of a generator list by
// operator. Finer pieces (candidates, list formation, the search loop, the membership table)
// are declared below for callers that need them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml::analysis_detail {

// Candidate generators and centring translations of a search.
struct subgroup_candidates {
    int d = 0;                                // augmented dimension of the operators
    std::vector<std::string> texts;           // candidate symbols without trailing blanks
    std::vector<symm_oper_type> ops;          // their operators (read from the texts)
    std::vector<bool> readable;               // whether each text could be read
    std::vector<std::string> centrings;       // symbols of the pure centring translations
    std::vector<symm_oper_type> centring_ops;
};

// Whether the parent is its own only subgroup here: one operator, or two of which the second
// (read from its symbol) is an inversion centre, whatever its translation.
bool is_trivial_parent(const spg_type& parent);
// The result for such a parent (and for a parent without candidates): place 1 receives a full
// copy of the parent, nsg = 1 (with no place: nothing stored, the capacity warning, nsg = 0).
void trivial_result(const spg_type& parent, std::vector<spg_type>& subg, int& nsg);

// Candidates from the parent's generator list: each generator that is neither an inversion
// centre nor a pure centring, followed, for a centric parent, by its product with the parent's
// inversion (operator numops + 1). The caller has checked that generators_list is not blank.
// False, with the splitter's error in err_zyml, when the generator list cannot be read.
bool generator_candidates(const spg_type& parent, subgroup_candidates& out);
// Candidates from the reduced set: symbols 2..numops and, for a centric parent, numops+1..2 numops
// and the inversion (numops + 1) once more.
void reduced_set_candidates(const spg_type& parent, subgroup_candidates& out);

// One generator list: the list `prefix` (or none when -1) followed by one item, a candidate
// (0..n-1) or a centring (n + k for centring k, 0-based).
struct list_store {
    std::vector<std::int32_t> prefix;
    std::vector<std::int32_t> item;
    std::size_t size() const { return item.size(); }
};

// Capacity of the list store: min(n^4 max(num_centrings, 1)^2, cap_limit) + 2, without
// wrap-around.
std::int64_t list_capacity(std::int64_t n, std::int64_t num_centrings, std::int64_t cap_limit);

// Forms the lists in the order singles, pairs (texts differ), triples (texts differ pairwise),
// first lattice pass (every list so far extended by each centring that is not among its
// operators) and, with second_pass, the second lattice pass (the lists n0+1..2 n0+1, n0 the
// count before the first lattice pass, that is the lists extended by the first centring and the
// first list extended by the second, each extended by every centring not among its operators;
// lists of that range that were never formed are left out). The store never
// holds more than `capacity` lists; the triple and lattice passes print their warning line when
// they stop at it.
void form_generator_lists(const subgroup_candidates& c, std::int64_t capacity, bool second_pass, list_store& lists);

// The text of list t (0-based): its symbols joined by ";".
std::string list_text(const subgroup_candidates& c, const list_store& lists, std::size_t t);

// Writes the list file: line i is " Generator list #", i in 6 columns, two blanks and list i.
// The file is created in the working directory or, when a regular file of that name exists,
// replaced; a symbolic link is never followed and nothing but a regular file is replaced. When
// it cannot be written, one warning line is printed and false returned (the search goes on).
bool write_list_file(const std::string& name, const subgroup_candidates& c, const list_store& lists);

// What differs between the searches.
struct subgroup_search_style {
    std::string list_file;                   // name of the list file
    std::int64_t cap_limit = 1800000;        // cap of the number of lists (before the + 2)
    bool second_lattice_pass = true;
    bool allocated_line = true;              // print " Number of allocated lists: " first
    int count_width = 7;                     // width of the number of lists before the building
    int progress_width = 8;                  // width of both numbers of the progress lines of lists 2..L
    std::string repeat_line;                 // printed for a repeat (then the count in 4 columns); empty: none
    bool hall_symbols = true;                // Hall symbols of three-dimensional subgroups
};

// The styles of the library's two searches and of the console program's own search. The
// console's: one lattice pass, no " Number of allocated lists: " line, the number of lists in 6
// columns before the building, repeats as " Repeated group, new 'n' " and the count, no Hall
// symbols, the file "generator_list_subgroup_full.txt".
subgroup_search_style generators_search_style();
subgroup_search_style full_search_style();
subgroup_search_style console_search_style();

// The building loop and what follows it. subg has been reset by the caller; its size is the
// number of places. Every distinct group generated by the lists is found, in the order of its
// first list; those of the given index (parent multip / subgroup multip), or all without an
// index, are stored in places 1, 2, ... while there is room, and nsg is their number. Groups
// that find no room are counted and reported on one warning line. Progress lines, list file and
// messages as the style says; a list whose group cannot be built prints its two lines, never
// counts and leaves err_zyml clear. Three-dimensional subgroups receive their Hall symbol (a
// symbol that cannot be written is a warning line for that subgroup and stays blank). With
// membership: entry (j, i) is 1 exactly when parent operator j lies in subgroup i (the table is
// enlarged to multip rows and as many columns as places when it is smaller; every entry is
// first 0). A parent without candidates gives the trivial result.
void run_subgroup_search(const spg_type& parent, const subgroup_candidates& c, const subgroup_search_style& style,
                         std::optional<int> subgroup_index, std::vector<spg_type>& subg, int& nsg,
                         array2<char>* membership, bool print_lists);

// The console program's search over the reduced set (see the top of this header).
void console_subgroups(const spg_type& spg, std::vector<spg_type>& subg, int& nsg, std::optional<int> subgroup_index,
                       array2<char>* membership, bool print_lists);

// Fills the membership table for the subgroups in places 1..nsg (by operator, modulo the
// lattice; independent of the order of the operators).
void fill_membership(const spg_type& parent, const std::vector<spg_type>& subg, int nsg, int places,
                     array2<char>& membership);

}  // namespace zyml::analysis_detail
