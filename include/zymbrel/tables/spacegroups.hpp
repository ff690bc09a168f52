// Space-group settings table, symbol lookup, standard generators and constant tables, with
// the reference tables for callers of the library: Wyckoff positions, setting equivalences
// and the notations of point operations.
#pragma once

#include <zymbrel/tables/it_generators.hpp>
#include <zymbrel/tables/point_op_notation.hpp>
#include <zymbrel/tables/spgr_info.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>
#include <zymbrel/tables/symmetry_constants.hpp>
#include <zymbrel/tables/system_equiv.hpp>
#include <zymbrel/tables/wyckoff_info.hpp>
