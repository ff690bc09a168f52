// Space-group settings table, symbol lookup, standard generators and constant tables.
#pragma once

#include <zymbrel/tables/it_generators.hpp>
#include <zymbrel/tables/spgr_info.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>
#include <zymbrel/tables/symmetry_constants.hpp>
