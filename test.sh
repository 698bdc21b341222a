#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite.
# In CI (CI=true), or with PARTILO_SANITIZE_PASS=1, the suite then runs a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer, followed by valgrind's memcheck.
# Then the same suite on Debian 13 in a chroot, the Windows pass and the browser pass. These
# three start first and run beside the passes on this machine, each in its own clone in the
# chroot: the suites mostly wait on screens and Wine, and one Qt build at a time takes the cores.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

# The passes this run makes, said at its start with what they cost the first time.
sanitize=
[ "${CI:-}" = true ] || [ "${PARTILO_SANITIZE_PASS:-}" = 1 ] && sanitize=1
debian13=
if [ "${PARTILO_DEBIAN13:-1}" != 0 ]; then
  if [ -n "${PARTILO_CHROOT:-}" ]; then
    debian13="not here: this run is itself inside the $PARTILO_CHROOT chroot"
  elif [ "$(release_debian)" = trixie ]; then
    debian13="not needed: this machine runs Debian 13, the native pass was that"
  else
    debian13=1
  fi
fi
windows=
[ "${PARTILO_WINDOWS:-1}" != 0 ] && windows=1
web=
[ "${PARTILO_WEB:-1}" != 0 ] && web=1
passes=("native: packages, build and suite (about 10 min the first time, 1 to 2 min after)")
[ -n "$sanitize" ] && passes+=("sanitizers: ASan and UBSan build and suite, then valgrind (about 8 min)")
[ "$debian13" = 1 ] && passes+=("Debian 13 in a chroot, scripts/debian.sh trixie (about 8 min the first time, 3 min after); PARTILO_DEBIAN13=0 skips it")
[ -n "$windows" ] && passes+=("Windows under Wine, 64-bit and 32-bit, scripts/windows.sh (about 30 min the first time on 8 cores, 15 of them for the two Qt 6.8 builds; about 8 min after); PARTILO_WINDOWS=0 skips it")
[ -n "$web" ] && passes+=("the browser, scripts/web.sh test: Qt for WebAssembly, the page played in Chromium, Firefox and WebKitGTK (about 15 min the first time on 8 cores, 8 of them for Qt; about 3 min after); PARTILO_WEB=0 skips it")
echo "test.sh: ${#passes[@]} passes"
for i in "${!passes[@]}"; do echo "  $((i + 1)). ${passes[$i]}"; done
case $debian13 in 1 | '') ;; *) echo "  No Debian 13 pass, $debian13." ;; esac

bilan=()
echecs=0
# bilan_passe NAME STATUS SECONDS: one line of the summary; a skip (77) always reads as one.
bilan_passe() {
  local verdict
  case $2 in
    0) verdict=passed ;;
    77) verdict="SKIPPED (its output says what it needs)" ;;
    *) verdict="FAILED (status $2)"; echecs=$((echecs + 1)) ;;
  esac
  bilan+=("$(printf '%-12s %s, %d min %02d s' "$1" "$verdict" $(($3 / 60)) $(($3 % 60)))")
}

# The passes that run beside these, each in a session of its own so that it can be ended
# with everything it started; their output goes to build-passes/NAME.log (NAME without spaces).
journaux=$PWD/build-passes
passes_a_cote=()
declare -A pid_de
a_cote() {
  local nom=$1 f=$journaux/${1// /-}
  shift
  mkdir -p "$journaux"
  rm -f "$f.statut"
  # Its last line: the processor time it took (user and system), which tells what it would
  # take on fewer cores.
  setsid -w bash -c 'debut=$SECONDS; code=0; "$@" || code=$?; echo "$code $((SECONDS - debut))" >"$0"
    echo "processor time, user and system (the second line: what it started):"; times' \
    "$f.statut" "$@" </dev/null >"$f.log" 2>&1 &
  pid_de[$nom]=$!
  passes_a_cote+=("$nom")
  echo "test.sh: $nom started beside the others (log: build-passes/${f##*/}.log)"
}
finir() {
  local nom
  for nom in "${passes_a_cote[@]}"; do kill -TERM -- "-${pid_de[$nom]}" 2>/dev/null || true; done
}
trap finir EXIT
trap 'exit 130' INT TERM

# The same suite on Debian 13 (Qt 6.8): the release that schools install today. The
# sanitizers, the Windows and the browser passes run once, here.
[ "$debian13" = 1 ] && a_cote "Debian 13" scripts/debian.sh trixie \
  'CI= PARTILO_SANITIZE_PASS= PARTILO_WINDOWS=0 PARTILO_WEB=0 ./test.sh'
# The Windows build, its suite under Wine at five scales, its installer in both modes and the
# portable zip (in a Debian 13 chroot off Debian 13).
[ -n "$windows" ] && a_cote Windows scripts/windows.sh
# The page built for the browser and played in Chromium, Firefox and WebKitGTK (in a Debian 13
# chroot off Debian 13).
[ -n "$web" ] && a_cote browser scripts/web.sh test

echo
echo "test.sh: native"
debut=$SECONDS
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}"
construire build
# PARTILO_CTEST_EXCLURE: a regular expression of tests left out, each named on the output.
exclure=()
if [ -n "${PARTILO_CTEST_EXCLURE:-}" ]; then
  echo "test.sh: NOT RUN in this pass, on purpose: tests matching ${PARTILO_CTEST_EXCLURE}"
  exclure=(-E "$PARTILO_CTEST_EXCLURE")
fi
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" "${exclure[@]}"
bilan_passe native 0 $((SECONDS - debut))
if [ -n "$sanitize" ]; then
  echo
  echo "test.sh: sanitizers"
  debut=$SECONDS
  scripts/sanitize.sh
  bilan_passe sanitizers 0 $((SECONDS - debut))
fi

for nom in "${passes_a_cote[@]}"; do
  f=$journaux/${nom// /-}
  echo
  echo "test.sh: $nom (build-passes/${f##*/}.log)"
  # Once a minute, the step it is at.
  suivre "${pid_de[$nom]}" "$f.log" "test.sh: $nom" '^\(=== \|Qt: build\|debian.sh: \|[a-z.]*: waiting for \).*' || true
  cat "$f.log"
  # No status: it was ended from outside.
  code=1 duree=0
  [ ! -s "$f.statut" ] || read -r code duree <"$f.statut"
  bilan_passe "$nom" "$code" "$duree"
done

echo
if [ "$echecs" -eq 0 ]; then
  echo "test.sh: every pass ended"
else
  echo "test.sh: $echecs pass(es) FAILED"
fi
for ligne in "${bilan[@]}"; do echo "  $ligne"; done
echo "  processor time, user and system (the second line: what the run started):"
times
[ "$echecs" -eq 0 ]
