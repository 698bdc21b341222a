#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo for 64-bit Windows, built with Debian 13's MinGW-w64 (GCC 14) and checked under its
# Wine 10; elsewhere on Debian the script runs itself in a Debian 13 chroot (scripts/debian.sh)
# and copies the products back into build-windows/:
#  1. installs the Debian packages it needs;
#  2. builds a static cut-down Qt 6.8 from Debian's own qt6-base source, of the version of the
#     installed host tools, once, into a cache keyed by that version, the compiler and the
#     options (progress once a minute), and GoogleTest likewise;
#  3. cross-builds Partilo and its tests into build-windows/ and runs the whole suite under Wine,
#     on a private Xvfb and a private Wine prefix, then the window's own tests again at 120, 144,
#     168 and 192 dpi;
#  4. puts the stripped static partilo.exe with Partilo.pdf, the licences and the sources into
#     build-windows/produit/, makes the French installer build-windows/Partilo-<version>-installation.exe
#     and the portable build-windows/Partilo-<version>-portable.zip;
#  5. installs it silently under Wine for every user, then for the user alone, each time starts
#     the program from its Start-menu entry, opens the help with F1, uninstalls silently and
#     checks that nothing is left; then starts the portable copy from a folder whose name has
#     spaces and accents and opens its help.
# Cache: PARTILO_WINDOWS_CACHE (default $XDG_CACHE_HOME/partilo-windows, or ~/.cache/...; in the
# chroot /var/cache/partilo/partilo-windows). PARTILO_WINDOWS_CAPTURE=FILE saves a picture of the
# installed program's window under Wine. Exit status 77: cannot run here (not Debian, no root).
set -euo pipefail
cd "$(dirname "$0")/.."
RACINE=$PWD
. scripts/common.sh

NOM_SCRIPT=windows
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  ignorer "needs Debian (apt-get, dpkg-query): MinGW-w64, Wine, NSIS and Qt's source are Debian 13's packages"
fi
# The Qt source, its host tools (moc, rcc, uic), the compiler and Wine all of Debian 13.
en_debian13 scripts/windows.sh

BUILD=$RACINE/build-windows
CACHE=${PARTILO_WINDOWS_CACHE:-$(dossier_cache partilo-windows "$BUILD/cache")}
PRODUIT=$BUILD/produit
VERSION=$(sed -n 's/^project(Partilo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
TRIPLET=x86_64-w64-mingw32
# The Qt build: Core, Gui, Widgets, Test and the windows, offscreen and minimal platforms, with
# the Fusion and Windows styles; without what Partilo never uses (QT_SANS, common.sh), nor the
# Vista and Windows 11 styles, Vulkan, tablets and the system's libraries.
# -fno-ipa-ra: GCC's interprocedural register allocation lets Qt's callers keep values in
# registers that a same-named COMDAT copy from the program (std::mt19937) does not preserve.
# INPUT_opengl=no turns off dynamic OpenGL too. Qt 6.8.2's Windows font database compiles
# only with DirectWrite and Direct2D both on (without Direct2D its font loader is declared but
# never defined; without DirectWrite a header still names IDWriteFontFace): Direct2D 1.1 off
# drops the direct2d platform, directwrite3 off keeps the GDI font database.
# shellcheck disable=SC2207 # qt_sans writes options without spaces, one a line
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_C_FLAGS=-fno-ipa-ra -DCMAKE_CXX_FLAGS=-fno-ipa-ra
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  $(qt_sans sql dbus) -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  $(qt_sans printsupport xml) -DFEATURE_tabletevent=OFF
  $(qt_sans jpeg) -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_directwrite3=OFF -DFEATURE_freetype=ON
  $(qt_sans graphicsview mdiarea) -DFEATURE_style_windowsvista=OFF -DFEATURE_style_windows11=OFF
  $(qt_sans calendarwidget textodfwriter) $(qt_sans gif ico) $(qt_sans systemtrayicon sessionmanager)
  $(qt_sans mimetype_database splitter) -DQT_UNITY_BUILD=ON
)

# 1. Packages (common.sh: sudo only where there is one, a clear message without rights).
etape "packages"
installer_paquets "${PARTILO_PAQUETS_WINDOWS[@]}"
mkdir -p "$CACHE"

# 2. Qt, built once per Debian version of qt6-base, compiler and options.
MULTIARCH=$(dpkg-architecture -qDEB_BUILD_MULTIARCH 2>/dev/null)
version_qt_debian
GCC_VERSION=$($TRIPLET-g++-posix -dumpfullversion)
cle_qt=$(printf '%s\n' "${QT_OPTIONS[@]}" "$GCC_VERSION" | sha256sum | cut -c1-12)
QT=$CACHE/qt-$QT_DEB-$cle_qt
GTEST_DEB=$(dpkg-query -W -f='${Version}' googletest)
GTEST=$CACHE/gtest-$GTEST_DEB-$(echo "$GCC_VERSION" | sha256sum | cut -c1-12)
CHAINE=$RACINE/packaging/windows/mingw64.cmake

construire_gtest() {
  local arbre=$CACHE/build-gtest-$$
  rm -rf "$GTEST.partiel"
  nice -n 19 cmake -G Ninja -S /usr/src/googletest -B "$arbre" -DCMAKE_TOOLCHAIN_FILE="$CHAINE" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$GTEST.partiel" >/dev/null ||
    echec "GoogleTest configure"
  nice -n 19 ninja -C "$arbre" >/dev/null && ninja -C "$arbre" install >/dev/null ||
    echec "GoogleTest build"
  mv "$GTEST.partiel" "$GTEST"
  rm -rf "$arbre"
}

etape "Qt $QT_DEB for Windows: $QT"
qt_debian "$CACHE" "$QT" "$CHAINE" "$(taches_paralleles)" "$TRIPLET-g++ $GCC_VERSION" "${QT_OPTIONS[@]}"
if [ ! -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ]; then
  (
    verrou 9 "$CACHE/verrou" "another build of GoogleTest for Windows"
    [ -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ] || construire_gtest
  )
fi

# 3. A private screen and Wine prefix, which the build needs too: the test discovery and the
# help document run the Windows programs.
travail=$(mktemp -d)
XVFB_PID=
export WINEPREFIX=$BUILD/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finir() {
  local code=$?
  set +e
  [ -d "$WINEPREFIX" ] && timeout 30 wineserver -k 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$travail" "$WINEPREFIX"
  exit "$code"
}
trap finir EXIT
trap 'exit 130' INT TERM

etape "Xvfb and the Wine prefix"
# Room for the window at 200 %: 1500 x 940 with its frame in a desktop of 1800 x 1100.
demarrer_xvfb "$travail" -screen 0 1920x1200x24 -noreset || ignorer "Xvfb did not start, and Wine needs a screen"
rm -rf "$WINEPREFIX"
mkdir -p "$BUILD"
timeout 300 wineboot --init >"$travail/wineboot.log" 2>&1 || { cat "$travail/wineboot.log"; echec "wineboot"; }
timeout 120 wineserver -w || true
# A crash prints its backtrace and ends instead of waiting on a dialog. Windows live in Wine's
# own desktop, where Wine draws the frame and handles the system commands as Windows does.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Partilo /f >/dev/null
# The classic metrics, whose frame makes 758 x 497 of the 750 x 470 client area at 96 dpi (Wine
# 10's own caption is 25 pixels high, 7 more).
wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionHeight /d 18 /f >/dev/null
# ecran DPI DESKTOP: the scale of Windows (LogPixels, 96 at 100 %) and the size of Wine's
# desktop, taken up by a new Wine server. The services a first Wine process starts would
# inherit a test's output and hold ctest's pipe: they start here, their output elsewhere.
ecran() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Partilo /d "$2" /f >/dev/null
  timeout 60 wineserver -k 2>/dev/null || true
  timeout 120 wineserver -w || true
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
}
ecran 96 1024x768

export QT_QPA_FONTDIR=$BUILD/polices
mkdir -p "$QT_QPA_FONTDIR"
ln -sf /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf \
  "$QT_QPA_FONTDIR/"

etape "cross-build of Partilo and its tests"
cat >"$BUILD/chaine.cmake" <<T
include($CHAINE)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/$MULTIARCH/cmake)
list(APPEND CMAKE_FIND_ROOT_PATH $QT $GTEST)
list(APPEND CMAKE_PREFIX_PATH $QT $GTEST)
set(CMAKE_CXX_FLAGS_INIT -fno-ipa-ra)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR $RACINE/scripts/wine-run.sh)
# Debian's qt6-base 6.8 turns off the linking of a static Qt's plugins into the programs that
# use it; without it Partilo would have no platform plugin (windows, offscreen) at all.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
T
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
if [ ! -f "$BUILD/CMakeCache.txt" ] || ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*=$BUILD/chaine.cmake$" "$BUILD/CMakeCache.txt" ||
   ! grep -qF "$QT" "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
  cmake -G Ninja -S "$RACINE" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$BUILD/chaine.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON \
    >"$travail/configure.log" 2>&1 ||
    { cat "$travail/configure.log"; echec "configure"; }
fi
nice -n 10 cmake --build "$BUILD" -j "$(nproc)" || echec "build"

etape "the whole suite under Wine, at 96 dpi"
PARTILO_PPP=96 ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --no-tests=error --timeout 300 ||
  echec "tests under Wine"
# The window on Windows' own platform at 125, 150, 175 and 200 %: its client area, the frame
# and row 4 inside it, a box's pixels, the refused resize. The test is told the scale, so that a setting
# Wine did not take up fails instead of passing at 100 %.
for ppp in 120 144 168 192; do
  etape "the window at $ppp dpi ($((ppp * 100 / 96)) %)"
  ecran "$ppp" 1800x1100
  PARTILO_PPP=$ppp ctest --test-dir "$BUILD" -R '^FenetreWindows[.]' --output-on-failure --no-tests=error \
    --timeout 300 ||
    echec "the window at $ppp dpi"
done
ecran 96 1024x768

# 4. The product and its installer.
etape "partilo.exe, Partilo.pdf and the installer"
rm -rf "$PRODUIT"
mkdir -p "$PRODUIT/Licences" "$PRODUIT/Sources"
$TRIPLET-strip -o "$PRODUIT/partilo.exe" "$BUILD/partilo.exe"
cp "$BUILD/Partilo.pdf" "$PRODUIT/"
# One file: only Windows' own libraries (those of Wine's system32, and the API sets), no Qt,
# C++ or threads runtime beside it.
etrangeres=
for dll in $($TRIPLET-objdump -p "$PRODUIT/partilo.exe" | sed -n 's/^\s*DLL Name: //p'); do
  case ${dll,,} in
  api-ms-win-*) ;;
  *) [ -f "$WINEPREFIX/drive_c/windows/system32/${dll,,}" ] || etrangeres="$etrangeres $dll" ;;
  esac
done
[ -z "$etrangeres" ] || echec "partilo.exe needs DLLs that Windows does not have:$etrangeres"
# Windows' Notepad before 2018 shows LF-only text on one line.
crlf() { unix2dos -q -n "$1" "$2"; }
for f in "$QT"/licences/*.txt; do crlf "$f" "$PRODUIT/Licences/Qt-$(basename "$f")"; done
licence=()
if [ -f COPYING ]; then
  crlf COPYING "$PRODUIT/Licences/COPYING.txt"
  licence=(-DLICENCE="$PRODUIT/Licences/COPYING.txt")
fi
# The program's own sources as built, which also lets anyone relink it with another Qt.
# git stash create makes a commit of the working tree's changes, if any, without touching it. A
# tree without git (unpacked from a release's tarball) is taken whole, but for its builds.
archive=$PRODUIT/Sources/partilo-$VERSION-sources.tar.gz
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  arbre=$(git stash create)
  git archive --prefix="partilo-$VERSION/" -o "$archive" "${arbre:-HEAD}" || echec "git archive"
else
  tar --exclude='./build*' --transform="s|^\.|partilo-$VERSION|" -czf "$archive" .
fi
{
  printf '\xef\xbb\xbf'
  qt=${QT_AMONT%%+*}
  sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_DEB@/$QT_DEB/g" -e "s/@QT_DEB_URL@/${QT_DEB//+/%2B}/g" \
    -e "s/@QT@/$qt/g" -e "s/@QT_SERIE@/${qt%.*}/g" \
    packaging/windows/LISEZMOI.txt
} | unix2dos -q >"$PRODUIT/Licences/LISEZMOI.txt"
printf '%s\r\n' "${QT_OPTIONS[@]}" >"$PRODUIT/Sources/options-de-Qt.txt"
INSTALLATEUR=$BUILD/Partilo-$VERSION-installation.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DPRODUIT="$PRODUIT" \
  -DICONE="$RACINE/packaging/windows/partilo.ico" -DSORTIE="$INSTALLATEUR" "${licence[@]}" \
  packaging/windows/Partilo.nsi || echec "makensis"
# The portable copy: one folder to unpack anywhere, a USB key or a network share; F1 finds the
# document beside the program, in the folder it starts in.
PORTABLE=$BUILD/Partilo-$VERSION-portable.zip
rm -rf "$travail/portable" "$PORTABLE"
mkdir -p "$travail/portable"
cp -r "$PRODUIT" "$travail/portable/Partilo-$VERSION"
(cd "$travail/portable" && zip -qrX "$PORTABLE" "Partilo-$VERSION") || echec "zip"

# 5. The installer as a school would use it, in the same prefix, then the portable copy.
# The help opens through the shell's association for .pdf: here a copy of the document it is
# given, which shows the file the program asked for.
cat >"$travail/assoc.reg" <<'R'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Classes\.pdf]
@="EssaiAide.Pdf"

[HKEY_LOCAL_MACHINE\Software\Classes\EssaiAide.Pdf\shell\open\command]
@="C:\\windows\\system32\\cmd.exe /c copy /y \"%1\" C:\\aide-ouverte.pdf"
R
wine regedit /S "$(winepath -w "$travail/assoc.reg")" || echec "regedit"
OUVERTE=$WINEPREFIX/drive_c/aide-ouverte.pdf

capture_faite=
# aide QUOI DOCUMENT COMMAND...: starts the program with COMMAND, presses F1 once in its window,
# checks that the shell was given DOCUMENT, and closes the program.
aide() {
  local quoi=$1 document=$2 programme bureau= fenetre=
  shift 2
  rm -f "$OUVERTE"
  "$@" >"$travail/partilo.log" 2>&1 &
  programme=$!
  for _ in $(seq 120); do
    bureau=$(xdotool search --name 'Wine desktop' 2>/dev/null | head -1 || true)
    [ -n "$bureau" ] && break
    sleep 0.5
  done
  [ -n "$bureau" ] || echec "$quoi: Wine's desktop window did not appear"
  # A loaded machine may take a minute or two to start the program under Wine. The key goes to
  # the program's own window, which Wine keeps as an X window inside its desktop: pressed on
  # the desktop's X window, it no longer reached the program once the suite had run windows in
  # the same Wine server. Once that window has the focus, one press must open the help, as it
  # does for a pupil.
  for _ in $(seq 180); do
    fenetre=$(xdotool search --onlyvisible --name "^Partilo - Partie enti" 2>/dev/null | tail -1 || true)
    [ -n "$fenetre" ] && break
    sleep 1
  done
  [ -n "$fenetre" ] || { cat "$travail/partilo.log"; echec "$quoi: the program's window did not appear"; }
  for _ in $(seq 30); do
    xdotool windowfocus "$fenetre" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fenetre" ] && break
    sleep 1
  done
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fenetre" ] || echec "$quoi: the program's window never took the focus"
  xdotool key F1
  for _ in $(seq 120); do
    [ -s "$OUVERTE" ] && break
    sleep 0.5
  done
  [ -s "$OUVERTE" ] || { cat "$travail/partilo.log"; echec "$quoi: one press of F1 did not open the help within 60 s"; }
  for _ in $(seq 20); do
    cmp -s "$OUVERTE" "$document" && break
    sleep 0.5
  done
  cmp -s "$OUVERTE" "$document" || echec "$quoi: F1 opened another document"
  if [ -n "${PARTILO_WINDOWS_CAPTURE:-}" ] && [ -z "$capture_faite" ]; then
    capture_faite=1
    # A click on Tirer: the window is centred in the 1024 x 768 desktop, its client area 4 and
    # 23 pixels inside its frame.
    sleep 1
    xdotool mousemove --window "$bureau" $((133 + 4 + 472)) $((135 + 23 + 356)) click 1
    sleep 2
    import -window "$bureau" -crop 758x497+133+135 +repage "$PARTILO_WINDOWS_CAPTURE" ||
      echec "capture"
  fi
  wine taskkill /im partilo.exe >/dev/null 2>&1 || true
  for _ in $(seq 120); do
    kill -0 "$programme" 2>/dev/null || break
    sleep 0.5
  done
  ! kill -0 "$programme" 2>/dev/null || echec "$quoi: Partilo did not close"
}

# What the registry (flushed to its files by stopping the server) and the folders outside the
# user's profile say of Partilo.
PROFIL=
hors_profil() {
  timeout 60 wineserver -k 2>/dev/null || true
  timeout 120 wineserver -w || true
  grep -i 'partilo' "$WINEPREFIX/system.reg" | grep -v '^#time' || true
  find "$WINEPREFIX/drive_c" -path "$PROFIL" -prune -o -print | sort
}

# installation MODE: /AllUsers for every user of the machine, /CurrentUser for the user alone.
installation() {
  local mode=$1 dossier raccourci cle avant
  case $mode in
  /AllUsers)
    dossier="$WINEPREFIX/drive_c/Program Files/Partilo"
    raccourci="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Partilo.lnk"
    cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Partilo' ;;
  /CurrentUser)
    dossier="$PROFIL/AppData/Local/Programs/Partilo"
    raccourci="$PROFIL/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Partilo.lnk"
    cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Partilo'
    avant=$(hors_profil) ;;
  esac
  etape "silent installation $mode, start, help, uninstallation under Wine"
  # wine waits for the program it starts.
  timeout 300 wine "$INSTALLATEUR" /S "$mode" || echec "$mode: the silent installation failed"
  for f in partilo.exe Partilo.pdf desinstaller.exe Licences/LISEZMOI.txt \
           Licences/Qt-LGPL-3.0-only.txt "Sources/partilo-$VERSION-sources.tar.gz"; do
    [ -f "$dossier/$f" ] || echec "$mode: not installed: $dossier/$f"
  done
  [ -f "$raccourci" ] || echec "$mode: no Start-menu entry at $raccourci"
  wine reg query "$cle" /v QuietUninstallString 2>/dev/null | grep -q "desinstaller.exe\" /S $mode" ||
    echec "$mode: no uninstall entry $cle naming its mode"
  if [ "$mode" = /CurrentUser ]; then
    [ "$(hors_profil)" = "$avant" ] ||
      echec "$mode: written outside the profile and HKCU: $(diff <(echo "$avant") <(hors_profil) | grep '^>')"
  fi
  # Started from its Start-menu entry, in another current folder: the entry sets the program's.
  aide "$mode" "$dossier/Partilo.pdf" sh -c 'cd "$1" && exec wine start /wait /unix "$2"' - "$travail" "$raccourci"
  rm -f "$OUVERTE"
  # The uninstaller runs from a copy of itself in the temporary folder and returns at once.
  timeout 300 wine "$dossier/desinstaller.exe" /S "$mode" || echec "$mode: the silent uninstallation failed"
  for _ in $(seq 240); do
    if [ ! -e "$dossier" ] && ! wine reg query "$cle" >/dev/null 2>&1; then break; fi
    sleep 0.5
  done
  restes=$(find "$dossier" "$raccourci" 2>/dev/null || true)
  [ -z "$restes" ] || echec "$mode: left after uninstalling: $restes"
  ! wine reg query "$cle" >/dev/null 2>&1 || echec "$mode: the uninstall entry is still in the registry"
  # That copy is deleted at the next start of Windows, as a restart of Wine's shows.
  wine wineboot -r </dev/null >/dev/null 2>&1
  restes=$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*' -type f 2>/dev/null || true)
  [ -z "$restes" ] || echec "$mode: the uninstaller left its copy: $restes"
  if [ "$mode" = /CurrentUser ]; then
    [ "$(hors_profil | grep -i partilo)" = "$(echo "$avant" | grep -i partilo)" ] ||
      echec "$mode: Partilo outside the profile and HKCU after uninstalling: $(hors_profil | grep -i partilo)"
  fi
}
PROFIL=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
[ -d "$PROFIL/AppData/Local" ] || echec "no user profile in the Wine prefix"
installation /AllUsers
installation /CurrentUser

etape "the portable copy, from a folder whose name has spaces and accents"
CLE_USB="$WINEPREFIX/drive_c/Clé USB/Mes logiciels à l'école"
rm -rf "$WINEPREFIX/drive_c/Clé USB"
mkdir -p "$CLE_USB"
unzip -q "$PORTABLE" -d "$CLE_USB" || echec "unzip"
# Double-clicked in the Explorer, the program starts in its own folder.
aide portable "$CLE_USB/Partilo-$VERSION/Partilo.pdf" \
  sh -c 'cd "$1" && exec wine partilo.exe' - "$CLE_USB/Partilo-$VERSION"
rm -rf "$WINEPREFIX/drive_c/Clé USB"

# Inside the Debian 13 chroot of another system, the products go back to its build-windows/.
rendre "${PRODUIT#"$RACINE"/}" "${INSTALLATEUR#"$RACINE"/}" "${PORTABLE#"$RACINE"/}"
if [ -n "${PARTILO_WINDOWS_CAPTURE:-}" ] && [ -f "$PARTILO_WINDOWS_CAPTURE" ]; then
  cp "$PARTILO_WINDOWS_CAPTURE" "$BUILD/" 2>/dev/null || true
  rendre "build-windows/${PARTILO_WINDOWS_CAPTURE##*/}"
fi

etape "done"
ls -l "$PRODUIT/partilo.exe" "$PRODUIT/Partilo.pdf" "$INSTALLATEUR" "$PORTABLE"
