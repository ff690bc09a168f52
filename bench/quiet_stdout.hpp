// Standard output sent to a sink while a benchmark runs: the identification prints its warnings
// there, and they are no part of a benchmark's report.
#pragma once

#include <iostream>
#include <sstream>

struct quiet_stdout {
    std::ostringstream sink;
    std::streambuf* saved;
    quiet_stdout() : saved(std::cout.rdbuf(sink.rdbuf())) {}
    ~quiet_stdout() { std::cout.rdbuf(saved); }
    quiet_stdout(const quiet_stdout&) = delete;
    quiet_stdout& operator=(const quiet_stdout&) = delete;
};
