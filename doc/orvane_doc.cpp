/*
 * Connects the document's loading and saving to the conversion list's field order, passing the
 * document itself as the list. One Serialize handles both directions, chosen by the archive's
 * mode.
 */
#include "doc/orvane_doc.h"

#include "core/files/file_error.h"
#include "core/module_path.h"
#include "core/settings/messages.h"
#include "core/settings/settings_file.h"
#include "platform/message_box.h"

void COrvaneDoc::Serialize(core::Archive& ar)
{
    if (ar.IsStoring())
        core::WriteConversionList(ar, *this);
    else
        core::ReadConversionList(ar, *this, core::GetBaseDirectory());
}

bool COrvaneDoc::OnSaveDocument(const std::string& path)
{
    // A failed save returns before the names are checked, so no warning follows it.
    if (!CDocument::OnSaveDocument(path))
        return false;
    const std::vector<std::string> names = core::NamesWithoutCp932Form(*this);
    if (!names.empty()) {
        std::string lines;
        for (const std::string& name : names)
            lines += "\n" + name;
        // substr(1) drops the newline before the first name.
        platform::AfxMessageBox(core::FormatMessage1(core::messages::kNamesWithoutCp932Form, lines.substr(1)),
                                platform::Buttons::Ok, platform::Icon::Exclamation);
    }
    return true;
}
