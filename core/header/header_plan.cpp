#include "core/header/header_plan.h"

#include "core/files/file_identity.h"
#include "core/files/file_system.h"
#include "core/files/parent_folders.h"
#include "core/files/posix_file.h"
#include "core/header/asm_form.h"
#include "core/header/header_form.h"
#include "core/header/index_table.h"
#include "core/header/source_tree.h"
#include "core/path_rules.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace core {

namespace {

static_assert(std::size(kSourceNames) == static_cast<std::size_t>(SourceName::identityLength) + 1);
static_assert(std::size(kIndexNames) == static_cast<std::size_t>(IndexName::formatVersion) + 1);

// A file as it was when the plan looked at it.
struct Looked {
    bool exists = false;
    int error = 0;  // errno when it does not
    FileStatus st;
};

Looked Look(const std::string& fileName)
{
    Looked looked;
    // The system would see a name cut short at a NUL and look at another file.
    if (fileName.find('\0') != std::string::npos) {
        looked.error = EINVAL;
        return looked;
    }
    looked.error = GetFileStatus(fileName, looked.st);
    looked.exists = looked.error == 0;
    return looked;
}

// Whether a regular file holds a byte above 127, or the error that ended the read.
std::optional<FileError> HasHighBytes(const std::string& fileName, bool& found)
{
    found = false;
    const FileDescriptor fd(OpenForReading(fileName));
    if (!fd.valid())
        return FileErrorFromErrno(errno, fileName);
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(HeaderForm::kChunkSize);
    for (;;) {
        const ssize_t got = ReadUpTo(fd.get(), buffer.get(), HeaderForm::kChunkSize);
        if (got < 0)
            return FileErrorFromErrno(errno, fileName);
        // An OR over the chunk, which the compiler turns into wide operations.
        unsigned char any = 0;
        for (ssize_t i = 0; i < got; ++i)
            any = static_cast<unsigned char>(any | buffer[static_cast<std::size_t>(i)]);
        if ((any & 0x80) != 0) {
            found = true;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) < HeaderForm::kChunkSize)
            return std::nullopt;
    }
}

// Names the sources of a plan and finds the problems of those names.
class Namer {
public:
    explicit Namer(HeaderPlan& plan) : plan_(plan) {}

    void NameExactly()
    {
        std::map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < plan_.sources.size(); ++i) {
            PlannedSource& source = plan_.sources[i];
            source.names = {ExactIdentifier(plan_.outputStored, source.stored)};
            const std::string& name = source.names.front();
            if (auto flaws = IdentifierFlaws(name); !flaws.empty())
                Problem({.kind = PlanProblemKind::notCIdentifier,
                         .file = source.fileName,
                         .name = name,
                         .flaws = std::move(flaws)});
            else if (const CNameFlaw flaw = CNameFlawOf(name); flaw != CNameFlaw::none)
                Problem({.kind = PlanProblemKind::exactNameFlaw, .file = source.fileName, .name = name, .flaw = flaw});
            const auto [it, inserted] = first.emplace(name, i);
            if (!inserted)
                Problem({.kind = PlanProblemKind::exactClash,
                         .file = source.fileName,
                         .name = name,
                         .other = plan_.sources[it->second].fileName});
        }
    }

    // Who declares a name: the include guard, the table, or source i.
    struct Owner {
        enum Kind { guard, macro, index, source } kind;
        std::size_t position = 0;  // of the source
    };

    void NameForC()
    {
        std::map<std::string, Owner> taken;
        plan_.guard = IncludeGuard(plan_.outputStored);
        if (const CNameFlaw flaw = CNameFlawOf(plan_.guard); flaw != CNameFlaw::none)
            Problem({.kind = PlanProblemKind::guardFlaw, .file = plan_.outputFileName, .name = plan_.guard, .flaw = flaw});
        taken.emplace(plan_.guard, Owner{Owner::guard});
        if (plan_.options.storage == FormOptions::Storage::source)
            CheckIncludedName();
        for (const std::string_view name : kHeaderNames) {
            if (!taken.emplace(std::string(name), Owner{Owner::macro}).second)
                Problem({.kind = PlanProblemKind::macroClash, .name = std::string(name)});
        }
        if (plan_.options.indexName)
            NameIndex(*plan_.options.indexName, taken);
        for (std::size_t i = 0; i < plan_.sources.size(); ++i) {
            PlannedSource& source = plan_.sources[i];
            const std::string array = CIdentifier(plan_.outputStored, source.stored);
            std::set<std::pair<int, std::size_t>> reported;
            for (std::size_t n = 0; n < std::size(kSourceNames); ++n) {
                if (!SourceDeclares(plan_.options, static_cast<SourceName>(n))) {
                    source.names.emplace_back();
                    continue;
                }
                std::string name = array + std::string(kSourceNames[n].suffix);
                if (const CNameFlaw flaw = CNameFlawOf(name); flaw != CNameFlaw::none)
                    Problem({.kind = PlanProblemKind::nameFlaw, .file = source.fileName, .name = name, .flaw = flaw});
                const auto [it, inserted] = taken.emplace(name, Owner{Owner::source, i});
                if (!inserted && reported.emplace(it->second.kind, it->second.position).second)
                    Clash(source, name, it->second);
                source.names.push_back(std::move(name));
            }
        }
    }

    void Clash(const PlannedSource& source, const std::string& name, const Owner& owner)
    {
        switch (owner.kind) {
        case Owner::guard: Problem({.kind = PlanProblemKind::guardClash, .file = source.fileName, .name = name}); break;
        case Owner::macro: Problem({.kind = PlanProblemKind::macroClash, .file = source.fileName, .name = name}); break;
        case Owner::index:
            Problem({.kind = PlanProblemKind::indexNameClash, .file = source.fileName, .name = name});
            break;
        case Owner::source:
            Problem({.kind = PlanProblemKind::nameClash,
                     .file = source.fileName,
                     .name = name,
                     .other = plan_.sources[owner.position].fileName});
            break;
        }
    }

    void NameIndex(const std::string& index, std::map<std::string, Owner>& taken)
    {
        for (const DeclaredName& declared : kIndexNames)
            plan_.indexNames.push_back(index + std::string(declared.suffix));
        // One flaw is enough: a name that is no identifier makes its companions none either.
        for (const std::string& name : plan_.indexNames) {
            if (const CNameFlaw flaw = CNameFlawOf(name); flaw != CNameFlaw::none) {
                Problem({.kind = PlanProblemKind::indexNameFlaw, .name = name, .flaw = flaw});
                return;
            }
        }
        for (const std::string_view macro : kIndexMacros) {
            if (!taken.emplace(std::string(macro), Owner{Owner::macro}).second)
                Problem({.kind = PlanProblemKind::macroClash, .name = std::string(macro)});
        }
        for (const std::string& name : plan_.indexNames) {
            if (const auto [it, inserted] = taken.emplace(name, Owner{Owner::index}); !inserted)
                Problem({.kind = it->second.kind == Owner::macro ? PlanProblemKind::macroClash
                                                                 : PlanProblemKind::indexNameClash,
                         .name = name});
        }
    }

private:
    void Problem(PlanProblem problem) { plan_.problems.push_back(std::move(problem)); }

    // What `#include "..."` cannot hold: its end, a line's end, and the
    // trigraphs that C before C23 reads in it ("??=" is '#').
    void CheckIncludedName()
    {
        const std::string name = IncludedFileName(plan_.outputStored);
        for (const std::string_view bad : {"\"", "\n", "\r", "??"}) {
            if (name.find(bad) != std::string::npos) {
                Problem({.kind = PlanProblemKind::includeNameFlaw,
                         .file = plan_.outputFileName,
                         .name = name,
                         .other = std::string(bad)});
                return;
            }
        }
    }

    HeaderPlan& plan_;
};

class Planner {
public:
    Planner(const PlanRequest& request, const FormOptions& options) : request_(request)
    {
        plan_.options = options;
        plan_.outputStored = request.outputStored;
        plan_.outputFileName = request.outputFileName;
        plan_.dataFileName = request.dataFileName.value_or(std::string());
        output_ = Look(request.outputFileName);
        if (request.depFile)
            depFile_ = Look(*request.depFile);
        if (request.dataFileName)
            dataFile_ = Look(*request.dataFileName);
    }

    HeaderPlan Plan()
    {
        CheckOverwrites();
        for (const RequestedSource& source : request_.sources)
            AddRequested(source);
        CheckDepFileOverSources();
        CheckFolders();
        NameSources(plan_);
        CheckFallback();
        CheckUrls();
        if (plan_.options.form == FormOptions::Form::exact)
            CheckContents();
        return std::move(plan_);
    }

private:
    void Problem(PlanProblem problem) { plan_.problems.push_back(std::move(problem)); }

    // A depfile or a header written over the project or a source would
    // destroy what the build reads.
    void CheckOverwrites()
    {
        const std::string& header = request_.outputFileName;
        if (request_.project) {
            if (NameTheSameFile(header, *request_.project))
                Problem({.kind = PlanProblemKind::headerIsProject, .file = header});
            if (request_.depFile && NameTheSameFile(*request_.depFile, *request_.project))
                Problem({.kind = PlanProblemKind::depFileIsProject, .file = *request_.depFile});
        }
        if (request_.depFile && NameTheSameFile(*request_.depFile, header))
            Problem({.kind = PlanProblemKind::depFileIsHeader, .file = *request_.depFile});
        if (const auto& data = request_.dataFileName) {
            if (request_.project && NameTheSameFile(*data, *request_.project))
                Problem({.kind = PlanProblemKind::dataFileIsProject, .file = *data});
            if (NameTheSameFile(*data, header))
                Problem({.kind = PlanProblemKind::dataFileIsHeader, .file = *data});
            if (request_.depFile && NameTheSameFile(*data, *request_.depFile))
                Problem({.kind = PlanProblemKind::dataFileIsDepFile, .file = *data});
        }
    }

    // Also the data file: what the run writes must not be what it reads.
    void CheckDepFileOverSources()
    {
        const auto check = [this](const std::optional<std::string>& written, PlanProblemKind kind) {
            if (!written)
                return;
            for (const PlannedSource& source : plan_.sources) {
                if (NameTheSameFile(*written, source.fileName)) {
                    Problem({.kind = kind, .file = *written, .other = source.fileName});
                    return;
                }
            }
        };
        check(request_.depFile, PlanProblemKind::depFileIsSource);
        check(request_.dataFileName, PlanProblemKind::dataFileIsSource);
    }

    // Every file the run writes, before it writes any: a refusal found by
    // the second write would leave the first one written.
    void CheckFolders()
    {
        const std::pair<std::optional<std::string>, const Looked*> written[] = {
            {request_.outputFileName, &output_},
            {request_.depFile, &depFile_},
            {request_.dataFileName, &dataFile_},
        };
        for (const auto& [name, looked] : written) {
            if (!name)
                continue;
            if (looked->exists && looked->st.type == FileStatus::Type::folder)
                Problem({.kind = PlanProblemKind::outputIsFolder, .file = *name});
            else if (const FileError device = FileErrorFromErrno(looked->error, *name);
                     device.cause == FileErrorCause::deviceName)
                Problem({.kind = PlanProblemKind::outputIsDevice, .file = *name, .error = device});
            else if (auto err = ParentFoldersBlocked(*name); err && !looked->exists)
                Problem({.kind = PlanProblemKind::folderBlocked, .file = *name, .error = *err});
        }
    }

    // A table's lookup ends a path at '?' and '#', where a URL's query and
    // fragment begin: a file whose path holds one could never be found.
    void CheckUrls()
    {
        if (!plan_.options.indexName)
            return;
        for (const PlannedSource& source : plan_.sources) {
            const std::string path = RelativeUrlPath(source.stored);
            if (const std::size_t at = path.find_first_of("?#"); at != std::string::npos)
                Problem({.kind = PlanProblemKind::unreachableUrl, .file = source.fileName, .name = path.substr(at, 1)});
        }
    }

    // The page that answers an application's routes must be one of the files.
    void CheckFallback()
    {
        const auto& fallback = plan_.options.spaFallback;
        if (!fallback || !plan_.options.indexName)
            return;
        for (const PlannedSource& source : plan_.sources) {
            if (RelativeUrlPath(source.stored) == *fallback)
                return;
        }
        Problem({.kind = PlanProblemKind::fallbackMissing, .name = *fallback});
    }

    void AddRequested(const RequestedSource& source)
    {
        if (source.outsideBase) {
            Problem({.kind = PlanProblemKind::outsideBase, .file = source.fileName});
            return;
        }
        const Looked looked = Look(source.fileName);
        if (!looked.exists) {
            Problem({.kind = PlanProblemKind::unreadable,
                     .file = source.fileName,
                     .error = FileErrorFromErrno(looked.error, source.fileName)});
            Add(source.stored, source.fileName, looked, false);
            return;
        }
        if (looked.st.type == FileStatus::Type::folder && source.folderAddsFiles) {
            if (IsRootFolder(source.fileName))
                Problem({.kind = PlanProblemKind::rootFolder, .file = source.fileName});
            else
                AddFolder(source.stored, source.fileName);
            return;
        }
        Add(source.stored, source.fileName, looked, false);
    }

    // The files below a folder given as a source, stored below its stored path.
    void AddFolder(std::string stored, std::string fileName)
    {
        // "web/." names "web"; the folders then appear in the depfile as "web/css", not "web/./css".
        if (fileName == "." || fileName.ends_with("/."))
            fileName.pop_back();
        SourceTree tree;
        if (auto err = ListSourceTree(fileName, tree, request_.filter)) {
            Problem({.kind = PlanProblemKind::unreadable, .file = err->path, .error = *err});
            return;
        }
        while (!stored.empty() && stored.back() == '\\')
            stored.pop_back();
        const std::string prefix = stored.empty() || stored == "." ? std::string() : stored + '\\';
        std::string root = fileName.empty() || fileName.back() == '/' ? fileName : fileName + '/';
        // "./" and "web/./" name their files as "a.js" and "web/a.js" do.
        if (root == "./")
            root.clear();
        else if (root.ends_with("/./"))
            root.resize(root.size() - 2);
        for (const std::string& relative : tree.files) {
            const std::string file = root + relative;
            // A stored path uses '\\' as its separator: such a name would come back as another path.
            if (!IsStorable(relative)) {
                Problem({.kind = PlanProblemKind::backslashInName, .file = file});
                continue;
            }
            std::string fileStored = prefix + relative;
            std::replace(fileStored.begin(), fileStored.end(), '/', '\\');
            Add(std::move(fileStored), file, Look(file), true);
        }
        plan_.folders.insert(plan_.folders.end(), tree.folders.begin(), tree.folders.end());
    }

    void Add(std::string stored, const std::string& fileName, const Looked& looked, bool fromFolder)
    {
        if (fromFolder) {
            // What this run writes is no source of the folder it writes into.
            const bool isHeader
                = fileName == request_.outputFileName || (output_.exists && SameFile(looked.st, output_.st));
            const bool isDepFile = request_.depFile && depFile_.exists && SameFile(looked.st, depFile_.st);
            const bool isDataFile = request_.dataFileName
                && (fileName == *request_.dataFileName || (dataFile_.exists && SameFile(looked.st, dataFile_.st)));
            if (isHeader || isDepFile || isDataFile || IsCompressedCopy(fileName))
                return;
        } else if (const std::string* earlier = plan_.options.form == FormOptions::Form::c
                       ? EarlierName(fileName, looked)
                       : nullptr) {
            // Its names would clash with the earlier one's; this says why. The
            // exact form writes its list as it is.
            Problem({.kind = PlanProblemKind::givenTwice, .file = fileName, .other = *earlier});
            return;
        } else if (NameTheSameFile(request_.outputFileName, fileName)) {
            // However it is spelled, and before the header exists.
            Problem({.kind = PlanProblemKind::sourceIsHeader, .file = request_.outputFileName, .other = fileName});
        } else if (IsCompressedCopy(fileName)) {
            Problem({.kind = PlanProblemKind::dataFileIsSource, .file = fileName, .other = fileName});
        }
        if (looked.exists) {
            if (looked.st.type == FileStatus::Type::folder)
                Problem({.kind = PlanProblemKind::folder, .file = fileName});
            else if (looked.st.type != FileStatus::Type::regular)
                Problem({.kind = PlanProblemKind::notRegularFile, .file = fileName});
        }
        PlannedSource planned{.stored = std::move(stored), .fileName = fileName};
        const bool regular = looked.exists && looked.st.type == FileStatus::Type::regular;
        if (regular)
            planned.length = looked.st.size;
        plan_.sources.push_back(std::move(planned));
        regular_.push_back(regular);
        seen_.push_back(looked);
    }

    // The name by which an earlier listed source named the file `fileName` names.
    const std::string* EarlierName(const std::string& fileName, const Looked& looked) const
    {
        for (std::size_t i = 0; i < plan_.sources.size(); ++i) {
            const std::string& earlier = plan_.sources[i].fileName;
            if (earlier == fileName || (looked.exists && seen_[i].exists && SameFile(looked.st, seen_[i].st)))
                return &earlier;
        }
        return nullptr;
    }

    // Whether `fileName` is, by its name, a compressed copy the assembler
    // form writes beside its source (CompressedFileName), which no run reads.
    bool IsCompressedCopy(const std::string& fileName) const
    {
        return plan_.options.storage == FormOptions::Storage::assembly && plan_.options.gzipMinSaving
            && IsCompressedFileName(plan_.dataFileName, fileName);
    }

    // Bytes the exact form writes as they are, but no compiler takes.
    void CheckContents()
    {
        for (std::size_t i = 0; i < plan_.sources.size(); ++i) {
            const PlannedSource& source = plan_.sources[i];
            if (!regular_[i])
                continue;
            if (source.length == 0)
                Problem({.kind = PlanProblemKind::emptySource, .file = source.fileName, .name = source.names.front()});
            if (!request_.readBytes)
                continue;
            bool high = false;
            if (auto err = HasHighBytes(source.fileName, high))
                Problem({.kind = PlanProblemKind::unreadable, .file = source.fileName, .error = *err});
            else if (high)
                Problem({.kind = PlanProblemKind::highBytes, .file = source.fileName});
        }
    }

    const PlanRequest& request_;
    HeaderPlan plan_;
    Looked output_;
    Looked depFile_;
    Looked dataFile_;
    std::vector<bool> regular_;  // by source: a regular file when looked at
    std::vector<Looked> seen_;   // by source: as looked at
};

}  // namespace

Severity PlanProblem::severity() const
{
    switch (kind) {
    case PlanProblemKind::indexNameFlaw:
    case PlanProblemKind::indexNameClash:
    case PlanProblemKind::dataFileIsProject:
    case PlanProblemKind::dataFileIsHeader:
    case PlanProblemKind::dataFileIsDepFile:
    case PlanProblemKind::dataFileIsSource:
    case PlanProblemKind::headerIsProject:
    case PlanProblemKind::sourceIsHeader:
    case PlanProblemKind::depFileIsProject:
    case PlanProblemKind::depFileIsHeader:
    case PlanProblemKind::depFileIsSource:
    case PlanProblemKind::guardFlaw:
    case PlanProblemKind::outputIsDevice:
    case PlanProblemKind::includeNameFlaw: return Severity::usage;
    case PlanProblemKind::notCIdentifier:
    case PlanProblemKind::exactClash:
    case PlanProblemKind::exactNameFlaw:
    case PlanProblemKind::highBytes:
    case PlanProblemKind::emptySource: return Severity::noCompile;
    case PlanProblemKind::macroClash: return file.empty() ? Severity::usage : Severity::refused;
    default: return Severity::refused;
    }
}

std::optional<Severity> HeaderPlan::Worst() const
{
    std::optional<Severity> worst;
    for (const PlanProblem& problem : problems) {
        if (!worst || problem.severity() > *worst)
            worst = problem.severity();
    }
    return worst;
}

bool HeaderPlan::Refused() const
{
    const auto worst = Worst();
    return worst && *worst != Severity::noCompile;
}

bool SourceDeclares(const FormOptions& options, SourceName name)
{
    switch (name) {
    case SourceName::array:
    case SourceName::length: return true;
    case SourceName::brotli:
    case SourceName::brotliLength: return options.gzipMinSaving && options.brotli;
    case SourceName::identity:
    case SourceName::identityLength: return options.gzipMinSaving && options.identity;
    }
    return false;
}

std::string IncludedFileName(std::string_view outputStored)
{
    return std::string(GetFilePart(outputStored));
}

void NameSources(HeaderPlan& plan)
{
    Namer namer(plan);
    if (plan.options.form == FormOptions::Form::c)
        namer.NameForC();
    else
        namer.NameExactly();
}

HeaderPlan PlanHeader(const PlanRequest& request, const FormOptions& options)
{
    return Planner(request, options).Plan();
}

}  // namespace core
