/*
 * Runs a top-level frame with its menu, toolbar, status bar and one view, split between
 * FrameWindow, which holds the native handles and receives messages, and CFrameWnd, which the
 * program calls. A message reaches Proc, which finds the object in the window's user data and
 * passes it to Handle; commands go on from there to CFrameWnd::OnCommand. Command state flows the
 * other way: UpdateCommandUI reads it from m_commands and writes it to the menu and toolbar.
 * Layout places the view below the toolbar, and ResizeToFitView sizes the frame around the view
 * and then locks that size. The menu must be loaded before SetMenuItems can change it.
 */
#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/lock_keys.h"
#include "platform/strings.h"
#include "platform/view.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

#include <cstring>
#include <string>

namespace platform {

namespace {

const wchar_t kFrameClass[] = L"OrvaneFrame";
constexpr UINT_PTR kLockKeyTimer = 1;
FrameWindow* g_main = nullptr;

// An XPM image of the toolbar (one character a pixel) as a 24-bit bitmap;
// "None" pixels take `transparent`, which the image list masks out.
HBITMAP BitmapFromXpm(const char* const* xpm, COLORREF transparent)
{
    int width = 0, height = 0, colors = 0, chars = 0;
    // Colours are looked up by a single character below, so an image with longer colour keys is
    // refused.
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &chars) != 4 || chars != 1)
        return nullptr;
    COLORREF table[256];
    // Characters that the colour lines don't define also come out transparent.
    for (auto& c : table)
        c = transparent;
    for (int i = 1; i <= colors; ++i) {
        const char* line = xpm[i];
        const unsigned char key = static_cast<unsigned char>(line[0]);
        const char* hash = std::strchr(line + 1, '#');
        // A colour without '#', such as None or a named colour, keeps the transparent entry set
        // above.
        if (hash != nullptr) {
            unsigned rgb = 0;
            std::sscanf(hash + 1, "%6x", &rgb);
            table[key] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 of the image is row 0 in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, which is what lets the loop below index with y
    // * width + x.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return nullptr;
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        // The rows follow the header and the colour lines: with 3 colours, row 0 is xpm[4].
        const char* row = xpm[1 + colors + y];
        for (int x = 0; x < width; ++x) {
            const COLORREF c = table[static_cast<unsigned char>(row[x])];
            // COLORREF keeps red in its low byte while the bitmap wants blue there, so the
            // channels are swapped: "#FF8000" is 0x0080FF in the table and 0xFF8000 in the bitmap.
            pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    return bitmap;
}

// Whether `menu` or one of its popups holds command `id`.
bool MenuHolds(HMENU menu, int id)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // For an entry that opens a popup GetMenuItemID returns -1, so such an entry doesn't match
        // an ordinary id and is searched through GetSubMenu instead.
        if (GetMenuItemID(menu, i) == static_cast<UINT>(id))
            return true;
        if (HMENU sub = GetSubMenu(menu, i); sub != nullptr && MenuHolds(sub, id))
            return true;
    }
    return false;
}

// The innermost popup that directly holds command `id`, found by searching nested popups before a
// popup's own items. Items lying on `menu` itself are not considered, so an id found only there
// gives nullptr.
HMENU PopupHolding(HMENU menu, int id)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (sub == nullptr)
            continue;
        if (HMENU deeper = PopupHolding(sub, id))
            return deeper;
        for (int j = 0; j < GetMenuItemCount(sub); ++j) {
            if (GetMenuItemID(sub, j) == static_cast<UINT>(id))
                return sub;
        }
    }
    return nullptr;
}

// Every command id of `menu` and its popups.
void MenuCommands(HMENU menu, std::vector<int>& ids)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            MenuCommands(sub, ids);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        // Separators report id 0, and -1 means that there is no command id; neither has a state to
        // update.
        if (id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(static_cast<int>(id));
    }
}

}  // namespace

FrameWindow* MainFrameWindow()
{
    return g_main;
}

FrameWindow::FrameWindow(CFrameWnd& frame) : m_frame(frame)
{
    RegisterPlainClass(kFrameClass);
    m_hwnd = CreateWindowExW(0, kFrameClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, Module(), nullptr);
    // The object is stored before Proc is installed, so Proc finds it from its first message on.
    // Messages sent while CreateWindowExW runs come too early for Handle.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameWindow::Proc));
    DragAcceptFiles(m_hwnd, FALSE);
    // The first frame built becomes the main one and later frames don't displace it. Closing the
    // main frame ends the message loop, see WM_CLOSE.
    if (g_main == nullptr)
        g_main = this;
}

FrameWindow::~FrameWindow()
{
    if (g_main == this)
        g_main = nullptr;
    if (m_hwnd != nullptr) {
        // DestroyWindow sends further messages to Proc. With the user data cleared they go to
        // DefWindowProcW instead of an object that is being destroyed.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

LRESULT CALLBACK FrameWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<FrameWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

// The view's native window, or nullptr while there is no active view or the view has no window.
// Callers test for this, as messages such as WM_SIZE can come before a view is set.
HWND FrameWindow::ViewHandle() const
{
    CView* view = m_frame.GetActiveView();
    return view != nullptr && view->GetSafeHwnd() != nullptr ? view->GetSafeHwnd()->Handle() : nullptr;
}

// True means that the key was an accelerator and its command has already been sent to this frame,
// so the caller must not dispatch the message again. The command arrives in Handle as WM_COMMAND
// with lParam 0, like one from the menu. Until LoadAccelTable succeeds nothing is translated.
bool FrameWindow::TranslateKey(MSG& msg)
{
    return m_accel != nullptr && ::TranslateAcceleratorW(m_hwnd, m_accel, &msg) != 0;
}

void FrameWindow::Layout()
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    int top = 0;
    // A hidden toolbar takes no room: `top` stays 0 and the view moves up to the client area's
    // edge.
    if (m_toolbar != nullptr && IsWindowVisible(m_toolbar)) {
        SendMessageW(m_toolbar, TB_AUTOSIZE, 0, 0);
        RECT r{};
        GetWindowRect(m_toolbar, &r);
        top = r.bottom - r.top;
    }
    if (m_status != nullptr && IsWindowVisible(m_status)) {
        SendMessageW(m_status, WM_SIZE, 0, 0);
        // The parts' right edges, the message pane taking what the
        // indicators leave.
        std::vector<int> edges(m_paneWidths.size());
        int x = client.right;
        // With a client width of 640 and pane widths {0, 40, 50, 60}, x falls to 490, the right
        // edge of the message pane. The next loop adds the widths back and gives the edges 490,
        // 530, 580 and -1; the -1 stretches the last pane to the bar's end.
        for (std::size_t i = 1; i < m_paneWidths.size(); ++i)
            x -= m_paneWidths[i];
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (i > 0)
                x += m_paneWidths[i];
            edges[i] = i + 1 == edges.size() ? -1 : x;
        }
        SendMessageW(m_status, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    if (HWND view = ViewHandle()) {
        RECT r{};
        GetWindowRect(view, &r);
        // The view is only moved, never resized: it keeps its own width and height, which
        // ResizeToFitView takes as the size to fit.
        SetWindowPos(view, nullptr, 0, top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FrameWindow::UpdateIndicators()
{
    if (m_status == nullptr)
        return;
    // When the lock keys can't be read `keys` tests false, and the indicators go blank.
    const auto keys = ReadLockKeys();
    for (std::size_t i = 0; i < m_paneIds.size(); ++i) {
        const int id = m_paneIds[i];
        // A separator pane carries the message text, which ShowPrompt writes; blanking it here
        // would wipe the prompt at each timer tick.
        if (id == ID_SEPARATOR)
            continue;
        const bool lit = keys && ((id == ID_INDICATOR_CAPS && keys->caps) || (id == ID_INDICATOR_NUM && keys->num)
                                  || (id == ID_INDICATOR_SCRL && keys->scroll));
        const std::wstring text = lit ? Wide(LoadString(id)) : std::wstring();
        SendMessageW(m_status, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Shows the prompt of command `id` in the first pane, or the idle message for id 0. Without a
// status bar, or when the first pane is an indicator, nothing is written.
void FrameWindow::ShowPrompt(int id)
{
    if (m_status == nullptr || m_paneIds.empty() || m_paneIds.front() != ID_SEPARATOR)
        return;
    const std::wstring text = id == 0 ? m_idleMessage : Wide(CommandPrompt(id));
    SendMessageW(m_status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT FrameWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Menu items and accelerators send lParam 0, toolbar buttons the toolbar's handle.
        // Notifications from other child controls go to the default handling and are not taken for
        // commands.
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) == m_toolbar) {
            m_frame.OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_INITMENUPOPUP: {
        // Command states are refreshed just before the popup appears, then the handlers registered
        // for it may change its items.
        m_frame.UpdateCommandUI();
        HMENU popup = reinterpret_cast<HMENU>(wParam);
        for (const auto& [id, handlers] : m_popupHandlers) {
            // MenuHolds also looks into nested popups, so a handler runs when an outer popup opens
            // as well as when the inner one holding its id does.
            if (MenuHolds(popup, id)) {
                for (const auto& handler : handlers)
                    handler();
            }
        }
        return 0;
    }
    case WM_MENUSELECT: {
        const UINT flags = HIWORD(wParam);
        // Flags 0xFFFF with no menu handle say that the menu has closed. Popup entries and
        // separators carry no command id, so the prompt stays as it was for them.
        if (flags == 0xFFFF && lParam == 0)
            ShowPrompt(0);
        else if ((flags & (MF_POPUP | MF_SEPARATOR)) == 0)
            ShowPrompt(LOWORD(wParam));
        return 0;
    }
    case WM_EXITMENULOOP:
        ShowPrompt(0);
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            // The tooltip control reads the text through the pointer after this handler has
            // returned, so the string must outlive the call. The next request overwrites it.
            static std::wstring tip;
            tip = Wide(CommandTip(static_cast<int>(header->idFrom)));
            info->lpszText = tip.data();
            return 0;
        }
        if (header->hwndFrom == m_toolbar && header->code == TBN_HOTITEMCHANGE) {
            auto* hot = reinterpret_cast<NMTBHOTITEM*>(lParam);
            // Leaving a button brings the idle message back; entering one shows its command's
            // prompt.
            ShowPrompt((hot->dwFlags & HICF_LEAVING) != 0 ? 0 : hot->idNew);
        }
        break;
    }
    case WM_SIZE:
        Layout();
        return 0;
    case kBarsChanged:
        Layout();
        // A fitted frame's height includes its visible bars, so it must be computed anew when they
        // change.
        if (m_fixed)
            m_frame.ResizeToFitView();
        return 0;
    case WM_GETMINMAXINFO:
        if (m_fixed) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Equal minimum and maximum sizes keep a fitted frame from being resized.
            // ResizeToFitView depends on this too: it stores the new size in m_fixedSize before
            // applying it, or the old limits would hold.
            info->ptMinTrackSize = {m_fixedSize.cx, m_fixedSize.cy};
            info->ptMaxTrackSize = {m_fixedSize.cx, m_fixedSize.cy};
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kLockKeyTimer) {
            UpdateIndicators();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // The form's control that had the focus gets it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // On deactivation the focused control is remembered only if it lies inside the view.
            HWND focus = GetFocus();
            HWND view = ViewHandle();
            if (view != nullptr && focus != nullptr && IsChild(view, focus))
                m_frame.GetActiveView()->GetSafeHwnd()->m_lastFocus = focus;
        } else if (HWND view = ViewHandle()) {
            HWND last = m_frame.GetActiveView()->GetSafeHwnd()->m_lastFocus;
            // The remembered control may have been destroyed or disabled meanwhile; the view's
            // first tab stop then takes the focus.
            if (last != nullptr && IsWindow(last) && IsWindowEnabled(last))
                SetFocus(last);
            else
                SetFocus(GetNextDlgTabItem(view, nullptr, FALSE));
        }
        // Returning without DefWindowProcW matters here, since its default for an activated window
        // puts the focus on the frame itself.
        return 0;
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::string> files;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length excludes the terminating null, so one more character is allotted for the
            // copy and trimmed off afterwards.
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            std::wstring name(length + 1, L'\0');
            DragQueryFileW(drop, i, name.data(), length + 1);
            name.resize(length);
            files.push_back(NameFromSystem(name));
        }
        // The names are copied by now, so the drop's memory can be released before the handler
        // runs.
        DragFinish(drop);
        if (m_frame.m_dropHandler && !files.empty()) {
            SetForegroundWindow(m_hwnd);
            // Calling a copy lets the handler replace itself through OnDropFiles without
            // destroying the function that is running.
            const auto handler = m_frame.m_dropHandler;
            handler(files);
        }
        return 0;
    }
    case WM_QUERYENDSESSION: {
        CDocument* document = m_frame.GetActiveDocument();
        // FALSE, when SaveModified declines, asks the system not to end the session; with no
        // document there is nothing to hold it up.
        return document == nullptr || document->SaveModified() ? TRUE : FALSE;
    }
    case WM_CLOSE: {
        // The save prompt; Cancel keeps the frame open.
        CDocument* document = m_frame.GetActiveDocument();
        if (document != nullptr && !document->SaveModified())
            return 0;
        // Closing only hides the window; FrameWindow's destructor destroys it. CFrameWnd::Close
        // relies on this and reads the visibility to learn whether the close went through.
        ShowWindow(m_hwnd, SW_HIDE);
        if (g_main == this)
            PostQuitMessage(0);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

CFrameWnd::CFrameWnd() : m_window(std::make_unique<FrameWindow>(*this))
{
    // Any change that m_commands reports is carried to the menu and toolbar at once.
    m_commands.OnChanged([this] { UpdateCommandUI(); });
}

CFrameWnd::~CFrameWnd()
{
    Disconnect();
    // The view's window lies inside the frame's: it goes first.
    m_pActiveView.reset();
    m_window.reset();
}

void CFrameWnd::UpdateCommandUI()
{
    FrameWindow& w = *m_window;
    std::vector<int> ids;
    if (w.m_menu != nullptr)
        MenuCommands(w.m_menu, ids);
    for (const int id : ids) {
        const CmdUI ui = m_commands.State(id);
        EnableMenuItem(w.m_menu, static_cast<UINT>(id), MF_BYCOMMAND | (ui.enabled ? MF_ENABLED : MF_GRAYED));
        // `checked` is optional: without a value the item's check mark is left alone.
        if (ui.checked)
            CheckMenuItem(w.m_menu, static_cast<UINT>(id), MF_BYCOMMAND | (*ui.checked ? MF_CHECKED : MF_UNCHECKED));
    }
    if (w.m_toolbar != nullptr) {
        const int buttons = static_cast<int>(SendMessageW(w.m_toolbar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < buttons; ++i) {
            TBBUTTON button{};
            SendMessageW(w.m_toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
            // Separators have no command to ask about.
            if ((button.fsStyle & BTNS_SEP) != 0)
                continue;
            SendMessageW(w.m_toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(button.idCommand),
                         MAKELPARAM(m_commands.State(button.idCommand).enabled ? TRUE : FALSE, 0));
        }
    }
}

void CFrameWnd::RemoveMaximizeBox()
{
    HWND hwnd = m_window->Handle();
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // The sizing border goes along with the maximize box, so the user can't drag the frame to
    // another size either.
    style &= ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX | WS_THICKFRAME);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    // The window's frame is cached; SWP_FRAMECHANGED makes the new style take effect, while the
    // other flags leave position, size and order untouched.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CFrameWnd::SetIcon(int iconId)
{
    FrameWindow& w = *m_window;
    w.m_icon = LoadIconW(Module(), MAKEINTRESOURCEW(iconId));
    if (w.m_icon == nullptr)
        return;
    SendMessageW(w.Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.m_icon));
    SendMessageW(w.Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.m_icon));
}

void CFrameWnd::LoadMenu(int menuId)
{
    FrameWindow& w = *m_window;
    w.m_menu = LoadMenuW(Module(), MAKEINTRESOURCEW(menuId));
    if (w.m_menu != nullptr)
        ::SetMenu(w.Handle(), w.m_menu);
}

CWnd CFrameWnd::LoadToolBar(const ToolBarResource& toolbar)
{
    FrameWindow& w = *m_window;
    w.m_toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                                  WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP,
                                  0, 0, 0, 0, w.Handle(), nullptr, Module(), nullptr);
    // The toolbar must know the structure's size before any buttons are added.
    SendMessageW(w.m_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Pixels drawn in exactly this magenta become transparent as well, not just the "None" ones.
    const COLORREF transparent = RGB(255, 0, 255);
    HIMAGELIST images = ImageList_Create(toolbar.imageSize.cx, toolbar.imageSize.cy, ILC_COLOR24 | ILC_MASK,
                                         static_cast<int>(toolbar.images.size()), 0);
    for (const char* const* xpm : toolbar.images) {
        HBITMAP bitmap = BitmapFromXpm(xpm, transparent);
        ImageList_AddMasked(images, bitmap, transparent);
        // The image list has its own copy of the pixels, so the bitmap can go.
        DeleteObject(bitmap);
    }
    SendMessageW(w.m_toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (const int id : toolbar.buttons) {
        TBBUTTON button{};
        if (id == ID_SEPARATOR) {
            button.fsStyle = BTNS_SEP;
        } else {
            // Separators use up no image: for the buttons {A, separator, B}, A gets image 0 and B
            // image 1. The images must therefore come in the order of the real buttons.
            button.iBitmap = image++;
            button.idCommand = id;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    SendMessageW(w.m_toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(w.m_toolbar, TB_AUTOSIZE, 0, 0);
    CWnd handle;
    handle.Attach(ToNative(w.m_toolbar));
    return handle;
}

CWnd CFrameWnd::SetIndicators(const std::vector<int>& ids)
{
    FrameWindow& w = *m_window;
    w.m_status = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, w.Handle(),
                                 nullptr, Module(), nullptr);
    w.m_paneIds = ids;
    w.m_idleMessage = Wide(LoadString(AFX_IDS_IDLEMESSAGE));
    // Indicator panes as wide as their strings, from the right; the message
    // pane takes the rest.
    HDC dc = GetDC(w.m_status);
    // The strings are measured in the status bar's own font; the context's default font would give
    // widths that don't match the drawn text.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(w.m_status, WM_GETFONT, 0, 0)));
    std::vector<int> widths;
    for (const int id : ids) {
        if (id == ID_SEPARATOR) {
            // The message pane has no width of its own; Layout computes its edge from what the
            // indicators leave.
            widths.push_back(0);
            continue;
        }
        const std::wstring text = Wide(LoadString(id));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widths.push_back(size.cx + 12);
    }
    SelectObject(dc, old);
    ReleaseDC(w.m_status, dc);
    w.m_paneWidths = widths;
    // Layout creates the panes from m_paneWidths, so it has to follow that assignment and precede
    // the texts set below.
    w.Layout();
    SendMessageW(w.m_status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(w.m_idleMessage.c_str()));
    w.UpdateIndicators();
    // Lock keys can change while another window has the focus, so Handle polls them on this timer,
    // four times a second.
    SetTimer(w.Handle(), kLockKeyTimer, 250, nullptr);
    CWnd handle;
    handle.Attach(ToNative(w.m_status));
    return handle;
}

// The text pane `index` shows now, read back from the control; empty without a status bar or for
// an index out of range. A dark indicator gives an empty string too.
std::string CFrameWnd::PaneText(int index) const
{
    FrameWindow& w = *m_window;
    if (w.m_status == nullptr || index < 0 || static_cast<std::size_t>(index) >= w.m_paneIds.size())
        return {};
    // Only the low word is the length; the high word describes how the text is drawn.
    const auto length = LOWORD(SendMessageW(w.m_status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(w.m_status, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return Narrow(text);
}

void CFrameWnd::LoadAccelTable(int tableId)
{
    // The system frees a loaded table with the module.
    m_window->m_accel = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(tableId));
}

void CFrameWnd::OnMenuPopup(int id, std::function<void()> handler)
{
    // Handlers for the same id add up and run in the order they were registered.
    m_window->m_popupHandlers[id].push_back(std::move(handler));
}

// Shows `texts` as consecutive commands from firstId on. With firstId 100, {"a", "b", "c"} renames
// item 100 and inserts 101 and 102 after it; a following {"x"} deletes those two and renames 100
// again. Item firstId itself is never deleted, since PopupHolding finds the popup by it. The
// placeholder and the item count are kept once per frame, so one frame can have one such list.
void CFrameWnd::SetMenuItems(int firstId, const std::vector<std::string>& texts)
{
    FrameWindow& w = *m_window;
    HMENU popup = w.m_menu != nullptr ? PopupHolding(w.m_menu, firstId) : nullptr;
    if (popup == nullptr)
        return;
    // The item's own text is saved before the first renaming, to be shown again when the list is
    // empty.
    if (w.m_placeholder.empty()) {
        wchar_t text[256] = {};
        GetMenuStringW(popup, static_cast<UINT>(firstId), text, 256, MF_BYCOMMAND);
        w.m_placeholder = text;
    }
    for (int i = 1; i <= w.m_addedItems; ++i)
        DeleteMenu(popup, static_cast<UINT>(firstId + i), MF_BYCOMMAND);
    w.m_addedItems = 0;
    const std::wstring first = texts.empty() || texts.front().empty() ? w.m_placeholder : Wide(texts.front());
    ModifyMenuW(popup, static_cast<UINT>(firstId), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(firstId),
                first.c_str());
    int position = -1;
    // The position is looked up only after the old items are gone.
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (GetMenuItemID(popup, i) == static_cast<UINT>(firstId))
            position = i;
    }
    for (std::size_t i = 1; i < texts.size(); ++i) {
        // Inserting at position + i keeps the order: with the first item at 3, the next ones go to
        // 4 and 5.
        InsertMenuW(popup, static_cast<UINT>(position + static_cast<int>(i)), MF_BYPOSITION | MF_STRING,
                    static_cast<UINT_PTR>(firstId + static_cast<int>(i)), Wide(texts[i]).c_str());
        ++w.m_addedItems;
    }
    // Renamed and inserted items start out enabled, so their real states are applied again.
    UpdateCommandUI();
}

void CFrameWnd::SetActiveView(CView* view)
{
    // The frame takes ownership of `view` and lets go of the previous one; nullptr leaves the
    // frame without a view.
    m_pActiveView.reset(view);
    if (view != nullptr) {
        view->m_pFrame = this;
        view->m_pDocument = m_pDocument;
        HWND child = view->GetSafeHwnd()->Handle();
        // The view becomes a child before Layout runs, because Layout's coordinates are relative
        // to the frame's client area.
        SetParent(child, m_window->Handle());
        ::ShowWindow(child, SW_SHOW);
        m_window->Layout();
    }
}

void CFrameWnd::UpdateFrameTitle()
{
    SetWindowTextW(m_window->Handle(), Wide(Caption()).c_str());
}

std::string CFrameWnd::GetWindowText() const
{
    const int length = GetWindowTextLengthW(m_window->Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(m_window->Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

void CFrameWnd::FocusView()
{
    // A frame that was already active gets no WM_ACTIVATE, which would give
    // the focus back: the view's first tab stop takes it here.
    HWND view = m_window->ViewHandle();
    HWND focus = GetFocus();
    // A control of the view that already has the focus keeps it.
    if (view != nullptr && (focus == nullptr || !IsChild(view, focus)))
        SetFocus(GetNextDlgTabItem(view, nullptr, FALSE));
}

void CFrameWnd::ShowWindow(bool show)
{
    ::ShowWindow(m_window->Handle(), show ? SW_SHOW : SW_HIDE);
    // A hidden window's menu bar has no height yet: a fitted frame fits
    // again once shown.
    if (show && m_window->m_fixed)
        ResizeToFitView();
    if (show)
        UpdateWindow(m_window->Handle());
}

bool CFrameWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_window->Handle()) != 0;
}

void CFrameWnd::ActivateFrame()
{
    SetForegroundWindow(m_window->Handle());
    SetActiveWindow(m_window->Handle());
}

bool CFrameWnd::Close()
{
    // SendMessageW returns only after WM_CLOSE has been handled, save prompt included, so the
    // visibility below is the outcome: still visible means that the user cancelled.
    SendMessageW(m_window->Handle(), WM_CLOSE, 0, 0);
    return !IsWindowVisible();
}

void CFrameWnd::ResizeToFitView()
{
    FrameWindow& w = *m_window;
    HWND view = w.ViewHandle();
    if (view == nullptr)
        return;
    // The bars are laid out first so that the heights measured below are current.
    w.Layout();
    RECT viewRect{};
    GetWindowRect(view, &viewRect);
    const int width = viewRect.right - viewRect.left;
    int height = viewRect.bottom - viewRect.top;
    for (HWND bar : {w.m_toolbar, w.m_status}) {
        if (bar != nullptr && ::IsWindowVisible(bar)) {
            RECT r{};
            GetWindowRect(bar, &r);
            height += r.bottom - r.top;
        }
    }
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(w.Handle(), GWL_STYLE)), w.m_menu != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(w.Handle(), GWL_EXSTYLE)));
    // From here on WM_GETMINMAXINFO holds the frame to m_fixedSize.
    w.m_fixed = true;
    w.m_fixedSize = {rect.right - rect.left, rect.bottom - rect.top};
    // The frame's edges and menu bar may take other room than the metrics
    // say (a menu bar that wraps, a window manager's frame): the client
    // area is measured and the frame corrected until it fits.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetWindowPos(w.Handle(), nullptr, 0, 0, w.m_fixedSize.cx, w.m_fixedSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(w.Handle(), &client);
        // If a 400 by 300 view finds a client area of 400 by 280 because the menu bar wraps, dy is
        // 20; the frame grows by 20 and the next pass measures a fit and stops. After three passes
        // the last correction is stored but not applied here.
        const int dx = width - (client.right - client.left);
        const int dy = height - (client.bottom - client.top);
        if (dx == 0 && dy == 0)
            break;
        w.m_fixedSize.cx += dx;
        w.m_fixedSize.cy += dy;
    }
    w.Layout();
}

void CFrameWnd::OnDropFiles(std::function<void(const std::vector<std::string>& files)> handler)
{
    m_dropHandler = std::move(handler);
    // An empty handler turns dropping off again.
    DragAcceptFiles(m_window->Handle(), m_dropHandler ? TRUE : FALSE);
}

}  // namespace platform
