/*
 * Fills a file-chooser request from the document template's strings and returns the answer of
 * Dialogs() unchanged.
 */
#include "platform/prompt_file_name.h"

#include "platform/dialogs.h"
#include "platform/framework_ids.h"
#include "platform/single_doc_template.h"
#include "platform/strings.h"

namespace platform {

std::optional<std::string> DoPromptFileName(const std::string& initialName, int titleId, bool open,
                                            const CSingleDocTemplate& docTemplate)
{
    FileChooserRequest request;
    request.open = open;
    request.title = LoadString(titleId);
    request.initialName = initialName;
    request.overwritePrompt = true;
    request.fileMustExist = open;

    const std::string name = docTemplate.GetDocString(CSingleDocTemplate::filterName);
    const std::string ext = docTemplate.GetDocString(CSingleDocTemplate::filterExt);
    // A type filter needs both strings; when either is empty, "all files" is the only entry and
    // defaultExt is not set here.
    if (!name.empty() && !ext.empty()) {
        // ".txt" gives the default extension "txt" and the pattern "*.txt".
        request.defaultExt = ext[0] == '.' ? ext.substr(1) : ext;
        request.filters.push_back({name, "*" + ext});
    }
    request.filters.push_back({LoadString(IDS_ALL_FILES_FILTER), "*.*"});
    // Index 0 is the type's filter if one was added, else "all files".
    request.selectedFilter = 0;
    return Dialogs().ChooseFile(request);
}

}  // namespace platform
