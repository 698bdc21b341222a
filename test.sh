#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite.
# In CI (CI=true), or with PARTILO_SANITIZE_PASS=1, the suite then runs a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer, followed by valgrind's memcheck.
# Then the same suite on Debian 13 in a chroot, and the Windows pass.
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
  elif [ "$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")" = trixie ]; then
    debian13="not needed: this machine runs Debian 13, the native pass was that"
  else
    debian13=1
  fi
fi
windows=
[ "${PARTILO_WINDOWS:-1}" != 0 ] && windows=1
passes=("native: packages, build and suite (about 10 min the first time, 1 to 2 min after)")
[ -n "$sanitize" ] && passes+=("sanitizers: ASan and UBSan build and suite, then valgrind (about 8 min)")
[ "$debian13" = 1 ] && passes+=("Debian 13 in a chroot, scripts/debian.sh trixie (about 8 min the first time, 3 min after); PARTILO_DEBIAN13=0 skips it")
[ -n "$windows" ] && passes+=("Windows under Wine, scripts/windows.sh (about 36 min the first time, 29 of them for Qt 6.8; about 7 min after); PARTILO_WINDOWS=0 skips it")
echo "test.sh: ${#passes[@]} passes"
for i in "${!passes[@]}"; do echo "  $((i + 1)). ${passes[$i]}"; done
case $debian13 in 1 | '') ;; *) echo "  No Debian 13 pass, $debian13." ;; esac

debut=$SECONDS
numero=0
bilan=()
passe() {
  numero=$((numero + 1))
  echo
  echo "test.sh: pass $numero of ${#passes[@]}: $1"
  debut=$SECONDS
}
fin_de_passe() {
  bilan+=("$(printf '%-12s %s, %d min %02d s' "$1" "$2" $(((SECONDS - debut) / 60)) $(((SECONDS - debut) % 60)))")
}

passe native
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}"
construire build
# PARTILO_CTEST_EXCLURE: a regular expression of tests left out, each named on the output.
exclure=()
if [ -n "${PARTILO_CTEST_EXCLURE:-}" ]; then
  echo "test.sh: NOT RUN in this pass, on purpose: tests matching ${PARTILO_CTEST_EXCLURE}"
  exclure=(-E "$PARTILO_CTEST_EXCLURE")
fi
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)" "${exclure[@]}"
fin_de_passe native passed
if [ -n "$sanitize" ]; then
  passe sanitizers
  scripts/sanitize.sh
  fin_de_passe sanitizers passed
fi

# The same suite on Debian 13 (Qt 6.8): the release that schools install today. The
# sanitizers and the Windows pass run once, here.
if [ "$debian13" = 1 ]; then
  passe "Debian 13"
  code=0
  scripts/debian.sh trixie 'CI= PARTILO_SANITIZE_PASS= PARTILO_WINDOWS=0 ./test.sh' || code=$?
  case $code in
    0) fin_de_passe "Debian 13" passed ;;
    77) fin_de_passe "Debian 13" "skipped (above: what it needs)" ;;
    *) exit "$code" ;;
  esac
fi

# The Windows build, its suite under Wine at five scales, its installer in both modes and the
# portable zip (scripts/windows.sh, in a Debian 13 chroot off Debian 13); a few minutes with Qt in
# its cache, about 36 the first time (Qt 6.8). PARTILO_WINDOWS=0 skips it.
if [ "${PARTILO_WINDOWS:-1}" != 0 ]; then
  passe Windows
  scripts/windows.sh || [ $? -eq 77 ]
  fin_de_passe Windows passed
fi

echo
echo "test.sh: every pass ended"
for ligne in "${bilan[@]}"; do echo "  $ligne"; done
