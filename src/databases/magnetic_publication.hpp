// The last step of a magnetic database reader: the finished database takes the place of the one
// published before.
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>

namespace zyml::detail {

// Publishes db (moved into a new shared object) and sets the flag; the database published before
// goes once no pin holds it. Inside load_magnetic_dbase the new object is also handed to it.
void install_magnetic_dbase(magnetic_dbase_type&& db);

}  // namespace zyml::detail
