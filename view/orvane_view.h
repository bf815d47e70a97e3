#pragma once
// COrvaneView: the conversion form, the program's only view. It shows the
// base directory, the listed sources and the output header's path, edits
// the document's conversion list directly, and runs the conversion.

#include "doc/orvane_doc.h"
#include "platform/controls.h"
#include "platform/form_view.h"

#include <optional>
#include <string>

class COrvaneView : public platform::CFormView {
public:
    // The base directory is the executable's folder.
    COrvaneView();
    // The base directory is `baseDir` (ends with '/', or empty).
    explicit COrvaneView(std::string baseDir);

    COrvaneDoc* GetDocument() const { return static_cast<COrvaneDoc*>(m_pDocument); }
    const std::string& BaseDir() const { return m_strBaseDir; }

    // Loads "setting.orvd" from the base directory (when known) and fills
    // the form from the document. Runs at start-up and after New and Open.
    void OnInitialUpdate() override;

    // The list box shows slots 0 .. count-1 of the document, nothing
    // selected; Remove is disabled.
    void RefreshFileList();
    // The stored form of a chosen file; nothing, after saying why where the
    // user can do something about it, when it has none.
    std::optional<std::string> StoredPathOf(const std::string& chosen) const;

    void OnBnClickedAdd();
    void OnBnClickedRemove();
    void OnLbnSelchangeList();
    void OnBnClickedBrowse();
    void OnBnClickedRun();

private:
    // Typed text becomes the document's output path, so that Run, Save and
    // the save prompt all see what the box shows.
    void OnEnChangeOutput();
    // The slots in use, never more than the ten there are.
    int ListedCount() const;

    std::string m_strBaseDir;
    platform::CListBox m_listFiles;
    platform::CButton m_btnAdd;
    platform::CButton m_btnRemove;
    platform::CButton m_btnRun;
    platform::CEdit m_editOutput;
    platform::CStatic m_staticFolder;
};
