// libbrotlienc's cost model is the only code of the converter that calls into
// libm, and only for log2. Loaded as a dependency, libm would cost every
// start of the converter its mapping, its relocations and its ifuncs, while
// most runs compress nothing. So the converter defines log2 itself, and
// the first call loads libm and takes libm's own log2 from it: Brotli's
// bytes are the same, and only a run that compresses loads libm.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" double log2(double x) noexcept
{
    using Log2 = double (*)(double);
    static const Log2 libmLog2 = [] {
        void* const libm = ::dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
        void* const found = libm != nullptr ? ::dlsym(libm, "log2") : nullptr;
        if (found == nullptr) {
            // glibc's own library: without it the system is broken, and a
            // guess at log2 would change the compressed bytes.
            std::fprintf(stderr, "orvane-convert: %s\n", ::dlerror());
            std::abort();
        }
        return reinterpret_cast<Log2>(found);
    }();
    return libmLog2(x);
}
