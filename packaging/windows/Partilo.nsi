; SPDX-FileCopyrightText: 2026 The Partilo developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The French installer of Partilo for Windows, for every user of the machine (Program Files,
; the common Start menu, HKLM; administrator rights) or for the user alone (their own programs
; folder, their Start menu, HKCU; no administrator rights, no elevation), with an uninstaller and
; silent forms: /S /AllUsers for a whole room, /S /CurrentUser for oneself; the uninstaller's
; entry names its mode. A 32-bit program, so that it starts on every Windows: it installs the
; 64-bit Partilo on 64-bit Windows (into the 64-bit Program Files and registry), the 32-bit one
; on 32-bit Windows. Built by scripts/windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DPRODUIT64=folder -DPRODUIT32=folder
;            -DICONE=file.ico -DSORTIE=installer.exe [-DLICENCE=COPYING.txt] Partilo.nsi
; where each folder holds its partilo.exe, Partilo.pdf, Licences\ and Sources\.
Unicode true
Target x86-unicode
SetCompressor /SOLID lzma

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Partilo"

; "highest": a user without administrator rights runs it as they are, with "for me only".
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
; $PROGRAMFILES64: Program Files on 64-bit Windows (not Program Files (x86)), and on 32-bit
; Windows Program Files itself.
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Partilo"
; The uninstaller finds its mode from the entry the installer left: HKLM first, then HKCU.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${CLE_DESINSTALLATION}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_FUNCTION ModeChoisi
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.ModeChoisi

!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

Name "Partilo"
Caption "Installation de Partilo ${VERSION}"
OutFile "${SORTIE}"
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
!define MUI_WELCOMEPAGE_TEXT "Partilo fait travailler la sortie de la partie entière d'une fraction : N/D = q + r/D.$\r$\n$\r$\nPartilo peut être installé pour tous les utilisateurs de cet ordinateur (il faut en être administrateur) ou seulement pour vous, sans droits d'administrateur, avec un raccourci dans le menu Démarrer.$\r$\n$\r$\nSans question : /S /AllUsers pour toute une salle, /S /CurrentUser pour vous seul."
!insertmacro MUI_PAGE_WELCOME
!ifdef LICENCE
  !insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!endif
!insertmacro MULTIUSER_PAGE_INSTALLMODE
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

; The registry root of the chosen mode (64-bit view on 64-bit Windows); MultiUser sets the Start
; menu's.
Var Racine

Function ModeChoisi
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $Racine "HKLM"
  ${Else}
    StrCpy $Racine "HKCU"
  ${EndIf}
FunctionEnd

Function un.ModeChoisi
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $Racine "HKLM"
  ${Else}
    StrCpy $Racine "HKCU"
  ${EndIf}
FunctionEnd

; Before MultiUser reads the uninstall entry of an earlier install: in the view it was written in.
Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; WriteRegStr takes its root as a word: one of two per mode.
!macro Ecrire TYPE NOM VALEUR
  ${If} $Racine == "HKLM"
    WriteReg${TYPE} HKLM "${CLE_DESINSTALLATION}" "${NOM}" `${VALEUR}`
  ${Else}
    WriteReg${TYPE} HKCU "${CLE_DESINSTALLATION}" "${NOM}" `${VALEUR}`
  ${EndIf}
!macroend

; One build's files: partilo.exe and the licences of its Qt differ, the document and the sources
; are the same.
!macro Fichiers PRODUIT
  SetOutPath "$INSTDIR"
  File "${PRODUIT}\partilo.exe"
  File "${PRODUIT}\Partilo.pdf"
  SetOutPath "$INSTDIR\Licences"
  File "${PRODUIT}\Licences\*.*"
  SetOutPath "$INSTDIR\Sources"
  File "${PRODUIT}\Sources\*.*"
!macroend

Section "Partilo"
  ${If} ${RunningX64}
    !insertmacro Fichiers "${PRODUIT64}"
  ${Else}
    !insertmacro Fichiers "${PRODUIT32}"
  ${EndIf}
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; The shortcut starts the program in its folder ($OUTDIR), where F1 finds Partilo.pdf.
  CreateShortCut "$SMPROGRAMS\Partilo.lnk" "$INSTDIR\partilo.exe" "" "$INSTDIR\partilo.exe" 0 \
    SW_SHOWNORMAL "" "Partie entière d'une fraction"

  !insertmacro Ecrire Str "DisplayName" "Partilo"
  !insertmacro Ecrire Str "DisplayVersion" "${VERSION}"
  !insertmacro Ecrire Str "Publisher" "Partilo"
  !insertmacro Ecrire Str "DisplayIcon" "$INSTDIR\partilo.exe,0"
  !insertmacro Ecrire Str "InstallLocation" "$INSTDIR"
  !insertmacro Ecrire Str "UninstallString" '"$INSTDIR\desinstaller.exe" /$MultiUser.InstallMode'
  !insertmacro Ecrire Str "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S /$MultiUser.InstallMode'
  !insertmacro Ecrire DWORD "NoModify" 1
  !insertmacro Ecrire DWORD "NoRepair" 1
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
  ${If} $Racine == "HKLM"
    DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
  ${Else}
    DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
  ${EndIf}
SectionEnd
