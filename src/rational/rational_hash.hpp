// Hashes of rational values, the one copy every folder uses (included as
// <internal/rational/rational_hash.hpp> from the folders above): a value mixes in the same
// however it is stored (1/2 and 2/4 alike), so that equal values find each other in a table.
#pragma once

#include <cstdint>

#include <zymbrel/rational/rational.hpp>

namespace zyml::detail {

// Mixes v into the hash h (the boost-style combination).
inline std::uint64_t hash_mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Mixes the value x into the hash h, in lowest terms.
inline std::uint64_t hash_mix_value(std::uint64_t h, rational x) {
    if (x.denominator != 1) x = rational_simplify(x);
    h = hash_mix(h, static_cast<std::uint64_t>(x.numerator));
    return hash_mix(h, static_cast<std::uint64_t>(x.denominator));
}

}  // namespace zyml::detail
