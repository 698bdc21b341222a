# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Orca check's two records of speech, read and held against each other:
- Orca's journal (OrcaJournal.py): each utterance as Orca sends it to speech;
- the module's journal (ModuleParole.py): each message as speech-dispatcher hands it to a
  synthesizer, spoken by espeak-ng into a WAV file.
A capture is faithful when it holds no broken character, when every character message that
reached the synthesizer is one of Orca's utterances, and when the typed digits that reach the
synthesizer are each said as that digit. Run alone, it checks that a garbled capture fails and a faithful one
passes (exit 77 without espeak-ng)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# Orca 43 writes the voice right after the text, Orca 48 after a space; a voice may be named.
SORTIE = re.compile(r"^SPEECH OUTPUT: '(.*?)'(?: voice=[^{\s]*)?(?: ?\{.*\}| ?ACSS.*| ?None)?$")
CHIFFRES = ["zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"]


def lignes(chemin):
    try:
        with open(chemin, encoding="utf-8", errors="replace") as f:
            return [l.rstrip("\n") for l in f if l.startswith("@@ ") and " | " in l]
    except FileNotFoundError:
        return []


def orca(chemin):
    """Orca's utterances, in order."""
    dits = []
    for l in lignes(chemin):
        trouve = SORTIE.match(l.split(" | ", 1)[1])
        if trouve:
            dits.append(trouve.group(1).strip())
    return dits


def module(chemin):
    """(kind, number, text) of each message the synthesizer got, in order."""
    messages = []
    for l in lignes(chemin):
        tete, texte = l.split(" | ", 1)
        morceaux = tete.split()
        if len(morceaux) >= 4:
            messages.append((morceaux[2], morceaux[3], texte))
    return messages


def phonemes(texte):
    sortie = subprocess.run(["espeak-ng", "-v", "fr", "-q", "-x", "--", texte],
                            capture_output=True, text=True, timeout=60, check=True)
    return " ".join(sortie.stdout.split())


def fautes(dits, messages, dossier, tapes):
    """What makes the capture untrue, as a list of sentences (empty when it is faithful).
    dits: Orca's utterances; messages: the module's; dossier: its WAV files; tapes: the digits
    typed, in order."""
    erreurs = []
    for d in dits:
        if "\ufffd" in d or any(ord(c) < 32 for c in d):
            erreurs.append("Orca's capture holds a broken character: %r" % d)
    # Each character message the synthesizer got is one of Orca's utterances, in order.
    caracteres = [m for m in messages if m[0] in ("CHAR", "KEY")]
    position = 0
    for genre, numero, texte in caracteres:
        while position < len(dits) and dits[position] != texte:
            position += 1
        if position == len(dits):
            erreurs.append("the synthesizer got %s %r, which Orca never sent" % (genre, texte))
            break
        position += 1
    # The typed digits that reached the synthesizer (as a character, a key, or a text of one
    # character; speech-dispatcher drops a message that the next one interrupts first) are
    # each said as that digit.
    chiffres = [m for m in messages
                if m[0] in ("CHAR", "KEY", "SPEAK") and len(m[2]) == 1 and m[2].isdigit()]
    if tapes and not chiffres:
        erreurs.append("none of the %d typed digits reached the synthesizer" % len(tapes))
    for _, numero, texte in chiffres:
        wav = os.path.join(dossier, numero + ".wav")
        if not os.path.isfile(wav) or os.path.getsize(wav) < 1000:
            erreurs.append("espeak-ng made no speech of %r (%s)" % (texte, wav))
        elif phonemes(texte) != phonemes(CHIFFRES[int(texte)]):
            erreurs.append("the synthesizer says %r as %s, not as «%s»"
                           % (texte, phonemes(texte), CHIFFRES[int(texte)]))
    return erreurs


def essai():
    if not shutil.which("espeak-ng"):
        print("SKIPPED: espeak-ng is missing (package espeak-ng)")
        return 77
    with tempfile.TemporaryDirectory() as dossier:
        def ecrire(nom, contenu):
            with open(os.path.join(dossier, nom), "w", encoding="utf-8") as f:
                f.write(contenu)
        subprocess.run(["espeak-ng", "-v", "fr", "-w", os.path.join(dossier, "1.wav"), "4"],
                       check=True)
        subprocess.run(["espeak-ng", "-v", "fr", "-w", os.path.join(dossier, "2.wav"),
                        "\ufffdxk^"], check=True)
        ecrire("orca", "@@ 10:00:00.000 | SPEECH OUTPUT: '4'\n"
                       "@@ 10:00:00.100 | SPEECH OUTPUT: 'Bouton Tirer.'{'rate': 50}\n"
                       "@@ 10:00:00.200 | SPEECH OUTPUT: 'n'as' voice=uppercase{'a': 'b'}\n"
                       "@@ 10:00:00.300 | SPEECH OUTPUT: '= +' {'family': {'name': 'fr'}}\n"
                       "@@ 10:00:00.400 | SPEECH OUTPUT: 'cadre'None\n")
        lus = orca(os.path.join(dossier, "orca"))
        if lus != ["4", "Bouton Tirer.", "n'as", "= +", "cadre"]:
            print("FAILED: Orca's lines read as %r" % lus)
            return 1
        ecrire("orca-garbled", "@@ 10:00:00.000 | SPEECH OUTPUT: '\ufffdxk^'\n")
        ecrire("module", "@@ 10:00:00.001 CHAR 1 | 4\n")
        ecrire("module-garbled", "@@ 10:00:00.001 CHAR 2 | \ufffdxk^\n")
        cas = [("faithful", "orca", "module", True),
               ("Orca's capture garbled", "orca-garbled", "module", False),
               ("the synthesizer's garbled", "orca", "module-garbled", False),
               ("both garbled", "orca-garbled", "module-garbled", False)]
        echecs = 0
        for nom, o, m, fidele in cas:
            erreurs = fautes(orca(os.path.join(dossier, o)), module(os.path.join(dossier, m)),
                             dossier, ["4"])
            if (not erreurs) != fidele:
                echecs += 1
                print("FAILED: %s: %s" % (nom, erreurs or "accepted"))
            else:
                print("ok: %s: %s" % (nom, erreurs or "accepted"))
        return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(essai())


def chiffres_recus(messages):
    return sum(1 for m in messages
               if m[0] in ("CHAR", "KEY", "SPEAK") and len(m[2]) == 1 and m[2].isdigit())
