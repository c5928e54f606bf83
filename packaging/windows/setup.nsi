; SPDX-FileCopyrightText: 2027 TamburekPlus contributors
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows setup. scripts/windows/package runs makensis in the deployed
; folder with VERSION, VERSION4 (four numbers), FILES (the folder of the
; generated file lists), OUTFILE, ICON and WIZARD (the picture beside the
; first and last pages) defined.
Target amd64-unicode
Unicode true
ManifestDPIAware true
SetCompressor /SOLID /FINAL lzma
SetCompressorDictSize 32
RequestExecutionLevel highest

!define PRODUCT "TamburekPlus"
!define PUBLISHER "TamburekPlus contributors"
!define UNINSTALL_LIST "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_LIST}\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1045 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator programu ${PRODUCT}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© ${PUBLISHER}, GPL-3.0-or-later"

; Without administrator rights for the current user, with them for everyone;
; /CurrentUser and /AllUsers choose on the command line (with /S too).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Do uruchomienia $(^Name) potrzebne są uprawnienia administratora."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Do uruchomienia $(^Name) potrzebne są uprawnienia administratora."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "To konto nie ma uprawnień, by zainstalować $(^Name) dla wszystkich użytkowników tego komputera."
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  ; The uninstaller removes the copy it belongs to: the one whose folder it is
  ; in. MultiUser takes the folder from the registry of the mode it picks,
  ; which for an administrator is the all-users copy.
  StrCpy $1 $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  StrCpy $INSTDIR $1
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Call un.MultiUser.InstallMode.CurrentUser
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
      ${If} $MultiUser.Privileges != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "$(^Name) zainstalowano dla wszystkich użytkowników: do odinstalowania potrzebne są uprawnienia administratora." /SD IDOK
        Quit
      ${EndIf}
      Call un.MultiUser.InstallMode.AllUsers
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Program"
  ; Whether the folder that holds the program's folder is made here (the
  ; per-user programs folder may not be there yet), kept over a reinstall.
  ReadRegDWORD $4 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
  ${GetParent} "$INSTDIR" $5
  ${IfNot} ${FileExists} "$5\*.*"
    StrCpy $4 1
  ${EndIf}
  SetOutPath "$INSTDIR"
  !include "${FILES}/install-files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tamburekplus.exe" "" "$INSTDIR\tamburekplus.ico" 0

  ; Whether this setup was the first to need the list of installed programs
  ; (a user's may not be there yet), kept over a reinstall for the uninstaller.
  ReadRegDWORD $3 SHCTX "${UNINSTALL_KEY}" "MadeUninstallList"
  ClearErrors
  EnumRegKey $0 SHCTX "${UNINSTALL_LIST}" 0
  ${If} ${Errors}
    StrCpy $3 1
  ${EndIf}
  ${If} $3 == 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeUninstallList" 1
  ${EndIf}
  ${If} $4 == 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeParentFolder" 1
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tamburekplus.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.tamburekplus.example/"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${FILES}/uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The entry only where it is this copy's, not another copy's in the same list.
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
    ReadRegDWORD $2 SHCTX "${UNINSTALL_KEY}" "MadeUninstallList"
    ReadRegDWORD $3 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
    ${If} $3 == 1
      ${GetParent} "$INSTDIR" $4
      RMDir "$4"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $2 == 1
      DeleteRegKey /ifempty /ifnovalues SHCTX "${UNINSTALL_LIST}"
    ${EndIf}
  ${EndIf}
SectionEnd
