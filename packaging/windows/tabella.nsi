; The installer a teacher or a school's technician runs: Tabella for every user of the
; computer, in Program Files, with its entry in the Start menu and an uninstaller in the
; list of installed programs. "/S" installs (and the uninstaller uninstalls) without a word.
; Installed over an older Tabella, it replaces it in place: the old version's own uninstaller
; takes its files away first (keeping the users' settings), then the new files go in the same
; folder, under the same entry. The uninstaller asks whether to remove the settings of the
; user who runs it too; silently it keeps them.
; makensis -DVERSION=1.0 -DSTAGE=<installed files> -DOUT=<setup.exe> tabella.nsi

; A 64-bit installer: Tabella is a 64-bit program, and 64-bit Windows runs it natively.
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

Name "Tabella"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\Tabella"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Tabella ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabella"
!define MUI_ICON "${STAGE}\tabella.ico"
!define MUI_UNICON "${STAGE}\tabella.ico"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "Tabella"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di Tabella"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Tabella"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Tabella funziona solo su Windows a 64 bit." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; Over an installed Tabella: in its folder.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" +2
    StrCpy $INSTDIR $0
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Tabella"
    ; An older version's files go first, by its own uninstaller, run in place and silently.
    IfFileExists "$INSTDIR\disinstalla.exe" 0 nuovo
        ExecWait '"$INSTDIR\disinstalla.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\disinstalla.exe"
    nuovo:
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\disinstalla.exe"
    CreateShortcut "$SMPROGRAMS\Tabella.lnk" "$INSTDIR\tabella.exe" "" "$INSTDIR\tabella.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tabella"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tabella"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tabella.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\disinstalla.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Tabella.lnk"
    ; Only what the installer put there: the folder goes if nothing else is in it.
!include "${FILELIST}"
    Delete "$INSTDIR\disinstalla.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The settings are the user's: kept, unless the user says to remove them.
    MessageBox MB_YESNO|MB_ICONQUESTION \
        "Togliere anche le impostazioni di Tabella salvate per questo utente?" \
        /SD IDNO IDNO tenute
        SetShellVarContext current
        RMDir /r "$APPDATA\Tabella"
        SetShellVarContext all
    tenute:
SectionEnd
