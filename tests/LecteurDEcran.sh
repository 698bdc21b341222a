#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Partilo on a virtual screen with a session bus and the accessibility bus, then runs the
# AT-SPI client LecteurDEcran.py against it; with --suite, runs a test suite on that desktop
# instead, so that Qt's AT-SPI bridge starts as under a screen reader (a suite whose every test
# skipped is a skip). Exit 77 (skipped) when that desktop cannot be set up.
# Usage: LecteurDEcran.sh PROGRAM | LecteurDEcran.sh --suite SUITE
set -u
suite=
[ "$1" = --suite ] && suite=$(readlink -f "$2")
programme=$(readlink -f "$1")
client=$(dirname "$(readlink -f "$0")")/LecteurDEcran.py
passer() {
    echo "SKIPPED: $* - the AT-SPI accessibility bus cannot start here"
    exit 77
}
python=/usr/bin/python3
[ -x "$python" ] || python=python3
command -v Xvfb >/dev/null 2>&1 || passer "Xvfb is missing (package xvfb)"
command -v dbus-launch >/dev/null 2>&1 || passer "dbus-launch is missing (package dbus-x11)"
lanceur=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$f" ] && lanceur=$f && break
done
[ -n "$lanceur" ] || passer "at-spi-bus-launcher is missing (package at-spi2-core)"
[ -n "$suite" ] || "$python" -c 'import pyatspi' 2>/dev/null ||
    passer "pyatspi is missing (package python3-pyatspi)"

travail=$(mktemp -d)
pids=
finir() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
    rm -rf "$travail"
}
trap finir EXIT

. "$(dirname "$(readlink -f "$0")")/../scripts/xvfb.sh"
demarrer_xvfb "$travail" -screen 0 1024x768x24 -noreset || passer "Xvfb did not start"
pids="$pids $XVFB_PID"
eval "$(dbus-launch --sh-syntax)" || passer "no session bus"
export DBUS_SESSION_BUS_ADDRESS
"$lanceur" --launch-immediately >"$travail/lanceur.log" 2>&1 &
pids="$pids $!"

if [ -n "$suite" ]; then
    (cd "$travail" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$suite") \
        >"$travail/sortie" 2>&1
    resultat=$?
    cat "$travail/sortie"
    if [ "$resultat" -eq 0 ] && grep -q 'PASSED  \] 0 tests' "$travail/sortie"; then
        exit 77
    fi
    exit "$resultat"
fi

# The bridge stays off without a screen reader's request unless told otherwise. No help
# document in the folder: F1 must not open anything here.
(cd "$travail" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$programme") \
    >"$travail/partilo.log" 2>&1 &
pids="$pids $!"

"$python" "$client"
resultat=$?
if [ "$resultat" -ne 0 ] && [ "$resultat" -ne 77 ]; then
    echo "--- program output:"
    cat "$travail/partilo.log"
fi
exit "$resultat"
