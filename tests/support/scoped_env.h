#pragma once
// Environment variables that a test changes for its own lifetime, such as
// the XDG folders that the profile and the desktop registration read.
// Qt-free, so the core tests can use it too.

#include <cstdlib>
#include <optional>
#include <string>

namespace testfiles {

// Sets `name` to `value` until the guard ends, then puts back the old value,
// or removes the variable when it had none (an empty value is not the same
// to the XDG rules as no value).
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        ::setenv(m_name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Changes the value again; the end of the guard still restores the old one.
    void Set(const std::string& value) { ::setenv(m_name.c_str(), value.c_str(), 1); }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace testfiles
