// The program's entry: the application object runs it.

#include "app/orvane_app.h"

#include <QApplication>

#include <csignal>
#include <string>
#include <vector>

COrvaneApp theApp;

int main(int argc, char** argv)
{
    // A file-size limit must end a write with an error the user is shown
    // (and the temporary file removed), not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // Qt has taken its own options out; the rest are the program's, as the
    // system gave them.
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return theApp.Run();
}
