// kestrum: the console program of the Zymbrel library. It reads one group request per line from
// standard input, prints the group, and on request its subgroups with their cosets.
#include <iostream>

#include "dialogue.hpp"

int main() { return zyml::kestrum::run_dialogue(std::cin); }
