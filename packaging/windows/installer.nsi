; SPDX-License-Identifier: MIT
; The Windows installer: makensis -DVERSION=... -DSTAGE=<installed tree> -DOUTFILE=... -DICON=...
; Installs for every user into Program Files, with a Start-menu entry, an uninstaller and an
; entry in the list of installed programs; /S installs and uninstalls without a question.
Unicode true
; A 32-bit installer does not start where only 64-bit Windows programs run (wine64).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "LogicLib.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zumetra"

Name "Zumetra"
Caption "Zumetra ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Zumetra"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Slovak.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1051 "ProductName" "Zumetra"
VIAddVersionKey /LANG=1051 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "FileDescription" "Zumetra ${VERSION}"
VIAddVersionKey /LANG=1051 "CompanyName" "Zumetra authors"
VIAddVersionKey /LANG=1051 "LegalCopyright" "MIT License"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Zumetra"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Zumetra.lnk" "$INSTDIR\${PROGRAM}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zumetra"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Zumetra authors"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Zumetra.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Only what the installer put there: a file of the user's own in the folder stays.
    !include "${FILE_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
