#include "view/orvane_view.h"

#include "core/header/header_writer.h"
#include "core/module_path.h"
#include "core/path_rules.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "res/dialog_templates.h"
#include "res/resource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const char kSettingsFile[] = "setting.orvd";

}  // namespace

COrvaneView::COrvaneView() : COrvaneView(core::GetBaseDirectory()) {}

COrvaneView::COrvaneView(std::string baseDir)
    : platform::CFormView(res::FormTemplate()), m_strBaseDir(std::move(baseDir))
{
    m_listFiles = platform::DialogControl<platform::CListBox>(this, IDC_LIST_FILES);
    m_btnAdd = platform::DialogControl<QPushButton>(this, IDC_BUTTON_ADD);
    m_btnRemove = platform::DialogControl<QPushButton>(this, IDC_BUTTON_REMOVE);
    m_btnRun = platform::DialogControl<QPushButton>(this, IDC_BUTTON_RUN);
    m_editOutput = platform::DialogControl<QLineEdit>(this, IDC_EDIT_OUTPUT);
    m_staticFolder = platform::DialogControl<QLabel>(this, IDC_STATIC_FOLDER);
    auto* browse = platform::DialogControl<QPushButton>(this, IDC_BUTTON_BROWSE);

    connect(m_btnAdd, &QPushButton::clicked, this, &COrvaneView::OnBnClickedAdd);
    connect(m_btnRemove, &QPushButton::clicked, this, &COrvaneView::OnBnClickedRemove);
    connect(m_listFiles, &QListWidget::itemSelectionChanged, this, &COrvaneView::OnLbnSelchangeList);
    connect(m_btnRun, &QPushButton::clicked, this, &COrvaneView::OnBnClickedRun);
    connect(browse, &QPushButton::clicked, this, &COrvaneView::OnBnClickedBrowse);
    connect(m_editOutput, &QLineEdit::textEdited, this, &COrvaneView::OnEnChangeOutput);
    // Files dropped on the form go to the frame, which opens them; the box
    // would otherwise take their names as text.
    m_editOutput->setAcceptDrops(false);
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
        doc->SetTitle(kSettingsFile);
    }
    RefreshFileList();
    m_listFiles->SetItemHeight(0, 20);
    m_editOutput->setText(platform::DecodeName(doc->m_strOutputFile));
    m_btnRun->setEnabled(doc->m_nFileCount != 0);
    m_staticFolder->setText(QStringLiteral(" 対象パス ") + platform::DecodeName(m_strBaseDir));
}

int COrvaneView::ListedCount() const
{
    return std::clamp(GetDocument()->m_nFileCount, 0, core::ConversionList::kMaxFiles);
}

void COrvaneView::RefreshFileList()
{
    const COrvaneDoc* doc = GetDocument();
    m_listFiles->ResetContent();
    for (int i = 0; i < ListedCount(); ++i)
        m_listFiles->AddString(doc->m_strFile[static_cast<std::size_t>(i)]);
    m_btnRemove->setEnabled(false);
}

void COrvaneView::OnLbnSelchangeList()
{
    m_btnRemove->setEnabled(true);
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
    if (const auto stored = core::ToStoredPath(m_strBaseDir, *chosen))
        doc->Append(*stored);
    RefreshFileList();
    m_btnRun->setEnabled(doc->m_nFileCount != 0);
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnBnClickedRemove()
{
    const int selected = m_listFiles->GetCurSel();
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
    if (const auto stored = core::ToStoredPath(m_strBaseDir, *chosen))
        doc->m_strOutputFile = *stored;
    m_editOutput->setText(platform::DecodeName(doc->m_strOutputFile));
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnEnChangeOutput()
{
    std::string stored = platform::EncodeName(m_editOutput->text());
    std::replace(stored.begin(), stored.end(), '/', '\\');
    COrvaneDoc* doc = GetDocument();
    if (stored == doc->m_strOutputFile)
        return;
    doc->m_strOutputFile = stored;
    doc->SetModifiedFlag(true);
}

void COrvaneView::OnBnClickedRun()
{
    if (const auto error = core::WriteHeader(*GetDocument(), m_strBaseDir))
        platform::AfxMessageBox(core::FileErrorMessage(*error), platform::Buttons::Ok, platform::Icon::Stop);
    else
        platform::AfxMessageBox("出力しました");
}
