#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need if it is missing, builds, and starts Partilo.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}"
construire build

if [ ! -x build/partilo ]; then
  echo "build/partilo was not built (Qt 6 Widgets not found by CMake), so there is nothing to start." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run Partilo from a desktop session, or under a virtual screen with: xvfb-run ./run.sh (Debian packages xvfb and xauth)" >&2
  exit 1
fi
# Started from build/, where the help document Partilo.pdf is generated, so that F1 finds it.
cd build
exec ./partilo
