#pragma once
// The main frame's commands (IDR_MAINFRAME), each declared once: its menu
// item, toolbar button and accelerator keys. Its prompt and tip are the
// string table's entry under its id; its handler is bound by the object
// that carries it out.

#include "platform/command_set.h"

#include <vector>

namespace res {

std::vector<platform::CommandDef> MainCommands();

}  // namespace res
