// Throughput of each version of the two body formatters, in memory: the
// exact form's decimal rows and the C form's literal lines, on random bytes
// and on letters, 64 KiB at a time as the writer hands them over. Versions
// this processor lacks are reported as skipped.

#include "core/header/decimal_rows.h"
#include "core/header/literal_lines.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kChunk = 65536;

// `format` formats the bytes into a buffer of `bound` bytes.
void BM_Format(benchmark::State& state, bool supported, std::size_t bound,
               std::function<char*(const unsigned char*, std::size_t, char*)> format, bool letters)
{
    if (!supported) {
        state.SkipWithError("this processor lacks its instructions");
        return;
    }
    std::mt19937 gen(12345);
    std::vector<unsigned char> bytes(kChunk);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(letters ? 'a' + gen() % 26 : gen());
    std::vector<char> text(bound);
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(bytes.data(), bytes.size(), text.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}

void Register(const std::string& name, bool supported, std::size_t bound,
              const std::function<char*(const unsigned char*, std::size_t, char*)>& format)
{
    for (const bool letters : {false, true}) {
        const std::string input = letters ? "letters/" : "random/";
        benchmark::RegisterBenchmark(("BM_" + name + "/" + input).c_str(), BM_Format, supported, bound, format,
                                     letters);
    }
}

const bool kRegistered = [] {
    for (const core::DecimalRowsPath& path : core::DecimalRowsPaths())
        Register(std::string("DecimalRows/") + path.name, path.supported, core::DecimalRowsBound(kChunk),
                 [format = path.format](const unsigned char* data, std::size_t size, char* out) {
                     return format(data, size, true, out);
                 });
    for (const core::LiteralLinesPath& path : core::LiteralLinesPaths())
        Register(std::string("LiteralLines/") + path.name, path.supported, core::LiteralLinesBound(kChunk),
                 path.format);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
