// The internal axes of a superspace setting.
#pragma once

#include <string_view>

namespace zyml::detail {

// Refuses, before any group or database is at hand, a superspace setting (four axes or more)
// whose new internal axis has a component along a, b or c ("a,b,c,d+a;0,0,0,0"): no superspace
// group allows it, whatever the group. The message is the change of setting's. A setting that
// cannot be read is left to the change of setting, as are three-dimensional ones. True when
// refused.
bool refuse_internal_axes_off_internal_space(std::string_view setting);

}  // namespace zyml::detail
