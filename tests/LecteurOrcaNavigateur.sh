#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo's browser page under Orca speaking French: the desktop Orca check's walk
# (LecteurOrca.sh and LecteurOrca.py), with a browser, not headless, in the program's place
# (LecteurOrcaNavigateur.py: the page served on 127.0.0.1, shown in a window whose
# accessibility tree Orca reads over AT-SPI, on the same bus; the same clock file).
# PARTILO_ORCA_MOTEUR: chromium (the default), firefox (Firefox ESR) or webkit (WebKitGTK's
# MiniBrowser).
# Exit 77 (skipped) when the browser, Xvfb or Orca cannot start; 1 when a step is not heard.
# Usage: LecteurOrcaNavigateur.sh PAGE_FOLDER [TRANSCRIPT]
#   PARTILO_ORCA_MESURE=1 goes on past a step not heard and writes the whole transcript.
set -u
ici=$(dirname "$(readlink -f "$0")")
passer() {
    echo "SKIPPED: $*"
    exit 77
}
page=$(readlink -f "${1:?usage: LecteurOrcaNavigateur.sh PAGE_FOLDER [TRANSCRIPT]}")
[ -f "$page/index.html" ] || { echo "FAILED: no page in $page (index.html)"; exit 1; }
PARTILO_ORCA_MOTEUR=${PARTILO_ORCA_MOTEUR:-chromium}
case $PARTILO_ORCA_MOTEUR in
chromium)
    programme=$(command -v chromium || command -v chromium-browser) ||
        passer "chromium is missing (package chromium)"
    # A Chromium that cannot print an empty page cannot start here.
    bac=
    [ "$(id -u)" -eq 0 ] && bac=--no-sandbox
    timeout 60 "$programme" --headless $bac --disable-gpu --dump-dom about:blank \
        >/dev/null 2>&1 || passer "Chromium does not start: $programme --headless fails"
    ;;
firefox)
    programme=$(command -v firefox-esr || command -v firefox) ||
        passer "firefox-esr is missing (package firefox-esr)"
    ;;
webkit)
    for programme in /usr/lib/*/webkit2gtk-4.1/MiniBrowser; do [ -x "$programme" ] && break; done
    [ -x "$programme" ] || passer "MiniBrowser is missing (package libwebkit2gtk-4.1-0)"
    ;;
*)
    echo "FAILED: PARTILO_ORCA_MOTEUR: chromium, firefox or webkit, not $PARTILO_ORCA_MOTEUR"
    exit 2
    ;;
esac
export PARTILO_ORCA_PAGE=$page PARTILO_ORCA_MOTEUR PARTILO_ORCA_NAVIGATEUR_PROGRAMME=$programme \
    PARTILO_ORCA_NAVIGATEUR=1
exec bash "$ici/LecteurOrca.sh" "$ici/LecteurOrcaNavigateur.py" ${2:+"$2"}
