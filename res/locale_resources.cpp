/*
 * Sets the platform's interface language to Japanese and its font to 9-point IPAPGothic.
 */
#include "res/locale_resources.h"

#include "platform/ui_locale.h"

namespace res {

void InstallLocaleResources()
{
    platform::SetUiLocale({.language = "ja", .fontFamily = "IPAPGothic", .fontPoints = 9});
}

}  // namespace res
