/*
 * Routes decimal formatting to one of the versions built for this platform. FindPaths pairs each
 * version with whether the processor can run it, and FormatDecimalRows passes its arguments
 * unchanged to the one BestFormatter picks from that table.
 */
#include "core/decimal_rows.h"

#include "core/decimal_rows_formatters.h"

#include <array>

namespace core {

namespace {

#if defined(__x86_64__)
constexpr std::size_t kPathCount = 3;
#else
constexpr std::size_t kPathCount = 1;
#endif

std::array<DecimalRowsPath, kPathCount> FindPaths()
{
#if defined(__x86_64__)
    const CpuFeatures& cpu = ProcessorFeatures();
    return {{{"scalar", FormatDecimalRowsScalar, true},
             {"avx2", FormatDecimalRowsAvx2, cpu.avx2},
             {"avx512vbmi2", FormatDecimalRowsAvx512, cpu.avx512vbmi2}}};
#else
    return {{{"scalar", FormatDecimalRowsScalar, true}}};
#endif
}

}  // namespace

std::span<const DecimalRowsPath> DecimalRowsPaths()
{
    // Static because the returned span only points into this array.
    static const auto paths = FindPaths();
    return paths;
}

char* FormatDecimalRows(const unsigned char* data, std::size_t size, bool endsSource, char* out)
{
    // Chosen once, on the first call, then reused.
    static const DecimalRowsFormatter best = BestFormatter(DecimalRowsPaths());
    return best(data, size, endsSource, out);
}

}  // namespace core
