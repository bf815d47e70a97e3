#include "platform/resources.h"

namespace platform {

namespace {

std::vector<IconFile>& Table()
{
    static std::vector<IconFile> table;
    return table;
}

}  // namespace

void SetIconTable(std::vector<IconFile> icons)
{
    Table() = std::move(icons);
}

const std::vector<IconFile>& IconTable()
{
    return Table();
}

}  // namespace platform
