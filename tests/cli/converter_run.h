#pragma once
// Runs the real orvane-convert in a folder and captures what it prints.

#include "test_files.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace clitest {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

constexpr const char* kEnglish = "LC_ALL=C";
constexpr const char* kJapanese = "LC_ALL=ja_JP.UTF-8";

// Runs orvane-convert (or `program`, a copy of it) with `args` in the folder
// `cwd`, with no locale variable but those of `locale` ("NAME=value" each). A
// file-size limit, when given, makes writes fail as on a full disk.
inline Result RunConverter(const std::vector<std::string>& args, const std::string& cwd,
                           rlim_t fileSizeLimit = RLIM_INFINITY, const std::vector<std::string>& locale = {kEnglish},
                           const std::string& program = ORVANE_CONVERT_PATH)
{
    testfiles::TempFolder capture;
    const std::string outName = capture / "out", errName = capture / "err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        if (fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The converter must deal with the limit itself.
        std::signal(SIGXFSZ, SIG_DFL);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            ::unsetenv(name);
        for (const std::string& variable : locale)
            ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    Result result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = testfiles::ReadFile(outName);
    result.err = testfiles::ReadFile(errName);
    return result;
}

// RunConverter with `words`, the arguments split at single spaces (no quotes).
inline Result RunWords(const std::string& cwd, const std::string& words)
{
    std::vector<std::string> args;
    for (std::size_t at = 0; at <= words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        if (end > at)
            args.push_back(words.substr(at, end - at));
        at = end + 1;
    }
    return RunConverter(args, cwd);
}

// A copy of the converter in a temporary folder that anyone may enter: a run
// that has given up root cannot reach the build tree when it lies in a
// private folder (a clone under `mktemp -d`).
class ConverterForEveryone {
public:
    ConverterForEveryone()
    {
        std::filesystem::copy_file(ORVANE_CONVERT_PATH, path());
        ::chmod(folder_.path().c_str(), 0755);
        ::chmod(path().c_str(), 0755);
    }
    std::string path() const { return folder_ / "orvane-convert"; }

private:
    testfiles::TempFolder folder_;
};

// The identifiers of a --form c header's arrays, in order.
inline std::vector<std::string> Arrays(const std::string& header)
{
    std::vector<std::string> names;
    const std::string mark = "static const unsigned char ";
    for (std::size_t at = header.find(mark); at != std::string::npos; at = header.find(mark, at + 1)) {
        const std::size_t begin = at + mark.size();
        names.push_back(header.substr(begin, header.find('[', begin) - begin));
    }
    return names;
}

}  // namespace clitest
