// The printed report of a group and its record written as an unformatted sequential file.
#pragma once

#include <iostream>
#include <ostream>

#include <zymbrel/groups/records.hpp>
// The setting inverse and the geometric symbols, which this header once declared as well.
#include <zymbrel/groups/geometric_symbols.hpp>
#include <zymbrel/groups/inverse_setting.hpp>

namespace zyml {

// Prints the full description of the group: the three-dimensional layout for d below 5, the
// superspace layout (with the modulation block for a superspacegroup_type) otherwise, then the
// generators, centre, centrings, anti-translations and the numbered operator list. A record whose
// counts do not fit the arrays it holds (d outside 0 to 11, more modulation vectors or
// Q-coefficients than stored) is not printed: err_zyml receives the failure.
void write_spacegroup_info(const spg_type& grp, std::ostream& out = std::cout);

// Writes the items of the group as records of an unformatted sequential file: every record is
// framed by its length in bytes as a little-endian 32-bit integer, before and after it. An
// inconsistent record (as for the report, or Q-coefficients counted but not allocated) writes
// nothing and sets err_zyml.
void write_spacegroup_bin(const spg_type& grp, std::ostream& out);

}  // namespace zyml
