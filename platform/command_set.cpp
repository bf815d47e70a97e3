/*
 * Turns one list of command definitions into a menu bar, a toolbar and an accelerator table, each
 * in a single pass that keeps the list's order. The three functions share no state; the command id
 * ties their results together.
 */
#include "platform/command_set.h"

#include "platform/framework_ids.h"

#include <algorithm>

namespace platform {

std::vector<MenuItem> BuildMenu(const std::vector<CommandDef>& commands)
{
    std::vector<MenuItem> bar;
    for (const auto& command : commands) {
        if (command.popup.empty())
            continue;
        auto popup = std::find_if(bar.begin(), bar.end(), [&](const MenuItem& p) { return p.text == command.popup; });
        if (popup == bar.end()) {
            bar.push_back(MenuItem{0, command.popup, false, {}});
            // push_back may reallocate and invalidates the old end iterator, so the new popup is
            // taken again as the last element.
            popup = bar.end() - 1;
        }
        if (command.menuSeparatorBefore)
            popup->items.push_back(MenuItem{});
        popup->items.push_back(MenuItem{command.id, command.menuText, command.grayed, {}});
    }
    return bar;
}

ToolBarResource BuildToolBar(const std::vector<CommandDef>& commands, Size imageSize)
{
    ToolBarResource toolbar{.imageSize = imageSize, .buttons = {}, .images = {}};
    for (const auto& command : commands) {
        if (command.image == nullptr)
            continue;
        if (command.toolbarSeparatorBefore)
            toolbar.buttons.push_back(ID_SEPARATOR);
        toolbar.buttons.push_back(command.id);
        // Separators add no image, so the two lists can differ in length: A, then B with a
        // separator before it, gives three button entries but two images.
        toolbar.images.push_back(command.image);
    }
    return toolbar;
}

std::vector<Accelerator> BuildAccelerators(const std::vector<CommandDef>& commands)
{
    std::vector<Accelerator> table;
    for (const auto& command : commands) {
        for (const KeyStroke keys : command.keys)
            table.push_back(Accelerator{keys, command.id});
    }
    return table;
}

}  // namespace platform
