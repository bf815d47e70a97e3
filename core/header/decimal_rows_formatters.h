#pragma once
// The versions of the decimal row formatter, each with the contract of
// DecimalRowsFormatter. The vector ones run only where the processor has
// their instructions; decimal_rows.cpp chooses.

#include "core/header/decimal_rows.h"

#include <cstddef>
#include <cstring>

namespace core {

char* FormatDecimalRowsScalar(const unsigned char* data, std::size_t size, bool endsSource, char* out);

// Ends a vector formatter's call on `size` bytes once it has spelled their
// whole rows: `data` points past those rows, their text ends at `p`. The
// scalar formatter takes a short last row; otherwise the source's last value
// loses its comma.
inline char* FinishDecimalRows(const unsigned char* data, std::size_t size, bool endsSource, char* p)
{
    if (size % kDecimalValuesPerRow != 0)
        return FormatDecimalRowsScalar(data, size % kDecimalValuesPerRow, endsSource, p);
    if (endsSource && size != 0) {
        std::memcpy(p - 3, "\r\n", 2);
        --p;
    }
    return p;
}

#if defined(__x86_64__)
// AVX2 and BMI2.
char* FormatDecimalRowsAvx2(const unsigned char* data, std::size_t size, bool endsSource, char* out);
// AVX-512 BW, VL and VBMI2, and BMI2.
char* FormatDecimalRowsAvx512(const unsigned char* data, std::size_t size, bool endsSource, char* out);
#endif

}  // namespace core
