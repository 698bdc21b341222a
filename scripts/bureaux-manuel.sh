#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by hand: the desktop checks under the heavier desktops that ./test.sh leaves out.
#  1. kwin_x11 and mutter (X11 mode): the same test as openbox and xfwm4 in the suite.
#  2. Weston, nested in a virtual screen so that it has a seat: the program through XWayland,
#     then native Wayland. All of it runs with a private /tmp and a private network namespace
#     (X servers also listen on abstract sockets, which only the latter separates), so that no
#     display number in use elsewhere can be taken or reached.
# Usage: scripts/bureaux-manuel.sh [x11|weston]   (both by default)
set -uo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

if [ "${1:-}" = weston-dedans ]; then
    # Inside the private namespace: /tmp is our own from here on.
    mount -t tmpfs tmpfs /tmp
    trap 'kill $(jobs -p) 2>/dev/null; wait' EXIT
    export XDG_RUNTIME_DIR=/tmp/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    . scripts/common.sh
    demarrer_xvfb /tmp -screen 0 1280x1024x24 -noreset || exit 1
    ecran=$DISPLAY
    demarrer_weston() {
        [ -n "${weston:-}" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
        rm -f "$XDG_RUNTIME_DIR/wayland-partilo"
        DISPLAY=$ecran weston --backend=x11-backend.so --width=1280 --height=1024 --xwayland \
            --socket=wayland-partilo --idle-time=0 >>/tmp/weston.log 2>&1 &
        weston=$!
        for _ in $(seq 100); do [ -e "$XDG_RUNTIME_DIR/wayland-partilo" ] && break; sleep 0.1; done
        sleep 2
    }
    demarrer_weston
    # Weston's XWayland takes the lowest free number: the one after the virtual screen's here.
    xw=:$((${ecran#:} + 1))
    dehors() { DISPLAY=$ecran xdotool "$@"; }
    fenetre() { DISPLAY=$xw xdotool search --sync --name '^Partilo - ' | head -1; }
    taille() { DISPLAY=$xw xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print w"x"h"+"x"+"y}'; }
    attendre_taille() { # id size: waits up to 5 s for the size
        for _ in $(seq 50); do taille "$1" | grep -q "^$2+" && return 0; sleep 0.1; done
        return 1
    }
    verdict() { if "$@"; then echo yes; else echo "NO"; fi; }

    echo "== Weston $(weston --version 2>&1 | awk '{print $2}') nested + XWayland"
    (cd "$racine/build" && DISPLAY=$xw QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
        exec ./partilo >/tmp/partilo-x.log 2>&1) &
    p=$!
    sleep 3
    w=$(fenetre)
    echo "window: $(taille "$w") (the compositor places it)"
    DISPLAY=$xw xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/^/  /'
    DISPLAY=$ecran import -window root /tmp/weston-x-debut.png
    cp /tmp/weston-x-debut.png "$racine/build/weston-xwayland-debut.png"
    DISPLAY=$xw xdotool windowsize "$w" 1000 700
    sleep 1.5
    echo "client request 1000x700 refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
    DISPLAY=$xw wmctrl -i -r "$w" -e 0,-1,-1,900,600
    sleep 1.5
    echo "pager request 900x600 refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
    g=$(taille "$w")
    x=${g#*+}; y=${x#*+}; x=${x%%+*}
    # Weston's frame and its resize zone lie outside the client area: the first press that
    # starts a resize tells where.
    for d in 3 8 12 16; do
        cx=$((x + 750 + d)); cy=$((y + 470 + d))
        DISPLAY=$xw xev -id "$w" -event structure >/tmp/xev.log 2>&1 &
        xev=$!
        dehors mousemove "$cx" "$cy" sleep 0.3 mousedown 1 sleep 0.3 mousemove $((cx + 80)) $((cy + 60)) sleep 0.3 mousemove $((cx + 150)) $((cy + 100)) sleep 0.3
        dehors mouseup 1
        sleep 1.5
        kill "$xev"
        # Every size the window had on the way, as the X server told it.
        pendant=$(grep -o 'width [0-9]*, height [0-9]*' /tmp/xev.log | sort -u | tr '\n' ';')
        echo "corner drag at +$d: sizes seen: ${pendant:-none}; refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
        kill -0 "$weston" 2>/dev/null || { echo "Weston crashed"; break; }
        DISPLAY=$xw xdotool windowmove "$w" "$x" "$y"
        sleep 0.5
        [ -n "$pendant" ] && break
    done
    DISPLAY=$xw wmctrl -i -r "$w" -b add,maximized_vert,maximized_horz
    sleep 1.5
    echo "maximise: $(taille "$w")"
    DISPLAY=$xw wmctrl -i -r "$w" -b remove,maximized_vert,maximized_horz
    sleep 1.5
    echo "restore gives 750x470: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
    DISPLAY=$xw xdotool windowminimize "$w"
    sleep 1
    echo "minimise: $(DISPLAY=$xw xprop -id "$w" WM_STATE | grep -o 'state: .*')"
    kill "$p"; wait "$p" 2>/dev/null

    kill -0 "$weston" 2>/dev/null || { echo "(Weston itself crashed during the XWayland checks)"; tail -15 /tmp/weston.log; }
    echo "== Weston nested, native Wayland"
    demarrer_weston
    (cd "$racine/build" && WAYLAND_DISPLAY=wayland-partilo QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
        DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent exec ./partilo >/tmp/partilo-w.log 2>&1) &
    p=$!
    sleep 4
    geometrie() { grep -o 'xdg_surface@[0-9]*\.set_window_geometry([^)]*)' /tmp/partilo-w.log | tail -1; }
    echo "app id: $(grep -o 'set_app_id("[^"]*")' /tmp/partilo-w.log | head -1)"
    echo "start: $(geometrie)"
    # Qt draws its title bar in the window's own blue, and nothing else on screen has it: the
    # box of that colour is the window less its 3-px border; the buttons are in its top band.
    boite() {
        DISPLAY=$ecran import -window root /tmp/w.png
        convert /tmp/w.png -fill black +opaque "rgb(152,204,255)" -fill white \
            -opaque "rgb(152,204,255)" -trim info: 2>/dev/null | awk '{print $3, $4}'
    }
    lire() { set -- $(boite | sed 's/x/ /; s/ [0-9]*x[0-9]*+/ /; s/+/ /g'); bw=$1; bh=$2; bx=$3; by=$4; }
    lire; echo "window on screen (blue box): ${bw}x${bh}+${bx}+${by}"
    droite=$((bx + bw)); bas=$((by + bh))
    dehors mousemove $((droite + 1)) $((bas + 1)) sleep 0.3 mousedown 1 sleep 0.3 mousemove $((droite + 80)) $((bas + 60)) sleep 0.3 mousemove $((droite + 150)) $((bas + 100)) sleep 0.3
    echo "  during a corner drag: $(boite)"
    dehors mouseup 1; sleep 1.5
    echo "corner drag: Qt asked for a resize: $(grep -c 'xdg_toplevel@[0-9]*\.resize(' /tmp/partilo-w.log) time(s); after it: $(boite); $(geometrie)"
    dehors mousemove $((droite - 37)) $((by + 12)) sleep 0.3 click 1; sleep 1.5
    echo "maximise button: $(boite); $(geometrie)"
    DISPLAY=$ecran import -window root "$racine/build/weston-wayland-maximisee.png"
    lire; dehors mousemove $((bx + bw - 37)) $((by + 12)) sleep 0.3 click 1; sleep 1.5
    echo "restore button: $(boite); $(geometrie)"
    lire; dehors mousemove $((bx + bw - 60)) $((by + 12)) sleep 0.3 click 1; sleep 1.5
    echo "minimise button: blue box now '$(boite)' (1x1 when hidden)"
    kill "$p"; wait "$p" 2>/dev/null
    cp /tmp/weston.log "$racine/build/weston.log"
    exit 0
fi

. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}" kwin-x11 kwin-style-breeze mutter weston xwayland \
    qt6-wayland wmctrl imagemagick x11-utils xdotool
construire build

if [ "${1:-x11}" != weston ]; then
    echo "== kwin_x11 and mutter"
    PARTILO_GESTIONNAIRES="kwin_x11 mutter" build/tests/bureaux_tests "$PWD/build/partilo" \
        --gtest_filter='X11*'
fi
if [ "${1:-weston}" != x11 ]; then
    unshare -m -n --propagation private "$0" weston-dedans
fi
