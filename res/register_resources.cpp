/*
 * Hands the platform the lookup functions for texts, dialogs, menus and accelerators, and the icon
 * list itself.
 */
#include "res/register_resources.h"

#include "res/icons.h"
#include "res/resource_tables.h"
#include "res/string_table.h"

namespace res {

void RegisterResources()
{
    RegisterStringTable();
    RegisterResourceTables();
    platform::SetIconTable(Icons());
}

}  // namespace res
