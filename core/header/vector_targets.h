#pragma once
// The instruction sets of the vector formatters as function attributes, one
// for each field of CpuFeatures: a formatter built with one runs only where
// ProcessorFeatures() reports it.

#define ORVANE_AVX2_TARGET "avx2,bmi2,popcnt"
#define ORVANE_AVX2 __attribute__((target(ORVANE_AVX2_TARGET)))
#define ORVANE_AVX2_INLINE __attribute__((target(ORVANE_AVX2_TARGET), always_inline)) inline

#define ORVANE_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt"
#define ORVANE_AVX512 __attribute__((target(ORVANE_AVX512_TARGET)))
#define ORVANE_AVX512_INLINE __attribute__((target(ORVANE_AVX512_TARGET), always_inline)) inline
