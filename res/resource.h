#pragma once
// Orvane's resource ids, beside the framework's own.

#include "platform/framework_ids.h"

// Menu, accelerators, toolbar and its bitmap, the frame's icon and the
// document template's string share this id.
inline constexpr int IDR_MAINFRAME = 128;
// The document type's icon.
inline constexpr int IDR_ORVANETYPE = 129;

inline constexpr int IDP_OLE_INIT_FAILED = 100;

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_ORVANE_FORM = 101;

// Controls of the form.
inline constexpr int IDC_LIST_FILES = 1000;
inline constexpr int IDC_BUTTON_ADD = 1001;
inline constexpr int IDC_BUTTON_REMOVE = 1002;
inline constexpr int IDC_EDIT_OUTPUT = 1003;
inline constexpr int IDC_BUTTON_RUN = 1004;
inline constexpr int IDC_BUTTON_BROWSE = 1005;
inline constexpr int IDC_STATIC_FOLDER = 1006;
