# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech-dispatcher output module for the Orca check: it writes down every message that
speech-dispatcher hands to a synthesizer, as it arrives (SPEAK reduced from its SSML to the
text, CHAR and KEY as they are), and has espeak-ng speak each character, and each text of one
or two characters, into a WAV file, as a real synthesizer module would. One line per message in the journal:
    @@ HH:MM:SS.mmm KIND NUMBER | text
with NUMBER.wav in the journal's folder. speech-dispatcher starts it with its configuration
file as the only argument; the journal is $PARTILO_JOURNAL_MODULE.
Protocol: speech-dispatcher's output modules (INIT, SPEAK, CHAR, KEY, SOUND_ICON, SET, AUDIO,
LOGLEVEL, LIST VOICES, STOP, PAUSE, QUIT)."""

import html
import os
import re
import subprocess
import sys
import time

journal = os.environ["PARTILO_JOURNAL_MODULE"]
dossier = os.path.dirname(journal)
reglages = {"language": "fr"}
numero = 0


def repondre(*lignes):
    for ligne in lignes:
        sys.stdout.write(ligne + "\n")
    sys.stdout.flush()


def lire_bloc():
    """The lines up to the lone '.', with the protocol's '..' for a line that is '.'."""
    lignes = []
    for ligne in sys.stdin:
        ligne = ligne.rstrip("\n")
        if ligne == ".":
            break
        lignes.append(ligne[1:] if ligne.startswith("..") else ligne)
    return lignes


def texte_de(genre, lignes):
    texte = "\n".join(lignes)
    if genre == "SPEAK":
        texte = html.unescape(re.sub(r"<[^>]*>", "", texte))
    elif genre == "KEY":
        texte = texte.replace("_", " ")
    return " ".join(texte.split()) if genre == "SPEAK" else texte


def dire(genre, lignes):
    global numero
    repondre("202 OK RECEIVING MESSAGE")
    texte = texte_de(genre, lire_bloc())
    numero += 1
    heure = time.strftime("%H:%M:%S") + ".%03d" % (time.time() % 1 * 1000)
    with open(journal, "a", encoding="utf-8") as f:
        f.write("@@ %s %s %d | %s\n" % (heure, genre, numero, texte.replace("\n", " ")))
    repondre("200 OK SPEAKING", "701 BEGIN")
    # The check listens to characters only: the sentences are written down, not spoken, which
    # keeps the machine free for Orca's timing of double key presses.
    if texte and (genre in ("CHAR", "KEY") or len(texte) <= 2):
        langue = reglages.get("language") or "fr"
        subprocess.run(["espeak-ng", "-v", langue, "-w",
                        os.path.join(dossier, "%d.wav" % numero), "--", texte],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
    repondre("702 END")


def principal():
    if sys.stdin.readline().strip() != "INIT":
        return 3
    repondre("299-capture: espeak-ng into WAV files", "299 OK LOADED SUCCESSFULLY")
    for ligne in sys.stdin:
        commande = ligne.strip()
        if commande in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
            dire(commande, None)
        elif commande == "SET":
            repondre("203 OK RECEIVING SETTINGS")
            for r in lire_bloc():
                cle, _, valeur = r.partition("=")
                reglages[cle] = None if valeur == "NULL" else valeur
            repondre("203 OK SETTINGS RECEIVED")
        elif commande == "AUDIO":
            repondre("207 OK RECEIVING AUDIO SETTINGS")
            lire_bloc()
            repondre("203 OK AUDIO INITIALIZED")
        elif commande == "LOGLEVEL":
            repondre("207 OK RECEIVING LOGLEVEL SETTINGS")
            lire_bloc()
            repondre("203 OK LOG LEVEL SET")
        elif commande.startswith("LIST VOICES"):
            repondre("200-fr\tfr\tnone", "200 OK VOICE LIST SENT")
        elif commande in ("STOP", "PAUSE"):
            pass  # each message is over before the next command: nothing to stop
        elif commande.startswith("DEBUG"):
            repondre("200 OK DEBUGGING OFF" if "OFF" in commande else "200 OK DEBUGGING ON")
        elif commande == "QUIT":
            repondre("210 OK QUIT")
            return 0
        elif commande:
            repondre("300 ERR UNKNOWN COMMAND")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
