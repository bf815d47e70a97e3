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

const ResourceTable& Resources()
{
    return Table();
}

}  // namespace platform
