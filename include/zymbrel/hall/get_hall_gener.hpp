// The generators of a Hall symbol, declared in hall_generators.hpp; this name stays for the code
// that includes it.
#pragma once

#include <zymbrel/hall/hall_generators.hpp>
