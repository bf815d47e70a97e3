#pragma once
// The program's entry, as the framework runs it: the system's application
// object is made, the command line handed to `app`, and `app` run
// (CWinApp::Run); its result is the exit code.

namespace platform {

class CWinApp;

int AfxWinMain(CWinApp& app, int argc, char** argv);

}  // namespace platform
