; Orvane's per-user installer for Windows. It needs no administrator rights:
; the programs go under the user's own programs folder, and the Start menu
; entry, the .orvd association and the uninstall entry under
; HKEY_CURRENT_USER. /S installs and uninstalls silently.
;
; makensis defines (dist/windows/CMakeLists.txt passes them):
;   VERSION      the product version, four numbers
;   OUTFILE      where the installer is written
;   CONVERT_EXE  orvane-convert.exe
;   WINDOW_EXE   orvane.exe; without it the installer carries the converter
;                alone, with neither the Start menu entry nor the association
;                that only the window can serve

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include LogicLib.nsh

!define TYPE_ID "Orvane.Document"
!define EXTENSION ".orvd"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane"
; Where the window keeps its recent-file list: the registry key that it
; names, then its own name.
!define PROFILE_PARENT "Software\アプリケーション ウィザードで生成されたローカル アプリケーション"
!define PROFILE_KEY "${PROFILE_PARENT}\Orvane"

Name "Orvane"
Caption "Orvane ${VERSION} セットアップ"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "Orvane"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "Orvane セットアップ"
VIAddVersionKey /LANG=1041 "LegalCopyright" "2026 The Orvane developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=orvane-convert.exe" "${CONVERT_EXE}"
!ifdef WINDOW_EXE
    File "/oname=orvane.exe" "${WINDOW_EXE}"
    CreateShortcut "$SMPROGRAMS\Orvane.lnk" "$INSTDIR\orvane.exe"
    ; The association as the window writes it at every start, here for this
    ; copy: the window rewrites it with its own path when started elsewhere.
    WriteRegStr HKCU "${CLASSES}\${TYPE_ID}" "" "${TYPE_ID}"
    WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\DefaultIcon" "" "$INSTDIR\orvane.exe,1"
    WriteRegStr HKCU "${CLASSES}\${TYPE_ID}\shell\open\command" "" '"$INSTDIR\orvane.exe" "%1"'
    ; An extension that another program's type owns stays that program's.
    ReadRegStr $0 HKCU "${CLASSES}\${EXTENSION}" ""
    ${If} $0 == ""
    ${OrIf} $0 == "${TYPE_ID}"
        WriteRegStr HKCU "${CLASSES}\${EXTENSION}" "" "${TYPE_ID}"
    ${EndIf}
!endif
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orvane"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
!ifdef WINDOW_EXE
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvane.exe"
!endif
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Sets $0 to 1 when the open command in $1 starts this copy's orvane.exe,
; by its long or its short path, quoted or not; else to 0.
Function un.StartsThisCopy
    StrCpy $0 0
    StrCpy $2 $1 1
    ${If} $2 == '"'
        StrCpy $1 $1 "" 1
    ${EndIf}
    StrCpy $3 "$INSTDIR\orvane.exe"
    StrLen $4 $3
    StrCpy $2 $1 $4
    ${If} $2 == $3
        StrCpy $0 1
        Return
    ${EndIf}
    GetFullPathName /SHORT $3 "$INSTDIR\orvane.exe"
    ${If} $3 == ""
        Return
    ${EndIf}
    StrLen $4 $3
    StrCpy $2 $1 $4
    ${If} $2 == $3
        StrCpy $0 1
    ${EndIf}
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    ; The association goes when it is this copy's; one that another copy of
    ; the window wrote for itself stays.
    ReadRegStr $1 HKCU "${CLASSES}\${TYPE_ID}\shell\open\command" ""
    Call un.StartsThisCopy
    ${If} $0 == 1
        DeleteRegKey HKCU "${CLASSES}\${TYPE_ID}"
        ReadRegStr $1 HKCU "${CLASSES}\${EXTENSION}" ""
        ${If} $1 == "${TYPE_ID}"
            DeleteRegKey HKCU "${CLASSES}\${EXTENSION}"
        ${EndIf}
    ${EndIf}
    ; The recent-file list, and the key that holds it once nothing else is
    ; left in it.
    DeleteRegKey HKCU "${PROFILE_KEY}"
    DeleteRegKey /ifempty HKCU "${PROFILE_PARENT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Delete "$SMPROGRAMS\Orvane.lnk"
    Delete "$INSTDIR\orvane.exe"
    Delete "$INSTDIR\orvane-convert.exe"
    Delete "$INSTDIR\uninstall.exe"
    ; Files the user made here (a setting.orvd, headers) keep the folder.
    RMDir "$INSTDIR"
SectionEnd
