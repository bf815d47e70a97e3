#pragma once
// UTF-16 text from a document file, converted to the locale's multibyte
// encoding: the one place where the program re-encodes bytes.

#include <cstddef>
#include <string>

namespace core {

// The multibyte encoding that text is converted to: the current locale's
// codeset, or UTF-8 under the plain C locale. Qt 6 takes UTF-8 as the local
// 8-bit encoding on Linux whatever the locale says, so the C locale's ASCII
// would lose text that the window can show.
std::string LocalCodeset();

// `units` little-endian UTF-16 code units at `data`, converted with iconv to
// `codeset`. A character that the encoding lacks, and an unpaired surrogate,
// become "?". Throws ArchiveException (Kind::Other) when iconv cannot convert
// to that encoding at all.
std::string Utf16LeToCodeset(const char* data, std::size_t units, const std::string& codeset);

// The same, to LocalCodeset().
std::string Utf16LeToLocal(const char* data, std::size_t units);

}  // namespace core
