#include "platform/app_main.h"

#include "platform/message_loop.h"
#include "platform/qt/qt_backend.h"
#include "platform/win_app.h"

#include <QApplication>

#include <csignal>
#include <string>
#include <vector>

namespace platform {

int AfxWinMain(CWinApp& app, int argc, char** argv)
{
    // A file-size limit must end a write with an error the user is shown
    // (and the temporary file removed), not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qtApp(argc, argv);
    // Qt has taken its own options out; the rest are the program's, as the
    // system gave them.
    app.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return app.Run();
}

void RunMessageLoop()
{
    QApplication::exec();
}

}  // namespace platform
