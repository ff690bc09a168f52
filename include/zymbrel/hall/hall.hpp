// Hall-symbol parser: Hall symbols, with the magnetic extensions, read into generator symbols.
#pragma once

#include <zymbrel/hall/hall_generators.hpp>
