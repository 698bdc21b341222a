#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the short licence header at the top of every tracked source file that lacks it.

    scripts/licence.py             adds the header where it is missing (run it again at will)
    scripts/licence.py --verifier  only lists the files without it; exit 1 if there are any

The header goes after a first line that must stay first (#!, <?xml, <!DOCTYPE). The AppStream
metainfo is under CC0-1.0, as its metadata_license says; everything else is GPL-3.0-or-later.
A file kind the script does not know is an error, so that a new kind gets its comment syntax
here (or joins SANS_ENTETE) instead of being passed over."""

import os
import re
import subprocess
import sys

TITULAIRE = "2026 The Partilo developers"
LICENCE = "GPL-3.0-or-later"
MARQUE = "SPDX-License-Identifier:"

# Comment syntax by name ending, the longest matching ending wins.
DIESE = ("#", "")
SYNTAXES = {
    ".cpp": ("//", ""), ".h": ("//", ""), ".inc": ("//", ""), ".c": ("//", ""), ".rc": ("//", ""),
    ".cmake": DIESE, "CMakeLists.txt": DIESE, ".sh": DIESE, ".py": DIESE, ".supp": DIESE,
    ".desktop": DIESE, ".clang-format": DIESE, ".gitignore": DIESE, ".yml": DIESE,
    ".yaml": DIESE, ".ps1": DIESE, ".lintian-overrides": DIESE,
    ".html": ("<!--", " -->"), ".xml": ("<!--", " -->"), ".svg": ("<!--", " -->"),
    ".qrc": ("<!--", " -->"), ".ui": ("<!--", " -->"), ".manifest": ("<!--", " -->"),
    ".1": ('.\\"', ""), ".6": ('.\\"', ""),
    ".bat": ("REM", ""), ".cmd": ("REM", ""), ".iss": (";", ""), ".nsi": (";", ""),
}
# Files that take no comment, or whose licence is stated elsewhere (COPYING, the DEP-5 file).
SANS_ENTETE = re.compile(
    r"(^|/)(COPYING|changelog|copyright|LISEZMOI\.txt)$|\.(md|png|jpg|ico|pdf|json)$")
# A first line that must stay first.
PREMIERE = re.compile(r"^(#!|<\?xml|<!DOCTYPE)", re.IGNORECASE)


def syntaxe(chemin, texte):
    nom = chemin[:-3] if chemin.endswith(".in") else chemin
    fins = [f for f in SYNTAXES if nom.endswith(f)]
    if fins:
        return SYNTAXES[max(fins, key=len)]
    if texte.startswith("#!"):
        return DIESE
    return None


def entete(chemin, ouvre, ferme, fin):
    licence = "CC0-1.0" if chemin.endswith(".metainfo.xml") else LICENCE
    return "".join(f"{ouvre} {ligne}{ferme}{fin}" for ligne in (
        f"SPDX-FileCopyrightText: {TITULAIRE}", f"{MARQUE} {licence}"))


def main():
    verifier = sys.argv[1:] == ["--verifier"]
    racine = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        fichiers = subprocess.run(["git", "-C", racine, "ls-files", "-z"], check=True,
                                  capture_output=True, text=True).stdout.split("\0")
    except (OSError, subprocess.CalledProcessError):
        print("SKIPPED: not a git checkout, so the tracked files are unknown")
        return 77
    manquants, erreurs = [], []
    for chemin in filter(None, fichiers):
        if SANS_ENTETE.search(chemin) or os.path.islink(os.path.join(racine, chemin)):
            continue
        try:
            with open(os.path.join(racine, chemin), encoding="utf-8", newline="") as f:
                texte = f.read()
        except UnicodeDecodeError:
            erreurs.append(f"{chemin}: not UTF-8 text; add it to SANS_ENTETE in scripts/licence.py")
            continue
        if MARQUE in "".join(texte.splitlines(True)[:6]):
            continue
        s = syntaxe(chemin, texte)
        if s is None:
            erreurs.append(f"{chemin}: no known comment syntax; add it to scripts/licence.py")
            continue
        manquants.append(chemin)
        if verifier:
            continue
        # A byte order mark stays in front, and the file keeps its line ends.
        bom = "\ufeff" if texte.startswith("\ufeff") else ""
        lignes = texte[len(bom):].splitlines(True)
        garde = 1 if lignes and PREMIERE.match(lignes[0]) else 0
        fin = "\r\n" if lignes and lignes[0].endswith("\r\n") else "\n"
        lignes.insert(garde, entete(chemin, *s, fin))
        lignes[0] = bom + lignes[0]
        with open(os.path.join(racine, chemin), "w", encoding="utf-8", newline="") as f:
            f.write("".join(lignes))
    for erreur in erreurs:
        print(erreur)
    for chemin in manquants:
        print(f"{chemin}: {'no licence header' if verifier else 'header added'}")
    return 1 if erreurs or (verifier and manquants) else 0


if __name__ == "__main__":
    sys.exit(main())
