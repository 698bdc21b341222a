#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo under the Orca screen reader, speaking French, with every utterance captured as it
# would reach the synthesizer; LecteurOrca.py then does two exercises with the keyboard and
# checks what was said. Everything runs in a temporary folder: a virtual screen, a private
# session bus with the accessibility bus, speech-dispatcher writing to a file through libao's
# null device, and a French locale built there. Exit 77 (skipped) only when Orca or the bus
# cannot start.
# Usage: LecteurOrca.sh PROGRAM [TRANSCRIPT]
set -u
programme=$(readlink -f "$1")
transcription=${2:+$(readlink -f "$2")}
ici=$(dirname "$(readlink -f "$0")")
. "$ici/../scripts/common.sh"
installer_paquets xvfb xdotool dbus at-spi2-core python3-pyatspi orca speech-dispatcher \
    python3-speechd libfaketime locales

passer() {
    echo "SKIPPED: $*"
    exit 77
}
echouer() {
    echo "FAILED: $*"
    exit 1
}
moi=$(id -u)
# Orca allows one instance per user and would end another one with --replace.
if pgrep -u "$moi" -x orca >/dev/null; then
    passer "another Orca already runs for this user; Orca allows only one"
fi
lanceur=/usr/libexec/at-spi-bus-launcher
registre=/usr/libexec/at-spi2-registryd
faketime=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime" ] || echouer "libfaketimeMT.so.1 not found"

travail=$(mktemp -d)
pids=
orca_pid=
finir() {
    # Orca ignores SIGTERM while idle: it is killed, by its own PID.
    [ -n "$orca_pid" ] && kill -KILL "$orca_pid" 2>/dev/null
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    rm -rf "$travail"
}
trap finir EXIT
trap 'exit 2' INT TERM

export HOME=$travail/home XDG_RUNTIME_DIR=$travail/run XDG_CONFIG_HOME=$travail/config \
    XDG_DATA_HOME=$travail/data XDG_CACHE_HOME=$travail/cache GSETTINGS_BACKEND=memory \
    NO_AT_BRIDGE=0
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$travail/sd/modules" \
    "$travail/locale" "$travail/exercice"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# French for Orca's words and voice, without touching the system's locales.
localedef -i fr_FR -f UTF-8 "$travail/locale/fr_FR.UTF-8" >"$travail/localedef.log" 2>&1 ||
    [ -d "$travail/locale/fr_FR.UTF-8" ] || echouer "localedef: $(cat "$travail/localedef.log")"
export LOCPATH=$travail/locale

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
    3>"$travail/ecran" 2>"$travail/xvfb.log" &
pids="$pids $!"
for _ in $(seq 300); do [ -s "$travail/ecran" ] && break; sleep 0.1; done
[ -s "$travail/ecran" ] || passer "Xvfb did not start: $(cat "$travail/xvfb.log")"
export DISPLAY=:$(cat "$travail/ecran")

dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$travail/bus" \
    >"$travail/dbus.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 300); do [ -s "$travail/bus" ] && break; sleep 0.1; done
[ -s "$travail/bus" ] || passer "no session bus: $(cat "$travail/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$travail/bus")
export DBUS_SESSION_BUS_ADDRESS
[ -x "$lanceur" ] || passer "at-spi-bus-launcher is missing"
"$lanceur" --launch-immediately --a11y=1 >"$travail/lanceur.log" 2>&1 &
pids="$pids $!"
[ -x "$registre" ] && { "$registre" >"$travail/registre.log" 2>&1 & pids="$pids $!"; }

# speech-dispatcher with one output module that writes each utterance to a file.
parole=$travail/parole.txt
: >"$parole"
export SPOKEN_LOG=$parole
printf 'default_driver=null\n' >"$HOME/.libao"
sed -e '/^ *AudioOutputMethod/d' -e '/^ *DefaultModule/d' -e '/^ *DefaultLanguage/d' \
    -e '/^ *AddModule/d' -e '/^ *Include/d' /etc/speech-dispatcher/speechd.conf \
    >"$travail/sd/speechd.conf"
cat >>"$travail/sd/speechd.conf" <<'FIN'
AudioOutputMethod "libao"
DefaultLanguage "fr"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
FIN
cat >"$travail/sd/modules/capture.conf" <<'FIN'
GenericExecuteSynth "echo \"@@ $(date +%T.%3N) $LANGUAGE |\" \'$DATA\' >> \"$SPOKEN_LOG\""
GenericCmdDependency "echo"
AddVoice "fr" "MALE1" "fr"
DefaultVoice "fr"
GenericLanguage "fr" "fr" "utf-8"
FIN
prise=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
speech-dispatcher -s -t 0 -l 4 -L "$travail/sd" -C "$travail/sd" -S "$prise" \
    >"$travail/sd/sortie.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 300); do [ -S "$prise" ] && break; sleep 0.1; done
[ -S "$prise" ] || echouer "speech-dispatcher did not open its socket: $(tail -n 20 "$travail"/sd/*.log)"
export SPEECHD_ADDRESS=unix_socket:$prise

(LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8 exec orca) >"$travail/orca.log" 2>&1 &
orca_pid=$!
# Orca greets once it speaks; a silent but living Orca is a fault of this set-up.
for _ in $(seq 900); do
    [ -s "$parole" ] && break
    kill -0 "$orca_pid" 2>/dev/null || passer "Orca did not start: $(tail -n 20 "$travail/orca.log")"
    sleep 0.1
done
[ -s "$parole" ] || echouer "Orca runs but said nothing in 90 s: $(tail -n 20 "$travail/orca.log")"

# The exercises are chosen by the clock, which reads the time written in this file; the
# decimal point of its milliseconds needs a C numeric locale.
heure=$travail/heure
# A sanitized build wants its runtime first among the libraries; the clock library comes first.
asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
printf '2024-03-05 10:00:00.032\n' >"$heure"
(cd "$travail/exercice" && LANG=fr_FR.UTF-8 LC_NUMERIC=C TZ=UTC QT_QPA_PLATFORM=xcb \
    QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LD_PRELOAD=$faketime \
    FAKETIME_TIMESTAMP_FILE=$heure FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    ASAN_OPTIONS=$asan exec "$programme") >"$travail/partilo.log" 2>&1 &
pids="$pids $!"
fenetre=$(timeout 60 xdotool search --sync --onlyvisible --name '^Partilo' 2>/dev/null | head -n 1)
[ -n "$fenetre" ] || echouer "the window never showed: $(cat "$travail/partilo.log")"

python3 "$ici/LecteurOrca.py" "$parole" "$fenetre" "$heure" "$transcription"
resultat=$?
kill -0 "$orca_pid" 2>/dev/null || echo "note: Orca had ended: $(tail -n 20 "$travail/orca.log")"
if [ "$resultat" -ne 0 ]; then
    echo "--- program output:"
    cat "$travail/partilo.log"
    echo "--- Orca output:"
    tail -n 30 "$travail/orca.log"
fi
exit "$resultat"
