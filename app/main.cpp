// A plain start: one document, the main window and the form, the settings
// file loaded by the form's initial update. Start-up proper (command line,
// profile, recent files, the document template) replaces this.

#include "app/about_dlg.h"
#include "doc/orvane_doc.h"
#include "frame/main_frame.h"
#include "platform/message_box.h"
#include "platform/strings.h"
#include "res/locale_resources.h"
#include "res/resource.h"
#include "res/string_table.h"
#include "view/orvane_view.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    res::RegisterStringTable();
    platform::SetAppName(platform::LoadString(AFX_IDS_APP_TITLE));
    res::InstallLocaleResources(app);

    COrvaneDoc document;
    CMainFrame frame;
    frame.Commands().Bind(ID_APP_ABOUT, [&frame] { OnAppAbout(&frame); });
    frame.Commands().Bind(ID_APP_EXIT, [&frame] { frame.close(); });
    frame.SetActiveView(new COrvaneView);
    frame.SetActiveDocument(&document);
    frame.InitialUpdateFrame();
    return QApplication::exec();
}
