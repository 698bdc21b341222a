#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo in a web browser (Qt for WebAssembly), with Debian 13's own packages (emscripten
# 3.1.69, Qt 6.8); on another Debian release the script runs itself in a Debian 13 chroot
# (scripts/debian.sh) and hands the page and the test's pictures back to this tree:
#  1. installs the Debian packages it needs;
#  2. builds a static cut-down Qt for wasm-emscripten from Debian's own qt6-base source, once,
#     into a cache outside the tree keyed by the Qt and emscripten versions and the options,
#     with the machine's cores bounded by its memory;
#  3. builds Partilo for the browser and, on the desktop, its help document (build trees in
#     build-wasm/), and puts the site into build-web/: index.html, partilo.js, qtloader.js,
#     partilo.wasm, Partilo.pdf and licences/, static files that any web server serves as they are.
# scripts/web.sh test then plays exercises in headless Chromium (tests/Navigateur.py), then the
# training exercises in Firefox ESR and WebKitGTK on a private desktop (tests/BureauAccessible.sh),
# their trees read over AT-SPI; scripts/web.sh mesures builds the one-label page beside it
# (bench/PageUnLibelle.cpp) and measures both against the desktop's first frame
# (tests/MesuresNavigateur.py); scripts/web.sh orca has Orca read the page in
# Chromium, Firefox ESR and WebKitGTK, the desktop Orca check's walk (tests/LecteurOrcaNavigateur.sh).
# Cache: PARTILO_WEB_CACHE (default ~/.cache/partilo-web; in the chroot
# /var/cache/partilo/partilo-web). Exit status 77: cannot run here (a browser, its desktop, the
# chroot), once every engine that could start has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
RACINE=$PWD
. scripts/common.sh

CACHE=${PARTILO_WEB_CACHE:-$(dossier_cache partilo-web "$RACINE/build-wasm/cache")}
BUILD=$RACINE/build-wasm
PAGE=$RACINE/build-web
ACTION=${1:-construire}
case $ACTION in
construire | test | mesures | orca) ;;
*)
  echo "usage: scripts/web.sh [construire|test|mesures|orca]" >&2
  exit 2
  ;;
esac
# Core, Gui and Widgets with the wasm platform; OpenGL stays, the wasm platform needs it. Built
# for size (-Oz, and LTO: the program's link then optimises Qt and Partilo as one), without what
# Partilo never uses (QT_SANS, common.sh), Qt Test and threads. Full LTO, not Qt's own ltcg: CMake
# gives that -flto=thin, and emscripten 3.1.69's wasm-ld (LLVM 19) then links some virtual
# functions with the wrong signature: the page stops at start on "RuntimeError: null function"
# (llvm-project issue 91700, fixed in LLVM 21).
# shellcheck disable=SC2207 # qt_sans writes options without spaces, one a line
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_optimize_size=ON -DCMAKE_C_FLAGS=-flto -DCMAKE_CXX_FLAGS=-flto
  $(qt_sans sql xml) -DFEATURE_testlib=OFF -DFEATURE_thread=OFF $(qt_sans jpeg sessionmanager)
)

# Qt's wasm platform brings two DejaVu faces of its own, 0.43 MB of the page with brotli, which
# Partilo never shows: it brings the Liberation faces and sets one on every control. Out of the
# platform's resources, Qt loads neither.
qt_sans_dejavu() {
  sed -i '/3rdparty\/wasm\/DejaVuSans/d' "$1/src/plugins/platforms/wasm/CMakeLists.txt"
}

NOM_SCRIPT=web
en_debian13 scripts/web.sh "$ACTION"

etape "packages"
if [ "$ACTION" = construire ]; then
  installer_paquets "${PARTILO_PAQUETS_WEB[@]}"
elif [ "$ACTION" = orca ]; then
  installer_paquets "${PARTILO_PAQUETS_WEB[@]}" "${PARTILO_PAQUETS_NAVIGATEUR[@]}" "${PARTILO_PAQUETS_ORCA[@]}" \
    "${PARTILO_PAQUETS_MOTEURS[@]}"
else
  installer_paquets "${PARTILO_PAQUETS_WEB[@]}" "${PARTILO_PAQUETS_NAVIGATEUR[@]}"
fi
command -v emcc >/dev/null || echec "emscripten is not installed (Debian 13 or later has it)"
mkdir -p "$CACHE"

# 2. Qt for the browser, once per Debian version of qt6-base, emscripten and options.
version_qt_debian
EM_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
cle_qt=$(printf '%s\n' "${QT_OPTIONS[@]}" "$EM_VERSION" "$(declare -f qt_sans_dejavu)" | sha256sum | cut -c1-12)
QT=$CACHE/qt-wasm-$QT_DEB-$cle_qt
# Qt's tools read EMSCRIPTEN_ROOT from $EMSDK/.emscripten, which Debian's layout lacks: a small
# folder of the same shape stands in for it.
export EMSDK=$CACHE/emsdk
mkdir -p "$EMSDK"
ln -sfn /usr/share/emscripten "$EMSDK/emscripten"
echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$EMSDK/.emscripten"
TACHES=$(taches_paralleles)

etape "Qt $QT_DEB for the browser: $QT"
QT_RETOUCHE=qt_sans_dejavu qt_debian "$CACHE" "$QT" \
  /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake "$TACHES" "emscripten $EM_VERSION" \
  "${QT_OPTIONS[@]}"

# 3. The help document, laid out by the desktop tool, then the program for the browser; quick
# when nothing changed, so that the test always plays the current sources.
etape "the help document (desktop build in build-wasm/bureau)"
if [ ! -f "$BUILD/bureau/CMakeCache.txt" ]; then
  cmake -G Ninja -S "$RACINE" -B "$BUILD/bureau" -DBUILD_TESTING=OFF >/dev/null ||
    echec "configure (desktop)"
fi
nice -n 10 cmake --build "$BUILD/bureau" -j "$TACHES" --target aide >/dev/null || echec "help document"

etape "Partilo for the browser"
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPARTILO_DURCISSEMENT=OFF
         -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF)
if [ ! -f "$BUILD/wasm/CMakeCache.txt" ] || ! grep -qF "$QT" "$BUILD/wasm/CMakeCache.txt"; then
  rm -rf "$BUILD/wasm"
  "$QT/bin/qt-cmake" -G Ninja -S "$RACINE" -B "$BUILD/wasm" "${options[@]}" \
    >"$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; echec "configure"; }
fi
nice -n 10 cmake --build "$BUILD/wasm" -j "$TACHES" -- partilo || echec "build"

# site DEST FOLDER: the site in DEST, its program taken from FOLDER (partilo.js, partilo.wasm,
# qtloader.js): Partilo's, or for the measures the one-label page's under the same names.
site() {
  local destination=$1 programme=$2 f version empreinte fichiers
  rm -rf "$destination"
  mkdir -p "$destination/licences"
  for f in partilo.js partilo.wasm qtloader.js; do cp "$programme/$f" "$destination/"; done
  cp "$RACINE"/web/{index.html,hors-ligne.js,partilo.webmanifest,icone-192.png,icone-512.png} "$destination/"
  cp "$BUILD/bureau/Partilo.pdf" "$destination/"
  cp "$QT"/licences/* "$destination/licences/"
  cp "$RACINE/COPYING" "$destination/licences/Partilo-GPL-3.0-or-later.txt"
  cp /usr/share/doc/fonts-liberation/copyright "$destination/licences/copyright-fonts-liberation.txt"
  # The page's version: Partilo's, and a hash of the page's files, so that a rebuild at the same
  # version still gets an offline cache of its own (web/hors-ligne.js).
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/wasm/CMakeCache.txt")
  [ -n "$version" ] || echec "no project version in $BUILD/wasm/CMakeCache.txt"
  fichiers=(index.html partilo.js qtloader.js partilo.wasm hors-ligne.js partilo.webmanifest
            icone-192.png icone-512.png)
  empreinte=$(cd "$destination" && cat "${fichiers[@]}" | sha256sum | cut -c1-12)
  sed -i "s/@PARTILO_VERSION@/$version-$empreinte/g" "$destination/index.html" "$destination/hors-ligne.js"
  grep -q "$version-$empreinte" "$destination/hors-ligne.js" || echec "the version is not stamped"
  # Beside each text or program file, what a server can send as it is (gzip_static, brotli_static,
  # or Apache's rewrite to .br/.gz): the best each tool gives.
  for f in "$destination"/*.{html,js,wasm,webmanifest,pdf}; do
    gzip -9 -n -k "$f" && brotli -q 11 -k "$f" || echec "compressing $f"
  done
}
site "$PAGE" "$BUILD/wasm"
etape "build-web/: $(cd "$PAGE" && ls -- *.html *.js *.wasm *.pdf | tr '\n' ' ')"
rendre build-web

if [ "$ACTION" = mesures ]; then
  # The desktop's first frame in the same run, timed from outside (bench/PremiereImage.cpp) under
  # Xvfb, alternately with the browser's: the ratio holds on a busy machine.
  etape "the desktop program and its frame timer (build-wasm/bureau)"
  installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_BANC[@]}"
  cmake "$BUILD/bureau" >/dev/null || echec "configure (desktop)"
  nice -n 10 cmake --build "$BUILD/bureau" -j "$TACHES" --target partilo premiere_image >/dev/null ||
    echec "desktop program and bench/premiere_image"
  xvfb_dossier=$(mktemp -d)
  demarrer_xvfb "$xvfb_dossier" -noreset -screen 0 1280x1024x24 || echec "Xvfb"
  trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$xvfb_dossier"' EXIT
  # As bench/run.sh: no session bus for Qt to look for.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/partilo-bench XDG_RUNTIME_DIR=$xvfb_dossier
  export PARTILO_BUREAU="$BUILD/bureau/bench/premiere_image $BUILD/bureau/partilo"
  # The floor: the one-label page (bench/PageUnLibelle.cpp), its own link of Qt, served as
  # Partilo's page is. Only the measures build it.
  etape "the one-label page for the browser (bench/PageUnLibelle.cpp)"
  debut=$SECONDS
  nice -n 10 cmake --build "$BUILD/wasm" -j "$TACHES" -- page_un_libelle || echec "the one-label page"
  etape "the one-label page built in $((SECONDS - debut)) s"
  site "$BUILD/page-un-libelle" "$BUILD/wasm/page-un-libelle"
fi
if [ "$ACTION" = orca ]; then
  # Orca reading the page, not headless, in each engine in turn: the desktop check's walk, one
  # transcript per engine (build-wasm/orca-ENGINE.md). An engine that fails fails the action,
  # once all have run. PARTILO_ORCA_MOTEURS: some of them, while working on one.
  statut=0
  for moteur in ${PARTILO_ORCA_MOTEURS:-chromium firefox webkit}; do
    etape "Orca reads the page in $moteur (transcript: build-wasm/orca-$moteur.md)"
    s=0
    PARTILO_ORCA_MOTEUR=$moteur bash "$RACINE/tests/LecteurOrcaNavigateur.sh" "$PAGE" \
      "$BUILD/orca-$moteur.md" || s=$?
    [ ! -f "$BUILD/orca-$moteur.md" ] || rendre "build-wasm/orca-$moteur.md"
    echo "web: Orca in $moteur: exit status $s"
    [ "$s" -eq 0 ] || [ "$statut" -ne 0 ] || statut=$s
  done
  exit "$statut"
elif [ "$ACTION" = mesures ]; then
  etape "the pages measured in headless Chromium (traces and journal in build-wasm/mesures/)"
  statut=0
  python3 "$RACINE/tests/MesuresNavigateur.py" "$PAGE" "$BUILD/page-un-libelle" "$BUILD/mesures" ||
    statut=$?
  rendre build-wasm/mesures
  [ "$statut" -ne 77 ] || exit 77 # Chromium could not start here
  [ "$statut" -eq 0 ] || echec "browser measures"
elif [ "$ACTION" = test ]; then
  etape "the page in headless Chromium (pictures and journal in build-wasm/navigateur/)"
  statut=0
  python3 "$RACINE/tests/Navigateur.py" test "$PAGE" "$BUILD/navigateur" || statut=$?
  # Then Firefox and WebKitGTK, windows on a private desktop whose bus carries their trees.
  autres=0
  etape "the page in Firefox and WebKitGTK (pictures in build-wasm/navigateur/firefox, webkitgtk)"
  bash "$RACINE/tests/BureauAccessible.sh" python3 "$RACINE/tests/Navigateur.py" test "$PAGE" \
    "$BUILD/navigateur" firefox webkitgtk || autres=$?
  rendre build-wasm/navigateur
  case $statut in 0 | 77) ;; *) echec "browser test in Chromium" ;; esac
  case $autres in 0 | 77) ;; *) echec "browser test in Firefox or WebKitGTK" ;; esac
  [ "$statut" -ne 77 ] || ignorer "Chromium could not start here (the other engines: status $autres)"
  [ "$autres" -ne 77 ] || ignorer "Firefox or WebKitGTK could not start here (see above), Chromium passed"
fi
etape "done"
