// Lattice letters of centring translations, of a transformation matrix and of a generator list,
// and the magnetic (BNS) lattice symbol of a group.
//
// Letters: "P" (no centring), "A", "B", "C", "I", "F", "R" (rhombohedral centring of hexagonal
// axes, obverse: (2/3,1/3,1/3), (1/3,2/3,2/3)), "S" (the same centring, reverse: (1/3,2/3,1/3),
// (2/3,1/3,2/3)), "H" (triple hexagonal cell: (2/3,1/3,0), (1/3,2/3,0)) and "X" (any other set).
// Vectors are compared exactly, as rational numbers.
//
// The Hall-symbol reader names two of these centrings differently: it builds "S" as
// (1/3,1/3,2/3), (2/3,2/3,1/3) and reads the reverse centring named "S" here as "T".
// hall_reads_lattice_letter tells whether a letter of these routines stands for the same
// centrings in a Hall symbol; a writer of Hall symbols must not emit a letter for which it is false.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Whether the Hall-symbol reader builds, for `letter`, the centring translations that the lattice
// letter routines name by it: true for "P", "A", "B", "C", "I", "F", "R" and "H"; false for "S"
// (the reader's "S" is another centring) and "X" (no centring of its own).
bool hall_reads_lattice_letter(std::string_view letter);

// The letter of the centring translations held in columns 1..num_vectors of `vectors` (rows 1..3
// read; columns beyond those held are not read). "P" for no vector or only integral ones; "X"
// when a vector is none of the reference centrings. Never reports an error.
std::string get_lattice_type_l(int num_vectors, const rational_matrix& vectors);

// The letter of the cell whose basis vectors are the columns of the 3 x 3 matrix m, for a
// primitive lattice of the old basis. Clears err_zyml on entry. Fails with a blank result and
// "Get_Lattice_Type_From_Mat@SPACEG: Inverse of the determinant is not integer" when the cell
// does not hold a whole number of lattice points; a singular m leaves the inverse's failure and
// gives "P". Prints progress lines under zyml_debug.
std::string get_lattice_type_from_mat(const rational_matrix& m);

// Writes grp.mag_lattice_type: the lattice letter of the centrings and one character naming the
// anti-translations (a blank without them). Clears err_zyml on entry. Fails, with "Z" as the
// second character, with "Get_Magnetic_Lattice_Type@SPACEG: Unable to identify lattice type." or
// "Get_Magnetic_Lattice_Type@SPACEG: Primitive lattice with more than one anti-translation.".
bool get_magnetic_lattice(spg_type& grp);

// The lattice letter of the pure centring translations among gen(1..ngen) (operator symbols);
// one blank for ngen <= 0. A symbol that cannot be read leaves the reader's failure in err_zyml;
// otherwise a failure pending on entry is kept.
std::string get_lattice_type_from_gener(int ngen, std::span<const std::string> gen);

}  // namespace zyml
