#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up cost counted in instructions, which unlike wall time on a shared machine does not
# vary from run to run: callgrind from the program's start to the end of its first frame (the
# first QBackingStore::flush), for Partilo and side by side for a bare window of its size
# holding one label, under Xvfb; then each one's peak RSS by GNU time, outside valgrind (the
# median of 5 starts).
# PARTILO_BANC_GARDER=DIR keeps the callgrind files there, for callgrind_annotate.
# Usage: bench/instructions.sh [PROGRAM...]   (default: build/partilo and the two bare windows)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_BANC[@]}"
construire build
programmes=("$@")
[ "${#programmes[@]}" -gt 0 ] || programmes=(build/partilo build/bench/fenetre_texte build/bench/fenetre_nue)

tmp=$(mktemp -d)
garder=${PARTILO_BANC_GARDER:-$tmp}
mkdir -p "$garder"
xvfb=
finir() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap finir EXIT
demarrer_xvfb "$tmp" -noreset -screen 0 1280x1024x24
xvfb=$XVFB_PID
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/partilo-bench
export XDG_RUNTIME_DIR="$tmp"

printf '%-28s %16s %8s %12s %8s\n' "start to first frame" "instructions" "ratio" "peak RSS kB" "ratio"
reference_ir= reference_rss=
for programme in "${programmes[@]}"; do
  nom=$(basename "$programme")
  rm -f "$garder/$nom".*
  build/bench/premiere_image valgrind --tool=callgrind --callgrind-out-file="$garder/$nom.%p" \
    --dump-after='QBackingStore::flush*' "$programme" >/dev/null 2>"$tmp/valgrind"
  premiere=$(ls "$garder/$nom".*.1 2>/dev/null | head -1)
  if [ -z "$premiere" ]; then
    echo "$programme drew no frame under callgrind:" >&2
    cat "$tmp/valgrind" >&2
    exit 1
  fi
  ir=$(awk '/^totals:/ {print $2}' "$premiere")
  for _ in 1 2 3 4 5; do
    /usr/bin/time -v -o "$tmp/time" build/bench/premiere_image "$programme" >/dev/null
    awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/time"
  done | sort -n | sed -n 3p >"$tmp/rss"
  rss=$(cat "$tmp/rss")
  # Ratios against the window with one label: the floor of any window that draws text.
  if [ "$nom" = fenetre_texte ]; then reference_ir=$ir reference_rss=$rss; fi
  printf '%s %s %s\n' "$nom" "$ir" "$rss" >>"$tmp/resultats"
done
while read -r nom ir rss; do
  if [ -n "$reference_ir" ]; then
    printf '%-28s %16s %8.2f %12s %8.2f\n' "$nom" "$ir" "$(awk -v a="$ir" -v b="$reference_ir" 'BEGIN {print a / b}')" \
      "$rss" "$(awk -v a="$rss" -v b="$reference_rss" 'BEGIN {print a / b}')"
  else
    printf '%-28s %16s %8s %12s %8s\n' "$nom" "$ir" "" "$rss" ""
  fi
done <"$tmp/resultats"
[ -z "$reference_ir" ] || printf '%-28s %16s %8s %12s %8s\n' "target" "" "1.35" "" "1.05"
