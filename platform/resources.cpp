/*
 * Keeps the icon list and the table of lookup functions in function-local statics, so each is
 * built on its first use, whatever the start-up order of other files. The setters overwrite them
 * whole; the finders pass an id on to the matching lookup.
 */
#include "platform/resources.h"

namespace platform {

namespace {

std::vector<IconFile>& Icons()
{
    static std::vector<IconFile> table;
    return table;
}

ResourceTable& Table()
{
    static ResourceTable table;
    return table;
}

}  // namespace

void SetIconTable(std::vector<IconFile> icons)
{
    Icons() = std::move(icons);
}

const std::vector<IconFile>& IconTable()
{
    return Icons();
}

void SetResourceTable(const ResourceTable& table)
{
    Table() = table;
}

std::optional<DialogTemplate> FindDialogTemplate(int id)
{
    // Before a table is installed every lookup is null, and a null one must not be called, so any
    // id finds nothing.
    return Table().dialog != nullptr ? Table().dialog(id) : std::nullopt;
}

std::optional<std::vector<MenuItem>> FindMenuBar(int id)
{
    return Table().menu != nullptr ? Table().menu(id) : std::nullopt;
}

std::optional<std::vector<Accelerator>> FindAcceleratorTable(int id)
{
    return Table().accelerators != nullptr ? Table().accelerators(id) : std::nullopt;
}

}  // namespace platform
