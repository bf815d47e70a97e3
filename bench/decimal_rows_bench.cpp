// Throughput of each version of the exact form's row formatter, in memory,
// on random bytes (mostly three-digit values) and on letters (all two- and
// three-digit), 64 KiB at a time as the writer hands them over. Versions
// this processor lacks are reported as skipped.

#include "core/decimal_rows.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kChunk = 65536;

void BM_DecimalRows(benchmark::State& state, core::DecimalRowsPath path, bool letters)
{
    if (!path.supported) {
        state.SkipWithError("this processor lacks its instructions");
        return;
    }
    std::mt19937 gen(12345);
    std::vector<unsigned char> bytes(kChunk);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(letters ? 'a' + gen() % 26 : gen());
    std::vector<char> text(core::DecimalRowsBound(kChunk));
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.format(bytes.data(), bytes.size(), true, text.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}

const bool kRegistered = [] {
    for (const core::DecimalRowsPath& path : core::DecimalRowsPaths()) {
        benchmark::RegisterBenchmark((std::string("BM_DecimalRows/random/") + path.name).c_str(), BM_DecimalRows,
                                     path, false);
        benchmark::RegisterBenchmark((std::string("BM_DecimalRows/letters/") + path.name).c_str(), BM_DecimalRows,
                                     path, true);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
