#include "core/header/variant_pipeline.h"

#include "core/files/file_system.h"
#include "core/large_pages.h"

#include <algorithm>
#include <new>
#include <numeric>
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

namespace {

std::uint64_t SizeOf(const std::optional<CompressedVariants>& variants)
{
    if (!variants)
        return 0;
    return variants->gzip.size() + (variants->brotli ? variants->brotli->size() : 0);
}

}  // namespace

VariantPipeline::VariantPipeline(std::vector<Source> sources, Options options)
    : sources_(std::move(sources))
    , options_(options)
    , state_(sources_.size(), State::Waiting)
    , done_(sources_.size())
{
    if (options_.cache != nullptr) {
        // Room for the cache's variants of the longest file, so that taking
        // them file by file touches no fresh pages (the room is only
        // touched as far as the variants go).
        std::uint64_t longest = 0;
        for (const Source& source : sources_)
            longest = std::max(longest, source.length);
        ReserveLargeRoom(given_.gzip, longest);
        if (options_.brotli)
            ReserveLargeRoom(given_.brotli.emplace(), longest);
    }
    if (std::min<std::size_t>(options_.workers, sources_.size()) < 2)
        return;
    order_.resize(sources_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::size_t a, std::size_t b) { return sources_[a].length > sources_[b].length; });
    // With a cache, a run may have nothing to compress: threads would only
    // read every file once more. They start at the first file it lacks.
    if (options_.cache == nullptr)
        StartWorkers();
}

void VariantPipeline::StartWorkers()
{
    const std::size_t workers = std::min<std::size_t>(options_.workers, sources_.size());
    budget_ = workers * sources_[order_.front()].length;
    // The lock keeps a worker from reading workers_ while it grows.
    const std::lock_guard lock(mutex_);
    started_ = true;
    // What the caller took before is wanted no more.
    for (std::size_t i = 0; i < taken_; ++i)
        state_[i] = State::Gone;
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

bool VariantPipeline::AllStarted()
{
    while (nextInOrder_ < order_.size() && state_[order_[nextInOrder_]] != State::Waiting)
        ++nextInOrder_;
    return nextInOrder_ == order_.size();
}

std::optional<std::size_t> VariantPipeline::NextForWorker()
{
    // The caller waiting for a turn has it first: its file holds up the header.
    if (stopping_ || callerWaits_ || working_ >= workers_.size() || waitingBytes_ > budget_ || AllStarted())
        return std::nullopt;
    for (std::size_t k = nextInOrder_; k < order_.size(); ++k) {
        if (state_[order_[k]] == State::Waiting)
            return order_[k];
    }
    return std::nullopt;
}

void VariantPipeline::Work()
{
    // Kept between files: its pages are touched once.
    std::string bytes;
    for (;;) {
        std::optional<std::size_t> next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || AllStarted() || (next = NextForWorker()).has_value(); });
            if (!next)
                return;
            state_[*next] = State::Working;
            ++working_;
        }
        const std::size_t index = *next;
        Done done;
        std::optional<FileError> cacheError;
        // What fails here is for the writer to meet, on its own read.
        try {
            if (ReadWholeFile(sources_[index].fileName, bytes) == 0) {
                done.contentHash = ContentHash(bytes);
                CompressVariants(bytes, done.contentHash, options_.brotli, options_.cache, cacheError,
                                 done.variants.emplace());
            }
        } catch (const std::bad_alloc&) {
            done.variants.reset();
        }
        {
            const std::lock_guard lock(mutex_);
            --working_;
            // A file the writer went past meanwhile is wanted no more.
            if (state_[index] == State::Working) {
                waitingBytes_ += SizeOf(done.variants);
                done_[index] = std::move(done);
                state_[index] = State::Done;
            }
            if (cacheError && !cacheError_)
                cacheError_ = std::move(cacheError);
        }
        changed_.notify_all();
    }
}

std::optional<VariantPipeline::Done> VariantPipeline::Forget(std::size_t index)
{
    std::optional<Done> done;
    if (state_[index] == State::Done) {
        waitingBytes_ -= SizeOf(done_[index]->variants);
        done.swap(done_[index]);
    }
    state_[index] = State::Gone;
    return done;
}

const CompressedVariants& VariantPipeline::CompressHere(std::string_view bytes, std::string_view contentHash)
{
    std::optional<FileError> cacheError;
    CompressVariants(bytes, contentHash, options_.brotli, options_.cache, cacheError, given_);
    const std::lock_guard lock(mutex_);
    if (cacheError && !cacheError_)
        cacheError_ = std::move(cacheError);
    return given_;
}

const CompressedVariants& VariantPipeline::Take(std::size_t index, std::string_view bytes)
{
    // The ContentHash of the caller's bytes, made once when first needed:
    // the cache's key, and the check of a worker's read.
    std::optional<std::string> hash;
    const auto contentHash = [&]() -> const std::string& {
        if (!hash)
            hash = ContentHash(bytes);
        return *hash;
    };
    const auto compressHere = [&]() -> const CompressedVariants& {
        return CompressHere(bytes, options_.cache != nullptr ? std::string_view(contentHash()) : std::string_view());
    };
    if (!started_ && !order_.empty()) {
        // Until the cache lacks a file, the caller takes its variants alone.
        if (CachedVariants(contentHash(), options_.brotli, *options_.cache, given_)) {
            taken_ = index + 1;
            return given_;
        }
        StartWorkers();
    }
    if (workers_.empty())
        return compressHere();
    Done done;
    bool here = false;
    {
        std::unique_lock lock(mutex_);
        for (; taken_ < index; ++taken_)
            Forget(taken_);
        taken_ = index + 1;
        if (state_[index] == State::Waiting) {
            // No worker started it: the caller compresses it in a turn of
            // its own, from the bytes it read.
            state_[index] = State::Working;
            callerWaits_ = true;
            changed_.wait(lock, [&] { return working_ < workers_.size(); });
            callerWaits_ = false;
            ++working_;
            here = true;
        } else {
            changed_.wait(lock, [&] { return state_[index] == State::Done; });
            done = std::move(*Forget(index));
        }
    }
    changed_.notify_all();
    if (here) {
        // The turn ends however the compression does.
        struct Turn {
            VariantPipeline& pipeline;
            std::size_t index;
            ~Turn()
            {
                {
                    const std::lock_guard lock(pipeline.mutex_);
                    --pipeline.working_;
                    pipeline.state_[index] = State::Gone;
                }
                pipeline.changed_.notify_all();
            }
        } turn{*this, index};
        return compressHere();
    }
    if (done.variants && done.contentHash == contentHash()) {
        given_ = std::move(*done.variants);
        return given_;
    }
    return compressHere();
}

std::optional<FileError> VariantPipeline::CacheError() const
{
    const std::lock_guard lock(mutex_);
    return cacheError_;
}

}  // namespace core
