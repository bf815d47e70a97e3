#include "platform/command_set.h"

#include "platform/framework_ids.h"

#include <QImage>
#include <QPainter>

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
            popup = bar.end() - 1;
        }
        if (command.menuSeparatorBefore)
            popup->items.push_back(MenuItem{});
        popup->items.push_back(MenuItem{command.id, command.menuText, command.grayed, {}});
    }
    return bar;
}

ToolBarResource BuildToolBar(const std::vector<CommandDef>& commands, QSize imageSize)
{
    std::vector<int> buttons;
    std::vector<const char* const*> images;
    for (const auto& command : commands) {
        if (command.image == nullptr)
            continue;
        if (command.toolbarSeparatorBefore)
            buttons.push_back(ID_SEPARATOR);
        buttons.push_back(command.id);
        images.push_back(command.image);
    }
    QImage strip(imageSize.width() * static_cast<int>(images.size()), imageSize.height(),
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        QPainter painter(&strip);
        int x = 0;
        for (const char* const* xpm : images) {
            painter.drawImage(x, 0, QImage(xpm));
            x += imageSize.width();
        }
    }
    return ToolBarResource{imageSize, std::move(buttons), QPixmap::fromImage(strip)};
}

std::vector<Accelerator> BuildAccelerators(const std::vector<CommandDef>& commands)
{
    std::vector<Accelerator> table;
    for (const auto& command : commands) {
        for (const QKeyCombination keys : command.keys)
            table.push_back(Accelerator{keys, command.id});
    }
    return table;
}

}  // namespace platform
