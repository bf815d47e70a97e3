// The File commands that act on the document itself: the save prompt, Save
// and Save As.

#include "platform/document.h"

#include "core/files/file_error.h"
#include "core/files/file_system.h"
#include "platform/framework_ids.h"
#include "platform/full_path.h"
#include "platform/message_box.h"
#include "platform/prompt_file_name.h"
#include "platform/single_doc_template.h"
#include "platform/strings.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// The name itself, not what a link names: a dangling link is a name that
// exists and that no failed save may remove.
bool NameExists(const std::string& path)
{
    core::FileStatus status;
    return core::GetLinkStatus(path, status) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string CDocument::ProposedFileName() const
{
    if (!m_strPathName.empty())
        return m_strPathName;
    std::string name = m_strTitle.substr(0, m_strTitle.find_first_of(":/\\"));
    if (m_pDocTemplate == nullptr)
        return name;
    // A title that already carries the extension keeps it once: the settings
    // file's title must propose the settings file, not "x.orvd.orvd".
    const std::string ext = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt);
    if (!ext.empty() && !EndsWith(name, ext))
        name += ext;
    return m_pDocTemplate->GetDefaultFolder() + name;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    std::string name = m_strPathName.empty() ? m_strTitle : DisplayTitle(m_strPathName);
    if (name.empty())
        name = LoadString(IDS_UNTITLED);
    switch (AfxMessageBox(core::FormatMessage1(LoadString(IDS_ASK_TO_SAVE), name), Buttons::YesNoCancel)) {
    case Answer::Yes: return DoFileSave();
    case Answer::No: return true;
    default: return false;
    }
}

bool CDocument::DoSave(const std::string& pathName)
{
    std::string newName = pathName;
    if (newName.empty()) {
        if (m_pDocTemplate == nullptr)
            return false;
        const auto chosen = DoPromptFileName(ProposedFileName(), IDS_SAVE_AS_TITLE, false, *m_pDocTemplate);
        if (!chosen)
            return false;
        newName = *chosen;
    }
    const bool existed = NameExists(newName);
    if (!OnSaveDocument(newName)) {
        // Only what this save created goes; a file that was there before
        // stays as the failed save left it.
        if (!existed && NameExists(newName)) {
            std::error_code ignored;
            std::filesystem::remove(core::ToFsPath(newName), ignored);
        }
        return false;
    }
    SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave()
{
    // Without a writable file to write to, or when the content came from
    // another file than the one named (after an Open the form reloads the
    // settings file), Save asks for the name instead of overwriting.
    const bool direct = !m_strPathName.empty() && CanWriteFile(m_strPathName)
        && m_strContentFile == m_strPathName;
    return DoSave(direct ? m_strPathName : std::string());
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave({});
}

}  // namespace platform
