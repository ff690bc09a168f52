#include "hall_tables.hpp"

#include <algorithm>
#include <string>

namespace zyml::hall_detail {

namespace {

// The zero default is not an error signal, so callers must check the letter first.
ivec3 letter_vector(char c) {
    switch (c) {
        case 'a': return {6, 0, 0};
        case 'b': return {0, 6, 0};
        case 'c': return {0, 0, 6};
        case 'n': return {6, 6, 6};
        case 'u': return {3, 0, 0};
        case 'v': return {0, 3, 0};
        case 'w': return {0, 0, 3};
        case 'd': return {3, 3, 3};
        default: return {0, 0, 0};
    }
}

// Pairs and triples of lower-case letters that form an anti-translation, each with its letters in
// alphabetical order; any order of the letters is accepted.
constexpr std::string_view anti_pairs[] = {"ab", "ac", "bc", "uv", "uw", "vw", "ad", "bd",
                                           "cd", "dn", "au", "bu", "cu", "av", "bv", "cv",
                                           "aw", "bw", "cw", "nu", "nv", "nw"};
constexpr std::string_view anti_triples[] = {"abc", "uvw", "avw", "buw", "cuv"};

}  // namespace

std::optional<ivec3> anti_translation(std::string_view text, char lattice) {
    if (text.size() == 1) {
        switch (text[0]) {
            case 'a': case 'b': case 'c': case 'n': case 'u': case 'v': case 'w': case 'd':
                return letter_vector(text[0]);
            case 'A': return ivec3{0, 6, 6};
            case 'B': return ivec3{6, 0, 6};
            case 'C': return ivec3{6, 6, 0};
            // The lattice letter is compared in upper case; 'r' would give {6, 6, 6}.
            case 'I': return lattice == 'R' ? ivec3{0, 0, 6} : ivec3{6, 6, 6};
            case 'S': return lattice == 'F' ? ivec3{6, 6, 6} : ivec3{0, 0, 6};
            default: return std::nullopt;
        }
    }
    if (text.size() != 2 && text.size() != 3) return std::nullopt;
    std::string key(text);
    // Sorting lets "ba" match the entry "ab"; an unsorted table entry could never match.
    std::sort(key.begin(), key.end());
    bool known = false;
    if (key.size() == 2) {
        known = std::find(std::begin(anti_pairs), std::end(anti_pairs), key) != std::end(anti_pairs);
    } else {
        known = std::find(std::begin(anti_triples), std::end(anti_triples), key) !=
                std::end(anti_triples);
    }
    // Rejects repeats such as "aa" and any upper-case letter inside a combination.
    if (!known) return std::nullopt;
    ivec3 sum{0, 0, 0};
    for (char c : key) {
        const ivec3 v = letter_vector(c);
        // No wrap modulo 12 is needed: listed combinations reach at most 9, as in "dn", {9, 9, 9}.
        for (int i = 0; i < 3; ++i) sum[i] += v[i];
    }
    return sum;
}

}  // namespace zyml::hall_detail
