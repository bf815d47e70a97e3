/*
 * Shrinks a buffer's range inward to whole pages and advises the kernel to back them with huge
 * pages; a string is reserved first, so the advice covers its final storage.
 */
#include "core/large_pages.h"

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace core {

void PreferLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size)
{
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, address 5000 and size 10000 give start 8192 and end 12288: one page.
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

void ReserveLargeRoom(std::string& room, std::uint64_t size)
{
    room.reserve(static_cast<std::size_t>(size));
    PreferLargePages(room.data(), room.capacity());
}

}  // namespace core
