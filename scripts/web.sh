#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo in a web browser (Qt for WebAssembly), with Debian's own packages, on Debian 13 or
# later (emscripten 3.1.69, Qt 6.8):
#  1. installs the Debian packages it needs;
#  2. builds a static cut-down Qt for wasm-emscripten from Debian's own qt6-base source, once,
#     into a cache outside the tree keyed by the Qt and emscripten versions and the options;
#  3. builds Partilo for the browser and, on the desktop, its help document (build trees in
#     build-wasm/), and puts the site into build-web/: index.html, partilo.js, qtloader.js,
#     partilo.wasm, Partilo.pdf and licences/, static files that any web server serves as they are.
# scripts/web.sh test then plays exercises in headless Chromium (tests/Navigateur.py) and
# measures the page; scripts/web.sh mesures measures only.
# Cache: PARTILO_WEB_CACHE (default ~/.cache/partilo-web).
set -euo pipefail
cd "$(dirname "$0")/.."
RACINE=$PWD
. scripts/common.sh

CACHE=${PARTILO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/partilo-web}
BUILD=$RACINE/build-wasm
PAGE=$RACINE/build-web
ACTION=${1:-construire}
case $ACTION in
construire | test | mesures) ;;
*)
  echo "usage: scripts/web.sh [construire|test|mesures]" >&2
  exit 2
  ;;
esac
# Core, Gui and Widgets with the wasm platform; OpenGL stays, the wasm platform needs it.
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_thread=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
)

debut=$SECONDS
etape() { printf '\n=== web: %s (%d s)\n' "$*" $((SECONDS - debut)); }
echec() {
  echo "web: FAILED: $*" >&2
  exit 1
}

etape "packages"
if [ "$ACTION" = construire ]; then
  installer_paquets "${PARTILO_PAQUETS_WEB[@]}"
else
  installer_paquets "${PARTILO_PAQUETS_WEB[@]}" "${PARTILO_PAQUETS_NAVIGATEUR[@]}"
fi
command -v emcc >/dev/null || echec "emscripten is not installed (Debian 13 or later has it)"
mkdir -p "$CACHE"

# 2. Qt for the browser, once per Debian version of qt6-base, emscripten and options. The host
# tools (moc, rcc, uic) come from the installed qt6-base-dev-tools, so the source is that version.
QT_DEB=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
QT_AMONT=${QT_DEB%-*}
QT_AMONT=${QT_AMONT#*:}
EM_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
cle_qt=$(printf '%s\n' "${QT_OPTIONS[@]}" "$EM_VERSION" | sha256sum | cut -c1-12)
QT=$CACHE/qt-wasm-$QT_DEB-$cle_qt
CHAINE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Qt's tools read EMSCRIPTEN_ROOT from $EMSDK/.emscripten, which Debian's layout lacks: a small
# folder of the same shape stands in for it.
export EMSDK=$CACHE/emsdk
mkdir -p "$EMSDK"
ln -sfn /usr/share/emscripten "$EMSDK/emscripten"
echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$EMSDK/.emscripten"

# The machine's own archive, whatever it is: its deb lines, as deb-src, in a private list.
source_qt() {
  local apt=$CACHE/apt f
  mkdir -p "$apt/lists/partial" "$apt/parts" "$CACHE/src"
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb\s/deb-src /p' "$f" >>"$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists")
  apt-get "${opts[@]}" update -qq || echec "apt-get update of the source list"
  (cd "$CACHE/src" && apt-get "${opts[@]}" source -qq --only-source "qt6-base=$QT_DEB") ||
    echec "apt-get source qt6-base=$QT_DEB"
}

construire_qt() {
  local src=$CACHE/src/qt6-base-$QT_AMONT arbre=$CACHE/build-qt-wasm-$cle_qt
  [ -f "$src/CMakeLists.txt" ] || source_qt
  rm -rf "$QT.partiel"
  echo "Configuring and building Qt for the browser (about 15 min on two quiet cores; log: $CACHE/qt-build.log)"
  nice -n 19 cmake -G Ninja -S "$src" -B "$arbre" -DCMAKE_TOOLCHAIN_FILE="$CHAINE" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$QT.partiel" "${QT_OPTIONS[@]}" >"$CACHE/qt-configure.log" 2>&1 ||
    { tail -40 "$CACHE/qt-configure.log"; echec "Qt configure (log: $CACHE/qt-configure.log)"; }
  nice -n 19 ninja -C "$arbre" -j 2 >"$CACHE/qt-build.log" 2>&1 ||
    { tail -40 "$CACHE/qt-build.log"; echec "Qt build (log: $CACHE/qt-build.log)"; }
  ninja -C "$arbre" install >/dev/null || echec "Qt install"
  # What a static build hands on with the program: Qt's licences and Debian's copyright file.
  mkdir -p "$QT.partiel/licences"
  cp "$src"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$QT.partiel/licences/"
  cp "$src/debian/copyright" "$QT.partiel/licences/copyright-debian.txt"
  # The wasm platform carries two DejaVu faces of its own.
  cp "$src/src/3rdparty/wasm/DEJAVU-LICENSE" "$QT.partiel/licences/DejaVu-LICENSE.txt"
  printf '%s\n' "qt6-base $QT_DEB" "emscripten $EM_VERSION" "${QT_OPTIONS[@]}" >"$QT.partiel/licences/options.txt"
  mv "$QT.partiel" "$QT"
  rm -rf "$arbre"
}

etape "Qt $QT_DEB for the browser: $QT"
(
  # One build at a time for the whole machine; the next run finds it done.
  flock 9
  [ -x "$QT/bin/qt-cmake" ] || construire_qt
) 9>"$CACHE/verrou"

# 3. The help document, laid out by the desktop tool, then the program for the browser; quick
# when nothing changed, so that the test always plays the current sources.
etape "the help document (desktop build in build-wasm/bureau)"
if [ ! -f "$BUILD/bureau/CMakeCache.txt" ]; then
  cmake -G Ninja -S "$RACINE" -B "$BUILD/bureau" -DBUILD_TESTING=OFF >/dev/null ||
    echec "configure (desktop)"
fi
nice -n 10 cmake --build "$BUILD/bureau" -j 2 --target aide >/dev/null || echec "help document"

etape "Partilo for the browser"
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPARTILO_DURCISSEMENT=OFF
         -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF)
if [ ! -f "$BUILD/wasm/CMakeCache.txt" ] || ! grep -qF "$QT" "$BUILD/wasm/CMakeCache.txt"; then
  rm -rf "$BUILD/wasm"
  "$QT/bin/qt-cmake" -G Ninja -S "$RACINE" -B "$BUILD/wasm" "${options[@]}" \
    >"$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; echec "configure"; }
fi
nice -n 10 cmake --build "$BUILD/wasm" -j 2 -- partilo || echec "build"
rm -rf "$PAGE"
mkdir -p "$PAGE/licences"
for f in partilo.js partilo.wasm qtloader.js; do cp "$BUILD/wasm/$f" "$PAGE/"; done
cp "$RACINE/web/index.html" "$PAGE/index.html"
cp "$BUILD/bureau/Partilo.pdf" "$PAGE/"
cp "$QT"/licences/* "$PAGE/licences/"
[ -f "$PAGE/licences/DejaVu-LICENSE.txt" ] ||
  cp "$CACHE/src/qt6-base-$QT_AMONT/src/3rdparty/wasm/DEJAVU-LICENSE" "$PAGE/licences/DejaVu-LICENSE.txt"
cp "$RACINE/COPYING" "$PAGE/licences/Partilo-GPL-3.0-or-later.txt"
cp /usr/share/doc/fonts-liberation/copyright "$PAGE/licences/copyright-fonts-liberation.txt"
etape "build-web/: $(cd "$PAGE" && ls -- *.html *.js *.wasm *.pdf | tr '\n' ' ')"

if [ "$ACTION" != construire ]; then
  etape "the page in headless Chromium ($ACTION; pictures and journal in build-wasm/navigateur/)"
  python3 "$RACINE/tests/Navigateur.py" "$ACTION" "$PAGE" "$BUILD/navigateur" || {
    statut=$?
    [ "$statut" -eq 77 ] && exit 77 # Chromium could not start here
    echec "browser test"
  }
fi
etape "done"
