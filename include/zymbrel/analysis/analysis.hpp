// Group analysis: rotations, point groups, Laue classes, crystal systems, symbol look-ups, lattice
// letters, the changes of basis to the standard setting and the generators by Laue class.
#pragma once

#include <zymbrel/analysis/rotations.hpp>
#include <zymbrel/analysis/point_group.hpp>
#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/analysis/laue_pg.hpp>
#include <zymbrel/analysis/symbol_lookups.hpp>
#include <zymbrel/analysis/lattice.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/analysis/candidate_settings.hpp>
#include <zymbrel/analysis/laue_generators.hpp>
#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/hall_writer.hpp>
#include <zymbrel/analysis/subgroups.hpp>
