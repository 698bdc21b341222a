#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks: Partilo's start to first painted frame and peak memory against a bare Qt 6 window
# of the same size holding one label, run alternately under Xvfb; then Google Benchmark of one
# whole exercise cycle and of the form's construction on the offscreen platform. Prints a short
# table. bench/instructions.sh counts the start's instructions, which do not vary.
# PARTILO_BANC_PAIRES sets the number of start-up pairs (default 25).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_BANC[@]}"
construire build

paires=${PARTILO_BANC_PAIRES:-25}
tmp=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
demarrer_xvfb "$tmp" -noreset -screen 0 1280x1024x24
xvfb=$XVFB_PID
# No session bus: Qt would otherwise try to reach or start one.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/partilo-bench
export XDG_RUNTIME_DIR="$tmp"

# One start: milliseconds to the first frame, then peak RSS in kB.
lancer() {
  /usr/bin/time -v -o "$tmp/time" build/bench/premiere_image "$1" >"$tmp/ms" 2>/dev/null
  printf '%s %s\n' "$(cat "$tmp/ms")" "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/time")"
}
lancer build/partilo >/dev/null   # warms the page cache and fontconfig's caches
lancer build/bench/fenetre_texte >/dev/null
for i in $(seq "$paires"); do
  # Alternately, and each pair in turn order, so that neither always runs first.
  if [ $((i % 2)) -eq 1 ]; then
    lancer build/partilo >>"$tmp/partilo"; lancer build/bench/fenetre_texte >>"$tmp/nue"
  else
    lancer build/bench/fenetre_texte >>"$tmp/nue"; lancer build/partilo >>"$tmp/partilo"
  fi
done
mediane() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ms_p=$(cut -d' ' -f1 "$tmp/partilo" | mediane); ms_n=$(cut -d' ' -f1 "$tmp/nue" | mediane)
rss_p=$(cut -d' ' -f2 "$tmp/partilo" | mediane); rss_n=$(cut -d' ' -f2 "$tmp/nue" | mediane)

build/bench/cycle_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$tmp/gb"
read -r cycle_ms _ <<<"$(awk -F, '$1 == "\"BM_CycleComplet_median\"" {print $4 / 1000}' "$tmp/gb")"
read -r form_ms _ <<<"$(awk -F, '$1 == "\"BM_ConstructionEtPremierAffichage_median\"" {print $4}' "$tmp/gb")"

# Three decimals: a ratio of 1.054 against a target of 1.05 must not read as met.
printf '\n%-38s %12s %12s %8s %8s\n' "median of $paires pairs (Xvfb)" "partilo" "one label" "ratio" "target"
printf '%-38s %12.1f %12.1f %8.3f %8s\n' "start to first frame (ms)" "$ms_p" "$ms_n" \
  "$(awk -v a="$ms_p" -v b="$ms_n" 'BEGIN {print a / b}')" "1.10"
printf '%-38s %12.0f %12.0f %8.3f %8s\n' "peak RSS (kB)" "$rss_p" "$rss_n" \
  "$(awk -v a="$rss_p" -v b="$rss_n" 'BEGIN {print a / b}')" "1.05"
printf '\n%-38s %12s %12s\n' "Google Benchmark, offscreen" "median" "target"
printf '%-38s %9.3f ms %12s\n' "one whole exercise cycle" "$cycle_ms" "1 ms"
printf '%-38s %9.3f ms\n' "construction and first show" "$form_ms"
