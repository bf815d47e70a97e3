#include "core/temporary_names.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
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

}  // namespace
