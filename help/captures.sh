#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots of docs/ (the window at start-up, at scale 1 and 2) under a virtual
# screen with a window manager, so that the title bar and the focus on Tirer show.
# Usage: help/captures.sh [program]   (default build/partilo); needs Xvfb, openbox, xdotool and
# ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
programme=$(readlink -f "${1:-build/partilo}")
travail=$(mktemp -d)
pids=()
finir() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$travail"
}
trap finir EXIT

capturer() { # display, scale factor, screen size, output
    local ecran=$1 echelle=$2 taille=$3 sortie=$4
    Xvfb "$ecran" -screen 0 "${taille}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do xdpyinfo -display "$ecran" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$ecran openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    # From the build directory, as run.sh starts it; a missing session bus must not matter.
    (cd "$travail" && DISPLAY=$ecran QT_SCALE_FACTOR=$echelle \
        DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$programme" >/dev/null 2>&1) &
    pids+=($!)
    local fenetre
    fenetre=$(DISPLAY=$ecran timeout 20 xdotool search --sync --name '^Partilo' | head -1)
    DISPLAY=$ecran xdotool windowactivate --sync "$fenetre" 2>/dev/null || true
    sleep 1
    DISPLAY=$ecran import -window root "$travail/ecran.png"
    # The screen is black around the window: trimming leaves the window with its frame.
    convert "$travail/ecran.png" -trim +repage "$sortie"
    echo "$sortie: $(identify -format '%wx%h' "$sortie")"
}

mkdir -p docs
capturer :93 1 1024x640 docs/fenetre.png
capturer :94 2 1800x1150 docs/fenetre-2x.png
