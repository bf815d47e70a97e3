#pragma once
// The versions of the literal line formatter, each with the contract of
// LiteralLinesFormatter. The vector ones run only where the processor has their
// instructions; literal_lines.cpp chooses.

#include <cstddef>

namespace core {

char* FormatLiteralLinesScalar(const unsigned char* data, std::size_t size, char* out);

#if defined(__x86_64__)
// AVX2 and POPCNT.
char* FormatLiteralLinesAvx2(const unsigned char* data, std::size_t size, char* out);
// AVX-512 BW and VBMI2, BMI2 and POPCNT.
char* FormatLiteralLinesAvx512(const unsigned char* data, std::size_t size, char* out);
#endif

}  // namespace core
