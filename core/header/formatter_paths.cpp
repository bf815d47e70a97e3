#include "core/header/formatter_paths.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#if defined(__clang__)
// glibc 2.36's header spells C's _Bool, which g++ takes in C++ and clang++
// does not.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif

namespace core {

const CpuFeatures& ProcessorFeatures()
{
    static const CpuFeatures features = [] {
        CpuFeatures found;
#if defined(__x86_64__) && defined(__GLIBC__)
        // glibc's loader has asked the processor and the kernel already: its
        // answer costs no CPUID, which a virtual machine traps at some
        // microseconds each, and links no constructor of libgcc's that asks
        // again at every start, whether the run formats anything or not.
        found.avx2 = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(POPCNT);
        found.avx512vbmi2 = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512VL)
            && CPU_FEATURE_ACTIVE(AVX512_VBMI2) && CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(POPCNT);
#elif defined(__x86_64__)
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
