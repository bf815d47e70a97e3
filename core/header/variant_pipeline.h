#pragma once
// Compresses the sources of a header on several threads ahead of the writer,
// which takes each source's variants in order: the header's bytes are the
// same for any number of threads.

#include "core/files/file_error.h"
#include "core/header/compressed_variants.h"
#include "core/header/variant_cache.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace core {

// The processors this process may run on (its affinity), at least 1.
unsigned UsableCores();

class VariantPipeline {
public:
    struct Source {
        std::string fileName;
        std::uint64_t length = 0;  // as planned: the longest start first
    };
    struct Options {
        unsigned workers = 1;                 // compressions at once; 1 compresses on the caller's, in Take
        bool brotli = false;                  // a Brotli variant too
        const VariantCache* cache = nullptr;  // outlives the pipeline, when given
    };

    // Starts on `sources`, the longest first, so that a large file does not
    // end the run alone; with a cache, only once it lacks a file that Take
    // asks for: before, the caller takes each file's variants from the
    // cache itself. Each worker reads its file whole and compresses it.
    // At most `workers` files are compressed at once, the caller's own
    // included, and no worker starts a file while the variants waiting for
    // Take hold more than `workers` times the longest file: memory stays
    // bounded by the workers times the longest file's, whatever the number
    // of files.
    VariantPipeline(std::vector<Source> sources, Options options);
    // Lets the files at work finish and starts no other.
    ~VariantPipeline();
    VariantPipeline(const VariantPipeline&) = delete;
    VariantPipeline& operator=(const VariantPipeline&) = delete;

    // The variants of file `index`, whose bytes, as the caller read them,
    // are `bytes`. Indexes come in increasing order; files skipped are
    // wanted no more. Waits for its worker; a file no worker started is
    // compressed here, from `bytes`, as is one its worker could not read or
    // compress, or read with other bytes (it changed meanwhile). What it
    // gives stays valid until the next Take: variants taken from the cache
    // go into the room the last ones had. Throws std::bad_alloc.
    const CompressedVariants& Take(std::size_t index, std::string_view bytes);

    // The first error that kept a variant out of the cache.
    std::optional<FileError> CacheError() const;

private:
    enum class State { Waiting, Working, Done, Gone };
    struct Done {
        std::string contentHash;                     // of the bytes the worker read
        std::optional<CompressedVariants> variants;  // none when it failed
    };

    // Starts the threads, the files taken so far left out.
    void StartWorkers();
    void Work();
    // Whether every file has been started (or skipped).
    bool AllStarted();
    // The next file for a worker, or none while none may start.
    std::optional<std::size_t> NextForWorker();
    // On the caller's thread, into given_; `contentHash` as CompressVariants
    // takes it.
    const CompressedVariants& CompressHere(std::string_view bytes, std::string_view contentHash);
    // Takes file `index` out of the run: what waited for Take, if anything.
    std::optional<Done> Forget(std::size_t index);

    const std::vector<Source> sources_;
    const Options options_;
    std::vector<std::size_t> order_;  // indexes, the longest first
    std::uint64_t budget_ = 0;        // for the variants waiting for Take
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<State> state_;
    std::vector<std::optional<Done>> done_;  // by index, until taken
    std::size_t nextInOrder_ = 0;            // order_ before it holds no waiting file
    std::size_t taken_ = 0;                  // files before it are taken or skipped
    std::size_t working_ = 0;                // files being compressed, the caller's included
    std::uint64_t waitingBytes_ = 0;         // of the variants in done_
    bool callerWaits_ = false;               // for a turn to compress its own file
    bool started_ = false;                   // the threads; written before they run
    bool stopping_ = false;
    std::optional<FileError> cacheError_;
    CompressedVariants given_;  // what Take gave last
    std::vector<std::thread> workers_;
};

}  // namespace core
