#include "core/header/variant_pipeline.h"

#include "core/files/file_system.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace core {

unsigned UsableCores()
{
#ifdef _WIN32
    DWORD_PTR process = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(__builtin_popcountll(process));
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

VariantPipeline::VariantPipeline(std::vector<std::string> fileNames, Options options)
    : fileNames_(std::move(fileNames))
    , options_(options)
    , done_(fileNames_.size())
{
    const std::size_t workers = std::min<std::size_t>(options_.workers, fileNames_.size());
    if (workers < 2)
        return;
    // The lock keeps a worker from reading workers_ while it grows.
    const std::lock_guard lock(mutex_);
    try {
        for (std::size_t i = 0; i < workers; ++i)
            workers_.emplace_back(&VariantPipeline::Work, this);
    } catch (const std::system_error&) {
        // A system that gives fewer threads runs with those it gave: with
        // none, Take compresses on the caller's.
    }
}

VariantPipeline::~VariantPipeline()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void VariantPipeline::Work()
{
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(
                lock, [this] { return stopping_ || next_ == fileNames_.size() || next_ < taken_ + workers_.size(); });
            // Files the writer went past are wanted no more.
            next_ = std::max(next_, taken_);
            if (stopping_ || next_ == fileNames_.size())
                return;
            index = next_++;
        }
        Done done;
        std::optional<FileError> cacheError;
        // What fails here is for the writer to meet, on its own read.
        try {
            std::string bytes;
            if (ReadWholeFile(fileNames_[index], bytes) == 0) {
                done.contentHash = ContentHash(bytes);
                done.variants = CompressVariants(bytes, options_.brotli, options_.cache, cacheError);
            }
        } catch (const std::bad_alloc&) {
            done.variants.reset();
        }
        {
            const std::lock_guard lock(mutex_);
            done_[index] = std::move(done);
            if (cacheError && !cacheError_)
                cacheError_ = std::move(cacheError);
        }
        changed_.notify_all();
    }
}

CompressedVariants VariantPipeline::CompressHere(std::string_view bytes)
{
    std::optional<FileError> cacheError;
    CompressedVariants variants = CompressVariants(bytes, options_.brotli, options_.cache, cacheError);
    const std::lock_guard lock(mutex_);
    if (cacheError && !cacheError_)
        cacheError_ = std::move(cacheError);
    return variants;
}

CompressedVariants VariantPipeline::Take(std::size_t index, std::string_view bytes)
{
    if (workers_.empty())
        return CompressHere(bytes);
    Done done;
    {
        std::unique_lock lock(mutex_);
        taken_ = std::max(taken_, index);
        changed_.notify_all();
        changed_.wait(lock, [&] { return done_[index].has_value(); });
        done = std::move(*done_[index]);
        done_[index].reset();
        taken_ = std::max(taken_, index + 1);
    }
    changed_.notify_all();
    if (done.variants && done.contentHash == ContentHash(bytes))
        return std::move(*done.variants);
    return CompressHere(bytes);
}

std::optional<FileError> VariantPipeline::CacheError() const
{
    const std::lock_guard lock(mutex_);
    return cacheError_;
}

}  // namespace core
