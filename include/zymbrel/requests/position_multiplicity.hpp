// Multiplicity of a position in a group.
#pragma once

#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// The number of points in the conventional cell that the group's operators generate from the
// position pos (fractional coordinates): images that differ by a lattice or a centring
// translation (within epss) count once, and the count is multiplied by num_centrings + 1.
// pos has three components, or d - 1 for a superspace position; any other size, and a group
// without operators, give 0. Time inversion plays no part. err_zyml is not touched.
int get_multip_pos(const std::vector<float>& pos, const spg_type& SpaceG);

}  // namespace zyml
