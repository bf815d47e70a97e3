#pragma once
// brotli for headers that serve files: whole buffers, the same bytes on
// every run and machine.

#include <string>
#include <string_view>

namespace core {

// The brotli stream of `data` at quality 11 (the highest) with the default
// window. The encoder uses no clock and no randomness, so the bytes depend
// on `data` alone. Throws std::bad_alloc when memory runs out.
std::string Brotli(std::string_view data);

// What decides Brotli's bytes besides the data: the library's version, the
// quality, window and mode, for keys of cached variants.
std::string BrotliSettings();

}  // namespace core
