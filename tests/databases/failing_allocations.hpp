// Allocations made to fail on one thread, for the tests of a database load that an exception
// stops. The test program replaces the global operator new and delete (failing_allocations.cpp):
// on a thread that has armed them, an allocation of more than a threshold waits a moment and then
// throws std::bad_alloc; everywhere else, and on that thread once disarmed, they are plain malloc
// and free.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>

namespace dbtest {

// While an object lives, every allocation through operator new of more than `threshold` bytes
// on the thread that made it sleeps for `delay` and then throws std::bad_alloc. One object per
// thread at a time.
class failing_allocations {
public:
    explicit failing_allocations(std::size_t threshold,
                                 std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    ~failing_allocations();
    failing_allocations(const failing_allocations&) = delete;
    failing_allocations& operator=(const failing_allocations&) = delete;

    // The allocations made to fail on this thread since the object was made.
    long failed() const;
};

// Allocations that have begun to fail on any thread, counted before their delay: a test waits
// for it to grow to know that the armed thread is inside the allocation.
extern std::atomic<long> failing_allocations_begun;

}  // namespace dbtest
