#!/usr/bin/env bash
# Run by hand: the desktop checks under the heavier desktops that ./test.sh leaves out.
#  1. kwin_x11 and mutter (X11 mode): the same test as openbox and xfwm4 in the suite.
#  2. Weston, nested in a virtual screen so that it has a seat: the program through XWayland,
#     then native Wayland. Weston runs with a private /tmp so that its XWayland display can
#     never take a display number in use elsewhere.
# Usage: scripts/bureaux-manuel.sh [x11|weston]   (both by default)
set -uo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

if [ "${1:-}" = weston-dedans ]; then
    # Inside the private namespace: /tmp is our own from here on.
    mount -t tmpfs tmpfs /tmp
    export XDG_RUNTIME_DIR=/tmp/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    Xvfb :9 -screen 0 1280x1024x24 -nolisten tcp -noreset >/tmp/xvfb.log 2>&1 &
    for _ in $(seq 100); do [ -e /tmp/.X11-unix/X9 ] && break; sleep 0.1; done
    DISPLAY=:9 weston --backend=x11-backend.so --width=1280 --height=1024 --xwayland \
        --socket=wayland-partilo --idle-time=0 >/tmp/weston.log 2>&1 &
    for _ in $(seq 100); do [ -e "$XDG_RUNTIME_DIR/wayland-partilo" ] && break; sleep 0.1; done
    sleep 2
    # Weston's XWayland takes the lowest free number: :0 here.
    xw=:0
    dehors() { DISPLAY=:9 xdotool "$@"; }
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
    DISPLAY=:9 import -window root /tmp/weston-x-debut.png
    cp /tmp/weston-x-debut.png "$racine/build/weston-xwayland-debut.png"
    DISPLAY=$xw xdotool windowsize "$w" 1000 700
    sleep 1.5
    echo "client request 1000x700 refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
    DISPLAY=$xw wmctrl -i -r "$w" -e 0,-1,-1,900,600
    sleep 1.5
    echo "pager request 900x600 refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
    g=$(taille "$w")
    x=${g#*+}; y=${x#*+}; x=${x%%+*}
    # The frame corner is 6 px outside the client area in Weston's XWayland frames.
    cx=$((x + 750 + 3)); cy=$((y + 470 + 3))
    dehors mousemove "$cx" "$cy" mousedown 1 sleep 0.3 mousemove $((cx + 80)) $((cy + 60)) sleep 0.3 mousemove $((cx + 150)) $((cy + 100)) sleep 0.3
    echo "  during the drag: $(taille "$w")"
    dehors mouseup 1
    sleep 1.5
    echo "corner drag refused: $(verdict attendre_taille "$w" 750x470) ($(taille "$w"))"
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

    echo "== Weston nested, native Wayland"
    (cd "$racine/build" && WAYLAND_DISPLAY=wayland-partilo QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
        DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent exec ./partilo >/tmp/partilo-w.log 2>&1) &
    p=$!
    sleep 4
    geometrie() { grep -o 'xdg_surface@[0-9]*\.set_window_geometry([^)]*)' /tmp/partilo-w.log | tail -1; }
    echo "app id: $(grep -o 'set_app_id("[^"]*")' /tmp/partilo-w.log | head -1)"
    echo "start: $(geometrie)"
    DISPLAY=:9 import -window root /tmp/weston-w-debut.png
    cp /tmp/weston-w-debut.png "$racine/build/weston-wayland-debut.png"
    echo "(screenshots in build/weston-*.png; frame positions are read from them)"
    kill "$p"; wait "$p" 2>/dev/null
    exit 0
fi

. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS[@]}" kwin-x11 kwin-style-breeze mutter weston xwayland \
    qt6-wayland wmctrl imagemagick
construire build

if [ "${1:-x11}" != weston ]; then
    echo "== kwin_x11 and mutter"
    PARTILO_GESTIONNAIRES="kwin_x11 mutter" build/tests/bureaux_tests "$PWD/build/partilo" \
        --gtest_filter='X11*'
fi
if [ "${1:-weston}" != x11 ]; then
    unshare -m --propagation private "$0" weston-dedans
fi
