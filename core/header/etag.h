#pragma once
// Strong entity tags for the bytes a server sends.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct XXH3_state_s;

namespace core {

// The ETag of `stored` (the bytes as served, compressed or not): a quoted
// string of 16 lowercase hex digits of their XXH3 64-bit hash. It depends on
// the bytes alone, so every run and machine gives the same tag, and each
// encoding of a file has its own.
std::string ETag(std::string_view stored);

// The same tag for bytes that arrive in pieces, so a file need not be held
// whole. Throws std::bad_alloc when memory runs out.
class ETagHasher {
public:
    ETagHasher();
    ~ETagHasher();
    ETagHasher(const ETagHasher&) = delete;
    ETagHasher& operator=(const ETagHasher&) = delete;

    // Starts over, as for a new file.
    void Reset();
    void Update(const unsigned char* data, std::size_t size);
    // The ETag of everything since the last Reset.
    std::string Tag() const;

private:
    struct StateDeleter {
        void operator()(XXH3_state_s* state) const;
    };
    std::unique_ptr<XXH3_state_s, StateDeleter> state_;
};

}  // namespace core
