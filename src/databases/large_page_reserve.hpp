// Room for the large flat vectors that a database load fills from the front.
//
// A load writes several megabytes of memory that the process has never touched, and every small
// page of it costs a page fault; on some systems (virtual machines above all) a fault costs tens
// of microseconds, so the faults, not the parsing, would set the load time. Room reserved here is
// sized so that the system can place it on large-page boundaries, and the system is asked to
// back it with large pages: a few faults of one large page each instead of thousands. Where the
// system offers no such thing this is a plain reserve. Only the pages that the load writes take
// memory; the rest of the room stays address space.
#pragma once

#include <cstddef>
#include <vector>

namespace zyml::detail {

// Items of `item_size` bytes to reserve for at least `n` items: rounded up so that the
// allocation fills whole large pages (unchanged for room smaller than one large page).
std::size_t large_page_capacity(std::size_t n, std::size_t item_size);

// Asks that the allocation at `data` of `bytes` bytes be backed by large pages, including the
// one whose first page the allocator has already written.
void advise_large_pages(const void* data, std::size_t bytes);

// Asks that the memory [data, data + bytes) be mapped now, in one request, rather than one page
// fault at a time as it is first written (nothing happens where the system cannot).
void map_in_advance(const void* data, std::size_t bytes);

// Room for exactly n items, mapped in advance: for a vector whose final size is known.
template <class T>
void reserve_mapped(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    map_in_advance(v.data(), n * sizeof(T));
}

template <class T>
void reserve_in_large_pages(std::vector<T>& v, std::size_t n) {
    v.reserve(large_page_capacity(n, sizeof(T)));
    advise_large_pages(v.data(), v.capacity() * sizeof(T));
}

}  // namespace zyml::detail
