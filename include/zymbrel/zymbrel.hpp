// Zymbrel: crystallographic symmetry groups in exact rational arithmetic.
// One include gives the whole public interface of the library.
#pragma once

#include <zymbrel/foundation/foundation.hpp>
