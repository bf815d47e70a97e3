#include "platform/app_main.h"
#include "platform/message_loop.h"
#include "platform/strings.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "platform/win_app.h"

#include "platform/win32/win32_api.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// The executable's string table, each text made UTF-8 once and kept.
const char* ExecutableString(int id)
{
    static std::map<int, std::string> texts;
    if (const auto it = texts.find(id); it != texts.end())
        return it->second.c_str();
    // With no buffer the system gives the resource's own text, which is not
    // terminated, and its length.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(Module(), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return nullptr;
    return texts.emplace(id, Narrow(std::wstring_view(text, static_cast<std::size_t>(length)))).first->second.c_str();
}

}  // namespace

int AfxWinMain(CWinApp& app, int, char**)
{
    // The program's texts are the executable's string table.
    SetStringTable(&ExecutableString);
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
