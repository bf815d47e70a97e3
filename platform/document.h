#pragma once
// The document base of our single-document framework: title, path name and
// modified flag, and the load and save of a document file through the
// document's Serialize. Free of widgets; failures are reported through the
// message-box interface.

#include "core/settings/document_error.h"

#include <functional>
#include <string>

namespace core {
class Archive;
}

namespace platform {

class CSingleDocTemplate;

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;


    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the title and tells the title listener, so that the caption follows.
    void SetTitle(const std::string& title);

    const std::string& GetPathName() const { return m_strPathName; }
    // Makes `path` absolute, keeps it as the path name, sets the title to the
    // file's display title (its name without folders), and, when `addToMru`,
    // tells the path listener the path (for the recent-file list).
    void SetPathName(const std::string& path, bool addToMru = true);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Empties the document's content. The base does nothing.
    virtual void DeleteContents() {}

    // Calls DeleteContents, empties the path name and clears the modified flag.
    bool OnNewDocument();

    // Loads a document file: on success the members hold the file's fields and
    // the modified flag is clear. On failure shows the message
    // (ReportSaveLoadException) and returns false; see the flag rules there.
    bool OnOpenDocument(const std::string& path);

    // The content as it stands (its fields, through Serialize), the modified
    // flag and the file the content came from: what a failed load puts back.
    struct Snapshot {
        std::string fields;
        bool modified = false;
        std::string contentFile;
    };
    Snapshot TakeSnapshot();
    // Puts back what TakeSnapshot kept. The title and the path name are not
    // part of it: no load changes them.
    void RestoreSnapshot(const Snapshot& snapshot);

    // Writes the document to `path` (through a temporary file). On success the
    // modified flag is cleared; on failure the message is shown, the flag kept.
    virtual bool OnSaveDocument(const std::string& path);

    // Reads or writes the document's fields; the archive tells the direction.
    virtual void Serialize(core::Archive& ar) = 0;

    // Shows the message for a failed load or save: warning icon, OK button.
    void ReportSaveLoadException(const std::string& path, const core::DocumentError& error, bool saving);

    // The file the content was last read from (in full or in part) or
    // written to, as a full path; empty when none.
    const std::string& GetContentFile() const { return m_strContentFile; }

    // The File commands on the document (document_commands.cpp).

    // The template that holds the document; it names the document's type.
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CSingleDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }

    // The save prompt before the document is replaced or closed. Not
    // modified: true without asking. Else "%1 への変更を保存しますか?" names
    // the path name's display title, else the title, else "無題"; Yes saves
    // as Save does (true when that succeeded), No gives true, Cancel false.
    bool SaveModified();

    // Writes the document to `pathName`. An empty name asks for one with the
    // Save As dialog first (false when cancelled). On success the written
    // file becomes the path name (SetPathName). On failure the message is
    // shown, and a file that this save created is removed; path name, title
    // and modified flag stay.
    bool DoSave(const std::string& pathName);

    // Save: writes to the path name when it names a writable file that the
    // content came from (GetContentFile); otherwise asks with Save As.
    bool DoFileSave();

    // The Save As dialog's proposal: the path name; without one, the title
    // cut at its first ':', '/' or '\', with the type's extension appended
    // unless it already ends with it, in the template's default folder.
    std::string ProposedFileName() const;

    void OnFileSave();
    void OnFileSaveAs();

    // The listeners of SetTitle and SetPathName: one each at a time, none
    // when empty.
    void OnTitleChanged(std::function<void()> listener) { m_titleChanged = std::move(listener); }
    void OnPathNameSet(std::function<void(const std::string&)> listener) { m_pathNameSet = std::move(listener); }

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;

private:
    std::string m_strContentFile;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    std::function<void()> m_titleChanged;
    std::function<void(const std::string&)> m_pathNameSet;
};

}  // namespace platform
