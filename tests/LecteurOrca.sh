#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo under the Orca screen reader, speaking French; LecteurOrca.py does two exercises with
# the keyboard and checks what was said. Speech is recorded twice: as Orca sends it (its own
# speech log, OrcaJournal.py) and as speech-dispatcher hands it to a synthesizer (an output
# module of this check, ModuleParole.py, that has espeak-ng speak each message into a file);
# the two must agree. Everything runs in a temporary folder: a virtual screen, a private
# session bus with the accessibility bus, speech-dispatcher, and a French locale built there.
# Exit 77 (skipped) when Orca or the bus cannot start, or a tool is missing (named with its
# package); the packages come from scripts/common.sh, never from here.
# Usage: LecteurOrca.sh PROGRAM [TRANSCRIPT]
set -u
programme=$(readlink -f "$1")
transcription=${2:+$(readlink -f "$2")}
ici=$(dirname "$(readlink -f "$0")")

passer() {
    echo "SKIPPED: $*"
    exit 77
}
for outil in Xvfb:xvfb xdotool:xdotool dbus-daemon:dbus orca:orca \
    speech-dispatcher:speech-dispatcher espeak-ng:espeak-ng localedef:libc-bin python3:python3; do
    command -v "${outil%%:*}" >/dev/null 2>&1 || passer "${outil%%:*} is missing (package ${outil#*:})"
done
echouer() {
    echo "FAILED: $*"
    exit 1
}
moi=$(id -u)
# Orca allows one instance per user and would end another one with --replace.
if pgrep -u "$moi" -x orca >/dev/null; then
    passer "another Orca already runs for this user; Orca allows only one"
fi
# The walk runs with the system's interpreter, which has python3-xlib.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import Xlib.ext.xtest' 2>/dev/null || passer "python3-xlib is missing (package python3-xlib)"
lanceur=/usr/libexec/at-spi-bus-launcher
[ -x "$lanceur" ] || passer "at-spi-bus-launcher is missing (package at-spi2-core)"
faketime=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime" ] || passer "libfaketimeMT.so.1 is missing (package libfaketime)"

travail=$(mktemp -d)
pids=
orca_pid=
finir() {
    # PARTILO_ORCA_GARDER=DIR keeps both records of speech there.
    [ -n "${PARTILO_ORCA_GARDER:-}" ] && mkdir -p "$PARTILO_ORCA_GARDER" &&
        cp -r "$travail/orca.parole" "$travail/module" "$PARTILO_ORCA_GARDER/" 2>/dev/null
    # Orca ignores SIGTERM while idle: it is killed, by its own PID.
    [ -n "$orca_pid" ] && kill -KILL "$orca_pid" 2>/dev/null
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    rm -rf "$travail"
}
trap finir EXIT
trap 'exit 2' INT TERM

. "$ici/BusAccessibilite.sh"
dossiers_prives "$travail"
mkdir -p "$travail/sd/modules" "$travail/locale" "$travail/exercice"

# French for Orca's words and voice, without touching the system's locales.
localedef -i fr_FR -f UTF-8 "$travail/locale/fr_FR.UTF-8" >"$travail/localedef.log" 2>&1 ||
    [ -d "$travail/locale/fr_FR.UTF-8" ] || echouer "localedef: $(cat "$travail/localedef.log")"
export LOCPATH=$travail/locale

. "$ici/../scripts/xvfb.sh"
demarrer_xvfb "$travail" -screen 0 1280x1024x24 -dpi 96 -noreset || passer "Xvfb did not start"
pids="$pids $XVFB_PID"

demarrer_bus_accessibilite "$travail" || { pids="$pids $BUS_PIDS"; passer "the accessibility bus did not start"; }
pids="$pids $BUS_PIDS"

# speech-dispatcher with one output module, this check's, that writes down each message and
# speaks it into a file; libao's null device stands for the sound card.
parole=$travail/orca.parole
mkdir -p "$travail/module"
export PARTILO_JOURNAL_MODULE=$travail/module/journal
: >"$parole"
: >"$PARTILO_JOURNAL_MODULE"
printf 'default_driver=null\n' >"$HOME/.libao"
sed -e '/^ *AudioOutputMethod/d' -e '/^ *DefaultModule/d' -e '/^ *DefaultLanguage/d' \
    -e '/^ *AddModule/d' -e '/^ *Include/d' /etc/speech-dispatcher/speechd.conf \
    >"$travail/sd/speechd.conf"
printf '#!/bin/sh\nexec python3 %s "$@"\n' "$ici/ModuleParole.py" >"$travail/sd/sd_partilo"
chmod +x "$travail/sd/sd_partilo"
cat >>"$travail/sd/speechd.conf" <<FIN
AudioOutputMethod "libao"
DefaultLanguage "fr"
AddModule "partilo" "$travail/sd/sd_partilo" "partilo.conf"
DefaultModule partilo
FIN
: >"$travail/sd/modules/partilo.conf"
prise=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
speech-dispatcher -s -t 0 -l 4 -L "$travail/sd" -C "$travail/sd" -S "$prise" \
    >"$travail/sd/sortie.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 300); do [ -S "$prise" ] && break; sleep 0.1; done
[ -S "$prise" ] || echouer "speech-dispatcher did not open its socket: $(tail -n 20 "$travail"/sd/*.log)"
export SPEECHD_ADDRESS=unix_socket:$prise

# Orca's own interpreter, which has its modules, whatever python3 comes first on the path.
interprete=$(sed -n '1s/^#! *//p' "$(command -v orca)")
(LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8 exec ${interprete:-python3} "$ici/OrcaJournal.py" "$parole") \
    >"$travail/orca.log" 2>&1 &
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
# A search ends at the first window that goes while it runs (Chromium's short-lived ones).
fenetre=
for _ in $(seq 120); do
    fenetre=$(xdotool search --onlyvisible --name '^Partilo' 2>/dev/null | head -n 1)
    [ -n "$fenetre" ] && break
    sleep 0.5
done
[ -n "$fenetre" ] || echouer "the window never showed: $(cat "$travail/partilo.log")"

"$python" "$ici/LecteurOrca.py" "$parole" "$PARTILO_JOURNAL_MODULE" "$fenetre" "$heure" \
    "$transcription"
resultat=$?
kill -0 "$orca_pid" 2>/dev/null || echo "note: Orca had ended: $(tail -n 20 "$travail/orca.log")"
if [ "$resultat" -ne 0 ]; then
    echo "--- program output:"
    cat "$travail/partilo.log"
    echo "--- Orca output:"
    tail -n 30 "$travail/orca.log"
    echo "--- what the synthesizer got (first 60 messages):"
    head -n 60 "$PARTILO_JOURNAL_MODULE"
    echo "--- speech-dispatcher:"
    tail -n 20 "$travail"/sd/*.log
fi
exit "$resultat"
