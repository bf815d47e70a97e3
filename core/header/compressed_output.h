#pragma once
// The output buffer of a one-shot compressor.

#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace core {

// Runs `compress(out, bound)`, which writes at most `bound` bytes to `out`
// and gives how many it wrote (0: it failed), and gives those bytes. The
// buffer is not cleared first, so only the pages the compressor writes are
// touched, and the bytes come out at their own size: a variant held until
// the writer takes it carries no room for the worst case. Throws
// std::bad_alloc when memory runs out or `compress` gives 0.
template <class Compress>
std::string CompressToString(std::size_t bound, Compress compress)
{
    const std::unique_ptr<char[]> out(new char[bound]);
    const std::size_t size = compress(out.get(), bound);
    if (size == 0)
        throw std::bad_alloc();
    return std::string(out.get(), size);
}

}  // namespace core
