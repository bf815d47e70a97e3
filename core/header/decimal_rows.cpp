/*
 * Lists the row formatters built for the target processor family and sends every call to the one
 * BestFormatter picks from that list.
 */
#include "core/header/decimal_rows.h"

#include "core/header/decimal_rows_formatters.h"

namespace core {

std::span<const DecimalRowsPath> DecimalRowsPaths()
{
#if defined(__x86_64__)
    static const auto paths =
        ListPaths<DecimalRowsFormatter>({FormatDecimalRowsScalar, FormatDecimalRowsAvx2, FormatDecimalRowsAvx512});
#else
    static const auto paths = ListPaths<DecimalRowsFormatter>({FormatDecimalRowsScalar});
#endif
    return paths;
}

char* FormatDecimalRows(const unsigned char* data, std::size_t size, bool endsSource, char* out)
{
    // A local static is initialised once even when several threads arrive together; later calls
    // just go through the pointer.
    static const DecimalRowsFormatter best = BestFormatter(DecimalRowsPaths());
    return best(data, size, endsSource, out);
}

}  // namespace core
