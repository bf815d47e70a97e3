#pragma once
// The system's headers as the backend's files take them: wide calls, no
// min and max macros, and without the macros that would rename the
// framework's own LoadString, GetWindowText, SetWindowText and LoadMenu.

#include "platform/win32/win32_backend.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#undef LoadString
#undef GetWindowText
#undef SetWindowText
#undef LoadMenu
