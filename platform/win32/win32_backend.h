#pragma once
// The Win32 backend's headers include this first: they are for the backend's
// own files, on Windows only.

#if !defined(_WIN32)
#error "platform/win32 is the Windows backend; Linux builds use platform/qt"
#endif
