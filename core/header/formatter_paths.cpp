#include "core/header/formatter_paths.h"

namespace core {

const CpuFeatures& ProcessorFeatures()
{
    static const CpuFeatures features = [] {
        CpuFeatures found;
#if defined(__x86_64__)
        __builtin_cpu_init();
        found.avx2
            = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
        found.avx512vbmi2 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2")
            && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#endif
        return found;
    }();
    return features;
}

}  // namespace core
