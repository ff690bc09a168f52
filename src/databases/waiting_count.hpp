// Counts of the threads waiting at a place where a thread waits for another one (for a load to
// end, for the lock of a read), kept for the tests of concurrent use: a test that reads the count
// knows for certain that a thread has come to wait there, and only then lets the other thread go
// on, instead of hoping that a delay was long enough. Counting costs an atomic increment and
// decrement around a wait that lasts a file read: nothing measurable.
#pragma once

#include <atomic>

namespace zyml::detail {

// Counts this thread in `waiting` for the life of the object.
class waiting_count {
public:
    explicit waiting_count(std::atomic<int>& waiting) : waiting_(waiting) { ++waiting_; }
    ~waiting_count() { --waiting_; }
    waiting_count(const waiting_count&) = delete;
    waiting_count& operator=(const waiting_count&) = delete;

private:
    std::atomic<int>& waiting_;
};

}  // namespace zyml::detail
