#include "platform/document.h"

#include "core/archive.h"
#include "core/document_file.h"
#include "platform/message_box.h"

#include <QCursor>
#include <QGuiApplication>

#include <cerrno>
#include <optional>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The wait cursor while a document file is read or written, when there is a
// window system to show it.
class WaitCursor {
public:
    WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

std::string CurrentDirectory()
{
    std::vector<char> buf(4096);
    for (;;) {
        if (::getcwd(buf.data(), buf.size()) != nullptr)
            return buf.data();
        if (errno != ERANGE)
            return {};
        buf.resize(buf.size() * 2);
    }
}

// `path` made absolute against the current folder, with "." and ".."
// folded and repeated slashes merged, as the names are written; symbolic
// links are left as they are.
std::string FullPath(const std::string& path)
{
    const std::string joined = !path.empty() && path[0] == '/' ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos)
            slash = joined.size();
        const std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string full;
    for (const auto& part : parts)
        full += "/" + part;
    return full.empty() ? "/" : full;
}

}  // namespace

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    if (onTitleChanged)
        onTitleChanged();
}

void CDocument::SetPathName(const std::string& path, bool addToMru)
{
    m_strPathName = FullPath(path);
    SetTitle(m_strPathName.substr(m_strPathName.rfind('/') + 1));
    if (addToMru && onPathNameSet)
        onPathNameSet(m_strPathName);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    bool opened = false;
    std::optional<core::DocumentError> error;
    {
        WaitCursor wait;
        error = core::ReadDocumentFile(
            path,
            [this, &opened, &path] {
                opened = true;
                m_strContentFile = FullPath(path);
                DeleteContents();
                SetModifiedFlag(true);
            },
            [this](core::Archive& ar) { Serialize(ar); });
    }
    if (error) {
        if (opened)
            DeleteContents();
        ReportSaveLoadException(path, *error, false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    std::optional<core::DocumentError> error;
    {
        WaitCursor wait;
        error = core::WriteDocumentFile(path, [this](core::Archive& ar) { Serialize(ar); });
    }
    if (error) {
        ReportSaveLoadException(path, *error, true);
        return false;
    }
    m_strContentFile = FullPath(path);
    SetModifiedFlag(false);
    return true;
}

void CDocument::ReportSaveLoadException(const std::string& path, const core::DocumentError& error, bool saving)
{
    AfxMessageBox(core::DocumentErrorMessage(error, path, saving), Buttons::Ok, Icon::Exclamation);
}

}  // namespace platform
