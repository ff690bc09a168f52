// Runs a piece of work in a child process of its own, so that it starts from a process that has
// never held what it builds (no memory kept by the allocator from an earlier repetition): the
// child resets its peak-memory mark, records its resident size, runs the work, and reports its
// wall time, its own processor time (less sensitive to a busy machine) and the rise of the peak.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace bench_child {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
inline long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// User and system time of this process, in seconds.
inline double cpu_now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

struct child_result {
    double seconds = 0;      // wall time
    double cpu_seconds = 0;  // user and system time of the child
    double added_kb = 0;     // rise of the peak resident size
    int ok = 0;
};

inline child_result in_child(const std::function<bool()>& work) {
    int fd[2];
    child_result r;
    if (pipe(fd) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        child_result c;
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";  // the peak resident size starts again from the current one
        }
        const long before = status_kb("VmRSS");
        const double cpu0 = cpu_now();
        const auto t0 = std::chrono::steady_clock::now();
        c.ok = work() ? 1 : 0;
        const auto t1 = std::chrono::steady_clock::now();
        c.cpu_seconds = cpu_now() - cpu0;
        c.seconds = std::chrono::duration<double>(t1 - t0).count();
        c.added_kb = static_cast<double>(status_kb("VmHWM") - before);
        const ssize_t n = write(fd[1], &c, sizeof c);
        _exit(n == static_cast<ssize_t>(sizeof c) ? 0 : 1);
    }
    close(fd[1]);
    if (pid > 0) {
        if (read(fd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.ok = 0;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fd[0]);
    return r;
}

}  // namespace bench_child
