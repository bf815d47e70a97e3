// The system's message boxes and file choosers, modal over the active window.

#include "platform/dialogs.h"
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_api.h"

namespace platform {

namespace {

// Long paths: the chooser writes the whole name into this many characters.
constexpr DWORD kNameCapacity = 32768;

class SystemProvider : public DialogProvider {
public:
    Answer ShowMessage(const MessageRequest& request) override
    {
        UINT type = MB_OK;
        switch (request.buttons) {
        case Buttons::Ok: type = MB_OK; break;
        case Buttons::OkCancel: type = MB_OKCANCEL; break;
        case Buttons::YesNo: type = MB_YESNO; break;
        case Buttons::YesNoCancel: type = MB_YESNOCANCEL; break;
        }
        switch (request.icon) {
        case Icon::None: break;
        case Icon::Exclamation: type |= MB_ICONEXCLAMATION; break;
        case Icon::Question: type |= MB_ICONQUESTION; break;
        case Icon::Stop: type |= MB_ICONSTOP; break;
        case Icon::Information: type |= MB_ICONINFORMATION; break;
        }
        const int result = MessageBoxW(GetActiveWindow(), Wide(request.text).c_str(), Wide(request.caption).c_str(),
                                       type | MB_SETFOREGROUND);
        switch (result) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDOK: return Answer::Ok;
        // IDCANCEL lands here, and so does the 0 that MessageBoxW returns when it fails. The
        // answer is then the most cautious one the buttons allow: Ok for a lone OK button, No for
        // YesNo, Cancel for the two sets that have it.
        default:
            return request.buttons == Buttons::Ok ? Answer::Ok : request.buttons == Buttons::YesNo ? Answer::No
                                                                                                    : Answer::Cancel;
        }
    }

    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override
    {
        // "description\0patterns\0...\0\0"
        std::wstring filters;
        // A filter "Text" with patterns "*.txt" adds Text\0*.txt\0; the extra null after the loop
        // ends the list.
        for (const FileFilter& filter : request.filters) {
            filters += Wide(filter.description);
            filters += L'\0';
            filters += Wide(filter.patterns);
            filters += L'\0';
        }
        filters += L'\0';
        std::wstring name(kNameCapacity, L'\0');
        const std::wstring initial = NameForSystem(request.initialName);
        // At most 32767 characters are copied, so the buffer's last one stays null and the name is
        // terminated even when the initial name is too long.
        initial.copy(name.data(), std::min<std::size_t>(initial.size(), kNameCapacity - 1));
        const std::wstring folder = NameForSystem(request.folder);
        const std::wstring title = Wide(request.title);
        // Of "txt;log" this takes "txt"; without a semicolon find returns npos and the whole
        // string is taken.
        const std::wstring defaultExt = Wide(request.defaultExt.substr(0, request.defaultExt.find(';')));

        // The structure holds bare pointers into the strings above, so these must stay alive and
        // unchanged until the chooser returns.
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = GetActiveWindow();
        ofn.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
        // The system counts filters from 1, the request from 0.
        ofn.nFilterIndex = static_cast<DWORD>(request.selectedFilter + 1);
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = kNameCapacity;
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING
            | (request.fileMustExist ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0)
            | (request.overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
        const BOOL chosen = request.open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
        // Cancelling and a failed call both end here and look the same to the caller.
        if (!chosen)
            return std::nullopt;
        // The string still has its full capacity; the name ends at the first null.
        name.resize(wcslen(name.c_str()));
        return NameFromSystem(name);
    }
};

}  // namespace

DialogProvider& SystemDialogs()
{
    static SystemProvider provider;
    return provider;
}

}  // namespace platform
