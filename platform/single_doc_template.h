#pragma once
// The single-document template: ties one document, one frame and its view
// together, and opens documents into them. The document, the frame and the
// view are made by the first New or Open and reused by every later one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
public:
    // The fields of the document string (the template's resource id), in
    // order, separated by line feeds.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    // A frame ready to take its view; nullptr when it cannot be made.
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<CView*()>;

    CSingleDocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView);
    // Destroys the frame (with its view), then the document.
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // Field `index` of the document string; empty when it has none.
    std::string GetDocString(DocStringIndex index) const;

    // The folder, ending with '/', in which Save As proposes a document that
    // has no file yet; empty: the dialog's own folder.
    const std::string& GetDefaultFolder() const { return m_strDefaultFolder; }
    void SetDefaultFolder(std::string folder) { m_strDefaultFolder = std::move(folder); }

    CDocument* GetDocument() const { return m_pDocument.get(); }
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }

    // New (no path) or Open (a full path):
    // 1. A document held already must pass its save prompt; else nothing.
    // 2. The first time, makes the document, then the frame and its view;
    //    when either cannot be made, shows "空のドキュメントの作成に失敗しました。"
    //    and gives nothing.
    // 3. New: the default title and OnNewDocument.
    // 4. Open: OnOpenDocument. On failure a frame made in step 2 goes with
    //    its document; a document held already is put back as it was before
    //    the load (content, modified flag, title, path name), so that what
    //    the view shows is what it holds. Nothing is given then, and no
    //    initial update follows. On success the path becomes the path name.
    // 5. The first time, frameCreated (the frame becomes the main window).
    // 6. The initial update, then the frame is shown and activated, unless
    //    `makeVisible` is false the first time.
    // 7. Gives the document.
    CDocument* OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible = true);

    // Destroys the frame (with its view), then the document; the next New or
    // Open makes them anew.
    void CloseAllDocuments();

    // Gives `document` the default title: the document name, or "無題".
    void SetDefaultTitle(CDocument& document) const;

    // Once, when the frame has been made and its first document opened.
    void OnFrameCreated(std::function<void(CFrameWnd&)> listener) { m_frameCreated = std::move(listener); }
    // The document's path name was set for the recent-file list.
    void OnPathNameSet(std::function<void(const std::string&)> listener) { m_pathNameSet = std::move(listener); }

private:
    bool CreateDocumentAndFrame();

    int m_nResourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::string m_strDefaultFolder;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
    std::function<void(CFrameWnd&)> m_frameCreated;
    std::function<void(const std::string&)> m_pathNameSet;
};

}  // namespace platform
