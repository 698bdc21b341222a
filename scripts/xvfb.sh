# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# demarrer_xvfb FOLDER [XVFB OPTIONS...]: starts Xvfb on a free display that the server picks
# itself, waits until it accepts clients, and sets DISPLAY and XVFB_PID; the caller kills
# XVFB_PID. Fails loudly, with the server's log, when it cannot start. Sourced by
# scripts/common.sh and by the shell checks, in sh or bash.
demarrer_xvfb() {
  local dossier=$1
  shift
  [ "$#" -gt 0 ] || set -- -screen 0 1280x1024x24
  : >"$dossier/xvfb-ecran"
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dossier/xvfb-ecran" 2>"$dossier/xvfb.log" &
  XVFB_PID=$!
  local n=
  # Up to 30 s: a loaded machine may take that long.
  for _ in $(seq 300); do
    # The server writes the display number once it accepts clients.
    if grep -qx '[0-9][0-9]*' "$dossier/xvfb-ecran"; then
      n=$(cat "$dossier/xvfb-ecran")
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dossier/xvfb.log" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    return 1
  fi
  export DISPLAY=":$n"
}
