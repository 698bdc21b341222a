# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh, test.sh and the other scripts: installs the missing packages, then
# configures and builds. Sourced, not run.
#
# Packages, by what needs them (Debian names). A script installs the lists it needs:
#   run.sh       installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}"
#   test.sh      installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}"
# A check added to the test suite appends what it needs to PARTILO_PAQUETS_TESTS, with a
# comment naming the check; a tool of its own (benchmarks, screenshots) gets its own list.

# Building and running the program.
PARTILO_PAQUETS_CONSTRUIRE=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins
  fonts-liberation fonts-dejavu-core
  libxcb1-dev # the window asks the X window manager for its frame
  libfontconfig-dev # fontconfig started ahead of Qt (window/Polices.h)
)

# Orca speaking French on a private screen and bus (tests/LecteurOrca.sh), for the desktop's
# check and for the browser's walk (scripts/web.sh orca).
PARTILO_PAQUETS_ORCA=(xvfb xauth xdotool dbus dbus-x11 at-spi2-core orca speech-dispatcher
  python3-speechd libfaketime locales espeak-ng python3-xlib)
# The browser's walk reads the page in these engines too, beside Chromium (scripts/web.sh orca):
# Firefox ESR, and WebKitGTK's MiniBrowser.
PARTILO_PAQUETS_MOTEURS=(firefox-esr libwebkit2gtk-4.1-0)

# The test suite, on top of the above.
PARTILO_PAQUETS_TESTS=(
  libgtest-dev libgmock-dev
  libbenchmark-dev # the benchmarks are built, so that they keep compiling
  desktop-file-utils appstream dpkg-dev file # installation and package checks
  xvfb xauth dbus-x11 at-spi2-core python3-pyatspi # the screen-reader check over AT-SPI
  lintian man-db xdotool python3 python3-xlib # the Debian package: lintian, the manual page, the installed program and its F1
  openbox xfwm4 # the window under real window managers (bureaux_tests)
  orca speech-dispatcher python3-speechd libfaketime locales dbus espeak-ng python3-xlib # the Orca check (LecteurDEcran.Orca)
  reuse # the licences of the files (licence.entetes)
)

# bench/: the X server, GNU time, valgrind and the DAMAGE headers of the frame timer.
PARTILO_PAQUETS_BANC=(libbenchmark-dev xvfb time valgrind libxcb-damage0-dev)

# help/captures.sh: a virtual screen with a window manager, and ImageMagick.
PARTILO_PAQUETS_CAPTURES=(xvfb x11-utils openbox xdotool imagemagick)

# scripts/sanitize.sh, beyond the test suite's.
PARTILO_PAQUETS_SANITIZE=(valgrind)

# scripts/windows.sh: MinGW-w64, Wine and NSIS, Qt's host tools, an X server for Wine, and
# what the product's files need (zip, unix2dos).
PARTILO_PAQUETS_WINDOWS=(
  cmake ninja-build dpkg-dev file xvfb xauth xdotool imagemagick zip unzip dos2unix
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64 wine wine64 nsis googletest qt6-base-dev qt6-base-dev-tools
  fonts-liberation fonts-dejavu-core
  # 32-bit Windows: its compiler, and Wine's 32-bit half (i386 multiarch, which
  # scripts/windows.sh enables) for a 32-bit prefix and for 32-bit programs in a 64-bit one
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine32:i386
)

# scripts/web.sh: emscripten, and the desktop's Qt for the host tools and the help document
# (Debian 13 or later); then the browsers (Chromium, Firefox, WebKitGTK), what drives them and
# reads their screenshots, and the private desktop where the last two show their tree.
PARTILO_PAQUETS_WEB=(cmake ninja-build g++ pkg-config dpkg-dev emscripten qt6-base-dev
  qt6-base-dev-tools fonts-liberation fonts-dejavu-core
  brotli) # the page's precompressed files
PARTILO_PAQUETS_NAVIGATEUR=(chromium python3 python3-websocket python3-pil tesseract-ocr
  tesseract-ocr-eng
  firefox-esr webkitgtk-webdriver python3-selenium libwebkit2gtk-4.1-0 # the two other engines
  xvfb xauth dbus at-spi2-core python3-pyatspi) # their screen and their tree over AT-SPI

paquets_manquants() {
  local p
  for p in "$@"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
      printf '%s\n' "$p"
    fi
  done
}

# Away from Debian the package names mean nothing to the system: say what they stand for and
# go on, so that a system that has everything still builds.
signaler_hors_debian() {
  local systeme
  systeme=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
  systeme=${systeme:-$(uname -s)}
  cat >&2 <<EOF
Packages are installed automatically on Debian and its derivatives only (no dpkg-query and
apt-get here: $systeme). Install these yourself, then run the script again if the build fails:
  building and running: CMake 3.22 or later, Ninja, a C++20 compiler, pkg-config,
    Qt 6.2 or later (Widgets, Test) with its X11/Wayland platform plugins,
    the Liberation and DejaVu fonts
  testing: GoogleTest with GoogleMock, Google Benchmark, Xvfb and xauth, dbus (dbus-launch),
    the AT-SPI bus and pyatspi, desktop-file-utils, AppStream, file
  for example: Fedora  dnf install cmake ninja-build gcc-c++ qt6-qtbase-devel gtest-devel gmock-devel
                 google-benchmark-devel liberation-fonts dejavu-sans-fonts xorg-x11-server-Xvfb
               Arch    pacman -S cmake ninja gcc qt6-base gtest benchmark ttf-liberation ttf-dejavu
                 xorg-server-xvfb
               macOS   brew install cmake ninja qt googletest google-benchmark
Debian names of what this step wanted: $*
EOF
}

# apt's status lines, one line for each tenth of the download and of the installation: a
# first install of the test tools takes minutes, and says nothing otherwise.
progression_apt() {
  awk -F: '$1 == "dlstatus" || $1 == "pmstatus" {
    dixieme = int($3 / 10)
    if ($1 != etape || dixieme > fait) {
      etape = $1
      fait = dixieme
      printf "  %s %d %%\n", (etape == "dlstatus" ? "downloaded" : "installed"), dixieme * 10
      fflush()
    }
  }'
}

# verrou FD FILE WHAT [FLOCK OPTIONS...]: takes the lock FILE (flock) on the descriptor FD, for
# as long as the shell or subshell that took it runs, or until `flock -u FD`; when another run
# holds it, says once what it waits for. Every wait of the scripts on each other goes through it.
verrou() {
  local fd=$1 fichier=$2 quoi=$3
  shift 3
  mkdir -p "$(dirname "$fichier")"
  eval "exec $fd>\"\$fichier\""
  flock -n "$@" "$fd" && return 0
  echo "${NOM_SCRIPT:-${0##*/}}: waiting for $quoi" >&2
  flock "$@" "$fd"
}

installer_paquets() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    signaler_hors_debian "$@"
    return 0
  fi
  local manquants
  mapfile -t manquants < <(paquets_manquants "$@")
  [ "${#manquants[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "Missing packages and no root rights to install them. Run as root:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${manquants[*]}" >&2
      exit 1
    fi
  fi
  # The passes side by side in a chroot install theirs at once, minutes each: they take turns,
  # instead of failing on apt's own locks, which apt-get update does not wait for. Another apt
  # (a daily timer's) is waited for by dpkg's lock alone.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1800)
  if ! (
    verrou 6 /run/lock/partilo-apt.verrou "another of Partilo's package installs"
    mapfile -t manquants < <(paquets_manquants "${manquants[@]}")
    [ "${#manquants[@]}" -gt 0 ] || exit 0
    echo "Installing: ${manquants[*]}"
    "${apt[@]}" update -qq &&
      "${apt[@]}" install -y -qq --no-install-recommends -o APT::Status-Fd=3 "${manquants[@]}" \
        3> >(progression_apt)
  ); then
    echo "Could not install the packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${manquants[*]}" >&2
    exit 1
  fi
}

# taches_paralleles [GIB]: how many compile jobs this machine takes: its cores, bounded by its
# available memory at GIB (default 2) a job, at least 1. A Qt translation unit with GCC or
# emscripten peaks near 1.5 GiB; the margin keeps a loaded machine out of the OOM killer.
taches_paralleles() {
  local par_tache=${1:-2} coeurs memoire
  coeurs=$(nproc 2>/dev/null || echo 1)
  memoire=$(awk '$1 == "MemAvailable:" { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || true)
  memoire=$(( ${memoire:-0} / par_tache ))
  [ "$memoire" -lt 1 ] && memoire=1
  echo $(( coeurs < memoire ? coeurs : memoire ))
}

# suivre PID LOG WHAT [PATTERN]: waits for the process PID, which writes to LOG, and says about
# once a minute how long WHAT has taken and the last match in LOG of the grep PATTERN (default
# ninja's [step/total]), so that a long step is never silent. Returns the process's status.
suivre() {
  local pid=$1 journal=$2 quoi=$3 motif=${4:-'^\[[0-9]*/[0-9]*\]'} depuis=$SECONDS ou
  while kill -0 "$pid" 2>/dev/null; do
    for _ in $(seq 60); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 1
    done
    ou=$(tail -c 65536 "$journal" 2>/dev/null | grep -o -- "$motif" | tail -n 1 || true)
    printf '%s: %d min %02d s%s\n' "$quoi" $(((SECONDS - depuis) / 60)) $(((SECONDS - depuis) % 60)) \
      "${ou:+, $ou}"
  done
  wait "$pid"
}

# construire [FOLDER [CMAKE OPTIONS...]]: configures FOLDER (default build) when it has no
# cache, when the options differ from those its cache was made with (the cache is then made
# anew, so that a dropped option goes too), or when packages were installed since: a cache
# written before Qt or GoogleTest was there keeps saying it is missing. Then builds.
construire() {
  local dossier=${1:-build}
  shift || true
  local cache=$dossier/CMakeCache.txt trace=$dossier/partilo-options
  local options configurer=
  options=$(printf '%q ' -G Ninja "$@")
  if [ ! -f "$cache" ]; then
    configurer=1
  elif [ "$(cat "$trace" 2>/dev/null)" != "$options" ]; then
    echo "$dossier: configured with other options, configuring anew"
    rm -f "$cache"
    configurer=1
  elif [ -f /var/lib/dpkg/status ]; then
    if [ /var/lib/dpkg/status -nt "$cache" ]; then configurer=1; fi
  elif grep -q -- '-NOTFOUND$' "$cache"; then
    configurer=1 # no package database to compare with: look again for what was missing
  fi
  if [ -n "$configurer" ]; then
    cmake -S . -B "$dossier" -G Ninja "$@" >/dev/null || exit 1
    printf '%s' "$options" >"$trace"
    touch "$cache"
  fi
  cmake --build "$dossier" || exit 1
}

# demarrer_xvfb: scripts/xvfb.sh, in POSIX sh for the checks written in it.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# etape WHAT, echec WHY, ignorer WHY: a long script's step lines, with the seconds since it
# started, and its two other ends: failed (status 1) and skipped (77, it cannot run here).
# NOM_SCRIPT names the script on them (windows, web).
etape() { printf '\n=== %s: %s (%d s)\n' "${NOM_SCRIPT:-${0##*/}}" "$*" "$SECONDS"; }
echec() {
  echo "${NOM_SCRIPT:-${0##*/}}: FAILED: $*" >&2
  exit 1
}
ignorer() {
  echo "${NOM_SCRIPT:-${0##*/}}: SKIPPED: $*" >&2
  exit 77
}

# The Debian release this system runs: its code name (trixie for Debian 13).
release_debian() {
  (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
}

# en_debian13 SCRIPT [ARGS...]: the Windows and browser builds take their compilers, Qt's
# source and its host tools from Debian 13. On another Debian release, runs SCRIPT ARGS again in
# a Debian 13 chroot (scripts/debian.sh trixie) at this tree's last commit, in a clone of its
# own (/src-$NOM_SCRIPT), so that it runs beside the other passes there, with this tree as /sortie for
# what the script hands back (rendre), and ends with its status. Returns at once on Debian 13;
# inside another release's chroot it skips (77). Run from the tree's root.
en_debian13() {
  [ "$(release_debian)" != trixie ] || return 0
  [ -z "${PARTILO_CHROOT:-}" ] || ignorer "inside the $PARTILO_CHROOT chroot, which is not Debian 13"
  echo "$NOM_SCRIPT: in a Debian 13 chroot (scripts/debian.sh trixie), at this tree's last commit"
  PARTILO_DEBIAN_SORTIE=$PWD PARTILO_DEBIAN_ARBRE=/src-$NOM_SCRIPT exec scripts/debian.sh trixie "$(printf '%q ' "$@")"
}

# rendre PATH...: in the chroot that en_debian13 started, copies each PATH (relative to the
# tree) over the same path of the host's tree; elsewhere nothing.
rendre() {
  { [ -n "${PARTILO_CHROOT:-}" ] && [ -d /sortie ]; } || return 0
  local p
  for p; do
    rm -rf "/sortie/$p"
    mkdir -p "/sortie/$(dirname "$p")"
    cp -r "$p" "/sortie/$p"
  done
}

# dossier_cache NAME FALLBACK: the folder NAME of builds kept from one run to the next, in
# XDG_CACHE_HOME, else in ~/.cache, else (no home) FALLBACK.
dossier_cache() {
  if [ -n "${XDG_CACHE_HOME:-}" ]; then
    echo "$XDG_CACHE_HOME/$1"
  elif [ -n "${HOME:-}" ]; then
    echo "$HOME/.cache/$1"
  else
    echo "$2"
  fi
}

# version_qt_debian: sets QT_DEB, the Debian version of the installed qt6-base, and QT_AMONT,
# its upstream version. A static Qt built from that source uses the installed host tools (moc,
# rcc, uic), so it must be that version.
version_qt_debian() {
  QT_DEB=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  QT_AMONT=${QT_DEB%-*}
  QT_AMONT=${QT_AMONT#*:}
}

# source_qt_debian CACHE: fetches the source of qt6-base $QT_DEB into CACHE/src. The source
# lines are this system's own binary lines (the release, its updates, its security archive),
# so that the installed version is always among them; a private list and state, and the
# machine's apt configuration stays as it is.
source_qt_debian() {
  local cache=$1 apt=$1/apt f
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$cache/src"
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/I' "$f" >"$apt/parts/${f##*/}"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists")
  apt-get "${opts[@]}" update -qq || { echo "Qt: FAILED: apt-get update of the source lists" >&2; exit 1; }
  (cd "$cache/src" && apt-get "${opts[@]}" source -qq --only-source "qt6-base=$QT_DEB" >/dev/null) || {
    echo "Qt: FAILED: apt-get source qt6-base=$QT_DEB (source lines: $(cat "$apt/sources.list" "$apt/parts/"* 2>/dev/null | grep -c .))" >&2
    exit 1
  }
}

# Qt's parts that Partilo never uses, off in every static Qt (scripts/web.sh, scripts/windows.sh):
# modules, image formats, the widgets and dialogs it has no use for (in a static build each widget
# with an accessible interface is linked in), style sheets, the MIME database, the tray icon and
# the session manager. A target adds its own options.
QT_SANS=(sql network dbus printsupport concurrent xml jpeg gif ico mimetype_database style_stylesheet
  filedialog messagebox progressdialog itemviews textedit tabbar tabwidget spinbox mainwindow
  dockwidget toolbar menubar statusbar splitter graphicsview mdiarea calendarwidget colordialog
  fontdialog inputdialog errormessage wizard undoview undogroup undostack undocommand columnview
  datawidgetmapper keysequenceedit lcdnumber dial commandlinkbutton fontcombobox splashscreen toolbox
  textmarkdownreader textmarkdownwriter textodfwriter systemtrayicon sessionmanager)

# qt_sans FIRST [LAST]: the options that turn off QT_SANS from FIRST to LAST (default FIRST), one a
# line. A target takes the list in runs, each where its options have always had it: a Qt build's
# key is the hash of its options in their order, and a new key means a new build of Qt (10 min
# and more). qt_debian checks that each is taken once.
qt_sans() {
  local f options=()
  for f in "${QT_SANS[@]}"; do
    [ "$f" = "$1" ] || [ "${#options[@]}" -gt 0 ] || continue
    options+=("-DFEATURE_$f=OFF")
    if [ "$f" = "${2:-$1}" ]; then
      printf '%s\n' "${options[@]}"
      return 0
    fi
  done
  echo "qt_sans: no run $1..${2:-$1} in QT_SANS" >&2
  return 1
}

# licences_qt_debian SOURCE FOLDER NOTE OPTIONS...: what a static Qt must hand on with the
# program: Qt's licences, Debian's copyright file (which names every bundled third-party library
# with its licence), and the version, NOTE and options it was built with.
licences_qt_debian() {
  local src=$1 dossier=$2 note=$3
  shift 3
  mkdir -p "$dossier"
  cp "$src"/LICENSES/{LGPL-3.0-only,GPL-2.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$dossier/"
  cp "$src/debian/copyright" "$dossier/copyright-debian.txt"
  printf '%s\n' "qt6-base $QT_DEB" ${note:+"$note"} "$@" >"$dossier/options.txt"
}

# qt_debian CACHE ENTRY TOOLCHAIN JOBS NOTE OPTIONS...: a static Qt at ENTRY (a folder in
# CACHE), built from Debian's qt6-base $QT_DEB source (version_qt_debian) with the CMake
# TOOLCHAIN file, the target's OPTIONS (which turn off each of QT_SANS) and JOBS compile jobs
# (taches_paralleles), unless it is there already. NOTE (the compiler) goes into its
# licences/options.txt. One Qt build at a time on the machine, whichever its target, as each
# takes every core; the next run finds it done. Progress once a minute; exits on failure.
qt_debian() {
  local cache=$1 qt=$2 chaine=$3 taches=$4 note=$5
  shift 5
  local src=$cache/src/qt6-base-$QT_AMONT arbre=$cache/build-${qt##*/} multiarch f
  multiarch=$(dpkg-architecture -qDEB_BUILD_MULTIARCH)
  for f in "${QT_SANS[@]}"; do
    [ "$(printf '%s\n' "$@" | grep -cx -- "-DFEATURE_$f=OFF")" = 1 ] ||
      { echo "Qt: FAILED: the options do not turn off $f once (QT_SANS, scripts/common.sh)" >&2; exit 1; }
  done
  # Built already: no need to wait on the lock, which a build of other options holds for as long
  # as it runs.
  [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -d "$qt/licences" ] && return 0
  mkdir -p "$cache"
  (
    verrou 9 "${cache%/*}/partilo-qt.verrou" "another Qt build on this machine to end"
    if [ -L "$qt" ] && [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
      echo "Qt: FAILED: $qt links to $(readlink -m "$qt"), which holds no finished Qt" >&2
      exit 1
    elif [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
      [ -f "$src/CMakeLists.txt" ] || source_qt_debian "$cache"
      # QT_RETOUCHE: a function that the caller gives, run on the source before configure (it
      # must be harmless run twice, and part of ENTRY's key).
      [ -z "${QT_RETOUCHE:-}" ] || "$QT_RETOUCHE" "$src"
      rm -rf "$qt.partiel" "$arbre"
      echo "Qt: configure (about 2 min; log: $cache/qt-configure.log)"
      nice -n 15 cmake -G Ninja -S "$src" -B "$arbre" -DCMAKE_TOOLCHAIN_FILE="$chaine" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt.partiel" "$@" >"$cache/qt-configure.log" 2>&1 || {
        tail -40 "$cache/qt-configure.log"
        echo "Qt: FAILED: configure (log: $cache/qt-configure.log)" >&2
        exit 1
      }
      echo "Qt: build, $(ninja -C "$arbre" -n 2>/dev/null | grep -c '^\[') steps, $taches jobs (log: $cache/qt-build.log)"
      nice -n 15 ninja -C "$arbre" -j "$taches" >"$cache/qt-build.log" 2>&1 &
      suivre $! "$cache/qt-build.log" "Qt: build" || {
        tail -40 "$cache/qt-build.log"
        echo "Qt: FAILED: build (log: $cache/qt-build.log)" >&2
        exit 1
      }
      ninja -C "$arbre" install >/dev/null || { echo "Qt: FAILED: install" >&2; exit 1; }
      licences_qt_debian "$src" "$qt.partiel/licences" "$note" "$@"
      mv "$qt.partiel" "$qt"
      rm -rf "$arbre"
    fi
    # An entry made before the licences were kept gets them.
    if [ ! -d "$qt/licences" ]; then
      [ -f "$src/LICENSES/LGPL-3.0-only.txt" ] || source_qt_debian "$cache"
      licences_qt_debian "$src" "$qt/licences.partiel" "$note" "$@"
      mv "$qt/licences.partiel" "$qt/licences"
    fi
  )
}
