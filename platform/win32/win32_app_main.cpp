#include "platform/app_main.h"
#include "platform/message_loop.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "platform/win_app.h"

#include "platform/win32/win32_api.h"

#include <string>
#include <vector>

namespace platform {

int AfxWinMain(CWinApp& app, int, char**)
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The arguments as the system gave them, in UTF-16, not the ANSI code
    // page's narrow copy.
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(NameFromSystem(argv[i]));
    LocalFree(argv);
    app.SetCommandLine(std::move(args));
    return app.Run();
}

void RunMessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        FrameWindow* frame = MainFrameWindow();
        if (frame != nullptr && (msg.hwnd == frame->Handle() || IsChild(frame->Handle(), msg.hwnd))) {
            if (frame->TranslateKey(msg))
                continue;
            HWND view = frame->ViewHandle();
            if (view != nullptr && IsDialogMessageW(view, &msg))
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace platform
