// Zymbrel: crystallographic symmetry groups in exact rational arithmetic.
// One include gives the whole public interface of the library.
#pragma once

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/tables/spacegroups.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/databases/databases.hpp>
#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/requests/requests.hpp>
