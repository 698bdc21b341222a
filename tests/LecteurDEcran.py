# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of Partilo over AT-SPI: the answer boxes are found by their names,
the numbers of the exercise are read from the labels, answers are typed through the editable
text interface and checked with the Verify button's action; each box then gives its verdict in
words, and the change reaches the client as an event. The score, hidden in training mode, is
read as shown in test mode by a client that keeps what it read. Exit 77 when the bus cannot be
reached."""

import sys
import time

import pyatspi
from gi.repository import Atspi

BOITES = {
    "Memo1": "ligne 1, numérateur de la fraction q fois D sur D",
    "Memo4": "ligne 1, numérateur de la fraction r sur D",
    "Memo2": "ligne 2, partie entière q, devant fois D sur D",
    "Memo5": "ligne 2, numérateur de la fraction r sur D",
    "Memo3": "ligne 3, partie entière q",
    "Memo6": "ligne 3, numérateur de la fraction r sur D",
}
NUMERATEUR = "ligne 1, numérateur N de la fraction à décomposer"
DENOMINATEUR = "ligne 1, dénominateur D de la fraction à décomposer"
DELAI = 60  # seconds to wait for the program and its bridge, on a slow machine


def attendre(condition):
    fin = time.monotonic() + DELAI
    while time.monotonic() < fin:
        try:
            valeur = condition()
        except Exception:  # objects come and go while the bridge starts
            valeur = None
        if valeur:
            return valeur
        time.sleep(0.2)
    return None


def echec(message):
    print("FAILED: " + message)
    sys.exit(1)


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is not None:
            yield enfant
            yield from descendants(enfant)


def main():
    try:
        bureau = pyatspi.Registry.getDesktop(0)
        bureau.childCount
    except Exception as e:
        print("SKIPPED: the AT-SPI registry does not answer (%s)" % e)
        return 77

    def application():
        for i in range(bureau.childCount):
            a = bureau.getChildAtIndex(i)
            if a is not None and a.name.lower() == "partilo" and a.childCount > 0:
                return a
        return None

    app = attendre(application)
    if app is None:
        echec("Partilo never showed on the accessibility bus")

    def fenetre():
        objets = list(descendants(app))
        boites = {o.name: o for o in objets
                  if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)}
        if set(BOITES.values()) <= set(boites):
            return objets, boites
        return None

    trouve = attendre(fenetre)
    if trouve is None:
        echec("the six boxes are not all there by name: %s" % sorted(
            o.name for o in descendants(app)
            if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)))
    objets, par_nom = trouve
    boites = {memo: par_nom[nom] for memo, nom in BOITES.items()}
    for memo, boite in boites.items():
        if boite.description != "":
            echec("%s is described %r before any check" % (memo, boite.description))

    def un(role, nom=None, description=None, requis=True):
        for o in objets:
            if o.getRole() == role and (nom is None or o.name == nom) and (
                    description is None or o.description == description):
                return o
        if requis:
            echec("no %s named %r described %r" % (role, nom, description))
        return None

    numerateur = un(pyatspi.ROLE_LABEL, description=NUMERATEUR)
    denominateur = un(pyatspi.ROLE_LABEL, description=DENOMINATEUR)
    tirer = un(pyatspi.ROLE_PUSH_BUTTON, "Tirer")
    # Announcements come as AT-SPI Announcement events (Qt 6.8 and later), or before as the
    # name of a notification object shown again.
    notification = un(pyatspi.ROLE_NOTIFICATION, requis=False)
    if notification and notification.getState().contains(pyatspi.STATE_SHOWING):
        echec("the notification shows before anything happened")
    verifier = un(pyatspi.ROLE_PUSH_BUTTON, "Vérifier")

    # The score shows in test mode only. A reader that read its labels hidden, as a reader of
    # the whole window does, must find them shown once the mode is test: its library keeps the
    # states it read, and the toolkit tells it "showing" but never "visible".
    def essais():
        for o in descendants(app):
            if o.getRole() == pyatspi.ROLE_LABEL and o.description == "essais au niveau 1":
                return o
        return None

    def montre(o):
        pyatspi.Registry.pumpQueuedEvents()
        etats = o.getState() if o else None
        return bool(etats) and all(etats.contains(e) for e in (pyatspi.STATE_SHOWING,
                                                               pyatspi.STATE_VISIBLE))

    # Here the library keeps what it has read of each object and updates it from the events
    # that a reader listens to, as in a reader's main loop.
    app.set_cache_mask(Atspi.Cache.DEFAULT)
    for evenement in ("object:state-changed", "object:property-change", "object:children-changed"):
        pyatspi.Registry.registerEventListener(lambda e: None, evenement)
    entrainement = un(pyatspi.ROLE_CHECK_BOX, "Entraînement")
    if essais() is None or montre(essais()):
        echec("the score is not there, hidden, in training mode")
    entrainement.queryAction().doAction(0)
    if not attendre(lambda: montre(essais())):
        etats = essais().getState() if essais() else None
        echec("the score is not read as shown in test mode: showing %s, visible %s" % (
            etats and etats.contains(pyatspi.STATE_SHOWING),
            etats and etats.contains(pyatspi.STATE_VISIBLE)))
    entrainement.queryAction().doAction(0)
    if not attendre(lambda: not montre(essais())):
        echec("the score still shows back in training mode")
    # This client takes in the name changes only when it pumps its events, so a cached name
    # can be old: from here every read is afresh.
    app.set_cache_mask(Atspi.Cache.NONE)

    changements, annonces_recues = [], []
    pyatspi.Registry.registerEventListener(
        lambda e: changements.append(e.source),
        "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(
        lambda e: annonces_recues.append(str(e.any_data)), "object:announcement")

    def annonce():
        pyatspi.Registry.pumpQueuedEvents()
        if notification:
            showing = notification.getState().contains(pyatspi.STATE_SHOWING)
            return notification.name if showing else ""
        return annonces_recues[-1] if annonces_recues else ""

    tirer.queryAction().doAction(0)
    if not attendre(lambda: numerateur.name.isdigit() and denominateur.name.isdigit()):
        echec("the drawn fraction never reached the labels: %r / %r"
              % (numerateur.name, denominateur.name))
    n, d = int(numerateur.name), int(denominateur.name)
    q, r = divmod(n, d)
    # The draw is announced by a notification that a reader speaks as it is shown.
    attendue = "Nouvelle fraction, %d sur %d." % (n, d)
    if not attendre(lambda: annonce().startswith(attendue)):
        echec("no announcement starting %r: %r" % (attendue, annonce()))
    # Right everywhere but Memo4 (a remainder is never 0); Memo6 left empty, so unjudged.
    reponses = {"Memo1": str(q * d), "Memo2": str(q), "Memo3": str(q),
                "Memo4": "0", "Memo5": str(r)}
    for memo, texte in reponses.items():
        boites[memo].queryEditableText().setTextContents(texte)
    for memo, texte in reponses.items():
        if not attendre(lambda: boites[memo].queryText().getText(0, -1) == texte):
            echec("%s does not hold %r" % (memo, texte))
    verifier.queryAction().doAction(0)

    attendus = {"Memo1": "juste", "Memo2": "juste", "Memo3": "juste", "Memo4": "faux",
                "Memo5": "juste", "Memo6": ""}

    def verdicts():
        # Events are delivered while the client waits in the main loop.
        pyatspi.Registry.pumpQueuedEvents()
        return {m: boites[m].description for m in attendus}

    if not attendre(lambda: verdicts() == attendus):
        echec("verdicts after %d/%d: %r, expected %r" % (n, d, verdicts(), attendus))
    annonces = {m for m, b in boites.items() if b in changements}
    juges = set(attendus) - {"Memo6"}
    if not juges <= annonces:
        echec("no description change announced for %s" % sorted(juges - annonces))
    if not attendre(lambda: annonce().startswith("1 case vide. 1 case fausse.")):
        echec("the check was not announced: %r" % annonce())
    print("OK: %d/%d = %d + %d/%d, verdicts %r, announced %r (%s)"
          % (n, d, q, r, d, verdicts(), annonce(),
             "notification" if notification else "announcement event"))
    return 0


sys.exit(main())
