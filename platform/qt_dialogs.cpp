/*
 * Shows message boxes and file choosers built from plain request structures. Texts go through
 * UiText as UTF-8, while file names use DecodeName on the way in and EncodeName on the way out,
 * which keeps them in the locale's encoding. Both calls block in exec until the dialog is closed.
 */
#include "platform/qt_dialogs.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace platform {

namespace {

QMessageBox::Icon ToQt(Icon icon)
{
    // Icon::None and values outside the enum end at NoIcon below.
    switch (icon) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// "desc" and "*.a;*.b" become Qt's "desc (*.a *.b)". Qt filters by the last
// parenthesised group, so a description that already ends with exactly our
// patterns ("Orvane Files (*.orvd)") stands as it is; one whose group says
// less ("html,css,js file(*.html)") gets the real patterns appended.
QString FilterText(const FileFilter& f)
{
    QString patterns = UiText(f.patterns);
    patterns.replace(';', ' ');
    const QString description = UiText(f.description);
    // Only the patterns have had ';' replaced, so a description ending in "(*.a;*.b)" does not
    // match "(*.a *.b)" and gets a second group.
    if (description.endsWith("(" + patterns + ")"))
        return description;
    return description + " (" + patterns + ")";
}

}  // namespace

Answer QtDialogs::ShowMessage(const MessageRequest& request)
{
    QMessageBox box(ToQt(request.icon), UiText(request.caption), UiText(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (request.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return request.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::ChooseFile(const FileChooserRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    if (!request.title.empty())
        dialog.setWindowTitle(UiText(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A save dialog accepts a new name whatever `fileMustExist` says.
    dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Collected first, because setOptions replaces the whole set.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (!request.overwritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    QStringList filters;
    for (const auto& f : request.filters)
        filters << FilterText(f);
    dialog.setNameFilters(filters);
    // The index counts from 0 in the order of the request's filters; one out of range leaves the
    // dialog's own choice.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    // Only the first of several extensions is used: "orvd;txt" gives "orvd", which Qt appends to a
    // name typed without a suffix.
    const QString ext = UiText(request.defaultExt).section(';', 0, 0);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    // A pattern in the name field only filters; a real name is proposed.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dialog.selectFile(DecodeName(request.initialName));
    // Cancelling gives no value rather than an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return EncodeName(dialog.selectedFiles().first());
}


}  // namespace platform
