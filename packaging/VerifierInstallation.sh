#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installation, run by ctest. Exit 77 (skipped) when a checking tool is missing or,
# for the start of the installed program, when the virtual screen cannot start.
#   bureau FILE.desktop | metainfo FILE.xml | installation BUILD_DIR | debian BUILD_DIR
#   | installe PREFIX (the program as a package installed it, for example /usr)
set -eu
mode=$1
cible=$2
ID=fr.partilo.Partilo

outil() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "SKIPPED: $1 is not installed (Debian package $2); scripts/common.sh installs it"
    exit 77
}
echec() {
    echo "FAILED: $*" >&2
    exit 1
}
# Every file an installation must hold, relative to its prefix.
FICHIERS="bin/partilo share/partilo/Partilo.pdf
share/applications/$ID.desktop share/icons/hicolor/scalable/apps/$ID.svg
share/metainfo/$ID.metainfo.xml share/man/man1/partilo.1.gz share/man/fr/man1/partilo.1.gz
share/doc/partilo/copyright share/doc/partilo/changelog.gz share/lintian/overrides/partilo"

valider_bureau() {
    outil desktop-file-validate desktop-file-utils
    # Hints count too: the entry is small enough to be spotless.
    sortie=$(desktop-file-validate "$1" 2>&1) || echec "desktop-file-validate: $sortie"
    [ -z "$sortie" ] || echec "desktop-file-validate: $sortie"
}

# Waits up to 30 s for a condition, ending as soon as it holds.
attendre() {
    for _ in $(seq 300); do eval "$1" && return 0; sleep 0.1; done
    return 1
}

# Starts the installed program from / through a link to the command, on a virtual screen, with
# a stand-in opener on the path: the program must run in the help's folder, and F1 must hand
# the opener the installed document.
demarrer_installe() {
    prefixe=$1
    outil Xvfb xvfb
    outil xdotool xdotool
    # Function keys go by their keycode: xdotool may add a modifier to them (Touche.py).
    python=/usr/bin/python3
    [ -x "$python" ] || python=python3
    "$python" -c 'import Xlib.ext.xtest' 2>/dev/null || {
        echo "SKIPPED: python3-xlib is not installed; scripts/common.sh installs it"
        exit 77
    }
    ln -s "$prefixe/bin/partilo" "$travail/lien"
    mkdir "$travail/outils"
    printf '#!/bin/sh\necho "$@" >"%s/ouvert.tmp" && mv "%s/ouvert.tmp" "%s/ouvert"\n' \
        "$travail" "$travail" "$travail" >"$travail/outils/xdg-open"
    chmod +x "$travail/outils/xdg-open"
    . "$(dirname "$0")/../scripts/xvfb.sh"
    if ! demarrer_xvfb "$travail" -screen 0 1024x768x24; then
        echo "SKIPPED: Xvfb did not start"
        exit 77
    fi
    pids="$pids $XVFB_PID"
    (cd / && QT_QPA_PLATFORM=xcb PATH="$travail/outils:$PATH" exec "$travail/lien") \
        >"$travail/partilo.log" 2>&1 &
    programme=$!
    pids="$pids $programme"
    attendu=$(cd "$prefixe/share/partilo" && pwd -P)
    attendre '[ "$(readlink "/proc/$programme/cwd")" = "$attendu" ]' ||
        echec "the program runs in $(readlink "/proc/$programme/cwd"), not $attendu: $(cat "$travail/partilo.log")"
    attendre 'fenetre=$(xdotool search --onlyvisible --name "^Partilo" 2>/dev/null | head -n 1) && [ -n "$fenetre" ]' ||
        echec "no window: $(cat "$travail/partilo.log")"
    # A key pressed before the window took the focus is lost: once it has the focus, one press
    # must open the help, as it does for a pupil.
    attendre 'xdotool windowfocus "$fenetre" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fenetre" ]' ||
        echec "the window never took the focus: $(cat "$travail/partilo.log")"
    "$python" "$(dirname "$0")/../tests/Touche.py" F1
    attendre '[ -f "$travail/ouvert" ]' || echec "one press of F1 opened nothing: $(cat "$travail/partilo.log")"
    [ "$(cat "$travail/ouvert")" = "file://$attendu/Partilo.pdf" ] ||
        echec "F1 opened $(cat "$travail/ouvert"), not $attendu/Partilo.pdf"
    kill -0 "$programme" 2>/dev/null || echec "the program ended after F1: $(cat "$travail/partilo.log")"
}

case $mode in
bureau)
    valider_bureau "$cible"
    grep -qx 'Categories=Education;Math;' "$cible" || echec "categories"
    grep -q '^Name\[fr\]=' "$cible" && grep -q '^Comment\[fr\]=' "$cible" || echec "French name"
    ;;
metainfo)
    outil appstreamcli appstream
    # Pedantic hints count too, but two:
    # - the ID keeps its capital, since it is also the name of the desktop entry that the
    #   program gives the desktop, and a changed ID loses what software centres hold about it;
    # - AppStream 1.0 and later want a home page, and the project has none yet: an address made
    #   up for it would send pupils nowhere. That warning fails the validation, so then, and
    #   only then, the exit status is not taken as a failure.
    code=0
    sortie=$(appstreamcli validate --no-net --pedantic "$cible" 2>&1) || code=$?
    autres=$(echo "$sortie" | grep '^[EWIP]:' | grep -v -e "^P: $ID[0-9:~]*: cid-contains-uppercase-letter $ID\$" \
        -e "^W: $ID[0-9:~]*: url-homepage-missing\$" || true)
    [ -z "$autres" ] || echec "appstreamcli validate: $sortie"
    [ "$code" -eq 0 ] || echo "$sortie" | grep -q ": url-homepage-missing\$" ||
        echec "appstreamcli validate (status $code): $sortie"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$cible" || echec "licence"
    ;;
installation)
    travail=$(mktemp -d)
    pids=
    # A process that has ended already is no failure of the check (set -e holds in the trap).
    trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done; rm -rf "$travail"' EXIT
    cmake --install "$cible" --prefix "$travail/usr" >/dev/null
    for f in $FICHIERS; do [ -s "$travail/usr/$f" ] || echec "not installed: $f"; done
    [ -x "$travail/usr/bin/partilo" ] || echec "the program is not executable"
    [ "$(head -c 5 "$travail/usr/share/partilo/Partilo.pdf")" = "%PDF-" ] || echec "not a PDF"
    if command -v man >/dev/null 2>&1; then
        for page in man1/partilo.1.gz fr/man1/partilo.1.gz; do
            erreurs=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$travail/usr/share/man/$page" 2>&1 >/dev/null)
            [ -z "$erreurs" ] || echec "$page: $erreurs"
        done
    fi
    if command -v desktop-file-validate >/dev/null 2>&1; then
        valider_bureau "$travail/usr/share/applications/$ID.desktop"
    fi
    demarrer_installe "$travail/usr"
    ;;
installe)
    travail=$(mktemp -d)
    pids=
    # A process that has ended already is no failure of the check (set -e holds in the trap).
    trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done; rm -rf "$travail"' EXIT
    for f in $FICHIERS; do
        [ -s "$cible/$f" ] || echec "not installed: $cible/$f"
    done
    demarrer_installe "$cible"
    ;;
debian)
    outil cpack cmake
    outil dpkg-shlibdeps dpkg-dev
    outil file file
    outil lintian lintian
    travail=$(mktemp -d)
    trap 'rm -rf "$travail"' EXIT
    cpack -G DEB --config "$cible/CPackConfig.cmake" -B "$travail" >"$travail/cpack.log" 2>&1 ||
        { cat "$travail/cpack.log"; echec "cpack"; }
    set -- "$travail"/partilo_*.deb
    [ -f "$1" ] || echec "no package in $travail"
    contenu=$(dpkg-deb -c "$1")
    for f in $FICHIERS; do
        echo "$contenu" | grep -q " \./usr/$f\$" || echec "not in the package: /usr/$f"
    done
    depend=$(dpkg-deb -f "$1" Depends)
    for p in libqt6widgets6 fonts-liberation; do
        echo "$depend" | grep -q "$p" || echec "Depends lacks $p: $depend"
    done
    case $depend in *qt6-qpa-plugins*) echec "Depends names qt6-qpa-plugins: $depend" ;; esac
    dpkg-deb -f "$1" Recommends | grep -q qt6-wayland || echec "Recommends lacks qt6-wayland"
    # Debian's own checks: errors and warnings fail, and so do the informational tags, all
    # fixed or overridden with their reason. lintian 2.12x runs "appstreamcli validate-tree"
    # on the package, which AppStream 1.0 fails for the missing home page alone (see metainfo
    # above): that one tag passes when the tree shows nothing else.
    code=0
    rapport=$(lintian --info --display-info --fail-on error,warning,info "$1" 2>&1) || code=$?
    echo "$rapport"
    if [ "$code" -ne 0 ]; then
        autres=$(echo "$rapport" | grep '^[EWIPX]: ' |
            grep -v '^W: partilo: appstream-metadata-validation-failed\( \|$\)' || true)
        [ -z "$autres" ] || echec "lintian"
        echo "$rapport" | grep -q '^W: partilo: appstream-metadata-validation-failed' ||
            echec "lintian (status $code)"
        dpkg-deb -x "$1" "$travail/arbre"
        problemes=$(appstreamcli validate-tree --format=yaml --no-net "$travail/arbre" 2>&1 |
            sed -n 's/^- tag: //p' | grep -vx -e cid-contains-uppercase-letter -e url-homepage-missing ||
            true)
        [ -z "$problemes" ] || echec "lintian: appstreamcli validate-tree: $problemes"
        echo "appstream-metadata-validation-failed: the home page alone, accepted"
    fi
    ;;
*) echec "unknown check $mode" ;;
esac
echo "OK: $mode"
