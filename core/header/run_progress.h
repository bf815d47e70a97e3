#pragma once
// How far a header's run has come, written by the run and read by a
// display on another thread.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace core {

struct RunProgress {
    std::atomic<std::uint64_t> totalBytes{0};  // of every source, known once the header is open
    std::atomic<std::size_t> files{0};         // sources written
    std::atomic<std::uint64_t> bytes{0};       // their bytes
    std::atomic<std::size_t> current{0};       // the source being written, by its place in the plan
};

}  // namespace core
