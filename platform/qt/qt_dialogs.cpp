#include "platform/qt/qt_dialogs.h"

#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

namespace platform {

namespace {

QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// "desc" and "*.a;*.b" become Qt's "desc (*.a *.b)": Qt filters by the last
// parenthesised group, and the dialog hides that group, so the description
// shows exactly as written, whatever patterns it names itself.
QString FilterText(const FileFilter& f)
{
    QString patterns = UiText(f.patterns);
    patterns.replace(';', ' ');
    return UiText(f.description) + " (" + patterns + ")";
}

// The file list's size, type and date columns in the application's default
// locale; the file system model writes sizes and dates in the system's,
// which here is the C locale, and names folders in English.
class LocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case 1:
            if (info.isFile())
                return QLocale().formattedDataSize(info.size());
            break;
        case 2:
            if (info.isDir())
                return QFileDialog::tr("Folder");
            break;
        case 3: return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The largest size that keeps `dialog` and its frame on the available part
// of its screen (large scale factors leave little of a small one): a tenth
// of each side is left for the window manager's frame and title bar.
QSize FittingSize(const QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    if (screen == nullptr)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size() * 9 / 10;
}

// Gives the keyboard back to the window a modal dialog came from, once it has
// closed: a window manager that sees a dialog and the prompt over it close
// together may otherwise leave no window active.
void ReturnFocus(const QPointer<QWidget>& owner)
{
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace

void SetUpMessageBox(QMessageBox& box, const MessageRequest& request)
{
    box.setIcon(ToQt(request.icon));
    box.setWindowTitle(UiText(request.caption));
    box.setText(UiText(request.text));
    switch (request.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Buttons carry their text alone, as every other button of the window.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // A box as narrow as its text would have the window manager cut its
    // caption short beside the title bar's icon and buttons: openbox shows
    // all three buttons even on a fixed-size box, and with their padding
    // they and the icon take eight lines' height. The box sizes itself to
    // its layout.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int wanted = title.horizontalAdvance(box.windowTitle()) + 8 * title.height();
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

void SetUpFileDialog(QFileDialog& dialog, const FileChooserRequest& request)
{
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
    if (!request.overwritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    dialog.setProxyModel(new LocaleColumns(&dialog));
    if (!request.title.empty())
        dialog.setWindowTitle(UiText(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // ExistingFile would grey out Open for a typed name that the type list
    // hides; FileChooserDialog checks that the file exists instead.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.folder.empty())
        dialog.setDirectory(DecodeName(request.folder));
    QStringList filters;
    for (const auto& f : request.filters)
        filters << FilterText(f);
    dialog.setNameFilters(filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    const QString ext = UiText(request.defaultExt).section(';', 0, 0);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    // A pattern in the name field only filters; a real name is proposed.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dialog.selectFile(DecodeName(request.initialName));
    // Size, type and date as wide as their texts, the name taking the rest,
    // in a dialog wide enough for all four where the screen allows.
    if (auto* detail = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = detail->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QSize wanted(dialog.fontMetrics().averageCharWidth() * 130, dialog.fontMetrics().height() * 26);
    dialog.resize(wanted.boundedTo(FittingSize(dialog)));
}

Answer QtDialogs::ShowMessage(const MessageRequest& request)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(owner);
    SetUpMessageBox(box, request);
    const int result = box.exec();
    ReturnFocus(owner);
    switch (result) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return request.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

FileChooserDialog::FileChooserDialog(QWidget* parent, const FileChooserRequest& request)
    : QFileDialog(parent)
    , mustExist_(request.open && request.fileMustExist)
{
    SetUpFileDialog(*this, request);
}

void FileChooserDialog::accept()
{
    const QStringList files = selectedFiles();
    if (mustExist_ && !files.isEmpty() && !QFileInfo::exists(files.first())) {
        const QString message = QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.");
        QMessageBox::warning(this, windowTitle(), message.arg(QFileInfo(files.first()).fileName()));
        return;
    }
    QFileDialog::accept();
}

std::optional<std::string> QtDialogs::ChooseFile(const FileChooserRequest& request)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    FileChooserDialog dialog(owner, request);
    const int result = dialog.exec();
    ReturnFocus(owner);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return EncodeName(dialog.selectedFiles().first());
}

DialogProvider& SystemDialogs()
{
    static QtDialogs qt;
    return qt;
}

}  // namespace platform
