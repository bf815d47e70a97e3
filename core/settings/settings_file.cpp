#include "core/settings/settings_file.h"

#include "core/settings/document_file.h"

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

}  // namespace core
