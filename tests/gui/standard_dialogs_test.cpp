// The file choosers and message boxes as the real provider sets them up:
// Japanese throughout, starting where they are asked to, each filter shown
// once, and buttons that carry their text alone.

#include "platform/qt/qt_dialogs.h"
#include "res/locale_resources.h"
#include "test_files.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class StandardDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_ = QApplication::font();
        res::InstallLocaleResources();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        QApplication::setFont(font_);
    }

    QFont font_;
};

// The proxy's text for `path` in `column`, once the model has read it.
QString ColumnText(const QFileDialog& dialog, const QString& path, int column)
{
    const QAbstractProxyModel* proxy = dialog.proxyModel();
    const auto* files = qobject_cast<const QFileSystemModel*>(proxy->sourceModel());
    QString text;
    for (int tries = 0; tries < 50 && text.isEmpty(); ++tries) {
        QTest::qWait(20);
        text = proxy->mapFromSource(files->index(path, column)).data().toString();
    }
    return text;
}

TEST_F(StandardDialogsTest, FileChooserStartsInTheGivenFolderAndListsInJapanese)
{
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + "/index.htm";
    testfiles::WriteFile(QFile::encodeName(file).toStdString(), std::string(486, 'x'));
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(5, 14)), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("web"));

    platform::FileChooserRequest request;
    request.folder = QFile::encodeName(dir.path()).toStdString() + "/";
    request.filters = {{"html,css,js file(*.html)", "*.htm;*.html;*.css"}, {"Orvane Files (*.orvd)", "*.orvd"}};
    QFileDialog dialog;
    platform::SetUpFileDialog(dialog, request);

    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    // Each description once, as written; the patterns still filter.
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "html,css,js file(*.html)");
    EXPECT_EQ(types->itemText(1), "Orvane Files (*.orvd)");
    const auto* files = qobject_cast<const QFileSystemModel*>(dialog.proxyModel()->sourceModel());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), (QStringList{"*.htm", "*.html", "*.css"}));

    EXPECT_EQ(ColumnText(dialog, file, 1), "486 バイト");
    EXPECT_EQ(ColumnText(dialog, file, 3), "2026/12/16 5:14");
    EXPECT_EQ(ColumnText(dialog, dir.path() + "/web", 2), "フォルダ");

    // Every column shows whole in the detail view, and the texts above fit
    // their columns.
    dialog.show();
    auto* detail = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(detail, nullptr);
    detail->setVisible(true);
    QApplication::processEvents();
    const QHeaderView* header = detail->header();
    for (int column = 0; column < header->count(); ++column) {
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), detail->viewport()->width())
            << column;
    }
    const QFontMetrics metrics = detail->fontMetrics();
    EXPECT_LT(metrics.horizontalAdvance("486 バイト"), header->sectionSize(1));
    EXPECT_LT(metrics.horizontalAdvance("フォルダ"), header->sectionSize(2));
    EXPECT_LT(metrics.horizontalAdvance("2026/12/16 5:14"), header->sectionSize(3));
}

TEST_F(StandardDialogsTest, MessageBoxButtonsHaveNoIcons)
{
    QMessageBox box;
    platform::SetUpMessageBox(box, {"変更を保存しますか?", "Orvane", platform::Icon::Question,
                                    platform::Buttons::YesNoCancel});
    ASSERT_EQ(box.buttons().size(), 3);
    for (const QAbstractButton* button : box.buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "はい(&Y)");
}

// The window manager's title bar holds the caption beside an icon and up to
// three buttons: however short the text, the box leaves them room, each
// about a line high, so the caption is not cut short.
TEST_F(StandardDialogsTest, MessageBoxesAreWideEnoughForTheirCaption)
{
    const struct {
        const char* text;
        const char* caption;
    } table[] = {
        {"出力しました", "Orvane"},
        {"OK", "Orvane"},
        {"出力しました", "アプリケーション ウィザードで生成されたローカル アプリケーション"},
    };
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    for (const auto& row : table) {
        SCOPED_TRACE(row.caption);
        QMessageBox box;
        platform::SetUpMessageBox(box, {row.text, row.caption, platform::Icon::Exclamation, platform::Buttons::Ok});
        box.show();
        QApplication::processEvents();
        EXPECT_GE(box.width(), title.horizontalAdvance(QString::fromUtf8(row.caption)) + 4 * title.height());
    }
}

// A name typed in full is taken whatever the type list shows, as the system's
// dialogs take it; one that names no file is refused and the chooser stays.
TEST_F(StandardDialogsTest, OpenChooserTakesATypedNameOutsideTheFilterWhenTheFileExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("web"));
    const QString other = dir.path() + "/hostname";
    testfiles::WriteFile(QFile::encodeName(other).toStdString(), "host\n");

    platform::FileChooserRequest request;
    request.open = true;
    request.fileMustExist = true;
    request.folder = QFile::encodeName(dir.path()).toStdString() + "/web/";
    request.filters = {{"html,css,js file(*.html)", "*.htm;*.html;*.css;*.js;*.php;*.ico"}};
    const auto typed = [&](const QString& name, QString* refusal) {
        auto dialog = std::make_unique<platform::FileChooserDialog>(nullptr, request);
        dialog->show();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        EXPECT_NE(edit, nullptr);
        EXPECT_NE(buttons, nullptr);
        if (edit == nullptr || buttons == nullptr)
            return dialog;
        // Set whole: typed a key at a time, the completer's popup takes some.
        edit->setText(name);
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        EXPECT_TRUE(open->isEnabled());
        // The refusal is a modal box of its own: read and close it.
        QTimer::singleShot(0, [refusal] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *refusal = box->text();
                box->close();
            }
        });
        open->click();
        QApplication::processEvents();
        return dialog;
    };

    QString refusal;
    const auto taken = typed(other, &refusal);
    EXPECT_EQ(taken->result(), QDialog::Accepted);
    EXPECT_EQ(taken->selectedFiles(), QStringList{other});
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();

    const auto refused = typed(dir.path() + "/missing", &refusal);
    EXPECT_NE(refused->result(), QDialog::Accepted);
    EXPECT_TRUE(refused->isVisible());
    EXPECT_TRUE(refusal.contains("missing")) << refusal.toStdString();
}

}  // namespace
