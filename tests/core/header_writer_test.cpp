/*
 * Runs whole conversions in temporary folders and compares the resulting header byte for byte with
 * literal text or with a slow reference formatter. Each source becomes a declaration line, rows of
 * up to 32 decimal values and a closing line, all ended by CR LF. The failure tests put an old
 * header in place first, then check the reported cause and path, that the old text survived and
 * often that the folder holds no leftover files. Tests of permission bits run the conversion
 * through RunUnprivileged, since root would pass such checks.
 */
#include "core/header/header_writer.h"

#include "file_size_limit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using core::ConversionList;
using core::FileError;
using core::FileErrorCause;
using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// Paths are stored as given, relative and possibly with backslashes. The base folder goes to
// WriteHeader separately.
ConversionList List(const std::string& output, const std::vector<std::string>& sources)
{
    ConversionList list;
    list.m_strOutputFile = output;
    for (const auto& source : sources)
        list.Append(source);
    return list;
}

// Takes int values so that 128 to 255 can be written plainly even where char is signed. Zero is an
// ordinary value, as the string carries its own length.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// The block of one source, built the plain way (one formatted value at a
// time), to compare large outputs with.
std::string PlainBlock(const std::string& identifier, const std::string& bytes)
{
    // The bytes 1 and 2 for web_tail_css give the declaration with "[ 2]", the row "1,2" and the
    // closing line. With no bytes the loop adds nothing, and the closing line follows the
    // declaration directly.
    std::string block = "const char " + identifier + "[ " + std::to_string(bytes.size()) + "] = {\r\n";
    // The last value ends its row without a comma, even when it is also the 32nd. Any other 32nd
    // value keeps its comma before the line break. The cast to unsigned char keeps 255 from being
    // spelled as -1.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        block += std::to_string(static_cast<unsigned char>(bytes[i]));
        if (i + 1 == bytes.size() || i % 32 == 31)
            block += i + 1 == bytes.size() ? "\r\n" : ",\r\n";
        else
            block += ',';
    }
    return block + "};\r\n";
}

std::string Pattern(std::size_t size)
{
    // Since 7 is odd, each run of 256 bytes holds every value once, and i / 256 shifts the next
    // run by one: index 0 gives 0 and index 256 gives 1793 & 0xFF, which is 1. Neighbouring runs
    // therefore differ, so a run written twice or swapped with the next one shows.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(HeaderWriter, WritesTheExampleByteForByte)
{
    TempFolder dir;
    // These are the bytes of "<b>" and a line feed. The empty second source still gets its
    // declaration and closing line.
    WriteFile(dir / "index.html", Bytes({60, 98, 62, 10}));
    WriteFile(dir / "a.css", "");
    ASSERT_EQ(core::WriteHeader(List("web.h", {"index.html", "a.css"}), dir.path()), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "web.h"),
              "const char web_index_html[ 4] = {\r\n"
              "60,98,62,10\r\n"
              "};\r\n"
              "const char web_a_css[ 0] = {\r\n"
              "};\r\n");
    // The exact listing also shows that no temporary file is left beside the header.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "index.html", "web.h"}));
}

TEST(HeaderWriter, EmptyListGivesAnEmptyFile)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old content");
    // No sources is a valid run, not an error, and it must still replace the old content.
    ASSERT_EQ(core::WriteHeader(List("web.h", {}), dir.path()), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "web.h"), "");
}

TEST(HeaderWriter, RowsHoldThirtyTwoValuesAndTheLastValueHasNoComma)
{
    // The lengths 0, 1, 32 and 33 sit on the row boundaries. 32 values must fill one row with
    // neither a trailing comma nor an empty row after it, while 33 give a full row ending in a
    // comma and a second row with one value.
    const struct {
        std::string bytes;
        const char* expected;
    } table[] = {
        {"", "const char web_s_bin[ 0] = {\r\n};\r\n"},
        {Bytes({0}), "const char web_s_bin[ 1] = {\r\n0\r\n};\r\n"},
        {Bytes({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}),
         "const char web_s_bin[ 32] = {\r\n"
         "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31\r\n"
         "};\r\n"},
        {Bytes({200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216,
                217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232}),
         "const char web_s_bin[ 33] = {\r\n"
         "200,201,202,203,204,205,206,207,208,209,210,211,212,213,214,215,216,217,218,219,220,221,222,223,"
         "224,225,226,227,228,229,230,231,\r\n"
         "232\r\n"
         "};\r\n"},
        // High values never turn negative; a line feed in the source is a value.
        {Bytes({10, 128, 255, 13, 0, 127, 99, 100}), "const char web_s_bin[ 8] = {\r\n10,128,255,13,0,127,99,100\r\n};\r\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes.size());
        TempFolder dir;
        WriteFile(dir / "s.bin", row.bytes);
        ASSERT_EQ(core::WriteHeader(List("web.h", {"s.bin"}), dir.path()), std::nullopt);
        EXPECT_EQ(ReadFile(dir / "web.h"), row.expected);
    }
}

TEST(HeaderWriter, SourcesOfAnySizeAreConvertedInFull)
{
    // Around a formatting batch and the 65536-byte read buffer, past the
    // small output buffer, and large enough to take the large one.
    for (const std::size_t size : {8191u, 8192u, 8193u, 65535u, 65536u, 65537u, 400000u, 1100001u}) {
        SCOPED_TRACE(size);
        TempFolder dir;
        const std::string bytes = Pattern(size);
        WriteFile(dir / "big.js", bytes);
        // A second, tiny source shows that the large one ends cleanly and that nothing of it
        // spills into the next block.
        WriteFile(dir / "tail.css", Bytes({1, 2}));
        ASSERT_EQ(core::WriteHeader(List("web.h", {"big.js", "tail.css"}), dir.path()), std::nullopt);
        const std::string header = ReadFile(dir / "web.h");
        const std::string declaration = "const char web_big_js[ " + std::to_string(size) + "] = {\r\n";
        ASSERT_EQ(header.compare(0, declaration.size(), declaration), 0);
        std::size_t rows = 0;
        // Counting line ends checks the layout apart from the values. For 8193 bytes, (8193 + 31)
        // / 32 rounds up to 257 data rows, so the whole header has 1 + 257 + 1 + 3 = 262 lines.
        for (std::size_t at = header.find("\r\n"); at != std::string::npos; at = header.find("\r\n", at + 2))
            ++rows;
        // Declaration, data rows, closing line, and the second block's three lines.
        EXPECT_EQ(rows, 1 + (size + 31) / 32 + 1 + 3);
        EXPECT_EQ(header, PlainBlock("web_big_js", bytes) + PlainBlock("web_tail_css", Bytes({1, 2})));
    }
}

TEST(HeaderWriter, NamePartsComeFromTheStoredPaths)
{
    // A source name is split at its first dot, which becomes an underscore, so "jquery.min.js"
    // gives "jquery_min.js" with the later dot kept. Where there is no dot, "hj" replaces the stem
    // and "html" the extension, hence "hj_html" for README. For ".htaccess" only the stem is empty
    // and replaced. Folder parts stay in the name with their backslash.
    const struct {
        const char* output;
        const char* source;
        const char* declaration;
    } table[] = {
        {"inc\\web.h", "a.css", "const char inc\\web_a_css[ 1] = {\r\n"},
        {"web.h", "js\\jquery.min.js", "const char web_js\\jquery_min.js[ 1] = {\r\n"},
        {"web", "README", "const char hj_hj_html[ 1] = {\r\n"},
        {"web.h", ".htaccess", "const char web_hj_htaccess[ 1] = {\r\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.source);
        TempFolder dir;
        ASSERT_EQ(::mkdir((dir / "inc").c_str(), 0777), 0);
        ASSERT_EQ(::mkdir((dir / "js").c_str(), 0777), 0);
        std::string sourceName = row.source;
        // WriteHeader treats a stored backslash as a folder separator when it opens files, so the
        // test has to create and read them under the name with slashes. The declaration still
        // shows the stored spelling.
        std::replace(sourceName.begin(), sourceName.end(), '\\', '/');
        WriteFile(dir / sourceName, "x");
        ASSERT_EQ(core::WriteHeader(List(row.output, {row.source}), dir.path()), std::nullopt);
        std::string outputName = row.output;
        std::replace(outputName.begin(), outputName.end(), '\\', '/');
        // The source holds a single "x", whose byte value is 120.
        EXPECT_EQ(ReadFile(dir / outputName), std::string(row.declaration) + "120\r\n};\r\n");
    }
}

TEST(HeaderWriter, AFailingSourceLeavesTheOldHeaderAndNamesTheSource)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "a.css", "a");
    WriteFile(dir / "b.css", "b");
    WriteFile(dir / "d.css", "d");
    WriteFile(dir / "e.css", "e");
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0777), 0);
    // A link that points to itself can't be resolved, so opening it fails with ELOOP.
    ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
    // Taken before the first run, so that a temporary file left by a failed run shows as an extra
    // entry.
    const auto entries = FolderEntries(dir.path());

    // The third of five, each time failing for another reason.
    const struct {
        const char* third;
        // The reported path has slashes where the stored one had backslashes, as the second row
        // shows.
        const char* fileName;
        FileErrorCause cause;
    } table[] = {
        {"c.css", "c.css", FileErrorCause::fileNotFound},
        {"a.css\\c.css", "a.css/c.css", FileErrorCause::badPath},
        {"loop", "loop", FileErrorCause::badPath},
        // A folder opens but cannot be read.
        {"sub", "sub", FileErrorCause::accessDenied},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.third);
        // Two good sources come before the failing one, so the run fails after part of the new
        // header has already been produced. None of that may reach web.h.
        const auto err = core::WriteHeader(List("web.h", {"a.css", "b.css", row.third, "d.css", "e.css"}), dir.path());
        EXPECT_EQ(err, (FileError{row.cause, dir / row.fileName}));
        EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
        EXPECT_EQ(FolderEntries(dir.path()), entries);
    }
}

TEST(HeaderWriter, AnOutputThatCannotBeOpenedIsReportedAndNothingIsWritten)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // A plain file that the second row uses as if it were a folder.
    WriteFile(dir / "file", "");
    const struct {
        std::string output;
        std::string fileName;
        FileErrorCause cause;
    } table[] = {
        // A missing folder is made; one that cannot be is the one named.
        {std::string(300, 'f') + "\\web.h", dir / std::string(300, 'f'), FileErrorCause::badPath},
        {"file\\web.h", dir / "file/web.h", FileErrorCause::badPath},
        // An empty output path names the base directory itself.
        {"", dir.path(), FileErrorCause::accessDenied},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.output);
        // The reported path differs by row. The 300-character name is over the usual limit of 255
        // bytes, so making the folder fails and the folder is named. With "file" the path up to
        // the header is named, as the part before it exists but is no folder.
        EXPECT_EQ(core::WriteHeader(List(row.output, {"a.css"}), dir.path()), (FileError{row.cause, row.fileName}));
        EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "file"}));
    }
}

TEST(HeaderWriter, TheHeadersMissingFoldersAreMade)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // Two levels are missing, so making only the last folder would not be enough.
    EXPECT_EQ(core::WriteHeader(List("new\\inc\\web.h", {"a.css"}), dir.path()), std::nullopt);
    EXPECT_FALSE(ReadFile(dir / "new/inc/web.h").empty());
}

TEST(HeaderWriter, AFailedWriteIsReportedOnTheHeaderAndLeavesTheOldOne)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "big.bin", Pattern(300000));
    // A file-size limit fails the write as a full disk would.
    std::optional<FileError> err;
    {
        // Each value takes at least a digit and a comma or line end, so 300000 source bytes need
        // far more than the 100000 bytes allowed. The limit ends with this block, before the
        // results are checked.
        const testfiles::FileSizeLimit limit(100000);
        err = core::WriteHeader(List("web.h", {"big.bin"}), dir.path());
    }

    // The header is named, not the source, because the writing failed and not the reading.
    EXPECT_EQ(err, (FileError{FileErrorCause::diskFull, dir / "web.h"}));
    EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"big.bin", "web.h"}));
}

TEST(HeaderWriter, ASourceThatIsTheHeaderItselfIsASharingViolation)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "a.css", "a");
    // The symbolic link and the hard link reach the header under other names, so comparing paths
    // alone would miss both.
    ASSERT_EQ(::symlink("web.h", (dir / "link.h").c_str()), 0);
    ASSERT_EQ(::link((dir / "web.h").c_str(), (dir / "hard.h").c_str()), 0);
    const auto entries = FolderEntries(dir.path());
    for (const char* source : {"web.h", "link.h", "hard.h"}) {
        SCOPED_TRACE(source);
        // The good source comes first, so the clash must be found for any place in the list. The
        // error names the source by the name it was listed under, not by the header's.
        EXPECT_EQ(core::WriteHeader(List("web.h", {"a.css", source}), dir.path()),
                  (FileError{FileErrorCause::sharingViolation, dir / source}));
        EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
        EXPECT_EQ(FolderEntries(dir.path()), entries);
    }
    // Named alike, even before the header exists.
    EXPECT_EQ(core::WriteHeader(List("new.h", {"new.h"}), dir.path()),
              (FileError{FileErrorCause::sharingViolation, dir / "new.h"}));
    EXPECT_EQ(FolderEntries(dir.path()), entries);
}

TEST(HeaderWriter, ASourceShorterThanItsLengthIsAnEndOfFile)
{
    // System files report a length of a page but hold a few bytes: the same
    // as a source that shrinks while it is read.
    const char* const shortFile = "/sys/devices/system/cpu/online";
    struct stat st {};
    // The test needs a file whose stated length is larger than what reading it yields. Where the
    // system has no such file it is skipped rather than failed.
    if (::stat(shortFile, &st) != 0 || st.st_size <= 64)
        GTEST_SKIP() << shortFile << " is not a file that claims more than it holds";
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    ASSERT_EQ(::symlink(shortFile, (dir / "short.txt").c_str()), 0);
    // Reading ends before the stated length is reached. Writing the block anyway would leave fewer
    // values than the declaration promises.
    EXPECT_EQ(core::WriteHeader(List("web.h", {"short.txt"}), dir.path()),
              (FileError{FileErrorCause::endOfFile, dir / "short.txt"}));
    EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"short.txt", "web.h"}));
}

TEST(HeaderWriter, APipeOrDeviceIsReadForTheLengthItStates)
{
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero").c_str()), 0);
    // A pipe without a writer must not hold the run.
    ::alarm(20);
    // If opening the pipe waited for a writer, the alarm's signal would end the test program after
    // 20 seconds instead of letting it hang. The alarm is cleared right after the call so that it
    // can't strike a later test.
    const auto err = core::WriteHeader(List("web.h", {"pipe", "zero"}), dir.path());
    ::alarm(0);
    ASSERT_EQ(err, std::nullopt);
    // Both sources state a length of 0, so both blocks are empty. Reading up to the end instead
    // would never finish on /dev/zero. The names have no dot, so both get the same fallback name.
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_hj_html[ 0] = {\r\n};\r\nconst char web_hj_html[ 0] = {\r\n};\r\n");
}

TEST(HeaderWriter, PermissionBitsApplyToSourcesAndHeader)
{
    TempFolder dir;
    // The folder is open to everyone, so the modes of the single files alone decide what fails
    // below.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "ro.h", "old header");
    WriteFile(dir / "a.css", "a");
    WriteFile(dir / "secret.css", "s");
    ASSERT_EQ(::chmod((dir / "web.h").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "ro.h").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir / "a.css").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((dir / "secret.css").c_str(), 0), 0);

    // The outcome comes back from the unprivileged run as one int: 0 for success, the cause's
    // number for an error on the expected path, and 100 for an error that names another path. A
    // right cause on the wrong file thus fails the test too.
    const auto causeOf = [&](const ConversionList& list, const std::string& expectedName) {
        return testfiles::RunUnprivileged([&] {
            const auto err = core::WriteHeader(list, dir.path());
            if (!err)
                return 0;
            return err->path == expectedName ? static_cast<int>(err->cause) : 100;
        });
    };
    EXPECT_EQ(causeOf(List("web.h", {"a.css", "secret.css"}), dir / "secret.css"),
              static_cast<int>(FileErrorCause::accessDenied));
    // The folder would allow a new file to take the place of ro.h, yet the header's own read-only
    // mode must be respected.
    EXPECT_EQ(causeOf(List("ro.h", {"a.css"}), dir / "ro.h"), static_cast<int>(FileErrorCause::accessDenied));
    EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
    EXPECT_EQ(ReadFile(dir / "ro.h"), "old header");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "ro.h", "secret.css", "web.h"}));
}

TEST(HeaderWriter, ACountOutsideTheSlotsWritesNothing)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    for (const int count : {-1, 11}) {
        ConversionList list = List("web.h", {});
        // The count is set directly, bypassing Append, to a value that doesn't fit the slots. It
        // must be refused before any slot is read, as an index from it would lie outside the list.
        list.m_nFileCount = count;
        EXPECT_EQ(core::WriteHeader(list, dir.path()), (FileError{FileErrorCause::generic, dir / "web.h"}));
        EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
    }
}

TEST(HeaderWriter, KeepIfUnchangedLeavesAnEqualHeaderAlone)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const ConversionList list = List("web.h", {"a.css"});
    ASSERT_EQ(core::WriteHeader(list, dir.path()), std::nullopt);
    // With the time moved back, a rewrite is visible even if both runs fall within one tick of the
    // file system's clock.
    testfiles::BackdateMtime(dir / "web.h");
    const struct stat before = testfiles::StatOf(dir / "web.h");

    ASSERT_EQ(core::WriteHeader(list, dir.path(), core::ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    EXPECT_TRUE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));
    // The window's Run writes always.
    ASSERT_EQ(core::WriteHeader(list, dir.path()), std::nullopt);
    // The content is the same again, so only the default commit mode explains the new time.
    EXPECT_FALSE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));
}

TEST(HeaderWriter, AHeaderInALockedFolderIsWrittenInPlaceWhenTheFileIsWritable)
{
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0777), 0);
    const std::string header = dir / "locked/web.h";
    WriteFile(dir / "locked/a.css", "a");
    WriteFile(dir / "locked/big.js", Pattern(5000));
    // The old content is far longer than either new header: 5000 values of at most three digits
    // with their separators stay near 20000 bytes. Any '#' left after the end would show that the
    // file was not cut.
    WriteFile(header, std::string(100000, '#'));
    ASSERT_EQ(::chmod(header.c_str(), 0666), 0);
    // Without write permission on the folder no new file can be made beside the header, which
    // leaves writing into the existing file. This has to come after the files above are created.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    // Longer and then shorter than what the file held: cut to the new length.
    for (const auto& sources : {std::vector<std::string>{"a.css", "big.js"}, std::vector<std::string>{"a.css"}}) {
        // The callback returns 1 for any error, so 0 means the header was written. The second pass
        // starts from the header the first one left and must shorten it again.
        EXPECT_EQ(testfiles::RunUnprivileged([&] {
                      return core::WriteHeader(List("web.h", sources), dir / "locked/") ? 1 : 0;
                  }),
                  0);
        std::string expected = PlainBlock("web_a_css", "a");
        if (sources.size() == 2)
            expected += PlainBlock("web_big_js", Pattern(5000));
        EXPECT_EQ(ReadFile(header), expected);
    }
    EXPECT_EQ(FolderEntries(dir / "locked"), (std::vector<std::string>{"a.css", "big.js", "web.h"}));
    ::chmod((dir / "locked").c_str(), 0777);
}

TEST(HeaderWriter, AStoredPathWithANulByteIsABadPath)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    WriteFile(dir / "web.h", "old header");
    ConversionList list = List("web.h", {"a.css"});
    // Only a crafted settings file can hold it; the part before the NUL names a real file.
    list.m_strFile[0] = std::string("a.css\0.js", 9);
    // The reported path keeps the NUL and the text after it. Passed on as a C string, the name
    // would end at "a.css", and the run would quietly convert that file instead.
    EXPECT_EQ(core::WriteHeader(list, dir.path()), (FileError{FileErrorCause::badPath, dir / list.m_strFile[0]}));
    EXPECT_EQ(ReadFile(dir / "web.h"), "old header");

    list = List("web.h", {"a.css"});
    // The list was rebuilt with a good source, so only the output path can cause the error here.
    // The length 10 is given because a plain literal would stop at the NUL, leaving just "web.h".
    list.m_strOutputFile = std::string("web.h\0.bak", 10);
    EXPECT_EQ(core::WriteHeader(list, dir.path()), (FileError{FileErrorCause::badPath, dir / list.m_strOutputFile}));
    EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "web.h"}));
}

}  // namespace
