#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots of docs/ (the window at start-up, at scale 1 and 2) under a virtual
# screen with a window manager, so that the title bar and the focus on Tirer show.
# Usage: help/captures.sh [program]   (default build/partilo). Installs Xvfb, openbox, xdotool
# and ImageMagick if they are missing. Each screen is a display of its own that Xvfb picks
# free; any step that fails stops the script with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CAPTURES[@]}"
programme=$(readlink -f "${1:-build/partilo}")
if [ ! -x "$programme" ]; then
    echo "$programme: no such program (build it with ./run.sh or ./test.sh)" >&2
    exit 1
fi
travail=$(mktemp -d)
pids=()
finir() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$travail"
}
trap finir EXIT

echouer() {
    echo "help/captures.sh: $*" >&2
    for journal in "$travail"/*.log; do
        [ -s "$journal" ] && { echo "--- $(basename "$journal")" >&2; cat "$journal" >&2; }
    done
    exit 1
}

capturer() { # scale factor, screen size, output
    local echelle=$1 taille=$2 sortie=$3
    demarrer_xvfb "$travail" -screen 0 "${taille}x24" || echouer "Xvfb did not start"
    pids+=("$XVFB_PID")
    openbox >"$travail/openbox.log" 2>&1 &
    pids+=($!)
    # The window manager is ready once it owns the screen's selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "${pids[-1]}" 2>/dev/null || echouer "openbox stopped"
        sleep 0.1
    done
    # From the build directory, as run.sh starts it; a missing session bus must not matter.
    (cd "$travail" && QT_SCALE_FACTOR=$echelle DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
        exec "$programme" >"$travail/partilo.log" 2>&1) &
    pids+=($!)
    local fenetre
    fenetre=$(timeout 20 xdotool search --sync --onlyvisible --name '^Partilo' | head -1) || true
    [ -n "$fenetre" ] || echouer "no Partilo window on $DISPLAY within 20 s"
    # Openbox usually gives the new window the focus itself; ask for it, then check. xdotool's
    # complaint about the window's desktop is noise: the check below is what counts.
    local active=
    for _ in $(seq 100); do
        active=$(xdotool getactivewindow 2>/dev/null) || true
        [ "$active" = "$fenetre" ] && break
        xdotool windowactivate "$fenetre" 2>/dev/null || true
        sleep 0.1
    done
    [ "$active" = "$fenetre" ] || echouer "the Partilo window did not become active"
    sleep 1 # the focus frame on Tirer and the title bar redrawn as active
    import -window root "$travail/ecran.png" || echouer "screenshot of $DISPLAY failed"
    # The screen is black around the window: trimming leaves the window with its frame.
    convert "$travail/ecran.png" -trim +repage "$sortie"
    echo "$sortie: $(identify -format '%wx%h' "$sortie")"
    finir
    pids=()
    travail=$(mktemp -d)
}

mkdir -p docs
capturer 1 1024x640 docs/fenetre.png
capturer 2 1800x1150 docs/fenetre-2x.png
