; SPDX-License-Identifier: MIT
; The Windows installer: makensis -DVERSION=... -DSTAGE=<installed tree> -DOUTFILE=... -DICON=...
;   -DPROGRAM=... -DDESCRIPTION=... -DCOPYRIGHT=... -DWEB=... -DFILE_LIST=... -DRECORD_LIST=...
;   -DOWN_FOLDERS=... -DSIZE_KB=...
; Installs for every user into Program Files (HKLM; administrators only), or for the user alone
; into %LOCALAPPDATA%\Programs (HKCU; no administrator rights), with a Start-menu entry, an
; uninstaller and an entry in the list of installed programs. /S installs and uninstalls
; without a question, /ALLUSERS and /CURRENTUSER choose; without them an administrator installs
; for every user and anyone else for themselves.
Unicode true
; A 32-bit installer does not start where only 64-bit Windows programs run (wine64).
Target amd64-unicode
SetCompressor /SOLID lzma
; Administrators are asked to elevate, so that they can install for everyone; others run as
; they are and install for themselves.
RequestExecutionLevel highest

!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "TextFunc.nsh"
!include "nsDialogs.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zumetra"
; The list of every program file any version installed, kept in the install folder: the
; uninstaller removes them all, and nothing else the folder holds.
!define RECORD "installed-files.txt"
; Exit codes of a silent run.
!define EXIT_NEEDS_ADMIN 4
!define EXIT_RUNNING 5

Name "Zumetra"
Caption "Zumetra ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails show
ShowUninstDetails show
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Slovak.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1051 "ProductName" "Zumetra"
VIAddVersionKey /LANG=1051 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "FileDescription" "Zumetra ${VERSION}"
VIAddVersionKey /LANG=1051 "CompanyName" "Zumetra authors"
VIAddVersionKey /LANG=1051 "LegalCopyright" "${COPYRIGHT}"

Var allUsers
Var isAdmin
Var modeAllUsers
Var modeCurrentUser

Page custom chooseModePage chooseModeLeave
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!macro ModeFunctions UN
; /ALLUSERS or /CURRENTUSER on the command line; otherwise an administrator's is all users.
Function ${UN}readMode
    SetRegView 64
    UserInfo::GetAccountType
    Pop $0
    StrCpy $isAdmin 0
    ${If} $0 == "Admin"
        StrCpy $isAdmin 1
    ${EndIf}
    StrCpy $allUsers $isAdmin
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/ALLUSERS" $2
    ${IfNot} ${Errors}
        StrCpy $allUsers 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/CURRENTUSER" $2
    ${IfNot} ${Errors}
        StrCpy $allUsers 0
    ${EndIf}
    ${If} $allUsers == 1
    ${AndIf} $isAdmin == 0
        MessageBox MB_ICONSTOP "Inštalácia pre všetkých používateľov potrebuje práva správcu." /SD IDOK
        SetErrorLevel ${EXIT_NEEDS_ADMIN}
        Quit
    ${EndIf}
    ${If} $allUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; A running program's files cannot all be replaced or removed: a running .exe cannot be opened
; for writing. Asked again until it has ended or the user gives up; a silent run gives up.
Function ${UN}waitUntilNotRunning
    ${Do}
        StrCpy $1 0
        ${ForEach} $2 0 1 + 1
            ${If} $2 == 0
                StrCpy $3 "$INSTDIR\zumetra.exe"
            ${Else}
                StrCpy $3 "$INSTDIR\zumetra-cli.exe"
            ${EndIf}
            ${If} ${FileExists} $3
                ClearErrors
                FileOpen $0 $3 a
                ${If} ${Errors}
                    StrCpy $1 1
                ${Else}
                    FileClose $0
                ${EndIf}
            ${EndIf}
        ${Next}
        ${If} $1 == 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Zumetra je spustená z priečinka $INSTDIR. Ukončite ju a skúste znova." \
            /SD IDCANCEL IDRETRY again
        SetErrorLevel ${EXIT_RUNNING}
        Quit
        again:
    ${Loop}
FunctionEnd
!macroend
!insertmacro ModeFunctions ""
!insertmacro ModeFunctions "un."

; The folder and the earlier install of the chosen mode.
Function setMode
    ${If} $allUsers == 1
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\Zumetra"
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        SetShellVarContext current
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Zumetra"
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ; An update goes where the last install went.
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

Function .onInit
    Call readMode
    Call setMode
FunctionEnd

Function chooseModePage
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 24u "Pre koho sa má Zumetra nainštalovať?"
    Pop $0
    ${NSD_CreateRadioButton} 10u 30u 100% 12u "Pre &všetkých používateľov (potrebuje práva správcu)"
    Pop $modeAllUsers
    ${NSD_CreateRadioButton} 10u 46u 100% 12u "&Len pre mňa"
    Pop $modeCurrentUser
    ${If} $isAdmin == 0
        EnableWindow $modeAllUsers 0
    ${EndIf}
    ${If} $allUsers == 1
        ${NSD_Check} $modeAllUsers
    ${Else}
        ${NSD_Check} $modeCurrentUser
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function chooseModeLeave
    ${NSD_GetState} $modeAllUsers $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $allUsers 1
    ${Else}
        StrCpy $allUsers 0
    ${EndIf}
    Call setMode
FunctionEnd

Section "Zumetra"
    Call waitUntilNotRunning
    ${If} $allUsers == 1
        StrCpy $R0 "/ALLUSERS"
    ${Else}
        StrCpy $R0 "/CURRENTUSER"
    ${EndIf}
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; Added to what earlier versions recorded.
    FileOpen $0 "$INSTDIR\${RECORD}" a
    FileSeek $0 0 END
    !include "${RECORD_LIST}"
    FileClose $0
    CreateShortCut "$SMPROGRAMS\Zumetra.lnk" "$INSTDIR\${PROGRAM}" "" "" 0 SW_SHOWNORMAL "" \
        "${DESCRIPTION}"
    ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
    ; SHCTX is HKLM for all users, HKCU for one.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zumetra"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Zumetra authors"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$3$2$1"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${WEB}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $R0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $R0 /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; The folder is the uninstaller's own.
Function un.onInit
    Call un.readMode
FunctionEnd

; Whether $1, a recorded name, is a file inside the install folder: no drive, no way up, not
; the root. Leaves 1 or 0 in $2.
Function un.isInsideName
    StrCpy $2 0
    StrCpy $3 $1 1
    ${If} $1 == ""
    ${OrIf} $3 == "\"
    ${OrIf} $3 == "/"
        Return
    ${EndIf}
    StrLen $4 $1
    StrCpy $5 0
    ${DoWhile} $5 < $4
        StrCpy $3 $1 1 $5
        ${If} $3 == ":"
            Return
        ${EndIf}
        StrCpy $3 $1 2 $5
        ${If} $3 == ".."
            Return
        ${EndIf}
        IntOp $5 $5 + 1
    ${Loop}
    StrCpy $2 1
FunctionEnd

Function un.removeRecorded
    ClearErrors
    FileOpen $0 "$INSTDIR\${RECORD}" r
    ${If} ${Errors}
        Return
    ${EndIf}
    ${Do}
        ClearErrors
        FileRead $0 $1
        ${If} ${Errors}
            ${Break}
        ${EndIf}
        ${TrimNewLines} $1 $1
        Call un.isInsideName
        ${If} $2 == 1
            Delete "$INSTDIR\$1"
        ${EndIf}
    ${Loop}
    FileClose $0
FunctionEnd

Section "Uninstall"
    Call un.waitUntilNotRunning
    Delete "$SMPROGRAMS\Zumetra.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; What this version and every earlier one installed; a file of the user's own stays.
    !include "${FILE_LIST}"
    Call un.removeRecorded
    Delete "$INSTDIR\${RECORD}"
    ; Folders that hold only the program's own files, whatever a version put in them.
    !include "${OWN_FOLDERS}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
