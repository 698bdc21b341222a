#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine for CMake and ctest (CMAKE_CROSSCOMPILING_EMULATOR), in the
# prefix and on the display that scripts/windows.sh prepared.
# Wine hands WINEQT_X to the program as QT_X and drops QT_X itself: without this translation
# QT_QPA_PLATFORM or QT_SCALE_FACTOR set by ctest would never reach the program.
set -eu
export WINEPREFIX="${WINEPREFIX:?set by scripts/windows.sh}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The offscreen platform has no fontconfig on Windows: it reads the fonts of this one folder.
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:?set by scripts/windows.sh}"
for v in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$v=$(printenv "$v")"
done
exec wine "$@"
