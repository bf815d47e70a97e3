#pragma once
// The vector formatters' common ground: which instruction sets this
// processor offers, and a list of one formatter's versions from which the
// best supported one is taken. The plain version comes first in every list
// and is the reference the others must match.

#include <span>
#include <vector>

namespace core {

struct CpuFeatures {
    bool avx2 = false;         // with BMI2 and POPCNT
    bool avx512vbmi2 = false;  // with AVX-512 F, BW and VL, BMI2 and POPCNT
};

// Read once. A kernel or a simulator that does not save a register set
// reports its instructions as missing, so a program under valgrind has AVX2
// at most.
const CpuFeatures& ProcessorFeatures();

template <class Formatter> struct FormatterPath {
    const char* name;
    Formatter format;
    bool supported;  // this processor runs it
};

// The versions of one formatter; null where there is none.
template <class Formatter> struct FormatterVersions {
    Formatter scalar;
    Formatter avx2 = nullptr;
    Formatter avx512vbmi2 = nullptr;
};

// The versions that exist, from plain to widest, each with whether this
// processor runs it.
template <class Formatter> std::vector<FormatterPath<Formatter>> ListPaths(const FormatterVersions<Formatter>& versions)
{
    const CpuFeatures& cpu = ProcessorFeatures();
    std::vector<FormatterPath<Formatter>> paths{{"scalar", versions.scalar, true}};
    if (versions.avx2 != nullptr)
        paths.push_back({"avx2", versions.avx2, cpu.avx2});
    if (versions.avx512vbmi2 != nullptr)
        paths.push_back({"avx512vbmi2", versions.avx512vbmi2, cpu.avx512vbmi2});
    return paths;
}

// The last supported path: lists go from plain to widest.
template <class Formatter> Formatter BestFormatter(std::span<const FormatterPath<Formatter>> paths)
{
    Formatter chosen = paths.front().format;
    for (const auto& path : paths)
        if (path.supported)
            chosen = path.format;
    return chosen;
}

}  // namespace core
