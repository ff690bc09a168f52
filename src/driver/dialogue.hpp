// The console dialogue of the program: example block, request prompt, group report, subgroup
// index prompt, subgroups with their cosets, and the processor-time lines.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zyml::kestrum {

// Exit status of a run whose input ended before an empty request line.
inline constexpr int exit_end_of_input = 2;

// Runs the dialogue on the lines of in, writing to standard output. Returns 0 after an empty or
// blank request line (and the total processor-time line), or exit_end_of_input when the input
// ends at a prompt (after one line on standard error).
int run_dialogue(std::istream& in);

// The example block printed before every request prompt, from its leading line end to the line
// end of its last example.
std::string example_block();

// The coset line of a subgroup of index cosets.size() + 1 (with its line ends): G and H are the
// BNS symbols of the group and the subgroup, symbols those of the coset representatives.
std::string coset_line(std::string_view g, std::string_view h, const std::vector<std::string_view>& symbols);

// "CPU_TIME for this calculation: " with the seconds in 12 columns and 3 decimals, " seconds".
std::string request_time_line(float seconds);

// The line end and the line of the total processor time: minutes in 6 columns, seconds in 12
// columns with 3 decimals.
std::string total_time_line(float seconds);

}  // namespace zyml::kestrum
