#include "res/windows/resource_script.h"

#include "platform/command_set.h"
#include "res/resource_tables.h"
#include "res/string_table.h"

#include <string_view>

namespace res {

namespace {

// A quoted resource-script string: a quote is doubled, and a backslash, a
// tab and a line feed are written as escapes.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\"\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\t': quoted += "\\t"; break;
        case '\n': quoted += "\\n"; break;
        default: quoted += c; break;
        }
    }
    return quoted + "\"";
}

struct ControlStyle {
    const char* windowClass = nullptr;
    const char* style = nullptr;    // beside WS_CHILD | WS_VISIBLE
    const char* exStyle = nullptr;  // none when null
};

// Each kind of control as the dialog manager makes it. Labels show their text
// as it stands: an ampersand in a folder's name is no mnemonic.
ControlStyle StyleOf(const platform::DialogItem& item)
{
    using platform::ControlKind;
    switch (item.kind) {
    case ControlKind::Label:
        return {.windowClass = "STATIC",
                .style = "WS_GROUP | SS_LEFT | SS_NOPREFIX",
                .exStyle = item.sunken ? "WS_EX_CLIENTEDGE" : nullptr};
    case ControlKind::Icon: return {.windowClass = "STATIC", .style = "SS_ICON"};
    case ControlKind::ListBox:
        return {.windowClass = "LISTBOX",
                .style = "WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY"};
    case ControlKind::PushButton: return {.windowClass = "BUTTON", .style = "WS_TABSTOP | BS_PUSHBUTTON"};
    case ControlKind::DefaultButton:
        return {.windowClass = "BUTTON", .style = "WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON"};
    case ControlKind::Edit:
        return {.windowClass = "EDIT", .style = "WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT"};
    }
    return {.windowClass = "STATIC", .style = "SS_LEFT"};
}

void WriteDialog(std::string& rc, int id, const platform::DialogTemplate& dialog)
{
    const bool child = dialog.kind == platform::DialogKind::Child;
    rc += std::to_string(id) + " DIALOGEX 0, 0, " + std::to_string(dialog.size.cx) + ", "
        + std::to_string(dialog.size.cy) + "\n";
    rc += child ? "STYLE DS_SETFONT | WS_CHILD\n"
                : "STYLE DS_SETFONT | DS_MODALFRAME | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU\n";
    if (!child)
        rc += "CAPTION " + Quoted(dialog.caption) + "\n";
    rc += "FONT " + std::to_string(dialog.fontPoints) + ", " + Quoted(dialog.fontFamily) + ", "
        + std::to_string(dialog.fontWeight) + ", 0, " + std::to_string(dialog.fontCharset) + "\n";
    rc += "BEGIN\n";
    for (const platform::DialogItem& item : dialog.items) {
        const ControlStyle style = StyleOf(item);
        // An icon's text is the icon's resource id.
        const std::string text
            = item.kind == platform::ControlKind::Icon ? std::to_string(item.iconId) : Quoted(item.text);
        rc += "    CONTROL " + text + ", " + std::to_string(item.id != 0 ? item.id : -1) + ", "
            + Quoted(style.windowClass) + ", WS_CHILD | WS_VISIBLE | " + style.style + ", "
            + std::to_string(item.rect.x) + ", " + std::to_string(item.rect.y) + ", " + std::to_string(item.rect.cx)
            + ", " + std::to_string(item.rect.cy);
        if (style.exStyle != nullptr)
            rc += std::string(", ") + style.exStyle;
        rc += "\n";
    }
    rc += "END\n\n";
}

void WriteMenuItems(std::string& rc, const std::vector<platform::MenuItem>& items, const std::string& indent)
{
    rc += indent + "BEGIN\n";
    for (const platform::MenuItem& item : items) {
        if (!item.items.empty()) {
            rc += indent + "    POPUP " + Quoted(item.text) + "\n";
            WriteMenuItems(rc, item.items, indent + "    ");
        } else if (item.id == 0) {
            rc += indent + "    MENUITEM SEPARATOR\n";
        } else {
            rc += indent + "    MENUITEM " + Quoted(item.text) + ", " + std::to_string(item.id)
                + (item.grayed ? ", GRAYED" : "") + "\n";
        }
    }
    rc += indent + "END\n";
}

void WriteAccelerators(std::string& rc, int id, const std::vector<platform::Accelerator>& table)
{
    rc += std::to_string(id) + " ACCELERATORS\nBEGIN\n";
    for (const platform::Accelerator& a : table) {
        rc += "    " + std::to_string(a.keys.key) + ", " + std::to_string(a.command) + ", VIRTKEY";
        if ((a.keys.modifiers & platform::kShift) != 0)
            rc += ", SHIFT";
        if ((a.keys.modifiers & platform::kCtrl) != 0)
            rc += ", CONTROL";
        if ((a.keys.modifiers & platform::kAlt) != 0)
            rc += ", ALT";
        rc += "\n";
    }
    rc += "END\n\n";
}

}  // namespace

std::string WindowsResourceScript()
{
    std::string rc = "// orvane.exe's dialogs, menus, accelerator tables and strings, written by\n"
                     "// orvane-resource-script from the tables in res/. Do not edit: change the\n"
                     "// tables and write this file again.\n"
                     "#include <windows.h>\n"
                     "#pragma code_page(65001)\n"
                     "LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT\n\n";
    for (const DialogResource& dialog : DialogResources())
        WriteDialog(rc, dialog.id, dialog.make());
    for (const FrameResource& frame : FrameResources()) {
        const std::vector<platform::CommandDef> commands = frame.commands();
        rc += std::to_string(frame.id) + " MENU\n";
        WriteMenuItems(rc, platform::BuildMenu(commands), "");
        rc += "\n";
        WriteAccelerators(rc, frame.id, platform::BuildAccelerators(commands));
    }
    rc += "STRINGTABLE\nBEGIN\n";
    for (const auto& [id, text] : StringTable())
        rc += "    " + std::to_string(id) + ", " + Quoted(text) + "\n";
    rc += "END\n";
    return rc;
}

}  // namespace res
