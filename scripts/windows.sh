#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo for 64-bit and 32-bit Windows, built with Debian 13's MinGW-w64 (GCC 14) and checked
# under its Wine 10; elsewhere on Debian the script runs itself in a Debian 13 chroot
# (scripts/debian.sh) and copies the products back into build-windows/:
#  1. installs the Debian packages it needs (with the i386 architecture, for Wine's 32-bit half);
#  2. builds a static cut-down Qt 6.8 from Debian's own qt6-base source, of the version of the
#     installed host tools, once for x86-64 and once for i686, into a cache keyed by that
#     version, the compiler and the options (progress once a minute), and GoogleTest likewise;
#  3. for each of the two, cross-builds Partilo and its tests (build-windows/, and
#     build-windows/32-bits/) and runs the whole suite under Wine, on a private Xvfb and a
#     private Wine prefix of its own kind (win64, win32), then the window's own tests again at
#     120, 144, 168 and 192 dpi;
#  4. puts each stripped static partilo.exe with Partilo.pdf, the licences and the sources into
#     build-windows/produit/64-bits/ and produit/32-bits/, makes the one French installer, a
#     32-bit program that installs the build of the machine's Windows,
#     build-windows/Partilo-<version>-installation.exe, and the portable
#     build-windows/Partilo-<version>-portable-64-bits.zip and -32-bits.zip;
#  5. in each prefix, installs it silently under Wine for every user, then for the user alone,
#     checks that it installed that prefix's build, each time starts the program from its
#     Start-menu entry, opens the help with F1, uninstalls silently and checks that nothing is
#     left; then starts that prefix's portable copy from a folder whose name has spaces and
#     accents and opens its help.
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
# wine32:i386 comes through multiarch.
if [ "$(dpkg --print-architecture)" = amd64 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386 || echec "dpkg --add-architecture i386 (Wine's 32-bit half needs it)"
fi
installer_paquets "${PARTILO_PAQUETS_WINDOWS[@]}"
mkdir -p "$CACHE"

# 2. Qt, built once per Debian version of qt6-base, compiler and options.
MULTIARCH=$(dpkg-architecture -qDEB_BUILD_MULTIARCH 2>/dev/null)
version_qt_debian
GTEST_DEB=$(dpkg-query -W -f='${Version}' googletest)

# cible BITS: the target's compiler, Qt, GoogleTest, build tree and Wine prefix. 64: x86-64, its
# cache entries named as they always were. 32: i686 with SSE2 (which Qt 6 needs, and Windows 10
# too), whose GCC then realigns the stack at each function that Windows may call with a 4-byte
# alignment; its entries named by the architecture, their key by the flags.
cible() {
  BITS=$1
  case $BITS in
  64)
    TRIPLET=x86_64-w64-mingw32 DRAPEAUX='' ARCH_QT='' ARBRE=$BUILD ARCH_WINE=win64 PE=pei-x86-64
    # With Wine's 32-bit half, wine reg runs the 32-bit reg.exe, which sees the 32-bit view of
    # a 64-bit Windows' HKLM\Software (WOW6432Node): the 64-bit programs' is /reg:64.
    PREFIXE=$BUILD/wine VUE=/reg:64 ;;
  32)
    TRIPLET=i686-w64-mingw32 DRAPEAUX="-msse2 -mfpmath=sse" ARCH_QT=i686- ARBRE=$BUILD/32-bits
    ARCH_WINE=win32 PE=pei-i386 PREFIXE=$BUILD/wine32 VUE='' ;;
  esac
  CHAINE=$RACINE/packaging/windows/mingw$BITS.cmake
  OPTIONS_CIBLE=()
  local o
  for o in "${QT_OPTIONS[@]}"; do
    case $o in -DCMAKE_C_FLAGS=* | -DCMAKE_CXX_FLAGS=*) o="$o${DRAPEAUX:+ $DRAPEAUX}" ;; esac
    OPTIONS_CIBLE+=("$o")
  done
  GCC_VERSION=$($TRIPLET-g++-posix -dumpfullversion)
  local cle
  cle=$(printf '%s\n' "${OPTIONS_CIBLE[@]}" "$GCC_VERSION" | sha256sum | cut -c1-12)
  QT=$CACHE/qt-$QT_DEB-$ARCH_QT$cle
  GTEST=$CACHE/gtest-$GTEST_DEB-$ARCH_QT$(printf '%s\n' "$GCC_VERSION${DRAPEAUX:+ $DRAPEAUX}" | sha256sum | cut -c1-12)
  PRODUIT_CIBLE=$PRODUIT/$BITS-bits
  export WINEPREFIX=$PREFIXE WINEARCH=$ARCH_WINE
}

construire_gtest() {
  local arbre=$CACHE/build-gtest-$$
  rm -rf "$GTEST.partiel"
  nice -n 19 cmake -G Ninja -S /usr/src/googletest -B "$arbre" -DCMAKE_TOOLCHAIN_FILE="$CHAINE" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$GTEST.partiel" \
    ${DRAPEAUX:+"-DCMAKE_CXX_FLAGS=$DRAPEAUX"} >/dev/null ||
    echec "GoogleTest configure"
  nice -n 19 ninja -C "$arbre" >/dev/null && ninja -C "$arbre" install >/dev/null ||
    echec "GoogleTest build"
  mv "$GTEST.partiel" "$GTEST"
  rm -rf "$arbre"
}

# processeur FILE: the processor seconds, user and system, of this script's ended child
# processes, into FILE (times in this shell: a subshell's count starts at nought).
processeur() {
  times >"$1"
  tail -n 1 "$1" | awk '{
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
    printf "%d\n", t
  }' >"$1.s"
}

# The i686 build starts when the x86-64 one ends: one Qt build at a time on the machine.
for bits in 64 32; do
  cible "$bits"
  etape "Qt $QT_DEB for $BITS-bit Windows: $QT"
  processeur "$CACHE/processeur-$$"
  avant=$(cat "$CACHE/processeur-$$.s")
  deja=
  [ ! -f "$QT/lib/cmake/Qt6/Qt6Config.cmake" ] || deja=1
  qt_debian "$CACHE" "$QT" "$CHAINE" "$(taches_paralleles)" "$TRIPLET-g++ $GCC_VERSION" "${OPTIONS_CIBLE[@]}"
  processeur "$CACHE/processeur-$$"
  if [ -z "$deja" ]; then
    cpu=$(($(cat "$CACHE/processeur-$$.s") - avant))
    echo "Qt for $BITS-bit Windows: this step took $((cpu / 60)) min $((cpu % 60)) s of processor time"
  fi
  rm -f "$CACHE/processeur-$$" "$CACHE/processeur-$$.s"
  if [ ! -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ]; then
    (
      verrou 9 "$CACHE/verrou" "another build of GoogleTest for Windows"
      [ -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ] || construire_gtest
    )
  fi
done

# 3. A private screen, and for each target a Wine prefix of its kind, which the build needs too:
# the test discovery and the help document run the Windows programs. One Wine server at a time.
travail=$(mktemp -d)
XVFB_PID=
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finir() {
  local code=$?
  set +e
  for WINEPREFIX in "$BUILD/wine" "$BUILD/wine32"; do
    [ -d "$WINEPREFIX" ] && WINEPREFIX=$WINEPREFIX timeout 30 wineserver -k 2>/dev/null
  done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$travail" "$BUILD/wine" "$BUILD/wine32"
  exit "$code"
}
trap finir EXIT
trap 'exit 130' INT TERM

etape "Xvfb"
# Room for the window at 200 %: 1500 x 940 with its frame in a desktop of 1800 x 1100.
demarrer_xvfb "$travail" -screen 0 1920x1200x24 -noreset || ignorer "Xvfb did not start, and Wine needs a screen"
mkdir -p "$BUILD"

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

# prefixe: the target's Wine prefix ($WINEPREFIX, of the kind $WINEARCH), made anew.
prefixe() {
  etape "the $WINEARCH Wine prefix"
  rm -rf "$WINEPREFIX"
  timeout 300 wineboot --init >"$travail/wineboot.log" 2>&1 || { cat "$travail/wineboot.log"; echec "wineboot ($WINEARCH)"; }
  timeout 120 wineserver -w || true
  # What a 32-bit prefix would quietly be otherwise: a 64-bit one.
  if [ "$WINEARCH" = win32 ]; then
    [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] || echec "the win32 prefix has a syswow64 folder: it is a 64-bit one"
  else
    [ -d "$WINEPREFIX/drive_c/windows/syswow64" ] || echec "the win64 prefix has no syswow64 folder: no 32-bit programs there"
  fi
  # A crash prints its backtrace and ends instead of waiting on a dialog. Windows live in Wine's
  # own desktop, where Wine draws the frame and handles the system commands as Windows does.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Partilo /f >/dev/null
  # The classic metrics, whose frame makes 758 x 497 of the 750 x 470 client area at 96 dpi (Wine
  # 10's own caption is 25 pixels high, 7 more).
  wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionHeight /d 18 /f >/dev/null
  ecran 96 1024x768
}

# arreter: ends the current prefix's Wine server, before another prefix's starts.
arreter() {
  timeout 60 wineserver -k 2>/dev/null || true
  timeout 120 wineserver -w || true
}

export QT_QPA_FONTDIR=$BUILD/polices
mkdir -p "$QT_QPA_FONTDIR"
ln -sf /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf \
  "$QT_QPA_FONTDIR/"

# construire_cible: Partilo and its tests for the target, in $ARBRE.
construire_cible() {
  etape "cross-build of Partilo and its tests for $BITS-bit Windows"
  mkdir -p "$ARBRE"
  cat >"$ARBRE/chaine.cmake" <<T
include($CHAINE)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/$MULTIARCH/cmake)
list(APPEND CMAKE_FIND_ROOT_PATH $QT $GTEST)
list(APPEND CMAKE_PREFIX_PATH $QT $GTEST)
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra $DRAPEAUX")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra $DRAPEAUX")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR $RACINE/scripts/wine-run.sh)
# Debian's qt6-base 6.8 turns off the linking of a static Qt's plugins into the programs that
# use it; without it Partilo would have no platform plugin (windows, offscreen) at all.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
T
  if [ ! -f "$ARBRE/CMakeCache.txt" ] || ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*=$ARBRE/chaine.cmake$" "$ARBRE/CMakeCache.txt" ||
     ! grep -qF "$QT" "$ARBRE/CMakeCache.txt"; then
    rm -rf "$ARBRE/CMakeCache.txt" "$ARBRE/CMakeFiles"
    cmake -G Ninja -S "$RACINE" -B "$ARBRE" -DCMAKE_TOOLCHAIN_FILE="$ARBRE/chaine.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON \
      >"$travail/configure.log" 2>&1 ||
      { cat "$travail/configure.log"; echec "configure ($BITS bits)"; }
  fi
  nice -n 10 cmake --build "$ARBRE" -j "$(nproc)" || echec "build ($BITS bits)"
  # The build is the target's: a 64-bit program would pass the suite in a 64-bit prefix too.
  $TRIPLET-objdump -f "$ARBRE/partilo.exe" | grep -q "file format $PE\$" ||
    echec "$ARBRE/partilo.exe is not $PE: $($TRIPLET-objdump -f "$ARBRE/partilo.exe" | grep format)"
}

# suite_cible: the whole suite under Wine at 96 dpi, then the window's own at the four other scales.
suite_cible() {
  etape "the whole suite under Wine ($WINEARCH), at 96 dpi"
  PARTILO_PPP=96 ctest --test-dir "$ARBRE" -j "$(nproc)" --output-on-failure --no-tests=error --timeout 300 ||
    echec "tests under Wine ($WINEARCH)"
  # The window on Windows' own platform at 125, 150, 175 and 200 %: its client area, the frame
  # and row 4 inside it, a box's pixels, the refused resize. The test is told the scale, so that a setting
  # Wine did not take up fails instead of passing at 100 %.
  local ppp
  for ppp in 120 144 168 192; do
    etape "the window at $ppp dpi ($((ppp * 100 / 96)) %, $WINEARCH)"
    ecran "$ppp" 1800x1100
    PARTILO_PPP=$ppp ctest --test-dir "$ARBRE" -R '^FenetreWindows[.]' --output-on-failure --no-tests=error \
      --timeout 300 ||
      echec "the window at $ppp dpi ($WINEARCH)"
  done
  ecran 96 1024x768
}

# Windows' Notepad before 2018 shows LF-only text on one line.
crlf() { unix2dos -q -n "$1" "$2"; }

# produit_cible: the target's stripped partilo.exe with Partilo.pdf, the licences and the sources,
# in $PRODUIT_CIBLE.
produit_cible() {
  etape "partilo.exe and Partilo.pdf for $BITS-bit Windows"
  rm -rf "$PRODUIT_CIBLE"
  mkdir -p "$PRODUIT_CIBLE/Licences" "$PRODUIT_CIBLE/Sources"
  $TRIPLET-strip -o "$PRODUIT_CIBLE/partilo.exe" "$ARBRE/partilo.exe"
  cp "$ARBRE/Partilo.pdf" "$PRODUIT_CIBLE/"
  # One file: only Windows' own libraries (those of the prefix's system32, and the API sets), no
  # Qt, C++ or threads runtime beside it.
  local etrangeres='' dll f
  for dll in $($TRIPLET-objdump -p "$PRODUIT_CIBLE/partilo.exe" | sed -n 's/^\s*DLL Name: //p'); do
    case ${dll,,} in
    api-ms-win-*) ;;
    *) [ -f "$WINEPREFIX/drive_c/windows/system32/${dll,,}" ] || etrangeres="$etrangeres $dll" ;;
    esac
  done
  [ -z "$etrangeres" ] || echec "partilo.exe ($BITS bits) needs DLLs that Windows does not have:$etrangeres"
  for f in "$QT"/licences/*.txt; do crlf "$f" "$PRODUIT_CIBLE/Licences/Qt-$(basename "$f")"; done
  [ ! -f COPYING ] || crlf COPYING "$PRODUIT_CIBLE/Licences/COPYING.txt"
  # The program's own sources as built, which also lets anyone relink it with another Qt.
  # git stash create makes a commit of the working tree's changes, if any, without touching it. A
  # tree without git (unpacked from a release's tarball) is taken whole, but for its builds.
  local archive=$PRODUIT_CIBLE/Sources/partilo-$VERSION-sources.tar.gz arbre
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    arbre=$(git stash create)
    git archive --prefix="partilo-$VERSION/" -o "$archive" "${arbre:-HEAD}" || echec "git archive"
  else
    tar --exclude='./build*' --transform="s|^\.|partilo-$VERSION|" -czf "$archive" .
  fi
  {
    printf '\xef\xbb\xbf'
    local qt=${QT_AMONT%%+*}
    sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_DEB@/$QT_DEB/g" -e "s/@QT_DEB_URL@/${QT_DEB//+/%2B}/g" \
      -e "s/@QT@/$qt/g" -e "s/@QT_SERIE@/${qt%.*}/g" -e "s/@BITS@/$BITS/g" \
      packaging/windows/LISEZMOI.txt
  } | unix2dos -q >"$PRODUIT_CIBLE/Licences/LISEZMOI.txt"
  printf '%s\r\n' "${OPTIONS_CIBLE[@]}" >"$PRODUIT_CIBLE/Sources/options-de-Qt.txt"
}

for bits in 64 32; do
  cible "$bits"
  prefixe
  construire_cible
  suite_cible
  produit_cible
  arreter
done

# 4. The one installer, a 32-bit program that starts on every Windows and installs the build of
# the machine's Windows, and a portable zip of each build.
etape "the installer and the portable zips"
INSTALLATEUR=$BUILD/Partilo-$VERSION-installation.exe
licence=()
[ ! -f "$PRODUIT/64-bits/Licences/COPYING.txt" ] || licence=(-DLICENCE="$PRODUIT/64-bits/Licences/COPYING.txt")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DPRODUIT64="$PRODUIT/64-bits" \
  -DPRODUIT32="$PRODUIT/32-bits" -DICONE="$RACINE/packaging/windows/partilo.ico" \
  -DSORTIE="$INSTALLATEUR" "${licence[@]}" packaging/windows/Partilo.nsi || echec "makensis"
i686-w64-mingw32-objdump -f "$INSTALLATEUR" | grep -q 'file format pei-i386$' ||
  echec "the installer is not a 32-bit program: $(file -b "$INSTALLATEUR")"
# The portable copy: one folder to unpack anywhere, a USB key or a network share; F1 finds the
# document beside the program, in the folder it starts in. Named by its architecture, so that
# both unpack side by side.
portable() { echo "$BUILD/Partilo-$VERSION-portable-$1-bits.zip"; }
for bits in 64 32; do
  rm -rf "$travail/portable" "$(portable "$bits")"
  mkdir -p "$travail/portable"
  cp -r "$PRODUIT/$bits-bits" "$travail/portable/Partilo-$VERSION-$bits-bits"
  (cd "$travail/portable" && zip -qrX "$(portable "$bits")" "Partilo-$VERSION-$bits-bits") || echec "zip ($bits bits)"
done

# 5. The installer as a school would use it, in each prefix, then that prefix's portable copy.
# The help opens through the shell's association for .pdf: here a copy of the document it is
# given, which shows the file the program asked for.
cat >"$travail/assoc.reg" <<'R'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Classes\.pdf]
@="EssaiAide.Pdf"

[HKEY_LOCAL_MACHINE\Software\Classes\EssaiAide.Pdf\shell\open\command]
@="C:\\windows\\system32\\cmd.exe /c copy /y \"%1\" C:\\aide-ouverte.pdf"
R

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

# installation MODE: /AllUsers for every user of the machine, /CurrentUser for the user alone,
# in the current prefix, which must get its own build: the 64-bit one in Program Files of a
# 64-bit Windows (not Program Files (x86)), the 32-bit one on a 32-bit Windows.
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
  etape "silent installation $mode ($WINEARCH), start, help, uninstallation under Wine"
  # wine waits for the program it starts.
  timeout 300 wine "$INSTALLATEUR" /S "$mode" || echec "$mode ($WINEARCH): the silent installation failed"
  for f in partilo.exe Partilo.pdf desinstaller.exe Licences/LISEZMOI.txt \
           Licences/Qt-LGPL-3.0-only.txt "Sources/partilo-$VERSION-sources.tar.gz"; do
    [ -f "$dossier/$f" ] || echec "$mode ($WINEARCH): not installed: $dossier/$f"
  done
  cmp -s "$dossier/partilo.exe" "$PRODUIT_CIBLE/partilo.exe" ||
    echec "$mode ($WINEARCH): installed another build than the $BITS-bit one: $(file -b "$dossier/partilo.exe")"
  cmp -s "$dossier/Licences/LISEZMOI.txt" "$PRODUIT_CIBLE/Licences/LISEZMOI.txt" ||
    echec "$mode ($WINEARCH): installed the licences of another build"
  [ ! -e "$WINEPREFIX/drive_c/Program Files (x86)/Partilo" ] ||
    echec "$mode ($WINEARCH): installed into Program Files (x86)"
  [ -f "$raccourci" ] || echec "$mode ($WINEARCH): no Start-menu entry at $raccourci"
  # The prefix's own reg: on a 64-bit Windows the 64-bit view, where Windows lists the 64-bit programs.
  wine reg query "$cle" /v QuietUninstallString ${VUE:+"$VUE"} 2>/dev/null | grep -q "desinstaller.exe\" /S $mode" ||
    echec "$mode ($WINEARCH): no uninstall entry $cle naming its mode"
  if [ "$mode" = /CurrentUser ]; then
    [ "$(hors_profil)" = "$avant" ] ||
      echec "$mode ($WINEARCH): written outside the profile and HKCU: $(diff <(echo "$avant") <(hors_profil) | grep '^>')"
  fi
  # Started from its Start-menu entry, in another current folder: the entry sets the program's.
  aide "$mode ($WINEARCH)" "$dossier/Partilo.pdf" sh -c 'cd "$1" && exec wine start /wait /unix "$2"' - "$travail" "$raccourci"
  rm -f "$OUVERTE"
  # The uninstaller runs from a copy of itself in the temporary folder and returns at once.
  timeout 300 wine "$dossier/desinstaller.exe" /S "$mode" || echec "$mode ($WINEARCH): the silent uninstallation failed"
  for _ in $(seq 240); do
    if [ ! -e "$dossier" ] && ! wine reg query "$cle" ${VUE:+"$VUE"} >/dev/null 2>&1; then break; fi
    sleep 0.5
  done
  restes=$(find "$dossier" "$raccourci" 2>/dev/null || true)
  [ -z "$restes" ] || echec "$mode ($WINEARCH): left after uninstalling: $restes"
  ! wine reg query "$cle" ${VUE:+"$VUE"} >/dev/null 2>&1 || echec "$mode ($WINEARCH): the uninstall entry is still in the registry"
  # That copy is deleted at the next start of Windows, as a restart of Wine's shows.
  wine wineboot -r </dev/null >/dev/null 2>&1
  restes=$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*' -type f 2>/dev/null || true)
  [ -z "$restes" ] || echec "$mode ($WINEARCH): the uninstaller left its copy: $restes"
  if [ "$mode" = /CurrentUser ]; then
    [ "$(hors_profil | grep -i partilo)" = "$(echo "$avant" | grep -i partilo)" ] ||
      echec "$mode ($WINEARCH): Partilo outside the profile and HKCU after uninstalling: $(hors_profil | grep -i partilo)"
  fi
}

for bits in 64 32; do
  cible "$bits"
  ecran 96 1024x768
  wine reg import "$(winepath -w "$travail/assoc.reg")" ${VUE:+"$VUE"} >/dev/null 2>&1 ||
    echec "reg import of the .pdf association ($WINEARCH)"
  OUVERTE=$WINEPREFIX/drive_c/aide-ouverte.pdf
  PROFIL=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
  [ -d "$PROFIL/AppData/Local" ] || echec "no user profile in the $WINEARCH Wine prefix"
  installation /AllUsers
  installation /CurrentUser

  etape "the $BITS-bit portable copy ($WINEARCH), from a folder whose name has spaces and accents"
  CLE_USB="$WINEPREFIX/drive_c/Clé USB/Mes logiciels à l'école"
  rm -rf "$WINEPREFIX/drive_c/Clé USB"
  mkdir -p "$CLE_USB"
  unzip -q "$(portable "$BITS")" -d "$CLE_USB" || echec "unzip ($BITS bits)"
  # Double-clicked in the Explorer, the program starts in its own folder.
  aide "portable ($BITS bits)" "$CLE_USB/Partilo-$VERSION-$BITS-bits/Partilo.pdf" \
    sh -c 'cd "$1" && exec wine partilo.exe' - "$CLE_USB/Partilo-$VERSION-$BITS-bits"
  rm -rf "$WINEPREFIX/drive_c/Clé USB"
  arreter
done

# Inside the Debian 13 chroot of another system, the products go back to its build-windows/.
rendre "${PRODUIT#"$RACINE"/}" "${INSTALLATEUR#"$RACINE"/}" "$(portable 64 | sed "s|^$RACINE/||")" \
  "$(portable 32 | sed "s|^$RACINE/||")"
if [ -n "${PARTILO_WINDOWS_CAPTURE:-}" ] && [ -f "$PARTILO_WINDOWS_CAPTURE" ]; then
  cp "$PARTILO_WINDOWS_CAPTURE" "$BUILD/" 2>/dev/null || true
  rendre "build-windows/${PARTILO_WINDOWS_CAPTURE##*/}"
fi

etape "done"
ls -l "$PRODUIT"/*/partilo.exe "$INSTALLATEUR" "$(portable 64)" "$(portable 32)"
