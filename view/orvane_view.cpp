/*
 * Joins the form's controls to the settings document: it loads the settings from the base folder,
 * shows the source list and the output path, turns clicks and typing into changes of the document,
 * and has the header written from it. The document holds the state. Add, Remove and Browse change
 * it first and then fill the controls from it again, while typing in the output box goes straight
 * into it. Paths from the file choosers pass through StoredPathOf before they are stored.
 */
#include "view/orvane_view.h"

#include "core/files/file_error.h"
#include "core/header/header_writer.h"
#include "core/module_path.h"
#include "core/path_rules.h"
#include "core/settings/messages.h"
#include "platform/dialogs.h"
#include "platform/full_path.h"
#include "platform/message_box.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// Joined to m_strBaseDir without a separator, so a base folder that is not empty must end with
// one.
const char kSettingsFile[] = "setting.orvd";

}  // namespace

COrvaneView::COrvaneView() : COrvaneView(core::GetBaseDirectory()) {}

COrvaneView::COrvaneView(std::string baseDir)
    : platform::CFormView(IDD_ORVANE_FORM), m_strBaseDir(std::move(baseDir))
{
    DDX_Control(IDC_LIST_FILES, m_listFiles);
    DDX_Control(IDC_BUTTON_ADD, m_btnAdd);
    DDX_Control(IDC_BUTTON_REMOVE, m_btnRemove);
    DDX_Control(IDC_BUTTON_RUN, m_btnRun);
    DDX_Control(IDC_EDIT_OUTPUT, m_editOutput);
    DDX_Control(IDC_STATIC_FOLDER, m_staticFolder);

    using platform::Notification;
    // The handlers hold a plain `this`, so they are valid only as long as this view exists at the
    // same address.
    OnNotify(IDC_BUTTON_ADD, Notification::Clicked, [this] { OnBnClickedAdd(); });
    OnNotify(IDC_BUTTON_REMOVE, Notification::Clicked, [this] { OnBnClickedRemove(); });
    OnNotify(IDC_LIST_FILES, Notification::SelChange, [this] { OnLbnSelchangeList(); });
    OnNotify(IDC_BUTTON_RUN, Notification::Clicked, [this] { OnBnClickedRun(); });
    OnNotify(IDC_BUTTON_BROWSE, Notification::Clicked, [this] { OnBnClickedBrowse(); });
    OnNotify(IDC_EDIT_OUTPUT, Notification::Change, [this] { OnEnChangeOutput(); });
}

void COrvaneView::OnInitialUpdate()
{
    platform::CFormView::OnInitialUpdate();
    ResizeParentToFit();
    COrvaneDoc* doc = GetDocument();
    if (!m_strBaseDir.empty()) {
        // A missing or damaged file has been reported; the form shows
        // whatever the document holds.
        doc->OnOpenDocument(m_strBaseDir + kSettingsFile);
        // Set after the opening and whatever its result, so a damaged file gets the same title.
        doc->SetTitle(kSettingsFile);
    }
    RefreshFileList();
    m_listFiles.SetItemHeight(0, 20);
    m_editOutput.SetWindowText(doc->m_strOutputFile);
    m_btnRun.EnableWindow(doc->m_nFileCount != 0);
    m_staticFolder.SetWindowText(" 対象パス " + platform::DisplayPath(m_strBaseDir));
}

// The stored count can lie outside the list's range. Clamping keeps the index in RefreshFileList
// below kMaxFiles: a count of -3 lists nothing.
int COrvaneView::ListedCount() const
{
    return std::clamp(GetDocument()->m_nFileCount, 0, core::ConversionList::kMaxFiles);
}

void COrvaneView::RefreshFileList()
{
    const COrvaneDoc* doc = GetDocument();
    m_listFiles.ResetContent();
    for (int i = 0; i < ListedCount(); ++i)
        m_listFiles.AddString(doc->m_strFile[static_cast<std::size_t>(i)]);
    // Refilling the list drops its selection, so Remove stays off until OnLbnSelchangeList reports
    // a new one.
    m_btnRemove.EnableWindow(false);
}

// Turns a chosen file into the form kept in the settings, or gives nothing when core::ToStoredPath
// refuses it. Only the backslash refusal shows a message here; callers get the same empty result
// for the others and cannot tell them apart.
std::optional<std::string> COrvaneView::StoredPathOf(const std::string& chosen) const
{
    core::StoredPath stored = core::ToStoredPath(m_strBaseDir, chosen);
    if (stored.refusal == core::StoredPath::Refusal::backslash)
        platform::AfxMessageBox(core::FormatMessage1(core::messages::kNameHoldsBackslash, chosen),
                                platform::Buttons::Ok, platform::Icon::Exclamation);
    if (stored.refusal != core::StoredPath::Refusal::none)
        return std::nullopt;
    // `path` is a member of a local, which a plain return would copy.
    return std::move(stored.path);
}

void COrvaneView::OnLbnSelchangeList()
{
    m_btnRemove.EnableWindow(true);
}

void COrvaneView::OnBnClickedAdd()
{
    platform::FileChooserRequest request;
    request.open = true;
    request.defaultExt = "htm;html;css;js;php;ico";
    request.initialName = "*.htm;*.html;*.css;*.js;*.php;*.ico";
    // Stored paths are relative to the base folder, so that is where to look.
    request.folder = m_strBaseDir;
    request.fileMustExist = true;
    request.filters = {{"html,css,js file(*.html)", "*.htm;*.html;*.css;*.js;*.php;*.ico"}};
    const auto chosen = platform::Dialogs().ChooseFile(request);

    COrvaneDoc* doc = GetDocument();
    // The count is tested only after the chooser, which opens even when the
    // list is full; a full list ignores the choice without a word.
    if (!chosen || !doc->CountIsValid() || doc->m_nFileCount >= core::ConversionList::kMaxFiles)
        return;
    if (const auto stored = StoredPathOf(*chosen))
        doc->Append(*stored);
    RefreshFileList();
    m_btnRun.EnableWindow(doc->m_nFileCount != 0);
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnBnClickedRemove()
{
    // RefreshFileList adds the names in document order, so a row number is also the document's
    // index. A list box that sorts its rows would make this remove the wrong file. The number is
    // negative when nothing is selected.
    const int selected = m_listFiles.GetCurSel();
    COrvaneDoc* doc = GetDocument();
    if (selected < 0 || !doc->Remove(selected))
        return;
    RefreshFileList();
    // A removal is a change like any other: closing must not lose it.
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnBnClickedBrowse()
{
    platform::FileChooserRequest request;
    request.open = false;
    request.defaultExt = "h";
    request.initialName = "*.h";
    request.folder = m_strBaseDir;
    request.fileMustExist = true;
    request.filters = {{"h file(*.h)", "*.h"}};
    const auto chosen = platform::Dialogs().ChooseFile(request);
    if (!chosen)
        return;

    // The output header is stored however many sources are listed.
    COrvaneDoc* doc = GetDocument();
    if (const auto stored = StoredPathOf(*chosen))
        doc->m_strOutputFile = *stored;
    // Shows what the document holds, not what was chosen: the stored form of the new path, or the
    // former path after a refusal.
    m_editOutput.SetWindowText(doc->m_strOutputFile);
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnEnChangeOutput()
{
    std::string stored = m_editOutput.GetWindowText();
    // The document keeps backslashes: typing "inc/a.h" stores "inc\a.h", while the box goes on
    // showing what was typed.
    std::replace(stored.begin(), stored.end(), '/', '\\');
    COrvaneDoc* doc = GetDocument();
    // The view also fills this box from the document. Text equal to the stored path is no edit and
    // must not mark the document as modified.
    if (stored == doc->m_strOutputFile)
        return;
    doc->m_strOutputFile = stored;
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnBnClickedRun()
{
    // The header is made from the document in memory, including changes not yet saved. A returned
    // value is the error, an empty one means success; this handler neither saves the settings nor
    // clears the modified flag.
    if (const auto error = core::WriteHeader(*GetDocument(), m_strBaseDir))
        platform::AfxMessageBox(core::FileErrorMessage(*error), platform::Buttons::Ok, platform::Icon::Stop);
    else
        platform::AfxMessageBox("出力しました");
}
