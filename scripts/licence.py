#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The short licence header of every source file, through the REUSE tool (Debian package reuse).

    scripts/licence.py             adds the header where it is missing (reuse annotate)
    scripts/licence.py --verifier  only lists the files without it (reuse lint); exit 1 if any

The AppStream metainfo is under CC0-1.0, as its metadata_license says; everything else is
GPL-3.0-or-later. reuse lint also asks for a LICENSES/ folder, which this tree does not have:
COPYING holds the licence's text, as Debian and the GPL ask; that finding is not this check's."""

import os
import re
import subprocess
import sys

TITULAIRE = "The Partilo developers"
ANNEE = "2026"
# Files that take no comment, or whose licence is stated elsewhere (COPYING, the DEP-5 file).
SANS_ENTETE = re.compile(
    r"(^|/)(COPYING|changelog|copyright|LISEZMOI\.txt)$|\.(md|png|jpg|ico|pdf|json)$")
# Comment styles that reuse 1.1 (Debian 12) does not know by the name's ending: NSIS takes #.
STYLES = {".nsi": "python"}
MARQUE = "SPDX-License-Identifier:"


def sans_entete(racine):
    """The files reuse lint finds without copyright or licence, less those that take none."""
    try:
        sortie = subprocess.run(["reuse", "lint"], cwd=racine, capture_output=True,
                                text=True).stdout
    except OSError:
        print("SKIPPED: reuse is not installed (Debian package reuse); scripts/common.sh installs it")
        sys.exit(77)
    fichiers, dedans = [], False
    for ligne in sortie.splitlines():
        if ligne.startswith("# "):
            dedans = ligne.strip() == "# MISSING COPYRIGHT AND LICENSING INFORMATION"
        elif dedans and ligne.startswith("* "):
            chemin = ligne[2:].strip()
            if not SANS_ENTETE.search(chemin):
                fichiers.append(chemin)
    manquants = []
    for chemin in sorted(set(fichiers)):
        # reuse passes over a file that writes a header out as a string (outils/GenererImages.cpp)
        # unless that string is marked with REUSE-IgnoreStart/End: its own header is looked for.
        with open(os.path.join(racine, chemin), encoding="utf-8", errors="replace") as f:
            if MARQUE in "".join(f.readlines()[:6]):
                print(f"{chemin}: reuse cannot read it (a header in a string? mark it "
                      "REUSE-IgnoreStart/End); its own header is there")
                continue
        manquants.append(chemin)
    return manquants


def main():
    verifier = sys.argv[1:] == ["--verifier"]
    racine = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if not os.path.exists(os.path.join(racine, ".git")):
        print("SKIPPED: not a git checkout, so the tracked files are unknown")
        return 77
    manquants = sans_entete(racine)
    if verifier:
        for chemin in manquants:
            print(f"{chemin}: no licence header")
        return 1 if manquants else 0
    echecs = 0
    for chemin in manquants:
        licence = "CC0-1.0" if chemin.endswith(".metainfo.xml") else "GPL-3.0-or-later"
        style = STYLES.get(os.path.splitext(chemin)[1])
        if subprocess.run(["reuse", "annotate", "--copyright", TITULAIRE, "--year", ANNEE,
                           "--copyright-style", "spdx", "--license", licence]
                          + (["--style", style] if style else []) + [chemin],
                          cwd=racine).returncode != 0:
            # reuse 1.1 has no style for a manual page (.\" in troff).
            print(f"{chemin}: header to add by hand, or its comment style in STYLES")
            echecs += 1
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
