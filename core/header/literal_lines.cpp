/*
 * Chooses a line formatter from the built-in list on the first call and keeps it in a static, so
 * later calls go straight to it; the list has vector entries only on x86-64.
 */
#include "core/header/literal_lines.h"

#include "core/header/literal_lines_formatters.h"

namespace core {

std::span<const LiteralLinesPath> LiteralLinesPaths()
{
#if defined(__x86_64__)
    static const auto paths = ListPaths<LiteralLinesFormatter>(
        {FormatLiteralLinesScalar, FormatLiteralLinesAvx2, FormatLiteralLinesAvx512});
#else
    static const auto paths = ListPaths<LiteralLinesFormatter>({FormatLiteralLinesScalar});
#endif
    return paths;
}

char* FormatLiteralLines(const unsigned char* data, std::size_t size, char* out)
{
    static const LiteralLinesFormatter best = BestFormatter(LiteralLinesPaths());
    return best(data, size, out);
}

}  // namespace core
