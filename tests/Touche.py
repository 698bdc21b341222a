# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses keys on the X display of $DISPLAY, each alone, by the keycode of its keysym.

    Touche.py F1 [F10 ...]

xdotool chooses the keycode and the modifiers that make a keysym from the whole keymap: on
Debian testing's keymap it presses Alt before F10, so the program sees Alt+F10. Here the key
goes through XTest as the keyboard sends it, with no modifier. Exit 2 when a name is no keysym
of the keymap.
"""
import sys

from Xlib import X, XK, display
from Xlib.ext import xtest


def main(noms):
    ecran = display.Display()
    codes = []
    for nom in noms:
        symbole = XK.string_to_keysym(nom)
        code = ecran.keysym_to_keycode(symbole) if symbole else 0
        if not code:
            print(f"{nom}: no key of this keymap gives it", file=sys.stderr)
            return 2
        codes.append(code)
    for code in codes:
        xtest.fake_input(ecran, X.KeyPress, code)
        xtest.fake_input(ecran, X.KeyRelease, code)
        ecran.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
