#include "res/register_resources.h"

#include "res/icons.h"

namespace res {

// The strings, dialogs, menus and accelerator tables are the executable's
// own resources (orvane_resources.rc), which the platform loads by id.
void RegisterResources()
{
    platform::SetIconTable(Icons());
}

}  // namespace res
