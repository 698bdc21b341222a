# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# demarrer_bus_accessibilite FOLDER: a private session bus (dbus-daemon, its address written in
# FOLDER) with the accessibility bus and its registry on it, as a screen reader's desktop has
# them. Exports DBUS_SESSION_BUS_ADDRESS and puts the processes it started in BUS_PIDS, which
# the caller kills, even when it failed. Says why and returns 1 when a part cannot start.
# Sourced by the checks, in sh or bash.
demarrer_bus_accessibilite() {
  local dossier=$1 lanceur='' f
  BUS_PIDS=
  for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$f" ] && lanceur=$f && break
  done
  [ -n "$lanceur" ] || { echo "at-spi-bus-launcher is missing (package at-spi2-core)"; return 1; }
  command -v dbus-daemon >/dev/null 2>&1 || { echo "dbus-daemon is missing (package dbus)"; return 1; }
  dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$dossier/bus" \
    >"$dossier/dbus.log" 2>&1 &
  BUS_PIDS=$!
  for _ in $(seq 300); do [ -s "$dossier/bus" ] && break; sleep 0.1; done
  [ -s "$dossier/bus" ] || { echo "no session bus: $(cat "$dossier/dbus.log")"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dossier/bus")
  export DBUS_SESSION_BUS_ADDRESS
  # --a11y=1 is not needed (the programs and the screen reader ask for the bus themselves) and
  # makes at-spi2-core 2.62's launcher print its usage and end.
  "$lanceur" --launch-immediately >"$dossier/lanceur.log" 2>&1 &
  BUS_PIDS="$BUS_PIDS $!"
  f=${lanceur%/*}/at-spi2-registryd
  if [ -x "$f" ]; then
    "$f" >"$dossier/registre.log" 2>&1 &
    BUS_PIDS="$BUS_PIDS $!"
  fi
}

# dossiers_prives FOLDER: a home, configuration, data, cache and runtime folder of their own in
# FOLDER, settings kept in memory, and the accessibility bridge on, for what the check starts.
dossiers_prives() {
  export HOME=$1/home XDG_RUNTIME_DIR=$1/run XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data \
    XDG_CACHE_HOME=$1/cache GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
