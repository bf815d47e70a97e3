#pragma once
// The main frame's resources (all IDR_MAINFRAME): the menu bar, the
// accelerator keys and the toolbar with its images.

#include "platform/accelerators.h"
#include "platform/frame_resources.h"

#include <vector>

namespace res {

std::vector<platform::MenuItem> MainMenu();
std::vector<platform::Accelerator> MainAccelerators();
// Needs a running QGuiApplication (the images are pixmaps).
platform::ToolBarResource MainToolBar();

}  // namespace res
