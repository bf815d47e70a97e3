#pragma once
// A limit on the size of the files this process writes, for tests of what a
// full disk does: root is bound by it too, where permission bits are not.
// Qt-free, so the core tests can use it too.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace testfiles {

// Until the guard ends, a write past `bytes` fails with EFBIG instead of
// raising SIGXFSZ, which would end the test program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_old), 0);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0) << "cannot limit the file size";
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

}  // namespace testfiles
