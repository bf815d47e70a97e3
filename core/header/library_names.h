#pragma once
// The names a program's libraries own: what the C and C++ standard
// libraries, POSIX (glibc) and the firmware libraries (newlib, avr-libc)
// declare at file scope or define as macros. A header declaring one breaks
// when such a library header is included before or after it.

#include <string_view>

namespace core {

// Whether `name` is one of them. Names with a leading '_' or "__", which are
// reserved anyway, are not in the list.
bool IsLibraryName(std::string_view name);

}  // namespace core
