// Writes on a disk with no space left, on a small tmpfs of our own (root
// only; skipped otherwise).

#include "core/settings/archive.h"
#include "core/settings/document_file.h"
#include "core/header/header_writer.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using core::FileError;
using core::FileErrorCause;
using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=256k,mode=0777") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            ::umount2(dir_.path().c_str(), MNT_DETACH);
    }

    // Takes every free byte with a file that no test looks at.
    void Fill()
    {
        const std::string block(4096, 'f');
        const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

    std::vector<std::string> EntriesBesideFiller()
    {
        auto entries = FolderEntries(dir_.path());
        std::erase(entries, "filler");
        return entries;
    }

    TempFolder dir_;
    bool mounted_ = false;
};

core::ConversionList List(const std::string& output, const std::string& source)
{
    core::ConversionList list;
    list.m_strOutputFile = output;
    list.Append(source);
    return list;
}

TEST_F(FullDisk, AnUnchangedHeaderNeedsNoSpaceAndAChangedOneKeepsTheOld)
{
    WriteFile(dir_ / "a.js", std::string(20000, 'a'));
    ASSERT_EQ(core::WriteHeader(List("web.h", "a.js"), dir_.path()), std::nullopt);
    testfiles::BackdateMtime(dir_ / "web.h");
    const std::string old = ReadFile(dir_ / "web.h");
    const struct stat before = testfiles::StatOf(dir_ / "web.h");
    Fill();

    EXPECT_EQ(core::WriteHeader(List("web.h", "a.js"), dir_.path(), core::ReplacingFile::Commit::KeepIfUnchanged),
              std::nullopt);
    EXPECT_TRUE(testfiles::SameMtime(before, testfiles::StatOf(dir_ / "web.h")));

    // A change needs a new file, and there is no room for it.
    WriteFile(dir_ / "b.js", "");
    ASSERT_EQ(::truncate((dir_ / "a.js").c_str(), 10000), 0);
    for (const auto commit : {core::ReplacingFile::Commit::Always, core::ReplacingFile::Commit::KeepIfUnchanged}) {
        EXPECT_EQ(core::WriteHeader(List("web.h", "a.js"), dir_.path(), commit),
                  (FileError{FileErrorCause::diskFull, dir_ / "web.h"}));
        EXPECT_EQ(ReadFile(dir_ / "web.h"), old);
    }
    EXPECT_EQ(EntriesBesideFiller(), (std::vector<std::string>{"a.js", "b.js", "web.h"}));
}

// In place, the space reserved first is about what the header takes, and
// none of it stays past the header's end, even after a killed run.
TEST_F(FullDisk, InPlaceReservesWhatTheHeaderNeedsAndNoMore)
{
    const auto beyondEnd = [&] {
        const struct stat st = testfiles::StatOf(dir_ / "web.h");
        return static_cast<off_t>(st.st_blocks) * 512 - (st.st_size + 4095) / 4096 * 4096;
    };
    WriteFile(dir_ / "a.js", "a");
    ASSERT_EQ(core::WriteHeader(List("web.h", "a.js"), dir_.path()), std::nullopt);
    ASSERT_EQ(::chmod((dir_ / "web.h").c_str(), 0666), 0);
    // A header of 122 KB, with about 200 KB free.
    WriteFile(dir_ / "a.js", std::string(30000, 'z'));
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
    EXPECT_EQ(testfiles::RunUnprivileged([&] { return core::WriteHeader(List("web.h", "a.js"), dir_.path()) ? 1 : 0; }),
              0);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    const std::string header = ReadFile(dir_ / "web.h");
    EXPECT_EQ(header.substr(0, 33), "const char web_a_js[ 30000] = {\r\n");
    EXPECT_EQ(header.substr(header.size() - 9), "122\r\n};\r\n");
    EXPECT_LE(beyondEnd(), 0);

    // What a run killed in place leaves reserved, the next run gives back.
    const int fd = ::open((dir_ / "web.h").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 192 << 10), 0);
    ::close(fd);
    ASSERT_GT(beyondEnd(), 0);
    EXPECT_EQ(core::WriteHeader(List("web.h", "a.js"), dir_.path(), core::ReplacingFile::Commit::KeepIfUnchanged),
              std::nullopt);
    EXPECT_LE(beyondEnd(), 0);
    EXPECT_EQ(EntriesBesideFiller(), (std::vector<std::string>{"a.js", "web.h"}));
}

TEST_F(FullDisk, AFailedSettingsSaveKeepsTheOldFile)
{
    const std::string settings = dir_ / "setting.orvd";
    const std::string old(2520, 'o');
    const std::string incoming(100000, 'n');
    const auto save = [&] {
        return core::WriteDocumentFile(settings, [&](core::Archive& ar) { ar.Write(incoming.data(), incoming.size()); });
    };
    WriteFile(settings, old);
    ASSERT_EQ(::chmod(settings.c_str(), 0666), 0);
    Fill();

    // A new file beside it, and in place where the folder takes no new file.
    auto err = save();
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->file, (FileError{FileErrorCause::diskFull, settings}));
    EXPECT_EQ(ReadFile(settings), old);

    ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  const auto inPlace = save();
                  return inPlace && inPlace->file.cause == FileErrorCause::diskFull ? 0 : 1;
              }),
              0);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    EXPECT_EQ(ReadFile(settings), old);
    EXPECT_EQ(EntriesBesideFiller(), std::vector<std::string>{"setting.orvd"});
}

}  // namespace
