#pragma once
// COrvaneApp: Orvane's application object. Its start-up prepares the texts
// and the Japanese face, the profile and the recent-file list, ties the
// document, the main frame and the form together in the document template,
// registers the document type with the desktop (or takes that back, for
// /Unregister) and carries out the command line.

#include "platform/win_app.h"

class COrvaneApp : public platform::CWinApp {
public:
    bool InitInstance() override;

protected:
    void OnMainFrameCreated(platform::CFrameWnd& frame) override;
};

// The one application object of the program.
extern COrvaneApp theApp;
