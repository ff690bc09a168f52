// Allocations made to fail on one thread, for the tests of a database load that an exception
// stops. The test program replaces the global operator new and delete (failing_allocations.cpp):
// on a thread that has armed them, an allocation of more than a threshold throws std::bad_alloc
// (the first one once a condition holds, so that another thread can be made to meet the failing
// read); everywhere else, and on that thread once disarmed, they are plain malloc and free.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace dbtest {

// While an object lives, every allocation through operator new of more than `threshold` bytes
// on the thread that made it throws std::bad_alloc. The first of them, when `throw_when` is
// given, waits first until throw_when() is true (polled every millisecond, for ten seconds at
// most; the allocations made by throw_when itself are not made to fail). One object per thread
// at a time.
class failing_allocations {
public:
    explicit failing_allocations(std::size_t threshold, std::function<bool()> throw_when = {});
    ~failing_allocations();
    failing_allocations(const failing_allocations&) = delete;
    failing_allocations& operator=(const failing_allocations&) = delete;

    // The allocations made to fail on this thread since the object was made.
    long failed() const;
    // False when throw_when was given, an allocation was made to fail and throw_when had not come
    // true within the limit.
    bool met() const;

private:
    std::function<bool()> throw_when_;
};

// Allocations that have begun to fail on any thread, counted before they wait for their
// condition: a test waits for it to grow to know that the armed thread is inside the allocation.
extern std::atomic<long> failing_allocations_begun;

}  // namespace dbtest
