// Symmetry operators and groups: records, symbols, operator algebra, generator
// lists, closure, canonical order and group constructors, geometric symbols, the setting
// inverse and the group report.
#pragma once

#include <zymbrel/groups/records.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>
#include <zymbrel/groups/inverse_setting.hpp>
#include <zymbrel/groups/report.hpp>
