// Whether the last step of a request's work failed, as the error record tells.
#pragma once

#include <zymbrel/foundation/globaldeps.hpp>

namespace zyml::detail {

inline bool failed() { return err_zyml.error_code != 0; }

}  // namespace zyml::detail
