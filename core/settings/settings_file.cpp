/*
 * Carries a conversion list to and from its document file: the count, every slot, then the output
 * file, in the same order both ways. Loading then settles names that can be read two ways by
 * looking in the settings file's folder. Saving reports no name that Windows would read
 * differently; NamesWithoutCp932Form lists those separately.
 */
#include "core/settings/settings_file.h"

#include "core/files/file_system.h"
#include "core/path_rules.h"
#include "core/settings/document_file.h"
#include "core/settings/local_text.h"
#include "core/settings/utf8.h"

namespace core {

namespace {

bool Exists(const std::string& folder, const std::string& stored)
{
    FileStatus status;
    // Any failure to get the status counts as absent.
    return GetFileStatus(ToFileName(folder, stored), status) == 0;
}

}  // namespace

void ReadConversionList(Archive& ar, ConversionList& list, const std::string& folder)
{
    std::int32_t count = 0;
    ar >> count;
    // The form and the header writer index the slots by the count.
    if (count < 0 || count > ConversionList::kMaxFiles)
        ThrowFormatError();
    // From here on a failed read leaves `list` partly overwritten.
    list.m_nFileCount = count;
    for (auto& slot : list.m_strFile)
        ar >> slot;
    ar >> list.m_strOutputFile;
    for (const Archive::OtherReading& other : ar.OtherReadings()) {
        // The UTF-8 reading wins only when it alone exists; with both or neither on disk, the code
        // page 932 reading stays.
        if (Exists(folder, other.read) || !Exists(folder, other.utf8))
            continue;
        for (auto& slot : list.m_strFile) {
            if (slot == other.read)
                slot = other.utf8;
        }
        if (list.m_strOutputFile == other.read)
            list.m_strOutputFile = other.utf8;
    }
}

void WriteConversionList(Archive& ar, const ConversionList& list)
{
    ar << list.m_nFileCount;
    // Every slot travels, those past the count included.
    for (const auto& slot : list.m_strFile)
        ar << slot;
    ar << list.m_strOutputFile;
}

std::optional<DocumentError> LoadConversionList(const std::string& fileName, ConversionList& list)
{
    const std::string folder = GetDirPart(fileName, kFileNameSeparators);
    // An empty file succeeds without calling the reader, so `list` keeps what it held.
    return ReadDocumentFile(fileName, nullptr, [&](Archive& ar) { ReadConversionList(ar, list, folder); });
}

std::optional<DocumentError> SaveConversionList(const std::string& fileName, const ConversionList& list)
{
    return WriteDocumentFile(fileName, [&list](Archive& ar) { WriteConversionList(ar, list); });
}

std::vector<std::string> NamesWithoutCp932Form(const ConversionList& list)
{
    std::vector<std::string> names;
    auto check = [&names](const std::string& name) {
        if (!IsAscii(name) && !HasCp932Form(name))
            names.push_back(name);
    };
    // With a count out of range no slot is checked, only the output file.
    if (list.CountIsValid()) {
        for (int i = 0; i < list.m_nFileCount; ++i)
            check(list.m_strFile[static_cast<std::size_t>(i)]);
    }
    check(list.m_strOutputFile);
    return names;
}

}  // namespace core
