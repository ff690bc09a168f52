// Symmetry operators and groups: records, symbols, operator algebra, generator
// lists, closure, canonical order and group constructors.
#pragma once

#include <zymbrel/groups/records.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/generators.hpp>
