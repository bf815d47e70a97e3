/*
 * Makes the document, its frame and its view on the first open and reuses them afterwards.
 * OpenDocumentFile gets them from CreateDocumentAndFrame, empties or loads the document, reports a
 * new frame to the listener and only then starts the view. When New or Open fails on objects made
 * in the same call, CloseAllDocuments removes them again.
 */
#include "platform/single_doc_template.h"

#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/message_box.h"
#include "platform/strings.h"
#include "platform/view.h"

namespace platform {

CSingleDocTemplate::CSingleDocTemplate(int resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                                       ViewFactory makeView)
    : m_nResourceId(resourceId)
    , m_makeDocument(std::move(makeDocument))
    , m_makeFrame(std::move(makeFrame))
    , m_makeView(std::move(makeView))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAllDocuments();
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    return StringField(LoadString(m_nResourceId), index);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument& document) const
{
    const std::string name = GetDocString(docName);
    document.SetTitle(name.empty() ? LoadString(IDS_UNTITLED) : name);
}

bool CSingleDocTemplate::CreateDocumentAndFrame()
{
    m_pDocument = m_makeDocument ? m_makeDocument() : nullptr;
    if (m_pDocument != nullptr)
        m_pFrame = m_makeFrame ? m_makeFrame() : nullptr;
    // One test covers both failures: without a document no frame is attempted, so m_pFrame is
    // still null here.
    if (m_pFrame == nullptr) {
        AfxMessageBox(LoadString(IDS_FAILED_TO_CREATE_DOC), Buttons::Ok);
        m_pDocument.reset();
        return false;
    }
    m_pDocument->SetDocTemplate(this);
    // The listener is looked up at the time of the call, so one registered after the document was
    // made is still reached. Capturing this holds because the template owns the document and
    // cannot be copied.
    m_pDocument->OnPathNameSet([this](const std::string& path) {
        if (m_pathNameSet)
            m_pathNameSet(path);
    });
    m_pFrame->SetFrameTitle(GetDocString(windowTitle));
    m_pFrame->SetActiveDocument(m_pDocument.get());
    if (m_makeView)
        m_pFrame->SetActiveView(m_makeView());
    return true;
}

void CSingleDocTemplate::CloseAllDocuments()
{
    // The frame first: it and its view refer to the document.
    m_pFrame.reset();
    m_pDocument.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible)
{
    bool created = false;
    if (m_pDocument != nullptr) {
        // A refused save prompt returns before anything has been touched.
        if (!m_pDocument->SaveModified())
            return nullptr;
    } else {
        if (!CreateDocumentAndFrame())
            return nullptr;
        created = true;
    }
    CDocument& document = *m_pDocument;

    if (!path) {
        SetDefaultTitle(document);
        if (!document.OnNewDocument()) {
            if (created)
                CloseAllDocuments();
            return nullptr;
        }
    } else {
        // The view goes on showing the document as it was, and Run and Save
        // must work on what it shows: a failed load puts everything back.
        const CDocument::Snapshot before = document.TakeSnapshot();
        if (!document.OnOpenDocument(*path)) {
            // Objects made in this call have no earlier state to go back to. Destroying them also
            // makes the next open count as the first again, so m_frameCreated still gets its call.
            if (created)
                CloseAllDocuments();
            else
                document.RestoreSnapshot(before);
            return nullptr;
        }
        document.SetPathName(*path);
    }

    CFrameWnd& frame = *m_pFrame;
    // Placed after the load, so the listener never receives a frame that a failed open is about to
    // destroy.
    if (created && m_frameCreated)
        m_frameCreated(frame);

    // InitialUpdateFrame would also show the frame, so a hidden start updates the view and the
    // title itself. Once the frame exists, makeVisible has no effect.
    if (created && !makeVisible) {
        if (CView* view = frame.GetActiveView())
            view->OnInitialUpdate();
        frame.UpdateFrameTitle();
    } else {
        frame.InitialUpdateFrame();
    }
    return &document;
}

}  // namespace platform
