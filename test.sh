#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite.
# In CI (CI=true), or with PARTILO_SANITIZE_PASS=1, the suite then runs a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer, followed by valgrind's memcheck.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}"
construire build
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
if [ "${CI:-}" = true ] || [ "${PARTILO_SANITIZE_PASS:-}" = 1 ]; then
  scripts/sanitize.sh
fi

# The Windows build, its suite under Wine at four scales, its installer in both modes and the
# portable zip (scripts/windows.sh, in a Debian 13 chroot off Debian 13); a few minutes with Qt in
# its cache, about 40 the first time (Qt 6.8). PARTILO_WINDOWS=0 skips it.
if [ "${PARTILO_WINDOWS:-1}" != 0 ]; then
  scripts/windows.sh || [ $? -eq 77 ]
fi
