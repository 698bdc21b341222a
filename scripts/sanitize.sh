#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole suite there, random sessions included; then valgrind's memcheck over a few sessions
# (start-up, exercises, close) of the ordinary build. Any report fails the run.
# PARTILO_SESSIONS_ACTIONS sets how many actions the sessions play under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
installer_paquets "${PARTILO_PAQUETS_CONSTRUIRE[@]}" "${PARTILO_PAQUETS_TESTS[@]}" \
  "${PARTILO_PAQUETS_SANITIZE[@]}"
construire build-asan -DPARTILO_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
PARTILO_SESSIONS_ACTIONS=${PARTILO_SESSIONS_ACTIONS:-100000} \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$(nproc)"

construire build
echo "valgrind memcheck: a few sessions of the ordinary build"
journal=$(mktemp)
trap 'rm -f "$journal"' EXIT
code=0
QT_QPA_PLATFORM=offscreen PARTILO_SESSIONS_ACTIONS=2000 \
  valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --error-exitcode=1 --num-callers=30 --log-file="$journal" \
  build/tests/sessions_tests --gtest_filter='Sessions.RandomPupilSessionsKeepEveryInvariant' |
  grep -E 'actions in' || code=$?
grep -E '^==[0-9]+== (ERROR SUMMARY|.*(definitely|indirectly|possibly) lost)' "$journal" || true
# A report is only worth something with the allocation that leaked: each record in full.
if [ "$code" -ne 0 ]; then
  sed -n '/are definitely lost in loss record/,/^==[0-9]*== $/p; /^==[0-9]*== Invalid\|uninitialised/,/^==[0-9]*== $/p' "$journal"
fi
exit "$code"
