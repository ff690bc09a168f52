/*
 * Reduces an operator list to its distinct rotation blocks in one pass, with blocks_ and
 * positions_ growing together so that one index serves both.
 */
#include "distinct_blocks.hpp"

namespace zyml::analysis_detail {

bool distinct_blocks::collect(std::span<const symm_oper_type> ops, int n) {
    blocks_.clear();
    positions_.clear();
    if (n < 0 || static_cast<std::size_t>(n) > ops.size()) return false;
    // Integral blocks go through a small hash table of their keys (a hashed key is checked
    // entry by entry); other blocks are compared one by one.
    constexpr std::size_t slots = 256;
    // At most half the slots fill up, so a probe that finds no match reaches an empty slot and
    // ends.
    constexpr std::size_t table_limit = slots / 2;
    std::array<std::int32_t, slots> table;
    table.fill(-1);
    std::size_t in_table = 0;
    // The top 8 bits of the product give a slot from 0 to 255; the shift must change along with
    // `slots`.
    auto slot_of = [](std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 56); };
    for (int i = 0; i < n; ++i) {
        rot_block b;
        if (!make_block(ops[static_cast<std::size_t>(i)].mat, b)) return false;
        bool seen = false;
        if (b.integral && in_table < table_limit) {
            std::size_t s = slot_of(b.key);
            while (table[s] >= 0) {
                const rot_block& e = blocks_[static_cast<std::size_t>(table[s])];
                if (e.key == b.key && (exact_key(b.key) || eq3(e.w, b.w))) {
                    seen = true;
                    break;
                }
                s = (s + 1) % slots;
            }
            if (!seen) {
                table[s] = static_cast<std::int32_t>(blocks_.size());
                ++in_table;
            }
        } else {
            // Integral blocks also come here once the table holds 128; scanning all of blocks_
            // still finds those entered through the table.
            for (const rot_block& e : blocks_)
                if (blocks_equal(b, e)) {
                    seen = true;
                    break;
                }
        }
        if (seen) continue;
        blocks_.push_back(b);
        // Blocks A, A, B give positions 1 and 3.
        positions_.push_back(i + 1);
    }
    return true;
}

}  // namespace zyml::analysis_detail
