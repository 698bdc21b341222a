# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca with a record of what it sends to speech: the «SPEECH OUTPUT» lines of Orca's
debug log, taken as Orca writes them, whatever its debug level, one utterance a line, written
out at once (Orca's own debug file is written late, by blocks).
Usage: OrcaJournal.py JOURNAL [ORCA OPTIONS]"""

import runpy
import shutil
import sys
import time

journal, options = sys.argv[1], sys.argv[2:]
fichier = open(journal, "a", encoding="utf-8", buffering=1)


def ecrire(texte):
    texte = texte.replace("\r", " ").replace("\n", " ")
    heure = time.strftime("%H:%M:%S") + ".%03d" % (time.time() % 1 * 1000)
    fichier.write("@@ %s | %s\n" % (heure, texte))


def espionner(module, nom, texte_de):
    original = getattr(module, nom, None)
    if original is None:
        return

    def espion(*arguments, **nommes):
        quoi = arguments[1] if len(arguments) > 1 else nommes.get("text", nommes.get("tokens"))
        try:
            texte = texte_de(quoi) if quoi else ""
        except (TypeError, IndexError):
            texte = ""
        if isinstance(texte, str) and texte.startswith("SPEECH OUTPUT: "):
            ecrire(texte)
        return original(*arguments, **nommes)
    setattr(module, nom, espion)


orca = shutil.which("orca")
from orca import debug  # noqa: E402  (Orca's own package, from its interpreter)

espionner(debug, "println", lambda t: t)  # Orca 43
espionner(debug, "print_message", lambda t: t)  # Orca 44 and later
def jetons(t):
    """Orca 48 logs a character as one token; Orca 51 logs every utterance in pieces."""
    if len(t) >= 3 and t[0] == "SPEECH OUTPUT: '" and isinstance(t[1], str):
        return "SPEECH OUTPUT: '%s'" % t[1]
    return t[0] if t else ""


espionner(debug, "print_tokens", jetons)  # Orca 44 and later
sys.argv = [orca, *options]
runpy.run_path(orca, run_name="__main__")
