#pragma once
// The vector formatters' common ground: which instruction sets this
// processor offers, and a list of one formatter's versions from which the
// best supported one is taken. The plain version comes first in every list
// and is the reference the others must match.

#include <span>

namespace core {

struct CpuFeatures {
    bool avx2 = false;         // with BMI2 and POPCNT
    bool avx512vbmi2 = false;  // with AVX-512 F, BW and VL, BMI2 and POPCNT
};

// Read once. A kernel or a simulator that does not save a register set
// reports its instructions as missing, so a program under valgrind has AVX2
// at most.
const CpuFeatures& ProcessorFeatures();

template <class Formatter>
struct FormatterPath {
    const char* name;
    Formatter format;
    bool supported;  // this processor runs it
};

// The last supported path: lists go from plain to widest.
template <class Formatter>
Formatter BestFormatter(std::span<const FormatterPath<Formatter>> paths)
{
    Formatter chosen = paths.front().format;
    for (const auto& path : paths)
        if (path.supported)
            chosen = path.format;
    return chosen;
}

}  // namespace core
