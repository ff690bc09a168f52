// Foundation: error record, numerical tolerance, matrix maths and text tools.
#pragma once

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>
