/*
 * Writes rows by copying ready-made texts from a table, four at a time in a full row and one by
 * one in a short last row. FinishDecimalRows also hands it the short last row of the vector
 * formatters.
 */
#include "core/header/decimal_rows.h"
#include "core/header/decimal_rows_formatters.h"
#include "core/header/packed_text.h"

namespace core {

char* FormatDecimalRowsScalar(const unsigned char* data, std::size_t size, bool endsSource, char* p)
{
    const unsigned char* const end = data + size;
    while (data != end) {
        if (end - data >= static_cast<std::ptrdiff_t>(kDecimalValuesPerRow)) {
            for (std::size_t i = 0; i < kDecimalValuesPerRow; i += 4) {
                p = PutFour(p, kDecimalValueTexts[data[i]], kDecimalValueTexts[data[i + 1]],
                            kDecimalValueTexts[data[i + 2]], kDecimalValueTexts[data[i + 3]]);
            }
            data += kDecimalValuesPerRow;
        } else {
            for (; data != end; ++data)
                p = Put(p, kDecimalValueTexts[*data]);
        }
        // Steps back over the last comma so that CR overwrites it. With size 0 the loop never
        // runs, so nothing before `out` is touched.
        if (data == end && endsSource)
            --p;
        p[0] = '\r';
        p[1] = '\n';
        p += 2;
    }
    return p;
}

}  // namespace core
