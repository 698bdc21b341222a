; SPDX-FileCopyrightText: 2026 The Partilo developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The French installer of Partilo for 64-bit Windows: one folder under Program Files for every
; user of the machine, a Start-menu entry with the icon, an uninstaller, and a silent mode (/S)
; for deploying to a whole room. Built by scripts/windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DPRODUIT=folder -DICONE=file.ico
;            -DSORTIE=installer.exe [-DLICENCE=COPYING.txt] Partilo.nsi
; where the folder holds partilo.exe, Partilo.pdf, Licences\ and Sources\.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Partilo"

Name "Partilo"
Caption "Installation de Partilo ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Partilo"
BrandingText "Partilo ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Partilo"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Partilo - Partie entière d'une fraction"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Partilo fait travailler la sortie de la partie entière d'une fraction : N/D = q + r/D.$\r$\n$\r$\nPartilo sera installé pour tous les utilisateurs de cet ordinateur, avec un raccourci dans le menu Démarrer.$\r$\n$\r$\nPour une salle entière, l'installation se lance sans question avec l'option /S."
!insertmacro MUI_PAGE_WELCOME
!ifdef LICENCE
  !insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!endif
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\partilo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Partilo"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Licences\LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Lire les licences et l'origine des sources"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

; Per machine: Program Files, the common Start menu and HKLM, in their 64-bit views.
!macro PourLaMachine
  SetShellVarContext all
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP|MB_OK "Il faut être administrateur de cet ordinateur pour installer ou désinstaller Partilo." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro PourLaMachine
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "Partilo demande une version 64 bits de Windows." /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro PourLaMachine
FunctionEnd

Section "Partilo"
  SetOutPath "$INSTDIR"
  File "${PRODUIT}\partilo.exe"
  File "${PRODUIT}\Partilo.pdf"
  SetOutPath "$INSTDIR\Licences"
  File "${PRODUIT}\Licences\*.*"
  SetOutPath "$INSTDIR\Sources"
  File "${PRODUIT}\Sources\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; The shortcut starts the program in its folder ($OUTDIR), where F1 finds Partilo.pdf.
  CreateShortCut "$SMPROGRAMS\Partilo.lnk" "$INSTDIR\partilo.exe" "" "$INSTDIR\partilo.exe" 0 \
    SW_SHOWNORMAL "" "Partie entière d'une fraction"

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Partilo"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "Partilo"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\partilo.exe,0"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the user chose keeps anything else in it.
Section "Uninstall"
  Delete "$SMPROGRAMS\Partilo.lnk"
  Delete "$INSTDIR\partilo.exe"
  Delete "$INSTDIR\Partilo.pdf"
  Delete "$INSTDIR\Licences\*.*"
  RMDir "$INSTDIR\Licences"
  Delete "$INSTDIR\Sources\*.*"
  RMDir "$INSTDIR\Sources"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
