/*
 * Maps resource ids to functions that build dialogs, menus and accelerator tables, and gives the
 * platform the three lookups. The tables hold only ids and function pointers, so a dialog or menu
 * is built when it is asked for, and anew each time. An unknown id yields nullopt.
 */
#include "res/resource_tables.h"

#include "res/dialog_templates.h"
#include "res/main_frame_resources.h"
#include "res/resource.h"

namespace res {

const std::vector<DialogResource>& DialogResources()
{
    static const std::vector<DialogResource> dialogs{
        {.id = IDD_ABOUTBOX, .make = &AboutTemplate},
        {.id = IDD_ORVANE_FORM, .make = &FormTemplate},
    };
    return dialogs;
}

const std::vector<FrameResource>& FrameResources()
{
    static const std::vector<FrameResource> frames{{.id = IDR_MAINFRAME, .commands = &MainCommands}};
    return frames;
}

namespace {

// The pointer leads into the static list, so it stays valid after the call; nullptr means an
// unknown id.
const FrameResource* FindFrame(int id)
{
    for (const FrameResource& frame : FrameResources()) {
        if (frame.id == id)
            return &frame;
    }
    return nullptr;
}

}  // namespace

std::optional<platform::DialogTemplate> FindDialog(int id)
{
    for (const DialogResource& dialog : DialogResources()) {
        if (dialog.id == id)
            return dialog.make();
    }
    return std::nullopt;
}

std::optional<std::vector<platform::MenuItem>> FindMenu(int id)
{
    const FrameResource* frame = FindFrame(id);
    if (frame == nullptr)
        return std::nullopt;
    // The menu and the accelerators come from the same command list, so a change to a command
    // reaches both.
    return platform::BuildMenu(frame->commands());
}

std::optional<std::vector<platform::Accelerator>> FindAccelerators(int id)
{
    const FrameResource* frame = FindFrame(id);
    if (frame == nullptr)
        return std::nullopt;
    return platform::BuildAccelerators(frame->commands());
}

void RegisterResourceTables()
{
    platform::SetResourceTable({.dialog = &FindDialog, .menu = &FindMenu, .accelerators = &FindAccelerators});
}

}  // namespace res
