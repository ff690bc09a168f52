// Foundation: error record, numerical tolerance, matrix maths and text tools.
#pragma once

#include <zymbrel/foundation/globaldeps.hpp>
