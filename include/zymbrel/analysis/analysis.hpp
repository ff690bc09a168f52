// Group analysis: rotations, point groups, Laue classes, crystal systems and symbol look-ups.
#pragma once

#include <zymbrel/analysis/rotations.hpp>
#include <zymbrel/analysis/point_group.hpp>
#include <zymbrel/analysis/laue_pg.hpp>
#include <zymbrel/analysis/symbol_lookups.hpp>
