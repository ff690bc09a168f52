// Identification of a group against the tabulated magnetic space groups.
#pragma once

#include <optional>
#include <string>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Identifies a three-dimensional group (d = 4) against the magnetic space groups of the
// database (loaded from database_path, or the default directory, when it is not loaded yet)
// and fills among others shub_number, bns_label and bns_symbol. err_zyml is cleared first;
// d below 4 fails with "Identify_Group@SPACEG: Group dimension < 4.", d above 4 with
// "Identify_Group@SPACEG: Superspace groups not implemented yet". Every failure leaves
// error_code 1 and the failing step's message.
void identify_group(spg_type& g, std::optional<std::string> database_path = std::nullopt);

}  // namespace zyml
