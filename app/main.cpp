// The program's entry: the application object runs it.

#include "app/orvane_app.h"

#include <QApplication>

#include <string>
#include <vector>

COrvaneApp theApp;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt has taken its own options out; the rest are the program's, as the
    // system gave them.
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return theApp.Run();
}
