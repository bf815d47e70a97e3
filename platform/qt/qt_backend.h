#pragma once
// The Qt backend's headers include this first: they are for the backend's
// own files and its tests, on Linux only.

#if defined(_WIN32)
#error "platform/qt is the Linux backend; Windows builds use platform/win32"
#endif
