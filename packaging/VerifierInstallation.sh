#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installation, run by ctest. Exit 77 (skipped) when a checking tool is missing.
#   bureau FILE.desktop | metainfo FILE.xml | installation BUILD_DIR | debian BUILD_DIR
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
FICHIERS="bin/partilo libexec/partilo/partilo share/partilo/Partilo.pdf
share/applications/$ID.desktop share/icons/hicolor/scalable/apps/$ID.svg
share/metainfo/$ID.metainfo.xml"

valider_bureau() {
    outil desktop-file-validate desktop-file-utils
    # Hints count too: the entry is small enough to be spotless.
    sortie=$(desktop-file-validate "$1" 2>&1) || echec "desktop-file-validate: $sortie"
    [ -z "$sortie" ] || echec "desktop-file-validate: $sortie"
}

case $mode in
bureau)
    valider_bureau "$cible"
    grep -qx 'Categories=Education;Math;' "$cible" || echec "categories"
    grep -q '^Name\[fr\]=' "$cible" && grep -q '^Comment\[fr\]=' "$cible" || echec "French name"
    ;;
metainfo)
    outil appstreamcli appstream
    appstreamcli validate --no-net "$cible" || echec "appstreamcli validate"
    ;;
installation)
    travail=$(mktemp -d)
    trap 'rm -rf "$travail"' EXIT
    cmake --install "$cible" --prefix "$travail/usr" >/dev/null
    for f in $FICHIERS; do [ -s "$travail/usr/$f" ] || echec "not installed: $f"; done
    [ -x "$travail/usr/bin/partilo" ] && [ -x "$travail/usr/libexec/partilo/partilo" ] ||
        echec "the program is not executable"
    [ "$(head -c 5 "$travail/usr/share/partilo/Partilo.pdf")" = "%PDF-" ] || echec "not a PDF"
    # The command must reach the program in the help's folder, from anywhere, also through a
    # link to it: a stand-in program reports where it was started.
    printf '#!/bin/sh\npwd -P\n' >"$travail/usr/libexec/partilo/partilo"
    ln -s "$travail/usr/bin/partilo" "$travail/lien"
    attendu=$(cd "$travail/usr/share/partilo" && pwd -P)
    for commande in "$travail/usr/bin/partilo" "$travail/lien"; do
        dossier=$(cd / && "$commande") || echec "$commande failed"
        [ "$dossier" = "$attendu" ] || echec "$commande started in $dossier, not $attendu"
    done
    if command -v desktop-file-validate >/dev/null 2>&1; then
        valider_bureau "$travail/usr/share/applications/$ID.desktop"
    fi
    ;;
debian)
    outil cpack cmake
    outil dpkg-shlibdeps dpkg-dev
    outil file file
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
    for p in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
        echo "$depend" | grep -q "$p" || echec "Depends lacks $p: $depend"
    done
    ;;
*) echec "unknown check $mode" ;;
esac
echo "OK: $mode"
