/*
 * Reports what would go wrong with a job's sources and gives 0 or 1 as the result. Identifiers are
 * judged first, for the whole job: flaws in the exact form only, clashes in both forms. Then each
 * source is looked up on disk, and in the exact form also read for bytes above 127. A problem
 * doesn't stop the run, so one check lists the problems of all sources.
 */
#include "cli/check.h"

#include "cli/diagnostics.h"
#include "cli/messages.h"
#include "core/files/file_error.h"
#include "core/files/file_system.h"
#include "core/files/posix_file.h"
#include "core/header/header_form.h"
#include "core/header/identifiers.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace cli {

namespace {

void Report(const std::string& file, const std::string& problem)
{
    Fail(file + ": " + problem);
}

std::string Quoted(char c)
{
    // A byte from 0x80 up fails this test whether char is signed (it is negative) or not (it is
    // above 0x7F), and so ends up in hexadecimal.
    if (c > ' ' && c < 0x7F)
        return std::string("'") + c + "'";
    if (c == ' ')
        return "' '";
    char text[8];
    // Without the cast a negative char would widen to an int such as FFFFFFE3 and be cut off. As
    // it is, '\xE3' takes six characters and the terminator, within the eight.
    std::snprintf(text, sizeof text, "'\\x%02X'", static_cast<unsigned char>(c));
    return text;
}

const char* Why(core::IdentifierFlawOrigin origin)
{
    switch (origin) {
    case core::IdentifierFlawOrigin::folderSeparator:
        return "a folder separator";
    case core::IdentifierFlawOrigin::dot:
        return "a dot in a folder name or a second dot";
    case core::IdentifierFlawOrigin::dash:
        return "a dash";
    case core::IdentifierFlawOrigin::space:
        return "a space";
    case core::IdentifierFlawOrigin::leadingDigit:
        return "a leading digit from the header's name";
    case core::IdentifierFlawOrigin::other:
        break;
    }
    return "a byte outside A-Z, a-z, 0-9 and _";
}

std::string FlawText(const std::string& identifier, const std::vector<core::IdentifierFlaw>& flaws)
{
    std::string text = "identifier " + identifier + " is not a C identifier: ";
    for (std::size_t i = 0; i < flaws.size(); ++i) {
        if (i > 0)
            text += ", ";
        // A dash and a space, for instance, come out as '-' (a dash), ' ' (a space).
        text += Quoted(flaws[i].byte) + " (" + Why(flaws[i].origin) + ")";
    }
    return text + "; --form c makes it one";
}

// A problem of its own when the source is missing or not a regular file.
bool ReportedUnreadable(const std::string& fileName)
{
    core::FileStatus status;
    if (const int err = core::GetFileStatus(fileName, status)) {
        if (err == ENOENT)
            Fail(Text(Message::doesNotExist, {fileName}));
        else
            Fail(FileErrorText(core::FileErrorFromErrno(err, fileName)));
        return true;
    }
    // Type is looked at before anything opens the file, so a folder or a pipe is reported here and
    // never reaches the read.
    if (status.type == core::FileStatus::Type::folder) {
        Fail(NotAFile(fileName));
        return true;
    }
    if (status.type != core::FileStatus::Type::regular) {
        Fail(Text(Message::notARegularFile, {fileName}));
        return true;
    }
    return false;
}

// Whether a regular file holds a byte above 127, or the error that ended the read.
std::optional<core::FileError> HasHighBytes(const std::string& fileName, unsigned char* buffer, bool& found)
{
    found = false;
    const core::FileDescriptor fd(core::OpenForReading(fileName));
    if (!fd.valid())
        return core::FileErrorFromErrno(errno, fileName);
    for (;;) {
        const ssize_t got = core::ReadUpTo(fd.get(), buffer, core::HeaderForm::kChunkSize);
        if (got < 0)
            return core::FileErrorFromErrno(errno, fileName);
        // An OR over the chunk, which the compiler turns into wide operations.
        unsigned char any = 0;
        for (ssize_t i = 0; i < got; ++i)
            any = static_cast<unsigned char>(any | buffer[i]);
        // The top bit survives the OR if at least one byte had it: 0x41 | 0xE3 is 0xE3, while
        // bytes up to 0x7F can't set it. One such byte settles the answer, so the rest stays
        // unread.
        if ((any & 0x80) != 0) {
            found = true;
            return std::nullopt;
        }
        // A short count is taken as the end of the file. A file of exactly one chunk goes round
        // once more and gets 0 bytes.
        if (static_cast<std::size_t>(got) < core::HeaderForm::kChunkSize)
            return std::nullopt;
    }
}

}  // namespace

int CheckJob(const Job& job, bool cForm)
{
    bool problems = false;
    const std::vector<std::string> identifiers = Identifiers(job, cForm);
    // The C form makes every identifier valid; the exact form keeps them as they are.
    for (std::size_t i = 0; i < job.sources.size() && !cForm; ++i) {
        // identifiers runs parallel to job.sources, so one index serves both.
        const auto flaws = core::IdentifierFlaws(identifiers[i]);
        if (!flaws.empty()) {
            Report(job.sources[i].fileName, FlawText(identifiers[i], flaws));
            problems = true;
        }
    }
    for (const std::string& clash : IdentifierClashes(job, identifiers)) {
        Fail(clash);
        problems = true;
    }
    // One buffer serves all sources in turn; HasHighBytes looks only at the bytes its latest read
    // delivered.
    const auto buffer = std::make_unique<unsigned char[]>(core::HeaderForm::kChunkSize);
    for (const core::HeaderSource& source : job.sources) {
        if (ReportedUnreadable(source.fileName)) {
            problems = true;
            continue;
        }
        if (cForm)
            continue;
        bool high = false;
        if (auto err = HasHighBytes(source.fileName, buffer.get(), high)) {
            Fail(FileErrorText(*err));
            problems = true;
        } else if (high) {
            Fail(Text(Message::highBytes, {source.fileName}));
            problems = true;
        }
    }
    return problems ? 1 : 0;
}

}  // namespace cli
