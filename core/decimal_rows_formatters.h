#pragma once
// The versions of the decimal row formatter, each with the contract of
// DecimalRowsFormatter. The vector ones run only where the processor has
// their instructions; decimal_rows.cpp chooses.

#include <cstddef>

namespace core {

char* FormatDecimalRowsScalar(const unsigned char* data, std::size_t size, bool endsSource, char* out);

#if defined(__x86_64__)
// AVX2 and BMI2.
char* FormatDecimalRowsAvx2(const unsigned char* data, std::size_t size, bool endsSource, char* out);
// AVX-512 BW, VL and VBMI2, and BMI2.
char* FormatDecimalRowsAvx512(const unsigned char* data, std::size_t size, bool endsSource, char* out);
#endif

}  // namespace core
