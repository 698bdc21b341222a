#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/paquet-debian.sh SUITE...: for each Debian release (bookworm, trixie, forky, 12, 13,
# testing), builds that release's package in its chroot (scripts/debian.sh), checks it with that
# release's lintian, then installs it with apt in a fresh chroot of the same release and starts
# the installed program, whose F1 must open the help. The packages are left in
# build-paquets/. Exit status 77 when chroots cannot be made here.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$#" -ge 1 ] || { echo "usage: scripts/paquet-debian.sh SUITE..." >&2; exit 2; }
mkdir -p build-paquets
for suite in "$@"; do
  echo "paquet-debian.sh: $suite: the package, built and checked with lintian"
  # /var/cache/partilo is kept from one run to the next: the package goes from one chroot to
  # the other through it.
  scripts/debian.sh "$suite" '. scripts/common.sh
    installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" lintian dpkg-dev file appstream
    construire build
    rm -rf build/paquet && mkdir build/paquet
    (cd build && cpack -G DEB -B paquet >/dev/null)
    set -- build/paquet/partilo_*.deb
    echo "$(basename "$1"): version $(dpkg-deb -f "$1" Version); lintian $(dpkg-query -W -f "\${Version}" lintian):"
    sh packaging/VerifierInstallation.sh debian build
    mkdir -p /var/cache/partilo/paquets && rm -f /var/cache/partilo/paquets/partilo_*.deb
    cp "$1" /var/cache/partilo/paquets/'
  echo "paquet-debian.sh: $suite: installed in a fresh chroot, started, F1 pressed"
  PARTILO_DEBIAN_NEUF=1 scripts/debian.sh "$suite" 'set -e
    cp /var/cache/partilo/paquets/partilo_*.deb /tmp/
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/partilo_*.deb >/dev/null
    echo "installed: $(dpkg-query -W -f "\${Package} \${Version}" partilo)"
    # The check'"'"'s own tools: a screen, and what presses F1.
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool python3-xlib >/dev/null
    sh packaging/VerifierInstallation.sh installe /usr
    cp /tmp/partilo_*.deb /var/cache/partilo/paquets/'
  case $suite in 12) suite=bookworm ;; 13) suite=trixie ;; 14 | testing) suite=forky ;; esac
  cp "${PARTILO_DEBIAN_CACHE:-/var/cache/partilo-debian}/$suite.cache/paquets/"partilo_*.deb build-paquets/
done
ls -l build-paquets
