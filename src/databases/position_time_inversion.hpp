// The time inversion of a position of the magnetic database, as its moment matrix gives it
// (included as <internal/databases/position_time_inversion.hpp> from the folders above).
#pragma once

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/maths.hpp>

namespace zyml::detail {

// +1 when the moment matrix of p turns a moment as an axial vector (its rotation, times -1 for an
// improper one), else -1.
inline int position_time_inversion(const mag_wyckoff_position_type& p) {
    const int sign = deter3_i(p.xyz) < 1 ? -1 : 1;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (p.mag[i][j] != sign * p.xyz[i][j]) return -1;
    return 1;
}

}  // namespace zyml::detail
