#pragma once
// Compresses the sources of a header on several threads ahead of the writer,
// which takes each source's variants in order: the header's bytes are the
// same for any number of threads.

#include "core/files/file_error.h"
#include "core/header/compressed_variants.h"
#include "core/header/variant_cache.h"

#include <condition_variable>
#include <cstddef>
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
    struct Options {
        unsigned workers = 1;                 // threads that compress; 1 compresses on the caller's, in Take
        bool brotli = false;                  // a Brotli variant too
        const VariantCache* cache = nullptr;  // outlives the pipeline, when given
    };

    // Starts on `fileNames` in order. Each worker reads its file whole and
    // compresses it; no worker starts a file while `workers` finished ones
    // wait for Take, so memory stays bounded by the workers times the
    // largest file's, whatever the number of files.
    VariantPipeline(std::vector<std::string> fileNames, Options options);
    // Lets the files at work finish and starts no other.
    ~VariantPipeline();
    VariantPipeline(const VariantPipeline&) = delete;
    VariantPipeline& operator=(const VariantPipeline&) = delete;

    // The variants of file `index`, whose bytes, as the caller read them,
    // are `bytes`. Indexes come in increasing order. Waits for its worker;
    // a file its worker could not read or compress, or read with other
    // bytes (it changed meanwhile), is compressed here from `bytes`. Throws
    // std::bad_alloc.
    CompressedVariants Take(std::size_t index, std::string_view bytes);

    // The first error that kept a variant out of the cache.
    std::optional<FileError> CacheError() const;

private:
    struct Done {
        std::string contentHash;                     // of the bytes the worker read
        std::optional<CompressedVariants> variants;  // none when it failed
    };

    void Work();
    CompressedVariants CompressHere(std::string_view bytes);

    const std::vector<std::string> fileNames_;
    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Done>> done_;  // by index, until taken
    std::size_t next_ = 0;                   // the next file a worker starts
    std::size_t taken_ = 0;                  // files taken so far
    bool stopping_ = false;
    std::optional<FileError> cacheError_;
    std::vector<std::thread> workers_;
};

}  // namespace core
