#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/debian.sh SUITE [COMMAND...]: runs COMMAND (default: the native suite, ./test.sh) on a
# clone of this tree's current commit, inside a chroot of the Debian release SUITE (bookworm,
# trixie, forky, or 12, 13, testing).
#
# - The chroot is made once with mmdebstrap, from the archive that the host's own apt sources
#   name, and kept in ${PARTILO_DEBIAN_CACHE:-/var/cache/partilo-debian}/SUITE; it is made anew
#   when older than ${PARTILO_DEBIAN_JOURS:-30} days. The host's apt configuration is not touched.
# - /var/cache/partilo in the chroot (XDG_CACHE_HOME there) is kept beside it and survives that
#   renewal: long builds put their results there.
# - Its mounts and processes live in private mount and PID namespaces: they go when the run
#   ends, however it ends, and the host never sees them.
# - The clone is /src in the chroot, or PARTILO_DEBIAN_ARBRE (a folder name such as /src-web):
#   runs on one chroot with the same folder wait for each other, runs with other folders go side
#   by side (their apt installs wait for each other's). With PARTILO_DEBIAN_NEUF=1 the command
#   runs in a fresh copy of the release as mmdebstrap made it, removed afterwards (a package's
#   install).
# - PARTILO_DEBIAN_SORTIE=DIR: a folder of the host that the command sees as /sortie, for the
#   files it hands back (scripts/windows.sh: its products).
# - The command gets a clean environment: PATH, HOME=/root, LANG=C.UTF-8, XDG_CACHE_HOME, CI and
#   every PARTILO_* variable, and PARTILO_CHROOT=SUITE.
# Exit status: the command's; 77 when it cannot run here (no root, not Debian).
set -euo pipefail
depot=$(cd "$(dirname "$0")/.." && pwd)

dire() { printf 'debian.sh: %s\n' "$*" >&2; }
# Interrupted, it still ends through its EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ "$#" -lt 1 ]; then
  echo "usage: scripts/debian.sh SUITE [COMMAND...]   (SUITE: bookworm, trixie, forky, 12, 13, testing)" >&2
  exit 2
fi
case $1 in
  12 | bookworm) suite=bookworm ;;
  13 | trixie) suite=trixie ;;
  14 | testing | forky) suite=forky ;;
  *[!a-z]* | '')
    dire "unknown release: $1"
    exit 2
    ;;
  *) suite=$1 ;;
esac
shift
commande=${*:-PARTILO_WINDOWS=0 PARTILO_WEB=0 ./test.sh}

if [ -n "${PARTILO_CHROOT:-}" ]; then
  dire "already inside the $PARTILO_CHROOT chroot: not starting another"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    # Keeps the variables that the chroot's command is given.
    mapfile -t gardees < <(compgen -v | grep -E '^(PARTILO_.*|CI)$' || true)
    exec sudo -n ${gardees[@]+"--preserve-env=$(IFS=,; echo "${gardees[*]}")"} "$0" "$suite" "$@"
  fi
  dire "a chroot needs root rights (mmdebstrap, chroot, mount): run as root, or as a user with sudo; skipped"
  exit 77
fi
if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  dire "needs a Debian host (apt-get, dpkg-query, mmdebstrap); skipped"
  exit 77
fi
. "$depot/scripts/common.sh"
installer_paquets mmdebstrap git

# The Debian archive and its security archive, as the host's apt sources name them.
archive=
securite=
while IFS='|' read -r uri version label; do
  case $label in
    Debian) [ -n "$archive" ] || [[ $version == *-* ]] || archive=$uri ;;
    Debian-Security) [ -n "$securite" ] || securite=$uri ;;
  esac
done < <(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(LABEL)' 'Identifier: Packages' | sort -u)
if [ -z "$archive" ]; then
  dire "the host's apt sources name no Debian archive (a line for the release itself, label Debian)"
  exit 1
fi

cache=${PARTILO_DEBIAN_CACHE:-/var/cache/partilo-debian}
jours=${PARTILO_DEBIAN_JOURS:-30}
mkdir -p "$cache/$suite.cache"
racine=$cache/$suite/racine
fait=$cache/$suite/fait

arbre=${PARTILO_DEBIAN_ARBRE:-/src}
case $arbre in /src | /src-[a-z0-9]*) ;; *)
  dire "PARTILO_DEBIAN_ARBRE: /src or /src-NAME, not $arbre"
  exit 2 ;;
esac
# The clone's lock: one run at a time in each folder.
verrou 8 "$cache/$suite.${arbre#/}.verrou" "another run in $arbre of the $suite chroot"
# The chroot's lock (9), shared by the runs and taken alone to make or renew it; the run that
# looks whether that is needed holds the making's lock (7) meanwhile.
verrou 7 "$cache/$suite.fabrication" "another run to look at the $suite chroot or make it"

# A folder with anything mounted below it is never removed.
supprimer() {
  local dossier=$1
  [ -e "$dossier" ] || return 0
  if awk -v d="$(realpath "$dossier")" '$5 == d || index($5, d "/") == 1 { trouve = 1 } END { exit !trouve }' /proc/self/mountinfo; then
    dire "$dossier still has mounts in it: left as it is"
    exit 1
  fi
  rm -rf --one-file-system "$dossier"
}

# Only the stable releases have -updates and a security archive.
sources() {
  local stable=
  case $suite in bookworm | trixie) stable=1 ;; esac
  printf 'Types: deb\nURIs: %s\nSuites: %s%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$archive" "$suite" "${stable:+ $suite-updates}"
  if [ -n "$stable" ] && [ -n "$securite" ]; then
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$securite" "$suite"
  fi
}

# mmdebstrap makes the release with its packages and apt sources in one call, and says what it is
# at as it goes. In a mount namespace of its own, what it mounts in the target cannot outlive it.
# The locks' descriptors stay out of it: with them open, the descriptor that it hands apt's hook
# is above 9, which the hook's sh (dash) cannot redirect.
fabriquer() {
  local neuf=$cache/$suite/racine.neuf options=()
  supprimer "$neuf"
  mkdir -p "${neuf%/*}"
  # testing's Release file carries a Valid-Until that a mirror may let pass.
  case $suite in bookworm | trixie) ;; *) options=(--aptopt='Acquire::Check-Valid-Until "false"') ;; esac
  dire "making the $suite chroot with mmdebstrap (about 1 min; $archive)"
  sources >"$cache/$suite/debian.sources"
  unshare --mount --propagation private \
    mmdebstrap --mode=root --variant=minbase --include=ca-certificates,git "${options[@]}" \
    "$suite" "$neuf" "$cache/$suite/debian.sources" 7>&- 8>&- 9>&- || { dire "mmdebstrap failed"; exit 1; }
  # Packages installed in the chroot start no services (mmdebstrap's own rule goes at its end).
  printf '#!/bin/sh\nexit 101\n' >"$neuf/usr/sbin/policy-rc.d"
  chmod +x "$neuf/usr/sbin/policy-rc.d"
  # As mmdebstrap left it, for the runs that want a fresh release (PARTILO_DEBIAN_NEUF=1).
  supprimer "$cache/$suite/base"
  cp -a "$neuf" "$cache/$suite/base"
  supprimer "$racine"
  mv "$neuf" "$racine"
  date -u +%FT%TZ >"$fait"
  dire "the $suite chroot is ready"
}

a_faire() {
  if [ ! -f "$fait" ] || [ ! -d "$racine" ] ||
    { [ "${PARTILO_DEBIAN_NEUF:-}" = 1 ] && [ ! -d "$cache/$suite/base" ]; }; then
    return 0
  elif [ -n "$(find "$fait" -mtime +"$jours")" ]; then
    dire "the $suite chroot is older than $jours days: making it anew"
    return 0
  fi
  return 1
}
if a_faire; then
  verrou 9 "$cache/$suite.verrou" "the other runs in the $suite chroot to end, to make it anew"
  fabriquer
fi
verrou 9 "$cache/$suite.verrou" "the run that makes the $suite chroot" -s
flock -u 7

# PARTILO_DEBIAN_NEUF=1: the command runs in a copy of the release as mmdebstrap made it,
# with nothing that earlier runs installed, and the copy goes afterwards.
if [ "${PARTILO_DEBIAN_NEUF:-}" = 1 ]; then
  racine=$cache/$suite/neuf.$$
  supprimer "$racine"
  cp -a "$cache/$suite/base" "$racine"
  trap 'supprimer "$racine"' EXIT
fi

# The current commit, fetched into the clone; ignored build folders stay, so a second run is
# quick.
commit=$(git -C "$depot" rev-parse HEAD)
src=$racine$arbre
if [ -n "$(git -C "$depot" status --porcelain --untracked-files=no)" ]; then
  dire "uncommitted changes are not taken into the chroot: it runs $commit"
fi
if [ ! -d "$src/.git" ]; then
  rm -rf "$src"
  git init -q "$src"
fi
git -C "$src" fetch -q --no-tags "$depot" HEAD
git -C "$src" checkout -q -f --detach FETCH_HEAD
git -C "$src" clean -fdq
[ "$(git -C "$src" rev-parse HEAD)" = "$commit" ] || {
  dire "the clone is not at $commit"
  exit 1
}
cp -L /etc/resolv.conf "$racine/etc/resolv.conf"

environnement=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
  TERM="${TERM:-dumb}" XDG_CACHE_HOME=/var/cache/partilo PARTILO_CHROOT="$suite")
while IFS= read -r nom; do
  environnement+=("$nom=${!nom}")
done < <(compgen -e | grep -E '^(PARTILO_.*|CI)$' | grep -vx PARTILO_CHROOT || true)

dire "running in the $suite chroot, at $(git -C "$depot" log -1 --format='%h %s'): $commande"
# A new PID namespace ends every process that the command leaves (X servers, D-Bus, Wine) with
# it; the mounts go with the mount namespace.
set +e
unshare --mount --propagation private --pid --fork --kill-child \
  env RACINE="$racine" ARBRE="$arbre" CACHE_PARTAGE="$cache/$suite.cache" COMMANDE="$commande" \
  SORTIE="${PARTILO_DEBIAN_SORTIE:-}" bash -euc '
    mount -t proc proc "$RACINE/proc"
    mount --rbind /sys "$RACINE/sys"
    mount --rbind /dev "$RACINE/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$RACINE/tmp"
    mkdir -p "$RACINE/var/cache/partilo"
    mount --bind "$CACHE_PARTAGE" "$RACINE/var/cache/partilo"
    if [ -n "$SORTIE" ]; then
      mkdir -p "$RACINE/sortie"
      mount --bind "$SORTIE" "$RACINE/sortie"
    fi
    exec chroot "$RACINE" env -i "$@" bash -c "cd $ARBRE && $COMMANDE"
  ' debian.sh "${environnement[@]}"
statut=$?
set -e
dire "$suite: the command ended with status $statut"
exit "$statut"
