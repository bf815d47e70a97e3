// The program's entry: the framework runs the application object.

#include "app/orvane_app.h"
#include "platform/app_main.h"

COrvaneApp theApp;

int main(int argc, char** argv)
{
    return platform::AfxWinMain(theApp, argc, argv);
}
