// Large-page backing of the databases' flat vectors.
#include "large_page_reserve.hpp"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zyml::detail {

namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;
// What the allocator adds to a large allocation (its chunk header and alignment), with room to
// spare: an allocation this much short of a multiple of the large page is mapped as exactly that
// multiple, which the system places on a large-page boundary.
constexpr std::size_t allocator_overhead = 64;

}  // namespace

std::size_t large_page_capacity(std::size_t n, std::size_t item_size) {
    if (item_size == 0 || n == 0) return n;
    const std::size_t bytes = n * item_size;
    if (bytes + allocator_overhead < large_page) return n;
    const std::size_t pages = (bytes + allocator_overhead + large_page - 1) / large_page;
    return (pages * large_page - allocator_overhead) / item_size;
}

void advise_large_pages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (data == nullptr || bytes < large_page) return;
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (page_size <= 0) return;
    const auto page = static_cast<std::uintptr_t>(page_size);
    // The whole pages that hold the items (the allocator's header shares the first one, and the
    // end of the allocation the last one).
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    if (end <= begin) return;
    if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0) return;
    // The allocator has written its header into the first page, which is therefore already
    // mapped as a small page, and so would be the rest of the first large page: turn that large
    // page into one now, while it holds the header alone (systems before Linux 6.1 refuse, and
    // the first large page is then filled in small pages).
#if defined(MADV_COLLAPSE)
    constexpr int collapse = MADV_COLLAPSE;
#else
    constexpr int collapse = 25;  // Linux 6.1 on
#endif
    if ((begin & (large_page - 1)) == 0 && begin + large_page <= end)
        (void)::madvise(reinterpret_cast<void*>(begin), large_page, collapse);
#else
    (void)data;
    (void)bytes;
#endif
}

void map_in_advance(const void* data, std::size_t bytes) {
#if defined(__linux__)
    if (data == nullptr || bytes == 0) return;
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (page_size <= 0) return;
    const auto page = static_cast<std::uintptr_t>(page_size);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
#if defined(MADV_POPULATE_WRITE)
    constexpr int populate = MADV_POPULATE_WRITE;
#else
    constexpr int populate = 23;  // Linux 5.14 on; older systems refuse it
#endif
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, populate);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace zyml::detail
