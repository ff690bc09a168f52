// The replaceable global operator new and delete of the database test program (every form, so that
// none of them comes from a sanitizer's runtime and frees what another allocated): plain malloc
// and free, except on a thread that armed failing_allocations.
#include "failing_allocations.hpp"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <utility>

namespace dbtest {

std::atomic<long> failing_allocations_begun{0};

namespace {

// How long the first failing allocation waits at most for its condition.
constexpr auto condition_limit = std::chrono::seconds(10);

// Trivial thread-local state: read inside operator new without any initialisation of its own.
constinit thread_local bool armed = false;
constinit thread_local std::size_t armed_threshold = 0;
constinit thread_local const std::function<bool()>* armed_condition = nullptr;  // null: none
constinit thread_local bool condition_waited = false;
constinit thread_local bool condition_met = true;
constinit thread_local long failed_here = 0;

// Waits for the condition, disarmed meanwhile; false when it did not come true in time.
bool wait_for_condition(const std::function<bool()>& condition) {
    armed = false;
    const auto deadline = std::chrono::steady_clock::now() + condition_limit;
    bool met = condition();
    while (!met && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        met = condition();
    }
    armed = true;
    return met;
}

void fail_if_armed(std::size_t size) {
    if (!armed || size <= armed_threshold) return;
    ++failed_here;
    ++failing_allocations_begun;
    if (armed_condition && !condition_waited) {
        condition_waited = true;
        condition_met = wait_for_condition(*armed_condition);
    }
    throw std::bad_alloc();
}

void* allocate(std::size_t size) {
    fail_if_armed(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
    fail_if_armed(size);
    std::size_t a = static_cast<std::size_t>(align);
    if (a < sizeof(void*)) a = sizeof(void*);
    void* p = nullptr;
    if (::posix_memalign(&p, a, size == 0 ? 1 : size) == 0) return p;
    throw std::bad_alloc();
}

// The nothrow forms: null where the others throw.
template <class Allocate>
void* or_null(Allocate allocate) noexcept {
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

failing_allocations::failing_allocations(std::size_t threshold, std::function<bool()> throw_when)
    : throw_when_(std::move(throw_when)) {
    armed_threshold = threshold;
    armed_condition = throw_when_ ? &throw_when_ : nullptr;
    condition_waited = false;
    condition_met = true;
    failed_here = 0;
    armed = true;
}

failing_allocations::~failing_allocations() {
    armed = false;
    armed_condition = nullptr;
}

long failing_allocations::failed() const { return failed_here; }

bool failing_allocations::met() const { return condition_met; }

}  // namespace dbtest

void* operator new(std::size_t size) { return dbtest::allocate(size); }
void* operator new[](std::size_t size) { return dbtest::allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return dbtest::allocate_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return dbtest::allocate_aligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return dbtest::or_null([&] { return dbtest::allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return dbtest::or_null([&] { return dbtest::allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return dbtest::or_null([&] { return dbtest::allocate_aligned(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return dbtest::or_null([&] { return dbtest::allocate_aligned(size, align); });
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
