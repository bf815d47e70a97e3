#include "core/files/temporary_names.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::FolderEntries;
using testfiles::TempFolder;
using testfiles::WriteFile;

TEST(TemporaryNames, AreHiddenOfFixedLengthAndDiffer)
{
    core::TemporaryName a, b;
    core::MakeTemporaryName(a);
    core::MakeTemporaryName(b);
    EXPECT_EQ(std::strlen(a), 14u);
    EXPECT_EQ(std::strncmp(a, ".orvane-", 8), 0);
    EXPECT_STRNE(a, b);
}

TEST(TemporaryNames, RemovingPendingNamesTakesOnlyAnnouncedOnes)
{
    TempFolder dir;
    const int dirFd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    core::TemporaryName pending, withdrawn;
    core::MakeTemporaryName(pending);
    core::MakeTemporaryName(withdrawn);
    WriteFile(dir / pending, "");
    WriteFile(dir / withdrawn, "");
    WriteFile(dir / "web.h", "");

    core::AnnounceTemporaryName(dirFd, pending);
    core::AnnounceTemporaryName(dirFd, withdrawn);
    core::WithdrawTemporaryName(dirFd, withdrawn);
    core::RemovePendingTemporaryFiles();
    core::WithdrawTemporaryName(dirFd, pending);

    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{withdrawn, "web.h"}));
    ::close(dirFd);
}

// What a process killed between naming its new file and renaming it leaves
// is removed; a writer's file still locked, and every other name, stays.
TEST(TemporaryNames, SweepRemovesOnlyUnlockedTemporaryFiles)
{
    TempFolder dir;
    const int dirFd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    core::TemporaryName abandoned, atWork, linked;
    core::MakeTemporaryName(abandoned);
    core::MakeTemporaryName(atWork);
    core::MakeTemporaryName(linked);
    WriteFile(dir / abandoned, "old");
    WriteFile(dir / atWork, "new");
    WriteFile(dir / "web.h", "");
    WriteFile(dir / ".orvane-abc", "");
    WriteFile(dir / ".orvane-abcdef.tmp", "");
    ASSERT_EQ(::symlink("web.h", (dir / linked).c_str()), 0);
    const int writer = ::open((dir / atWork).c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    core::RemoveAbandonedTemporaryFiles(dirFd);

    std::vector<std::string> expected{".orvane-abc", ".orvane-abcdef.tmp", atWork, linked, "web.h"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(dir.path()), expected);
    ::close(writer);
    ::close(dirFd);
}

}  // namespace
