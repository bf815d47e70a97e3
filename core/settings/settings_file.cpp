#include "core/settings/settings_file.h"

#include "core/settings/document_file.h"
#include "core/settings/local_text.h"
#include "core/settings/utf8.h"

namespace core {

void ReadConversionList(Archive& ar, ConversionList& list)
{
    std::int32_t count = 0;
    ar >> count;
    // The form and the header writer index the slots by the count.
    if (count < 0 || count > ConversionList::kMaxFiles)
        ThrowFormatError();
    list.m_nFileCount = count;
    for (auto& slot : list.m_strFile)
        ar >> slot;
    ar >> list.m_strOutputFile;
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
    return ReadDocumentFile(fileName, nullptr, [&list](Archive& ar) { ReadConversionList(ar, list); });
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
    if (list.CountIsValid()) {
        for (int i = 0; i < list.m_nFileCount; ++i)
            check(list.m_strFile[static_cast<std::size_t>(i)]);
    }
    check(list.m_strOutputFile);
    return names;
}

}  // namespace core
