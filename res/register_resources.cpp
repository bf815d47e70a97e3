#include "res/register_resources.h"

#include "res/icons.h"
#include "res/string_table.h"

namespace res {

void RegisterResources()
{
    RegisterStringTable();
    platform::SetIconTable(Icons());
}

}  // namespace res
