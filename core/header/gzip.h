#pragma once
// gzip for headers that serve files: whole buffers, the same bytes on every
// run and machine.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The gzip member of `data`, compressed at libdeflate's highest level: no
// file name, modification time 0 and the "unknown" system byte, so the bytes
// depend on `data` alone. Throws std::bad_alloc when memory runs out.
std::string Gzip(std::string_view data);

// What decides Gzip's bytes besides the data: the library's version and the
// level, for keys of cached variants.
std::string GzipSettings();

// Whether `compressed` saves at least `minSavingPercent` (0..100) of
// `originalSize`; a file that shrinks less is better kept as it is.
bool WorthCompressing(std::size_t originalSize, std::size_t compressedSize, int minSavingPercent);

}  // namespace core
