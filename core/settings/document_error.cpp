/*
 * Picks the message text for a failed load or save; `saving` matters only for the default message.
 */
#include "core/settings/document_error.h"

#include "core/settings/messages.h"

namespace core {

std::string DocumentErrorMessage(const DocumentError& error, const std::string& path, bool saving)
{
    switch (error.kind) {
    case DocumentError::Kind::File: {
        FileError named = error.file;
        // Filled in on a copy, so the caller's error keeps its empty path.
        if (named.path.empty())
            named.path = path;
        return FileErrorMessage(named);
    }
    case DocumentError::Kind::Format:
        return messages::kUnexpectedFileFormat;
    case DocumentError::Kind::Other:
        break;
    }
    return saving ? messages::kFailedToSaveDocument : messages::kFailedToOpenDocument;
}

}  // namespace core
