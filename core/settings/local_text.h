#pragma once
// Text of document files and the program's multibyte encoding: the one place
// where the program re-encodes bytes. Settings files travel between Windows
// and here: Windows writes names in code page 932 without a tag and reads
// Unicode-tagged names as UTF-16, so those are the two forms read and the
// tagged one is the form written for any name outside ASCII.
//
// Inside the program names are in the local encoding: the locale's codeset on
// Linux, UTF-8 on Windows (wide characters only at the system's boundary).
// glibc's iconv converts on Linux, the system's code pages on Windows.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The local encoding's name as iconv knows it: the current locale's codeset,
// or UTF-8 under the plain C locale (Qt 6 takes UTF-8 as the local 8-bit
// encoding on Linux whatever the locale says, so the C locale's ASCII would
// lose text that the window can show). "UTF-8" on Windows.
std::string LocalCodeset();

// `units` little-endian UTF-16 code units at `data`, in the local encoding. A
// character that the encoding lacks, and an unpaired surrogate, become "?";
// an unpaired U+DC80..U+DCFF becomes the single byte 0x80..0xFF that
// LocalToUtf16Le stood it for, so that any name comes back unchanged. Throws
// ArchiveException (Kind::Other) when the conversion is not available.
std::string Utf16LeToLocal(const char* data, std::size_t units);

// Untagged bytes as Windows writes them, in code page 932, in the local
// encoding. A byte that starts no code page 932 character stays as it is.
std::string Cp932ToLocal(std::string_view bytes);

// Whether every byte of `bytes` belongs to a code page 932 character.
bool IsCp932Text(std::string_view bytes);

// `text` as little-endian UTF-16 code units (two bytes each). A byte that
// the local encoding cannot read becomes the unpaired U+DC00 + byte, which
// Utf16LeToLocal turns back into the byte, and which Windows reads as "?".
std::string LocalToUtf16Le(std::string_view text);

// Whether `text` comes back unchanged through code page 932, so that
// Windows, reading it as UTF-16 and converting to its code page, gets the
// same name. Characters that only a near one stands for ("¥" and '\',
// "〜" and "～") do not.
bool HasCp932Form(std::string_view text);

// A name as the exact header spells it: in the system's ANSI code page, as
// the window's output has always been written. On Linux the local encoding
// plays that role and `text` stays as it is; on Windows the UTF-8 inside
// becomes the ANSI code page (932 on Japanese systems), "?" for what it lacks.
std::string ToAnsiCodePage(std::string_view text);

#ifndef _WIN32
// Utf16LeToLocal to the iconv encoding `codeset`.
std::string Utf16LeToCodeset(const char* data, std::size_t units, const std::string& codeset);
#endif

}  // namespace core
