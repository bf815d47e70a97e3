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
    // A kernel or a simulator that does not save a register set reports its
    // instructions as missing, so a program under valgrind takes AVX2.
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
                        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return {{{"scalar", FormatDecimalRowsScalar, true},
             {"avx2", FormatDecimalRowsAvx2, avx2},
             {"avx512vbmi2", FormatDecimalRowsAvx512, avx512}}};
#else
    return {{{"scalar", FormatDecimalRowsScalar, true}}};
#endif
}

}  // namespace

std::span<const DecimalRowsPath> DecimalRowsPaths()
{
    static const auto paths = FindPaths();
    return paths;
}

char* FormatDecimalRows(const unsigned char* data, std::size_t size, bool endsSource, char* out)
{
    static const DecimalRowsFormatter best = [] {
        DecimalRowsFormatter chosen = FormatDecimalRowsScalar;
        for (const DecimalRowsPath& path : DecimalRowsPaths())
            if (path.supported)
                chosen = path.format;
        return chosen;
    }();
    return best(data, size, endsSource, out);
}

}  // namespace core
