// Input throughput of the header writer on random bytes (mostly three-digit
// values) and on ASCII text (mostly two- and three-digit values), written to
// a real file in a temporary folder so the figures include the system calls.
// The rate is input bytes per second of wall-clock time.

#include "core/header/header_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

enum class Content { Random, Text };

std::string MakeContent(Content content, std::size_t size)
{
    std::mt19937 gen(12345);
    std::string bytes(size, '\0');
    if (content == Content::Random) {
        for (char& c : bytes)
            c = static_cast<char>(gen());
        return bytes;
    }
    // Words of lower-case letters with the punctuation and line breaks of
    // markup and scripts.
    static constexpr char kPunctuation[] = " .,;:(){}<>=\"'/\n\t";
    for (std::size_t i = 0; i < size; ++i) {
        const auto r = gen() % 100;
        bytes[i] = r < 80 ? static_cast<char>('a' + gen() % 26) : kPunctuation[gen() % (sizeof kPunctuation - 1)];
    }
    return bytes;
}

class TempFolder {
public:
    TempFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_WriteHeader(benchmark::State& state, Content content)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    TempFolder folder;
    {
        std::ofstream(folder.path() + "source.bin", std::ios::binary) << MakeContent(content, size);
    }
    core::ConversionList list;
    list.m_strOutputFile = "out.h";
    list.Append("source.bin");
    const std::string header = folder.path() + list.m_strOutputFile;
    for (auto _ : state) {
        if (auto err = core::WriteHeader(list, folder.path())) {
            state.SkipWithError(core::FileErrorMessage(*err).c_str());
            break;
        }
        // Replacing an existing file makes ext4 start writing the new one back
        // at the rename, which measures the disk rather than the writer.
        state.PauseTiming();
        std::filesystem::remove(header);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace

BENCHMARK_CAPTURE(BM_WriteHeader, random, Content::Random)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WriteHeader, text, Content::Text)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
