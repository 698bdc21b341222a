#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND on a private desktop: a virtual screen, a session bus with the accessibility bus
# (BusAccessibilite.sh), and a home and runtime folder of its own, all gone when it ends. The
# browser test plays Firefox and WebKitGTK there and reads their trees over AT-SPI.
# Exit status: COMMAND's; 77 (skipped) when the screen or the bus cannot start.
# Usage: BureauAccessible.sh COMMAND [ARGS...]
set -u
ici=$(dirname "$(readlink -f "$0")")
passer() {
    echo "SKIPPED: $* - no desktop for the browsers here"
    exit 77
}
command -v Xvfb >/dev/null 2>&1 || passer "Xvfb is missing (package xvfb)"
travail=$(mktemp -d)
pids=
finir() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    rm -rf "$travail"
}
trap finir EXIT
trap 'exit 2' INT TERM
. "$ici/BusAccessibilite.sh"
dossiers_prives "$travail"
. "$ici/../scripts/xvfb.sh"
demarrer_xvfb "$travail" -screen 0 1280x1024x24 -dpi 96 -noreset || passer "Xvfb did not start"
pids="$pids $XVFB_PID"
demarrer_bus_accessibilite "$travail" || { pids="$pids $BUS_PIDS"; passer "the accessibility bus did not start"; }
pids="$pids $BUS_PIDS"
"$@"
resultat=$?
exit "$resultat"
