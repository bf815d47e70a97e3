#pragma once
// The system's event loop, as the application runs it.

namespace platform {

// Delivers the system's events to the windows until the application's main
// window has closed.
void RunMessageLoop();

}  // namespace platform
