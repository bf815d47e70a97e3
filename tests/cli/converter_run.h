#pragma once
// Runs the real orvane-convert in a folder and captures what it prints.

#include "test_files.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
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

// Runs orvane-convert with `args` in the folder `cwd`, with no locale variable
// but those of `locale` ("NAME=value" each). A file-size limit, when given,
// makes writes fail as on a full disk.
inline Result RunConverter(const std::vector<std::string>& args, const std::string& cwd,
                           rlim_t fileSizeLimit = RLIM_INFINITY, const std::vector<std::string>& locale = {kEnglish})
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
        std::vector<char*> argv{const_cast<char*>(ORVANE_CONVERT_PATH)};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ORVANE_CONVERT_PATH, argv.data());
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

}  // namespace clitest
