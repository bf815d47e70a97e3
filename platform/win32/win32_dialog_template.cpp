/*
 * Writes a DialogTemplate out as the bytes of an extended dialog template: a header, the caption
 * and font, then one aligned record per item. The layout has no field names, so the order and
 * width of the writes are the format, and moving one shifts everything after it. Icon items are
 * created empty; SetDialogIcons gives them their pictures once the window exists, finding them by
 * ids that both functions count in item order.
 */
#include "platform/win32/win32_dialog_template.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

#include <string>

namespace platform {

namespace {

// The face and size of the system's Japanese dialogs; wine maps the name to
// whatever Japanese font the prefix substitutes for it.
const wchar_t kUiFont[] = L"MS UI Gothic";
constexpr WORD kUiFontPoints = 9;

// Icon items have no id of their own; they are found by this one and their
// index.
constexpr int kFirstIconItem = 0x7000;

// Appends values low byte first, so Dword(0x00010002) becomes 02 00 01 00. AlignDword pads
// relative to the start of the buffer.
class Writer {
public:
    void Word(unsigned value)
    {
        m_bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        m_bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    void Dword(unsigned long value)
    {
        Word(static_cast<unsigned>(value & 0xFFFF));
        Word(static_cast<unsigned>((value >> 16) & 0xFFFF));
    }
    void Text(const std::wstring& text)
    {
        // wchar_t is 16 bits wide on Windows, so each unit fills one word; an empty text is just
        // the zero word.
        for (const wchar_t c : text)
            Word(static_cast<unsigned>(c));
        Word(0);
    }
    void AlignDword()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    // Moves the bytes out, so it belongs after the last write.
    std::vector<unsigned char> Take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

struct ItemClass {
    unsigned atom;
    DWORD style;
    DWORD exStyle;
};

ItemClass ClassOf(const DialogItem& item)
{
    // The atoms are the dialog manager's numbers for the system's classes: 0x0080 button, 0x0081
    // edit, 0x0082 static, 0x0083 list box. SS_NOPREFIX makes a label show "&" as it is instead of
    // underlining the next letter.
    switch (item.kind) {
    case ControlKind::Label:
        return {0x0082, SS_LEFT | SS_NOPREFIX, item.sunken ? static_cast<DWORD>(WS_EX_STATICEDGE) : 0};
    case ControlKind::Icon:
        return {0x0082, SS_ICON, 0};
    case ControlKind::ListBox:
        return {0x0083, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER, 0};
    case ControlKind::PushButton:
        return {0x0080, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::DefaultButton:
        return {0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::Edit:
        return {0x0081, ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_BORDER, 0};
    }
    return {0x0082, SS_LEFT, 0};
}

}  // namespace

std::vector<unsigned char> BuildDialogTemplate(const DialogTemplate& dialog, TemplateUse use)
{
    // DS_SETFONT promises the point size, weight, character set and face written after the
    // caption; the two must stay together.
    const DWORD style = DS_SETFONT
        | (use == TemplateUse::Form ? DS_CONTROL | WS_CHILD
                                    : DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Writer w;
    // Version 1 followed by 0xFFFF marks the extended template; without the pair the system would
    // read the older layout.
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(0);  // help id
    w.Dword(use == TemplateUse::Form ? WS_EX_CONTROLPARENT : 0);
    w.Dword(style);
    // Must equal the number of records the loop below writes, since the system reads exactly that
    // many.
    w.Word(static_cast<unsigned>(dialog.items.size()));
    w.Word(0);
    w.Word(0);
    w.Word(static_cast<unsigned>(dialog.size.cx));
    w.Word(static_cast<unsigned>(dialog.size.cy));
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(Wide(dialog.caption));
    w.Word(kUiFontPoints);
    w.Word(FW_NORMAL);
    w.Word(SHIFTJIS_CHARSET << 8);  // not italic (low byte), the Japanese character set (high byte)
    w.Text(kUiFont);
    int iconIndex = 0;
    for (const DialogItem& item : dialog.items) {
        // Each record must start on a four-byte boundary, and the texts before it vary in length:
        // after 50 bytes, two zeros are added.
        w.AlignDword();
        const ItemClass cls = ClassOf(item);
        w.Dword(0);
        w.Dword(cls.exStyle);
        w.Dword(WS_CHILD | WS_VISIBLE | cls.style);
        w.Word(static_cast<unsigned>(item.rect.x));
        w.Word(static_cast<unsigned>(item.rect.y));
        w.Word(static_cast<unsigned>(item.rect.cx));
        w.Word(static_cast<unsigned>(item.rect.cy));
        // Icons get 0x7000, 0x7001 and so on in place of their own id; other items keep theirs,
        // with 0 turned into -1, the usual id of a control nobody looks up.
        const int id = item.kind == ControlKind::Icon ? kFirstIconItem + iconIndex++
                                                      : (item.id != 0 ? item.id : -1);
        w.Dword(static_cast<unsigned long>(id));
        // 0xFFFF says that a class atom follows, not a class name.
        w.Word(0xFFFF);
        w.Word(cls.atom);
        // The system would take an icon item's text as the name of an icon resource, so it stays
        // empty.
        w.Text(item.kind == ControlKind::Icon ? std::wstring() : Wide(item.text));
        w.Word(0);  // no creation data
    }
    return w.Take();
}

void SetDialogIcons(void* dialogWindow, const DialogTemplate& dialog)
{
    HWND hwnd = static_cast<HWND>(dialogWindow);
    int iconIndex = 0;
    for (const DialogItem& item : dialog.items) {
        if (item.kind != ControlKind::Icon)
            continue;
        // The index advances even when the control or its icon is not found, so later icons still
        // match their ids. `dialog` must list its icons in the order the window was built from.
        HWND control = GetDlgItem(hwnd, kFirstIconItem + iconIndex++);
        // LoadIconW gives a shared icon, which nobody has to destroy.
        HICON icon = LoadIconW(Module(), MAKEINTRESOURCEW(item.iconId));
        if (control != nullptr && icon != nullptr)
            SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
}

}  // namespace platform
