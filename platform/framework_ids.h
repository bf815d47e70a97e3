#pragma once
// Ids the framework itself knows: its standard commands, the status-bar
// indicators, the bar windows and the texts it shows on its own. An
// application's resource header adds its own ids beside these.

// A dialog's OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Commands.
inline constexpr int ID_SEPARATOR = 0;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_FILE_MRU_FILE16 = 57631;
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_CLEAR_ALL = 57633;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_REPEAT = 57640;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_WINDOW_SPLIT = 57653;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Status-bar indicators; their strings are the texts shown while lit.
inline constexpr int ID_INDICATOR_EXT = 59136;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;
inline constexpr int ID_INDICATOR_OVR = 59140;
inline constexpr int ID_INDICATOR_REC = 59141;

// The bars' window ids double as the View commands that show and hide them.
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Texts.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_SCSIZE = 61184;
inline constexpr int AFX_IDS_SCMOVE = 61185;
inline constexpr int AFX_IDS_SCMINIMIZE = 61186;
inline constexpr int AFX_IDS_SCMAXIMIZE = 61187;
inline constexpr int AFX_IDS_SCNEXTWINDOW = 61188;
inline constexpr int AFX_IDS_SCPREVWINDOW = 61189;
inline constexpr int AFX_IDS_SCCLOSE = 61190;
inline constexpr int AFX_IDS_SCRESTORE = 61202;
inline constexpr int AFX_IDS_SCTASKLIST = 61203;
inline constexpr int IDS_OPEN_TITLE = 61440;           // title of the Open dialog
inline constexpr int IDS_SAVE_AS_TITLE = 61441;        // title of the Save As dialog
inline constexpr int IDS_ALL_FILES_FILTER = 61442;     // the "all files" entry of their type lists
inline constexpr int IDS_UNTITLED = 61443;             // title of a document with no name
inline constexpr int IDS_FAILED_TO_OPEN_DOC = 61697;
inline constexpr int IDS_FAILED_TO_SAVE_DOC = 61698;
inline constexpr int IDS_ASK_TO_SAVE = 61699;          // the save prompt, "%1" is the title
inline constexpr int IDS_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int IDS_UNREGISTER_DONE = 61707;
inline constexpr int IDS_FILE_ERROR_FIRST = 61856;     // + the file error's cause, 0 to 14
inline constexpr int IDS_FILE_ERROR_LAST = 61870;
