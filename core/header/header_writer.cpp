#include "core/header/header_writer.h"

#include "core/files/file_system.h"
#include "core/files/parent_folders.h"
#include "core/files/posix_file.h"
#include "core/header/asm_form.h"
#include "core/header/c_form.h"
#include "core/header/decimal_rows.h"
#include "core/header/header_request.h"
#include "core/header/lwip_form.h"
#include "core/header/serving_form.h"
#include "core/path_rules.h"
#include "core/settings/local_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace core {

namespace {

// The row width divides the chunk size, so every chunk but the last ends on a
// row boundary and rows never straddle two reads.
static_assert(HeaderForm::kChunkSize % kDecimalValuesPerRow == 0);

// A batch is a whole number of rows whose text fits one reservation.
static_assert(HeaderForm::kFormatBatch % kDecimalValuesPerRow == 0);
static_assert(DecimalRowsBound(HeaderForm::kFormatBatch) <= HeaderOutput::kMaxReserve);

// Writes the data rows of `size` bytes (a whole number of rows unless
// `endsSource`); the source's last value goes without its comma.
bool WriteRows(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    return FormatInBatches(out, data, size, DecimalRowsBound(HeaderForm::kFormatBatch),
                           [endsSource](const unsigned char* batch, std::size_t n, bool last, char* p) {
                               return FormatDecimalRows(batch, n, endsSource && last, p);
                           });
}

// The window's form: decimal values, 32 a row, CR LF line ends, nothing
// around the blocks.
class ExactForm final : public HeaderForm {
public:
    explicit ExactForm(const HeaderPlan& plan) : plan_(plan) {}

    bool BeginHeader(HeaderOutput&) override { return true; }

    bool BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length) override
    {
        std::string declaration = "const char ";
        declaration += ToAnsiCodePage(plan_.sources[source].Name(SourceName::array));
        declaration += "[ ";
        declaration += std::to_string(length);
        declaration += "] = {\r\n";
        return out.Append(declaration);
    }

    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override
    {
        return WriteRows(out, data, size, endsSource);
    }

    bool EndSource(HeaderOutput& out) override { return out.Append("};\r\n"); }
    bool EndHeader(HeaderOutput&) override { return true; }

private:
    const HeaderPlan& plan_;
};

// What the run knows of the header while it writes the new one beside it.
struct OutputIdentity {
    std::string fileName;
    bool exists = false;
    FileStatus status;
};

// Appends the block of one source, or gives the error that ends the run.
std::optional<FileError> ConvertSource(HeaderOutput& out, HeaderForm& form, unsigned char* buffer,
                                       const HeaderPlan& plan, std::size_t index, const OutputIdentity& output,
                                       RunProgress* progress)
{
    const PlannedSource& source = plan.sources[index];
    const std::string& sourceName = source.fileName;
    // The header would be read while it is being replaced: its old content
    // would silently go into the new one.
    if (sourceName == output.fileName)
        return FileError{FileErrorCause::sharingViolation, sourceName};
    // Only a crafted settings file holds a NUL; the system would see the
    // name cut short at it and read another file.
    if (sourceName.find('\0') != std::string::npos)
        return FileErrorFromErrno(EINVAL, sourceName);
    // Opened without waiting: a named pipe with no writer would otherwise
    // hold the run forever. Like a device, it states a length of 0 and gives
    // an empty block.
    const FileDescriptor fd(OpenForReading(sourceName));
    if (!fd.valid())
        return FileErrorFromErrno(errno, sourceName);
    FileStatus st;
    if (const int err = GetOpenFileStatus(fd.get(), st))
        return FileErrorFromErrno(err, sourceName);
    if (output.exists && SameFile(st, output.status))
        return FileError{FileErrorCause::sharingViolation, sourceName};

    // The length is taken once, before any byte is read, because the
    // declaration that comes first states it; what is read must match it.
    const std::uint64_t length = st.size;
    if (!form.BeginSource(out, index, length))
        return out.error();
    for (std::uint64_t left = length; left > 0;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, HeaderForm::kChunkSize));
        // Fewer bytes than the length taken mean the file shrank meanwhile.
        const ssize_t got = ReadUpTo(fd.get(), buffer, chunk);
        if (got < 0)
            return FileErrorFromErrno(errno, sourceName);
        if (static_cast<std::size_t>(got) < chunk)
            return FileError{FileErrorCause::endOfFile, sourceName};
        left -= chunk;
        if (!form.Bytes(out, buffer, chunk, left == 0))
            return out.error();
    }
    if (!form.EndSource(out))
        return out.error();
    if (progress != nullptr) {
        progress->bytes += length;
        ++progress->files;
    }
    return std::nullopt;
}

// The bytes the sources hold in all, as far as they can be looked at now;
// one that cannot fails on opening.
std::uint64_t SourcesLength(const std::vector<PlannedSource>& sources)
{
    std::uint64_t length = 0;
    for (const PlannedSource& source : sources) {
        FileStatus st;
        if (GetFileStatus(source.fileName, st) == 0 && st.type == FileStatus::Type::regular)
            length += st.size;
    }
    return length;
}

// At least the header's size, for a header written in place to reserve
// before it overwrites anything. The exact size would need every byte read
// (a decimal text takes one to three digits), so each byte counts as its
// longest spelling in any form ("255," or an octal escape), once for each
// variant the options store (a serving header may store a file gzipped, in
// brotli and as it is, each variant no larger than the file), with room for
// line ends, each source's declarations, its table entries and the table's
// functions.
std::uint64_t HeaderSizeBound(const HeaderPlan& plan, std::uint64_t sourcesLength)
{
    std::uint64_t variants = 0;
    for (const SourceName name : {SourceName::array, SourceName::brotli, SourceName::identity})
        variants += SourceDeclares(plan.options, name) ? 1 : 0;
    std::uint64_t bound = 16384 + variants * (sourcesLength * 4 + sourcesLength / 8);
    for (const PlannedSource& source : plan.sources) {
        bound += variants * (512 + source.stored.size() * 4);
        // lwIP's responses and file list: a header per variant, and a
        // folder's index.html also lists the folder and its redirect.
        if (plan.options.form == FormOptions::Form::lwip)
            bound += 1024 + source.stored.size() * 16;
    }
    return bound;
}

}  // namespace

namespace {

// The form of the arrays: C, lwIP's responses, or assembler that reads the files.
std::unique_ptr<ArrayForm> MakeArrayForm(const HeaderPlan& plan)
{
    const CForm::Body body = plan.options.braces ? CForm::Body::braces : CForm::Body::stringLiteral;
    if (plan.options.form == FormOptions::Form::lwip)
        return std::make_unique<LwipForm>(plan, body);
    if (plan.options.storage == FormOptions::Storage::assembly)
        return std::make_unique<AsmForm>(plan);
    return std::make_unique<CForm>(plan, body);
}

}  // namespace

std::unique_ptr<ServingForm> MakeServingForm(const HeaderPlan& plan, VariantPipeline* variants)
{
    return std::make_unique<ServingForm>(MakeArrayForm(plan), plan, variants);
}

std::unique_ptr<HeaderForm> MakeForm(const HeaderPlan& plan, VariantPipeline* variants)
{
    if (plan.options.form == FormOptions::Form::exact)
        return std::make_unique<ExactForm>(plan);
    if (plan.options.Serves())
        return MakeServingForm(plan, variants);
    return MakeArrayForm(plan);
}

std::optional<FileError> WriteHeader(const HeaderPlan& plan, HeaderForm& form, ReplacingFile::Commit commit,
                                     RunProgress* progress)
{
    // Data defined apart goes to its own file; the header then declares it.
    const bool apart = plan.options.storage != FormOptions::Storage::header;
    OutputIdentity output;
    output.fileName = apart ? plan.dataFileName : plan.outputFileName;
    output.exists = GetFileStatus(output.fileName, output.status) == 0;

    ReplacingFile file(output.fileName);
    ReplacingFile::Options options;
    options.commit = commit;
    options.fallback = ReplacingFile::Fallback::WriteTarget;
    const std::uint64_t sourcesLength = SourcesLength(plan.sources);
    options.reserve = HeaderSizeBound(plan, sourcesLength);
    if (auto err = file.Open(options))
        return err;
    if (progress != nullptr)
        progress->totalBytes = sourcesLength;
    HeaderOutput out(file);
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(HeaderForm::kChunkSize);
    if (!form.BeginHeader(out))
        return out.error();
    for (std::size_t i = 0; i < plan.sources.size(); ++i) {
        if (progress != nullptr)
            progress->current = i;
        if (auto err = ConvertSource(out, form, buffer.get(), plan, i, output, progress))
            return err;
    }
    // A form may refuse the header without a write failing (a serving form
    // over its budget): the old header stays, and the run did not succeed.
    if (!form.EndHeader(out) || !out.Flush())
        return out.error().value_or(FileError{FileErrorCause::generic, plan.outputFileName});
    if (auto err = file.Finish())
        return err;
    if (apart)
        return WriteWholeFile(plan.outputFileName, form.Declarations(), commit);
    return std::nullopt;
}

std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit)
{
    if (!list.CountIsValid())
        return FileError{FileErrorCause::generic, ToFileName(baseDir, list.m_strOutputFile)};
    // The window writes its list as it is: what the plan finds is for a check to tell.
    const HeaderPlan plan = PlanHeader(ListRequest(list, baseDir), FormOptions{});
    if (auto err = MakeParentFolders(plan.outputFileName))
        return err;
    ExactForm form(plan);
    return WriteHeader(plan, form, commit);
}

}  // namespace core
