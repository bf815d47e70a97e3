#pragma once
// A window's accelerator table: keys that carry out commands. Its keys are
// tried before the focused control's own key handling: a key of the table
// carries out its command when that command is enabled and is consumed
// either way, so that a table key never reaches a control (Ctrl+C in an edit
// box copies nothing when Copy is disabled).

#include "platform/keys.h"

namespace platform {

struct Accelerator {
    KeyStroke keys;
    int command = 0;
};

}  // namespace platform
