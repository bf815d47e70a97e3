#pragma once
// Files for the tests: temporary folders, whole-file reads and writes, bytes
// written out in hex, and a way to meet permission bits although CI runs as
// root. Qt-free, so the core tests can use it too. The Windows build of the
// tests has the folders, reads, writes and hex; names are UTF-8 there too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testfiles {

// The file system's path for a UTF-8 name, and back, on every system.
inline std::filesystem::path PathOf(const std::string& name)
{
#ifdef _WIN32
    std::wstring wide(name.size(), L'\0');
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(),
                                        static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return std::filesystem::path(wide);
#else
    return std::filesystem::path(name);
#endif
}

inline std::string NameOf(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& wide = path.native();
    std::string name(wide.size() * 3, '\0');
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), name.data(),
                                        static_cast<int>(name.size()), nullptr, nullptr);
    name.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return name;
#else
    return path.string();
#endif
}

inline std::string ReadFile(const std::string& name)
{
#ifdef _WIN32
    // libstdc++'s streams open narrow names in the ANSI code page.
    std::FILE* in = ::_wfopen(PathOf(name).c_str(), L"rb");
    EXPECT_TRUE(in != nullptr) << "cannot read " << name;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; in != nullptr && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    if (in != nullptr)
        std::fclose(in);
    return bytes;
#else
    std::ifstream in(name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
#endif
}

inline void WriteFile(const std::string& name, std::string_view bytes)
{
#ifdef _WIN32
    std::FILE* out = ::_wfopen(PathOf(name).c_str(), L"wb");
    ASSERT_TRUE(out != nullptr) << "cannot write " << name;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ASSERT_TRUE(std::fclose(out) == 0 && written) << "cannot write " << name;
#else
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << name;
#endif
}

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        std::random_device random;
        const auto folder = std::filesystem::temp_directory_path() / ("orvane-test-" + std::to_string(random()));
        if (!std::filesystem::create_directory(folder))
            ADD_FAILURE() << "cannot make a temporary folder";
        path_ = NameOf(folder);
        std::replace(path_.begin(), path_.end(), '\\', '/');
        path_ += '/';
#else
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern + "/";
#endif
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(PathOf(path_), ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with '/'.
    const std::string& path() const
    {
        return path_;
    }
    std::string operator/(std::string_view name) const
    {
        return path_ + std::string(name);
    }

    // Writes `bytes` to the file `name` in the folder and gives its path.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        const std::string path = *this / name;
        WriteFile(path, bytes);
        return path;
    }

private:
    std::string path_;
};

inline bool Exists(const std::string& name)
{
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

// The names in `folder`, sorted: shows a temporary file left behind.
inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder)))
        names.push_back(NameOf(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// "02 00 FF" -> the three bytes: golden bytes written out in the test.
inline std::string Hex(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::string out;
    unsigned value = 0;
    while (in >> std::hex >> value)
        out.push_back(static_cast<char>(value));
    return out;
}

#ifndef _WIN32
inline struct stat StatOf(const std::string& name)
{
    struct stat st {};
    EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
    return st;
}

// Sets a file's modification time one hour back, so that a later write shows.
inline void BackdateMtime(const std::string& name)
{
    struct stat st = StatOf(name);
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 3600;
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

inline bool SameMtime(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Runs `body` in a child process that has given up root (as nobody, a member
// of `groups` besides nogroup), so permission bits apply to it; without root
// it runs as the current user. Returns the value `body` returns (0..255), or
// -1 when the child could not drop root or did not end normally. Files the
// child must reach need bits for others (or for one of `groups`).
inline int RunUnprivileged(const std::function<int()>& body, const std::vector<gid_t>& groups = {})
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            constexpr gid_t kNobody = 65534;
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(255);
        }
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
#endif

}  // namespace testfiles
