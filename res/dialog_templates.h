#pragma once
// The dialog templates: the conversion form and the About box. Their fonts
// are metric stand-ins for the Japanese Windows fonts the layouts were made
// with: IPAGothic for "ＭＳ ゴシック", IPAPGothic for "MS UI Gothic".

#include "platform/dialog_template.h"

namespace res {

platform::DialogTemplate FormTemplate();
platform::DialogTemplate AboutTemplate();

}  // namespace res
