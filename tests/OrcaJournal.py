# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca with a record of what it sends to speech: each «SPEECH OUTPUT» line of Orca's
own speech log, one utterance a line, written out at once.
Usage: OrcaJournal.py JOURNAL [ORCA OPTIONS]"""

import logging
import runpy
import shutil
import sys
import time


class Journal(logging.Handler):
    def __init__(self, chemin):
        super().__init__(logging.INFO)
        self.fichier = open(chemin, "a", encoding="utf-8", buffering=1)

    def emit(self, record):
        texte = record.getMessage().replace("\r", " ").replace("\n", " ")
        heure = time.strftime("%H:%M:%S") + ".%03d" % (time.time() % 1 * 1000)
        self.fichier.write("@@ %s | %s\n" % (heure, texte))


journal, options = sys.argv[1], sys.argv[2:]
# Orca logs every utterance to the logger "speech" (its regression-test log) as it sends it.
logging.getLogger("speech").addHandler(Journal(journal))
orca = shutil.which("orca")
sys.argv = [orca, *options]
runpy.run_path(orca, run_name="__main__")
