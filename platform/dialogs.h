#pragma once
// Every message box and file chooser of the program goes through one
// provider. The backend's provider shows the system's real dialogs; tests install a fake that
// answers from a queue and records what was asked, so nothing blocks on a
// modal dialog.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Icon { None, Exclamation, Question, Stop, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Texts are UTF-8, as the locale's encoding.
struct MessageRequest {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

struct FileFilter {
    std::string description;  // "html,css,js file(*.html)"
    std::string patterns;     // "*.htm;*.html;*.css;*.js;*.php;*.ico"
};

struct FileChooserRequest {
    bool open = true;               // open type, else save type
    std::string title;              // empty: the dialog's own title
    std::string defaultExt;         // without the dot; may list several, separated by ';'
    std::string initialName;        // text of the file name field (a name, a pattern or a full path)
    std::string folder;             // locale-encoded folder to start in; empty: the dialog's own choice
    bool fileMustExist = false;
    bool overwritePrompt = false;
    std::vector<FileFilter> filters;
    int selectedFilter = 0;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Shows a modal message box and returns the button pressed; closing the
    // box counts as Cancel where there is one, else as the only button.
    virtual Answer ShowMessage(const MessageRequest& request) = 0;
    // Shows a modal file chooser; the confirmed file's full path (a locale-
    // encoded file name), or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const FileChooserRequest& request) = 0;
};

// The provider in use; the system's unless a test installed another.
DialogProvider& Dialogs();
// The backend's provider, which shows the system's real dialogs.
DialogProvider& SystemDialogs();
// Installs `provider` (not owned); nullptr restores the system's.
void SetDialogs(DialogProvider* provider);

}  // namespace platform
