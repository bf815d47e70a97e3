#pragma once
// The Open and Save As dialogs of a document type.

#include <optional>
#include <string>

namespace platform {

class CSingleDocTemplate;

// Shows the framework's file dialog for the template's document type: the
// title string `titleId`, the type's filter (selected) and "all files", the
// type's extension as the default extension, the overwrite question, and
// for an open dialog the rule that the file must exist, for a save dialog
// that its folder must. `initialName` fills the file-name field. The chosen
// full path, or nothing when the user cancelled.
std::optional<std::string> DoPromptFileName(const std::string& initialName, int titleId, bool open,
                                            const CSingleDocTemplate& docTemplate);

}  // namespace platform
