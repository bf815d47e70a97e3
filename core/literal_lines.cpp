/*
 * Builds a table of formatters for the target architecture, each with a flag from the processor's
 * features, and sends calls to the one BestFormatter picks from it.
 */
#include "core/literal_lines.h"

#include "core/literal_lines_formatters.h"

#include <array>

namespace core {

namespace {

#if defined(__x86_64__)
// Must match the rows FindPaths lists in the same branch; a larger count would leave empty rows.
constexpr std::size_t kPathCount = 3;
#else
constexpr std::size_t kPathCount = 1;
#endif

std::array<LiteralLinesPath, kPathCount> FindPaths()
{
#if defined(__x86_64__)
    const CpuFeatures& cpu = ProcessorFeatures();
    return {{{"scalar", FormatLiteralLinesScalar, true},
             {"avx2", FormatLiteralLinesAvx2, cpu.avx2},
             {"avx512vbmi2", FormatLiteralLinesAvx512, cpu.avx512vbmi2}}};
#else
    return {{{"scalar", FormatLiteralLinesScalar, true}}};
#endif
}

}  // namespace

std::span<const LiteralLinesPath> LiteralLinesPaths()
{
    static const auto paths = FindPaths();
    return paths;
}

char* FormatLiteralLines(const unsigned char* data, std::size_t size, char* out)
{
    // Chosen once, on the first call.
    static const LiteralLinesFormatter best = BestFormatter(LiteralLinesPaths());
    return best(data, size, out);
}

}  // namespace core
