#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the start's instructions go, item by item, for Partilo and the window with one label
# side by side: the inclusive costs that callgrind_annotate gives for the functions that stand
# for each item, from the callgrind files that bench/instructions.sh keeps.
# Usage: PARTILO_BANC_GARDER=DIR bench/instructions.sh && bench/repartition.sh DIR
set -euo pipefail
dossier=${1:?usage: $0 DIR (the PARTILO_BANC_GARDER of bench/instructions.sh)}
command -v callgrind_annotate >/dev/null || {
  echo "callgrind_annotate is missing: bench/instructions.sh installs valgrind" >&2
  exit 1
}

# Inclusive cost of each function, by its full name.
couts() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk '/^ *[0-9][0-9,]* \(/ {
           v = $1; gsub(",", "", v)
           f = $0; sub(/^ *[0-9,]+ \( *[0-9.]+%\) +/, "", f); sub(/ \[[^]]*\]$/, "", f)
           sub(/^[^:]*:/, "", f)
           if (!(f in c)) c[f] = v
         }
         END { for (f in c) print c[f] "\t" f }'
}

# The cost of the first function whose name starts with each given prefix, summed.
somme() {
  local fichier=$1 total=0 prefixe v
  shift
  for prefixe in "$@"; do
    # A name given whole wins over the longer names that start with it (start_thread'2).
    v=$(awk -F'\t' -v p="$prefixe" '$2 == p {e = $1} index($2, p) == 1 && f == "" {f = $1}
      END {print (e != "" ? e : f)}' "$fichier")
    total=$((total + ${v:-0}))
  done
  echo "$total"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
noms=(partilo fenetre_texte)
for nom in "${noms[@]}"; do
  premiere=$(ls "$dossier/$nom".*.1 2>/dev/null | head -1 || true)
  [ -n "$premiere" ] || {
    echo "no first-frame callgrind file for $nom in $dossier" >&2
    exit 1
  }
  couts "$premiere" >"$tmp/$nom"
  awk '/^totals:/ {print $2}' "$premiere" >"$tmp/$nom.total"
done

# label|function prefixes, comma-separated. A face first used while painting is set up inside
# the painting, so that its set-up is in both rows.
lignes=(
  "before main: loading, relocations, constructors|-"
  "other threads: fontconfig's start, Qt's readers|start_thread"
  "QApplication (platform plug-in, X11 connection)|QApplication::QApplication("
  "style, palette and font of the application|InitialiserApplication()"
  "fontconfig's start and Qt's font database|QFontDatabasePrivate::ensureFontDatabase()"
  "font engines (face and size: one each)|QFontDatabasePrivate::loadEngine("
  "window icon (pixels, X11 property)|ImageIcone(),QWidgetPrivate::setWindowIcon_sys()"
  "accessibility (names, Qt's events)|DecrirePourLecteursDEcran(,QAccessible::updateAccessibility("
  "native window and X11 before the map|QWidget::create(,Bureau::AvantPremiereApparition()"
  "first frame: painting and flush|QWidgetRepaintManager::paintAndFlush()"
)
printf '%-50s %14s %14s %12s\n' "item (inclusive instructions)" "partilo" "one label" "difference"
for ligne in "${lignes[@]}"; do
  libelle=${ligne%%|*}
  IFS=, read -r -a fonctions <<<"${ligne#*|}"
  declare -A v=()
  for nom in "${noms[@]}"; do
    if [ "${fonctions[0]}" = - ]; then
      # callgrind counts every thread: what the other threads run is not before main.
      v[$nom]=$(($(cat "$tmp/$nom.total") - $(somme "$tmp/$nom" "(below main)") - $(somme "$tmp/$nom" start_thread)))
    else
      v[$nom]=$(somme "$tmp/$nom" "${fonctions[@]}")
    fi
    # The icon's X11 property is set while the native window is created: counted once.
    if [ "${fonctions[0]}" = "QWidget::create(" ]; then
      v[$nom]=$((v[$nom] - $(somme "$tmp/$nom" "QWidgetPrivate::setWindowIcon_sys()")))
    fi
  done
  printf '%-50s %14d %14d %+12d\n' "$libelle" "${v[partilo]}" "${v[fenetre_texte]}" \
    $((v[partilo] - v[fenetre_texte]))
done
printf '%-50s %14d %14d %+12d\n' "total to the first frame" "$(cat "$tmp/partilo.total")" \
  "$(cat "$tmp/fenetre_texte.total")" $(($(cat "$tmp/partilo.total") - $(cat "$tmp/fenetre_texte.total")))
