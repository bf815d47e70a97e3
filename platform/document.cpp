/*
 * Loads and saves a document by handing callbacks to the core reader and writer, which pass an
 * archive to Serialize, while this class keeps the modified flag, the path name and the content's
 * source file in step. Load and save errors come back as an optional value and end in a message
 * box. Snapshots run the same Serialize over a byte string instead of a file.
 */
#include "platform/document.h"

#include "core/settings/archive.h"
#include "core/settings/document_file.h"
#include "platform/full_path.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"

#include <optional>

namespace platform {

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    if (m_titleChanged)
        m_titleChanged();
}

void CDocument::SetPathName(const std::string& path, bool addToMru)
{
    m_strPathName = FullPath(path).value_or(path);
    // The path name is stored before the title changes, so a title listener that reads it sees the
    // new one.
    SetTitle(DisplayTitle(m_strPathName));
    if (addToMru && m_pathNameSet)
        m_pathNameSet(m_strPathName);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    bool opened = false;
    std::optional<core::DocumentError> error;
    {
        // The inner block destroys the wait cursor before any message box is shown.
        WaitCursor wait;
        error = core::ReadDocumentFile(
            path,
            [this, &opened, &path] {
                opened = true;
                m_strContentFile = FullPath(path).value_or(path);
                DeleteContents();
                // The flag stays set until the whole load succeeds, so a load that fails after
                // this point leaves the document marked modified.
                SetModifiedFlag(true);
            },
            [this](core::Archive& ar) { Serialize(ar); });
    }
    if (error) {
        // Without this callback having run, the old content was never emptied and is kept;
        // otherwise partly read fields are dropped.
        if (opened)
            DeleteContents();
        ReportSaveLoadException(path, *error, false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

CDocument::Snapshot CDocument::TakeSnapshot()
{
    Snapshot snapshot{{}, m_bModified, m_strContentFile};
    // Only exhausted memory fails here; the fields are then not kept.
    if (core::WriteDocumentBytes(snapshot.fields, [this](core::Archive& ar) { Serialize(ar); }))
        snapshot.fields.clear();
    return snapshot;
}

void CDocument::RestoreSnapshot(const Snapshot& snapshot)
{
    core::ReadDocumentBytes(snapshot.fields.data(), snapshot.fields.size(),
                            [this](core::Archive& ar) { Serialize(ar); });
    m_bModified = snapshot.modified;
    m_strContentFile = snapshot.contentFile;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    std::optional<core::DocumentError> error;
    {
        WaitCursor wait;
        error = core::WriteDocumentFile(path, [this](core::Archive& ar) { Serialize(ar); });
    }
    if (error) {
        ReportSaveLoadException(path, *error, true);
        return false;
    }
    // Made absolute the same way as in SetPathName, because DoFileSave compares the two strings to
    // decide whether it may write without asking.
    m_strContentFile = FullPath(path).value_or(path);
    SetModifiedFlag(false);
    return true;
}

void CDocument::ReportSaveLoadException(const std::string& path, const core::DocumentError& error, bool saving)
{
    AfxMessageBox(core::DocumentErrorMessage(error, path, saving), Buttons::Ok, Icon::Exclamation);
}

}  // namespace platform
