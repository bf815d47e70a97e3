#pragma once
// A hint for rooms of several megabytes that a run fills and refills.

#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

// Asks the system to back the part of [data, data + size) that is whole
// pages with large pages where it can, before the caller touches it: each
// fresh page costs a fault of its own, and on a virtual machine far more
// than the bytes it holds. The room may then hold more memory than the
// caller touches, up to one large page. A hint only, which fails silently:
// the bytes and their meaning never change. Without such pages (Windows
// here) it does nothing.
void PreferLargePages(void* data, std::size_t size);

// Gives `room` room for `size` bytes and hints it as PreferLargePages does:
// for a string that takes files or variants one after another, reserved
// once for the largest. Throws std::bad_alloc.
void ReserveLargeRoom(std::string& room, std::uint64_t size);

}  // namespace core
