// The magnetic and superspace group databases: where their files are, how they are read, and
// the accessors through which the rest of the library reads them.
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/databases/superspace_database.hpp>
