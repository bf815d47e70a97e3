#pragma once
// The document base of our single-document framework: title, path name and
// modified flag, and the load and save of a document file through the
// document's Serialize. Free of widgets; failures are reported through the
// message-box interface.

#include "core/document_error.h"

#include <functional>
#include <string>

namespace core {
class Archive;
}

namespace platform {

class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the title and tells the frame (onTitleChanged) so its caption follows.
    virtual void SetTitle(const std::string& title);

    const std::string& GetPathName() const { return m_strPathName; }
    // Makes `path` absolute, keeps it as the path name, sets the title to the
    // file's display title (its name without folders), and, when `addToMru`,
    // hands the path to onPathNameSet (the recent-file list).
    virtual void SetPathName(const std::string& path, bool addToMru = true);
    // Empties the path name (a New document has none).
    void ClearPathName() { m_strPathName.clear(); }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Empties the document's content. The base does nothing.
    virtual void DeleteContents() {}

    // Calls DeleteContents, empties the path name and clears the modified flag.
    virtual bool OnNewDocument();

    // Loads a document file: on success the members hold the file's fields and
    // the modified flag is clear. On failure shows the message
    // (ReportSaveLoadException) and returns false; see the flag rules there.
    virtual bool OnOpenDocument(const std::string& path);

    // Writes the document to `path` (through a temporary file). On success the
    // modified flag is cleared; on failure the message is shown, the flag kept.
    virtual bool OnSaveDocument(const std::string& path);

    // Reads or writes the document's fields; the archive tells the direction.
    virtual void Serialize(core::Archive& ar) = 0;

    // Shows the message for a failed load or save: warning icon, OK button.
    virtual void ReportSaveLoadException(const std::string& path, const core::DocumentError& error, bool saving);

    // Hooks for the frame and the application; empty when nobody listens.
    std::function<void()> onTitleChanged;
    std::function<void(const std::string&)> onPathNameSet;

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
};

}  // namespace platform
