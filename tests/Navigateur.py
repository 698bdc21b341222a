# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Partilo's page in headless Chromium: the scenarios and the measures, played through the
driver (PiloteNavigateur.py) on the page as a static server serves it (ServeurPage.py).

  test:    a training exercise (type, check, correct a wrong box, reduced row), a second one
           revealed, a test-mode exercise right and one wrong with the score, F5, F10, F1; then
           the tablet (mobile emulation, touch, on-screen keyboard) and what a screen reader
           gets from Chromium's accessibility tree: names, numbers, judged boxes read-only and
           the live region's announcements. Then phones upright and sideways (the form scaled to
           fit, played by touch) and a phone turned after loading, the offline page (first and
           second visit, the server stopped, the help offline, a new version, the help offline
           after it), its installability, plain http without a service worker, and the page's
           size against its goal. Exits 1 on the first fault, 77 when Chromium cannot start.
  test ENGINE...: the same page in firefox or webkitgtk (or both), on the private desktop of
           BureauAccessible.sh: the tree over AT-SPI, the training exercises by their pixels;
           each engine played to its end, then exits 1 if one failed, 77 if one was skipped.
The measures are MesuresNavigateur.py's (scripts/web.sh mesures).

Usage: Navigateur.py test SITE_FOLDER WORK_FOLDER [ENGINE...]"""

import json
import os
import shutil
import sys
import tempfile
import time
import traceback

from PiloteNavigateur import (BLEU, BOITES, ENTRAINEMENT, LIBELLES, NEUTRE, RANGEE4, REPONSE,
                              ROUGE, TIRER, VERIFIER, VERT, Absent, Arbre, AvecSonde, Chromium,
                              Echec, Ecran, Page, journal, noter, tirage, verifier)
from MesuresNavigateur import BUT_BROTLI, BUT_GZIP, PAGE, sous_le_but, tailles
from ServeurPage import Serveur

action, site, travail = sys.argv[1:4]
os.makedirs(travail, exist_ok=True)


def etat(ecran, attendu, quoi):
    """Checks numbers (OCR) and box colours in one screenshot."""
    for nom, valeur in attendu.get("libelles", {}).items():
        # The score's small labels are read with a few pixels around them.
        lu = ecran.lire(LIBELLES[nom], nom, -4 if LIBELLES[nom][2] < 10 else 0)
        verifier(lu == str(valeur), "%s: %s shows %r, expected %r (%s.png)"
                 % (quoi, nom, lu, str(valeur), ecran.nom))
    for boite, (couleur, texte) in attendu.get("boites", {}).items():
        fond = ecran.fond(boite)
        verifier(all(abs(a - b) <= 3 for a, b in zip(fond, couleur)),
                 "%s: box %d is %s, expected %s (%s.png)" % (quoi, boite, fond, couleur, ecran.nom))
        if texte is not None:
            lu = ecran.lire(BOITES[boite], "Memo%d" % boite, 3)
            verifier(lu == texte, "%s: box %d shows %r, expected %r (%s.png)"
                     % (quoi, boite, lu, texte, ecran.nom))
    if "rangee4" in attendu:
        encre = ecran.encre(RANGEE4, BLEU)
        montre = encre > 150 * ecran.e * ecran.e
        verifier(montre == attendu["rangee4"], "%s: row 4 %s (%d blue pixels, %s.png)"
                 % (quoi, "shown" if montre else "hidden", encre, ecran.nom))


def reponses(x):
    return {1: str(x["q"] * x["D"]), 2: str(x["q"]), 3: str(x["q"]), 4: str(x["r"]),
            5: str(x["r"]), 6: str(x["r"])}


def jouer(page, entrainement_seul=False):
    """The desktop's scenario, with the mouse and the keyboard; entrainement_seul: its two
    training exercises alone (a wrong check, a correction, a reveal), as the other engines play."""
    # 1. Training, level 1, 10:00:00.032: 54/8, whose 6/8 reduces to 3/4.
    page.heure(10, 0, 0, 32)
    x = tirage(10 * 3600000 + 32, 0)
    page.clic(*TIRER)
    e = Ecran(page, "01-tirage")
    etat(e, {"libelles": {"Label1": x["N"], "Label4": x["D"], "Label12": x["D"]},
             "boites": {n: (NEUTRE, None) for n in range(1, 7)}, "rangee4": False}, "draw")
    noter("draw at 10:00:00.032: %d/%d on screen" % (x["N"], x["D"]))
    justes = reponses(x)
    # Each box clicked, then typed into; box 4 gets a wrong digit.
    faux = str(x["r"] + 1)
    for n, texte in [(1, justes[1]), (4, faux), (2, justes[2]), (5, justes[5]), (3, justes[3]),
                     (6, justes[6])]:
        page.clic(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
        page.taper(texte)
    page.touche("Enter")
    page.calme()
    e = Ecran(page, "02-verification")
    etat(e, {"boites": {1: (VERT, justes[1]), 4: (ROUGE, None), 2: (VERT, None),
                        5: (VERT, None), 3: (VERT, None), 6: (VERT, justes[6])},
             "rangee4": False}, "check with box 4 wrong")
    noter("check: box 4 red, the five others green")
    # A click on the wrong box empties it for a new try; right, the reduced row appears.
    page.clic(BOITES[4][0] + 14, BOITES[4][1] + 16)
    e = Ecran(page, "03-correction")
    etat(e, {"boites": {4: (NEUTRE, None)}}, "click on the wrong box")
    page.taper(justes[4])
    page.touche("Enter")
    page.calme()
    e = Ecran(page, "04-toutjuste")
    etat(e, {"boites": {n: (VERT, None) for n in range(1, 7)}, "rangee4": True,
             "libelles": {"Label31": x["q"], "Label32": 3, "Label29": 4}},
         "all right, reduced row")
    noter("corrected: all green, row 4 = %d + 3/4" % x["q"])

    # 2. Training, 10:00:00.055: 45/6, wrong answers, then Réponse: 3/6 reduces to 1/2.
    page.heure(10, 0, 0, 55)
    x = tirage(10 * 3600000 + 55, 0)
    page.clic(*TIRER)
    e = Ecran(page, "05-tirage")
    etat(e, {"libelles": {"Label1": x["N"], "Label4": x["D"]}, "rangee4": False,
             "boites": {n: (NEUTRE, None) for n in range(1, 7)}}, "second draw")
    justes = reponses(x)
    for n in range(1, 7):
        page.clic(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
        page.taper(justes[n] if n in (1, 2) else "1")
    page.clic(*VERIFIER)
    e = Ecran(page, "06-verification")
    etat(e, {"boites": {1: (VERT, None), 2: (VERT, None), 3: (ROUGE, None), 4: (ROUGE, None)}},
         "second check")
    page.clic(*REPONSE)
    e = Ecran(page, "07-reponse")
    etat(e, {"boites": {1: (VERT, None), 3: (NEUTRE, justes[3]), 4: (NEUTRE, justes[4]),
                        6: (NEUTRE, justes[6])},
             "rangee4": True, "libelles": {"Label31": x["q"], "Label32": 1, "Label29": 2}},
         "reveal")
    verifier(e.encre(BOITES[3], ROUGE) > 20, "reveal: box 3's number is not red")
    noter("reveal of %d/%d: boxes 3 to 6 in red, row 4 = %d + 1/2" % (x["N"], x["D"], x["q"]))
    if entrainement_seul:
        return

    # 3. Test mode: one right exercise, one wrong, and the score.
    page.clic(*ENTRAINEMENT)
    for heure, juste, score in [(1, True, (1, 1)), (2, False, (2, 1))]:
        page.heure(10, 0, 0, heure)
        x = tirage(10 * 3600000 + heure, 0)
        page.clic(*TIRER)
        justes = reponses(x)
        for n in range(1, 7):
            page.clic(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
            page.taper(justes[n] if juste or n != 5 else str(x["r"] + 1))
        page.touche("Enter")
        page.calme()
        e = Ecran(page, "08-test-%d" % heure)
        etat(e, {"libelles": {"Label1": x["N"], "Label41": score[0], "Label21": score[1]},
                 "boites": {1: (VERT, None), 5: (VERT if juste else ROUGE, None)}},
             "test mode, exercise %d" % heure)
        noter("test mode %d/%d %s: score %d tries, %d right"
              % (x["N"], x["D"], "right" if juste else "wrong", *score))

    # 4. F5 gives up the exercise left wrong; the page is not reloaded (the score stays).
    page.js("window.partiloMarque = 1")
    page.touche("F5")
    page.calme()
    e = Ecran(page, "09-f5")
    verifier(page.js("window.partiloMarque") == 1, "F5 reloaded the page")
    etat(e, {"libelles": {"Label1": "?", "Label41": 2, "Label21": 1},
             "boites": {1: (NEUTRE, ""), 5: (NEUTRE, "")}}, "F5")
    page.heure(10, 0, 0, 3)
    x = tirage(10 * 3600000 + 3, 0)
    page.clic(*TIRER)
    e = Ecran(page, "10-apres-f5")
    etat(e, {"libelles": {"Label1": x["N"]}}, "draw after F5")
    noter("F5: exercise given up, labels back to ?, score kept, page not reloaded; Tirer draws")
    page.touche("F10")
    page.calme()
    # F10 ends the exercise and goes back to training mode, where the score is not shown: it
    # shows 0 and 0 once the mode is test again. Hidden is read from the page's mirror, where a
    # hidden label is out of the accessibility tree: a picture with no digits in it may only be
    # unreadable.
    e = Ecran(page, "11-f10")
    etat(e, {"libelles": {"Label1": "?"}}, "F10, training mode")
    score = score_lu(page)
    verifier(all(v == [] for v in score.values()),
             "F10, training mode: the score is not hidden, the page reads %s" % score)
    page.clic(*ENTRAINEMENT)
    e = Ecran(page, "12-f10-test")
    etat(e, {"libelles": {"Label41": 0, "Label21": 0}}, "F10, then test mode")
    score = score_lu(page)
    verifier(all(v == ["0"] for v in score.values()),
             "F10, then test mode: the page reads the score as %s, expected each 0" % score)
    page.clic(*ENTRAINEMENT)
    noter("F10: exercise ended, training mode with the score hidden; in test mode the score is 0 0")

    # 5. F1: Partilo.pdf beside the page, in a new tab.
    noter("F1: new tab %s" % aide(page, "F1"))


def aide(page, quoi):
    """F1, and the new tab that it opens: Partilo.pdf beside the page, loaded, not an error page.
    The tab's address, and its document's type."""
    c = page.c
    c("Target.setDiscoverTargets", discover=True)
    avant = len(c.evenements)
    page.touche("F1")
    fin = time.monotonic() + 20
    ouvert = None
    while time.monotonic() < fin and not ouvert:
        c("Target.getTargets")
        for ev in c.evenements[avant:]:
            info = ev.get("params", {}).get("targetInfo", {})
            if ev.get("method") in ("Target.targetCreated", "Target.targetInfoChanged") and \
                    info.get("url", "").endswith("/Partilo.pdf"):
                ouvert = info
        time.sleep(0.2)
    verifier(ouvert, "%s: F1 opened no tab on Partilo.pdf" % quoi)
    try:
        s = c("Target.attachToTarget", targetId=ouvert["targetId"], flatten=True)["sessionId"]
        while True:
            cadre = c("Page.getFrameTree", s)["frameTree"]["frame"]
            if cadre["url"] not in ("", "about:blank"):
                break
            verifier(time.monotonic() < fin, "%s: the help's tab loads nothing" % quoi)
            time.sleep(0.2)
        verifier(cadre["url"].endswith("/Partilo.pdf") and "unreachableUrl" not in cadre,
                 "%s: the help's tab shows %s, not Partilo.pdf (%s)"
                 % (quoi, cadre["url"], cadre.get("unreachableUrl")))
    finally:
        c("Target.closeTarget", targetId=ouvert["targetId"])
    return "%s (%s)" % (cadre["url"], cadre.get("mimeType"))


def tablette(chromium, url):
    """Mobile emulation: a 1280 x 800 tablet at twice the density, touch only."""
    page = Page(chromium, url, 1280, 800, 2, mobile=True)
    page.heure(10, 0, 0, 32)
    x = tirage(10 * 3600000 + 32, 0)
    page.toucher(*TIRER)
    e = Ecran(page, "20-tablette-tirage")
    lu = e.lire(LIBELLES["Label1"], "Label1")
    verifier(lu == str(x["N"]), "tablet: a touch on Tirer drew nothing (%r)" % lu)
    # Each box is read once the focus has left it, so that its cursor is not taken for a digit.
    page.toucher(BOITES[2][0] + 16, BOITES[2][1] + 16)
    page.taper(str(x["q"]))
    # What the page shows as focused element: where a virtual keyboard is asked for. It is
    # Qt's own text field, not a screen reader's copy of the box.
    focus = page.js(
        "(() => { let a = document.activeElement; while (a && a.shadowRoot && "
        "a.shadowRoot.activeElement) a = a.shadowRoot.activeElement; "
        "return a ? a.tagName + (a.type ? '/' + a.type : '') + "
        "(a.closest('.qt-window-a11y-container') ? ' (screen reader copy)' : '') : ''; })()")
    verifier(focus == "INPUT/text", "tablet: after a touch on a box the focused element is %r, "
             "not a text field that calls up the on-screen keyboard" % focus)
    page.toucher(BOITES[3][0] + 16, BOITES[3][1] + 16)
    e = Ecran(page, "21-tablette-touches")
    lu = e.lire(BOITES[2], "Memo2", 3)
    verifier(lu == str(x["q"]), "tablet: box 2 touched, then typed %s, shows %r" % (x["q"], lu))
    # The on-screen keyboard: text that comes as input to the focused element, not as key
    # presses; then the same as an input method composes it.
    page("Input.insertText", text=str(x["q"]))
    page.toucher(BOITES[6][0] + 14, BOITES[6][1] + 16)
    e = Ecran(page, "22-tablette-clavier-ecran")
    lu = e.lire(BOITES[3], "Memo3", 3)
    verifier(lu == str(x["q"]), "tablet: on-screen keyboard's %s in box 3 shows %r" % (x["q"], lu))
    page("Input.imeSetComposition", text=str(x["r"]), selectionStart=1, selectionEnd=1)
    page("Input.insertText", text=str(x["r"]))
    page.toucher(BOITES[1][0] + 23, BOITES[1][1] + 16)
    e = Ecran(page, "23-tablette-composition")
    lu = e.lire(BOITES[6], "Memo6", 3)
    verifier(lu == str(x["r"]), "tablet: composed %s in box 6 shows %r" % (x["r"], lu))
    noter("tablet: a touch on Tirer draws, a touch on a box gives it the keys and focuses a %s; "
          "on-screen keyboard digits and composed text reach the box" % focus)
    page.c("Target.closeTarget", targetId=page.cible)


# What a screen reader gets on the desktop (window/Accessibilite.cpp), as it must get it here.
NOMS_DES_BOITES = {
    1: "ligne 1, numérateur de la fraction q fois D sur D",
    2: "ligne 2, partie entière q, devant fois D sur D",
    3: "ligne 3, partie entière q",
    4: "ligne 1, numérateur de la fraction r sur D",
    5: "ligne 2, numérateur de la fraction r sur D",
    6: "ligne 3, numérateur de la fraction r sur D",
}
PLACES_DES_LIBELLES = {
    "Label1": "ligne 1, numérateur N de la fraction à décomposer",
    "Label4": "ligne 1, dénominateur D de la fraction à décomposer",
    "Label7": "ligne 1, dénominateur de la fraction q fois D sur D",
    "Label9": "ligne 1, dénominateur de la fraction r sur D",
    "Label2": "ligne 2, numérateur N de la fraction à décomposer",
    "Label5": "ligne 2, dénominateur D de la fraction à décomposer",
    "Label8": "ligne 2, numérateur de la fraction D sur D",
    "Label10": "ligne 2, dénominateur de la fraction D sur D",
    "Label11": "ligne 2, dénominateur de la fraction r sur D",
    "Label3": "ligne 3, numérateur N de la fraction à décomposer",
    "Label6": "ligne 3, dénominateur D de la fraction à décomposer",
    "Label12": "ligne 3, dénominateur de la fraction r sur D",
    "Label31": "ligne 4, partie entière q",
    "Label32": "ligne 4, numérateur de la fraction réduite",
    "Label29": "ligne 4, dénominateur de la fraction réduite",
    "Label41": "essais au niveau 1", "Label42": "essais au niveau 2",
    "Label43": "essais au niveau 3", "Label21": "bonnes réponses au niveau 1",
    "Label22": "bonnes réponses au niveau 2", "Label23": "bonnes réponses au niveau 3",
}
PREMIERE_CASE = "Première case, " + NOMS_DES_BOITES[1] + "."

# What the page keeps of its live region: each text it shows, in order.
ECOUTE = """
(() => {
  const r = document.getElementById('partilo-annonce');
  if (!r) return false;
  window.partiloDit = [];
  new MutationObserver(() => window.partiloDit.push(r.textContent))
    .observe(r, {childList: true, subtree: true, characterData: true});
  return true;
})()
"""

# The id of the page's focused element, through Qt's shadow roots (the mirror's ids end with
# the control's name).
FOCUS = """
(() => {
  let e = document.activeElement;
  while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
  return e ? e.id || e.tagName : "";
})()
"""




# A control's element in the page's mirror, through Qt's shadow roots.
MIROIR = """
(() => {
  const racines = [document];
  for (let i = 0; i < racines.length; ++i)
    for (const e of racines[i].querySelectorAll("*"))
      if (e.shadowRoot) racines.push(e.shadowRoot);
  for (const r of racines)
    for (const e of r.querySelectorAll("[id]"))
      if (e.id.endsWith(".%s")) return e;
  return {};
})()"""
SCORE = ("Label41", "Label42", "Label43", "Label21", "Label22", "Label23")
# The roles of a field, which a label must not have: a reader would say it is one, and read
# its text twice, as the field's name and as its value.
CHAMPS = ("textbox", "searchbox", "combobox", "spinbutton", "textField")


def texte_lu(a, n, quoi):
    """What a screen reader reads of a label's node: its text, once, as text."""
    role = a.champ(n, "role")
    verifier(role not in CHAMPS and a.propriete(n, "readonly") is None,
             "screen reader: %s is read as a %s%s" % (quoi, role, ", read-only"
                                                      if a.propriete(n, "readonly") else ""))
    lus = [t for t in (a.champ(n, "name"), a.champ(n, "value"), a.texte(n)) if t]
    verifier(len(lus) <= 1, "screen reader: %s is read as %s: its text more than once"
             % (quoi, " / ".join(lus)))
    return lus[0] if lus else ""


def libelle_lu(a, libelle):
    return texte_lu(a, a.decrit(PLACES_DES_LIBELLES[libelle]), libelle)


def score_lu(page):
    """What a screen reader reads of each score counter: the text of the nodes at its place,
    none where it is hidden."""
    page("Accessibility.enable")
    a = Arbre(page)
    return {l: [texte_lu(a, n, l) for n in a.noeuds
                if a.champ(n, "description") == PLACES_DES_LIBELLES[l]] for l in SCORE}


# The mirror's elements in the page's order, by their controls' names.
ORDRE = """
(() => {
  const racines = [document], ids = [];
  for (let i = 0; i < racines.length; ++i)
    for (const e of racines[i].querySelectorAll("*"))
      if (e.shadowRoot) racines.push(e.shadowRoot);
  for (const r of racines)
    for (const c of r.querySelectorAll(".qt-window-a11y-container"))
      for (const e of c.children) ids.push(e.id.split(".").pop());
  return ids;
})()"""

# The window title's face as the page draws it: the family it asks for, and whether the
# browser holds that face loaded.
TITRE = """
(() => {
  const racines = [document];
  for (let i = 0; i < racines.length; ++i)
    for (const e of racines[i].querySelectorAll("*"))
      if (e.shadowRoot) racines.push(e.shadowRoot);
  for (const r of racines) {
    const t = r.querySelector(".title-bar .window-name");
    if (!t) continue;
    const famille = getComputedStyle(t).fontFamily;
    const premiere = famille.split(",")[0].trim().replace(/^["']|["']$/g, "");
    return {famille, texte: t.textContent,
            chargee: [...document.fonts].some((f) => f.family.replace(/^["']|["']$/g, "") ===
                                              premiere && f.status === "loaded")};
  }
  return {};
})()"""


def dans(a, n, ancetre):
    while n:
        if n is ancetre:
            return True
        n = a.par_id.get(n.get("parentId"))
    return False


def accessibilite(chromium, url):
    """What a screen reader gets, from Chromium's accessibility tree, with nothing pressed first:
    each control's name and description, each number, each box's text and verdict, and the
    window's announcements in the page's live region, in the desktop's words and order."""
    page = Page(chromium, url)
    page("Accessibility.enable")
    verifier(page.js(ECOUTE), "screen reader: the page has no live region #partilo-annonce")
    a = Arbre(page)
    verifier(not [n for n in a.noeuds if "screen reader" in a.champ(n, "name").lower()],
             "screen reader: Qt's button to switch it on is still there")
    for nom in ("Tirer", "Vérifier", "Réponse"):
        a.nomme("button", nom)
    verifier(a.propriete(a.nomme("checkbox", "Entraînement"), "checked") == "true",
             "screen reader: the check box Entraînement is not checked at start")
    for n in (1, 2, 3):
        niveau = a.nomme("radio", "Niveau %d" % n)
        verifier(str(a.propriete(niveau, "checked")) == ("true" if n == 1 else "false"),
                 "screen reader: Niveau %d checked %r" % (n, a.propriete(niveau, "checked")))
    for n, nom in NOMS_DES_BOITES.items():
        a.nomme("textbox", nom)
    a.decrit("Tab pour aller de case en case, Entrée pour vérifier.")
    for libelle in ("Label1", "Label4", "Label12"):
        lu = libelle_lu(a, libelle)
        verifier(lu == "?", "screen reader: %s reads %r before a draw" % (libelle, lu))
    # The only fields are the six boxes (and Qt's own input, nameless, outside the mirror).
    champs = [a.champ(n, "name") for n in a.noeuds if a.champ(n, "role") in CHAMPS]
    verifier(sorted(champs) == sorted(list(NOMS_DES_BOITES.values()) + [""]),
             "screen reader: the fields are %r, expected the six boxes" % champs)
    # The form is one toolbar, controls and text: Orca stays in focus mode in it, from a box
    # to a button and back.
    barres = a.role("toolbar")
    verifier(len(barres) == 1, "screen reader: %d toolbars, expected the form as one"
             % len(barres))
    dehors = [nom for role, nom in [("button", "Tirer"), ("checkbox", "Entraînement"),
                                    ("radio", "Niveau 2")] + [("textbox", b) for b in
                                                              NOMS_DES_BOITES.values()]
              if not dans(a, a.nomme(role, nom), barres[0])]
    verifier(not dehors, "screen reader: %s outside the form's toolbar" % dehors)
    ordre = page.js(ORDRE)
    titre = page.js(TITRE)
    verifier(titre.get("texte", "").startswith("Partilo") and
             titre.get("famille", "").startswith(("Liberation Sans", '"Liberation Sans"')) and
             titre.get("chargee"), "the title bar: %r, expected the program's Liberation Sans, "
             "loaded" % titre)
    noter("screen reader, at start: %d nodes, the controls named, the numbers ?" % len(a.noeuds))
    # The page's focus is on the element of the control that has Qt's: Tirer at start, then
    # where Tab goes.
    verifier(page.js(FOCUS).endswith(".Button1"), "screen reader: at start the page's focus is "
             "on %r, expected Tirer's element" % page.js(FOCUS))
    page.touche("Tab")
    page.calme()
    verifier(page.js(FOCUS).endswith(".Memo1"), "screen reader: after Tab the page's focus is "
             "on %r, expected box 1's element" % page.js(FOCUS))
    # Shift+Tab as WebKitGTK hands it to the page: no key, the Tab key's code.
    for genre in ("rawKeyDown", "keyUp"):
        page("Input.dispatchKeyEvent", type=genre, key="Unidentified", code="Tab", modifiers=8)
    page.calme()
    verifier(page.js(FOCUS).endswith(".Button1"), "screen reader: after Shift+Tab sent as key "
             "'Unidentified', code 'Tab', the page's focus is on %r, expected Tirer's element"
             % page.js(FOCUS))

    # A draw, then a check of box 1 alone.
    page.heure(10, 0, 0, 32)
    x = tirage(10 * 3600000 + 32, 0)
    page.clic(*TIRER)
    a = Arbre(page)
    # Rows 1 to 3: N in Label1 to Label3, D in Label4 to Label12.
    for libelle, valeur in [("Label%d" % n, x["N"] if n <= 3 else x["D"]) for n in range(1, 13)]:
        lu = libelle_lu(a, libelle)
        verifier(lu == str(valeur), "screen reader: after the draw %s reads %r, expected %s"
                 % (libelle, lu, valeur))
    tire = "Nouvelle fraction, %d sur %d. %s" % (x["N"], x["D"], PREMIERE_CASE)
    verifier(a.region() == tire, "screen reader: after the draw the live region says %r, "
             "expected %r" % (a.region(), tire))
    page.taper(str(x["q"] * x["D"]))
    page.touche("Enter")
    page.calme()
    a = Arbre(page)
    boite = a.nomme("textbox", NOMS_DES_BOITES[1])
    verifier((a.champ(boite, "value"), a.champ(boite, "description")) == (str(x["q"] * x["D"]),
                                                                         "juste"),
             "screen reader: box 1 after the check: value %r, description %r"
             % (a.champ(boite, "value"), a.champ(boite, "description")))
    # The verdict is the text of an element that the box names, which every engine exposes.
    decrite = page.js("(() => { const e = %s; const d = e.getRootNode().getElementById("
                      "e.getAttribute('aria-describedby')); return [d ? d.textContent : null, "
                      "e.hasAttribute('aria-description')]; })()" % (MIROIR % "Memo1"))
    verifier(decrite == ["juste", False], "screen reader: box 1's aria-describedby names an "
             "element holding %r (aria-description there: %r), expected 'juste'" % tuple(decrite))
    # A judged box is kept as judged: its element read-only, as the desktop's box; an empty box
    # still takes digits.
    for n, lecture in ((1, True), (2, False)):
        b = a.nomme("textbox", NOMS_DES_BOITES[n])
        verifier(bool(a.propriete(b, "readonly")) == lecture,
                 "screen reader: after the check box %d is %s (page: readOnly %r)"
                 % (n, "editable" if lecture else "read-only",
                    page.js(MIROIR % ("Memo%d" % n) + ".readOnly")))
    verifie = "5 cases vides. 1 case juste. " + PREMIERE_CASE
    verifier(a.region() == verifie, "screen reader: after the check the live region says %r, "
             "expected %r" % (a.region(), verifie))
    dit = page.js("window.partiloDit")
    verifier(dit == [tire, verifie], "screen reader: the live region said %r, expected the "
             "draw's message, then the check's" % dit)
    noter("screen reader, draw and check: the numbers read, box 1 'juste', the live region "
          "said %r" % dit)

    # All right: row 4 read, with its numbers.
    for n, texte in reponses(x).items():
        if n != 1:
            page.clic(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
            page.taper(texte)
    page.touche("Enter")
    page.calme()
    a = Arbre(page)
    reduit = (x["r"] // pgcd(x["r"], x["D"]), x["D"] // pgcd(x["r"], x["D"]))
    for libelle, valeur in (("Label31", x["q"]), ("Label32", reduit[0]), ("Label29", reduit[1])):
        lu = libelle_lu(a, libelle)
        verifier(lu == str(valeur), "screen reader: row 4's %s reads %r, expected %s"
                 % (libelle, lu, valeur))
    # Shown again, row 4 keeps its place in the page: before the buttons, as in the form.
    verifier(page.js(ORDRE) == ordre, "screen reader: row 4 shown, the page's order is %s, "
             "expected the form's, %s" % (page.js(ORDRE), ordre))
    places = [i for i, n in enumerate(a.noeuds)
              if a.champ(n, "description") == PLACES_DES_LIBELLES["Label31"] or
              (a.champ(n, "role"), a.champ(n, "name")) == ("button", "Tirer")]
    verifier(len(places) == 2 and a.champ(a.noeuds[places[0]], "role") != "button",
             "screen reader: row 4 shown, a reader meets it after the buttons")
    juste = ("Tout est juste. %d sur %d égale %d plus %d sur %d. Ligne 4, fraction réduite, "
             "%d plus %d sur %d. Bouton Tirer." % (x["N"], x["D"], x["q"], x["r"], x["D"],
                                                   x["q"], *reduit))
    verifier(a.region() == juste, "screen reader: all right, the live region says %r, "
             "expected %r" % (a.region(), juste))

    # Test mode: the mode said, and the six score counters read.
    page.clic(*ENTRAINEMENT)
    a = Arbre(page)
    verifier(a.propriete(a.nomme("checkbox", "Entraînement"), "checked") == "false",
             "screen reader: the check box Entraînement is still checked in test mode")
    for libelle in ("Label41", "Label42", "Label43", "Label21", "Label22", "Label23"):
        lu = libelle_lu(a, libelle)
        verifier(lu == "0", "screen reader: in test mode %s reads %r, expected 0" % (libelle, lu))
    verifier(page.js(ORDRE) == ordre, "screen reader: the score shown, the page's order is %s, "
             "expected the form's, %s" % (page.js(ORDRE), ordre))
    mode = a.region()
    verifier(mode.startswith("Mode test. ") and
             mode.endswith(" Niveau 1, essais 0, bonnes réponses 0. Bouton Tirer."),
             "screen reader: test mode, the live region says %r" % mode)
    page.clic(*ENTRAINEMENT)
    noter("screen reader, all right and test mode: row 4 and the score read; %r" % mode)
    with open(os.path.join(travail, "accessibilite.json"), "w") as f:
        json.dump(Arbre(page).resume(), f, indent=1, ensure_ascii=False)
    page.c("Target.closeTarget", targetId=page.cible)


# The page as WebKitGTK's MiniBrowser shows it: its user agent, for the page's WebKit paths.
AGENT_WEBKIT = """Object.defineProperty(navigator, "userAgent", {get: () =>
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
    + "Safari/605.1.15"});"""


def webkit(chromium, url):
    """What the page does for WebKitGTK, which exposes no changed text outside a text field and
    no line of a field's value: the live region is a read-only field whose value is the message,
    and a revealed box's description opens with its value."""
    page = Page(chromium, url, avant=AGENT_WEBKIT)
    page("Accessibility.enable")
    region = "document.getElementById('partilo-annonce')"
    verifier(page.js("(() => { const r = %s; return r && [r.tagName, r.readOnly, "
                     "r.getAttribute('aria-live')]; })()" % region) == ["INPUT", True, "polite"],
             "WebKit: the live region is no read-only polite field: %r"
             % page.js("%s && %s.outerHTML" % (region, region)))
    page.heure(10, 0, 0, 55)
    x = tirage(10 * 3600000 + 55, 0)
    page.clic(*TIRER)
    tire = "Nouvelle fraction, %d sur %d. %s" % (x["N"], x["D"], PREMIERE_CASE)
    page.attendre("%s.value === %s" % (region, json.dumps(tire)), 10, "the draw's message "
                  "in the live region's value")
    justes = reponses(x)
    for n in range(1, 7):
        page.clic(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
        page.taper(justes[n] if n in (1, 2) else "1")
    page.clic(*VERIFIER)
    page.clic(*REPONSE)
    page.calme()
    a = Arbre(page)
    verifier(not a.role("toolbar"), "WebKit: the form is a toolbar, whose labels Orca reads "
             "there as toolbars")
    for n, attendu in ((1, "%s, juste" % justes[1]), (3, "%s, réponse donnée" % justes[3])):
        lu = a.champ(a.nomme("textbox", NOMS_DES_BOITES[n]), "description")
        verifier(lu == attendu, "WebKit: box %d after the reveal is described %r, expected %r"
                 % (n, lu, attendu))
    page.c("Target.closeTarget", targetId=page.cible)
    noter("WebKit's paths: the draw said in a read-only field, a revealed box described with "
          "its value")



VERSION_JS = "document.querySelector('meta[name=partilo-version]').content"


# Qt's button that switches its mirror on, held back from the page for that many milliseconds,
# or for good (-1).
RETENIR_BOUTON = """(() => {
    const retard = %d, ajouter = Node.prototype.appendChild;
    Node.prototype.appendChild = function (n) {
        if (n instanceof Element && n.classList.contains("hidden-visually-read-by-screen-reader")) {
            if (retard >= 0) setTimeout(() => ajouter.call(this, n), retard);
            return n;
        }
        return ajouter.call(this, n);
    };
})();"""


def bouton_tardif(chromium, url):
    """Qt's button for screen readers may come after the window: the page presses it when it
    comes. When it never comes, the page says so on its console rather than give up silently."""
    page = Page(chromium, url, avant=RETENIR_BOUTON % 1500)
    page("Accessibility.enable")
    fin = time.monotonic() + 10
    while not [n for n in Arbre(page).role("button") if Arbre.champ(n, "name") == "Tirer"]:
        verifier(time.monotonic() < fin,
                 "screen reader: Qt's button came 1.5 s after the window, and 10 s later the "
                 "page's tree still names no Tirer")
        time.sleep(0.2)
    page.c("Target.closeTarget", targetId=page.cible)
    avant = len(chromium.evenements)
    page = Page(chromium, url, avant=RETENIR_BOUTON % -1)
    fin = time.monotonic() + 12
    dit = None
    while not dit:
        page.js("0")
        for ev in chromium.evenements[avant:]:
            if ev.get("sessionId") == page.s and ev.get("method") == "Runtime.consoleAPICalled":
                texte = " ".join(str(a.get("value", "")) for a in ev["params"]["args"])
                if "lecteurs d'écran n'est pas venu" in texte:
                    dit = texte
        verifier(dit or time.monotonic() < fin,
                 "screen reader: Qt's button never came, and 12 s later the console says nothing")
        time.sleep(0.2)
    noter("Qt's button for screen readers 1.5 s late: pressed; never: %s" % dit)
    page.c("Target.closeTarget", targetId=page.cible)


def version_en_cache(page, version):
    """The files that the page's service worker keeps, once it controls the page, and the
    caches there are."""
    return page.js("""(async () => {
        const delai = new Promise(r => setTimeout(r, 60000));
        if (!navigator.serviceWorker) return 'no navigator.serviceWorker';
        if (!navigator.serviceWorker.controller)
          await Promise.race([delai, new Promise(r => navigator.serviceWorker.addEventListener(
            'controllerchange', r, {once: true}))]);
        if (!navigator.serviceWorker.controller) return 'no service worker after 60 s';
        const c = await caches.open('partilo-%s');
        return {caches: await caches.keys(),
                fichiers: (await c.keys()).map(r => new URL(r.url).pathname.slice(1))};
      })()""" % version, True)


def octets(envois):
    return sum(n for _, _, n in envois)


def tirer(page, quoi, nom):
    """A draw by touch or click on Tirer, read back: the page is alive."""
    page.heure(10, 0, 0, 32)
    x = tirage(10 * 3600000 + 32, 0)
    (page.toucher if page.tactile else page.clic)(*TIRER)
    e = Ecran(page, nom)
    etat(e, {"libelles": {"Label1": x["N"], "Label4": x["D"]}}, quoi)
    return x


def hors_ligne(chromium):
    """The page kept by its service worker: the first visit downloads it once, the second
    hardly anything; it opens with the server stopped; a new version served replaces it."""
    v1 = tempfile.mkdtemp(prefix="partilo-v1-")
    shutil.copytree(site, v1, dirs_exist_ok=True)
    serveur = Serveur(v1)
    page = Page(chromium, serveur.url + "index.html")
    version = page.js(VERSION_JS)
    verifier(version and "@" not in version, "the page carries no version (%r)" % version)
    en_cache = version_en_cache(page, version)
    # All but the service worker itself, which the browser keeps apart.
    verifier(isinstance(en_cache, dict) and en_cache["caches"] == ["partilo-" + version] and
             set(PAGE) - {"hors-ligne.js"} <= set(en_cache["fichiers"]),
             "the offline cache: %s" % (en_cache,))
    premiere = serveur.envois()
    corps = [f for f, _, _ in premiere]
    for f in ("partilo.wasm", "partilo.js", "qtloader.js"):
        verifier(corps.count(f) == 1,
                 "first visit: %s sent %d times (%s)" % (f, corps.count(f), corps))
    noter("offline: cache partilo-%s holds the page; first visit %d bytes over the network (%s)"
          % (version, octets(premiere), ", ".join("%s %s %d" % e for e in premiere)))

    n = len(serveur.envois())
    page.recharger()
    time.sleep(3)  # the browser's look for a new service worker follows the page's start
    seconde = serveur.envois(n)
    verifier(not {f for f, _, _ in seconde} & set(PAGE) - {"hors-ligne.js"},
             "second visit: the page came from the server again (%s)" % seconde)
    noter("second visit: %d bytes over the network (%s)"
          % (octets(seconde), ", ".join("%s %d" % (f, b) for f, _, b in seconde) or "nothing"))

    erreurs = page("Page.getInstallabilityErrors")["installabilityErrors"]
    verifier(not erreurs, "Chromium finds the page not installable: %s" % erreurs)
    manifeste = page("Page.getAppManifest")
    verifier(not manifeste.get("errors") and '"standalone"' in manifeste.get("data", ""),
             "manifest: %s" % manifeste)
    noter("installable: no installability errors; manifest %s" % manifeste["url"])
    # The help, opened once from the server, is kept with the page.
    aide(page, "online")

    serveur.arreter()
    page.recharger()
    tirer(page, "offline, server stopped", "30-hors-ligne")
    verifier(page.js(VERSION_JS) == version, "offline: not the version kept")
    # Offline rests on the service worker's cache alone, not on what the browser's own HTTP
    # cache may still hold for a while.
    page("Network.clearBrowserCache")
    noter("offline: with the server stopped the page opens and draws; F1 opens %s"
          % aide(page, "offline, F1"))

    # A new version: the same files, another version stamped in, served at the same address.
    v2 = tempfile.mkdtemp(prefix="partilo-v2-")
    shutil.copytree(v1, v2, dirs_exist_ok=True)
    nouvelle = version + "-suivante"
    for f in ("index.html", "hors-ligne.js"):
        chemin = os.path.join(v2, f)
        texte = open(chemin, encoding="utf-8").read().replace(version, nouvelle)
        open(chemin, "w", encoding="utf-8").write(texte)
        for z in (".gz", ".br"):
            if os.path.exists(chemin + z):
                os.remove(chemin + z)
    serveur = Serveur(v2, serveur.port)
    try:
        page.recharger()  # still the old version, while the new one is fetched
        fin = time.monotonic() + 60
        while page.js("caches.keys()", True) != ["partilo-" + nouvelle]:
            verifier(time.monotonic() < fin, "the new version's cache did not replace the old "
                     "one (caches: %s)" % page.js("caches.keys()", True))
            time.sleep(0.5)
        page.recharger()
        verifier(page.js(VERSION_JS) == nouvelle, "after the update the page is %s, not %s"
                 % (page.js(VERSION_JS), nouvelle))
        tirer(page, "new version", "31-nouvelle-version")
        noter("update: version %s served, its cache replaced the old one, the next visit opens it"
              % nouvelle)
        # The help kept before the update is still there offline.
        en_cache = version_en_cache(page, nouvelle)
        noter("the new version's cache: %s" % en_cache)
        serveur.arreter()
        page.recharger()
        page("Network.clearBrowserCache")
        noter("offline after the update: F1 opens %s" % aide(page, "offline after the update, F1"))
    finally:
        serveur.arreter()
        page.c("Target.closeTarget", targetId=page.cible)
        shutil.rmtree(v1, ignore_errors=True)
        shutil.rmtree(v2, ignore_errors=True)


def sans_https(chromium, serveur):
    """A school's plain http://serveur/: no secure context, so no service worker; the page
    still plays. Its second visit rests on the browser's HTTP cache alone."""
    page = Page(chromium, "http://partilo.test:%d/index.html" % serveur.port)
    verifier(page.js("window.isSecureContext") is False, "http://partilo.test/ is a secure context")
    verifier(page.js("!navigator.serviceWorker || !navigator.serviceWorker.controller"),
             "a service worker controls a page that is not in a secure context")
    tirer(page, "plain http", "32-http")
    n = len(serveur.envois())
    page.recharger()
    tirer(page, "plain http, second visit", "33-http-seconde")
    noter("plain http://partilo.test/: not a secure context, no service worker, the page draws; "
          "second visit %d bytes of bodies (%s)" % (octets(serveur.envois(n)), ", ".join(
              "%s %d" % (f, b) for f, _, b in serveur.envois(n)) or "all revalidated"))
    page.c("Target.closeTarget", targetId=page.cible)


def petits_ecrans(chromium, url):
    """A phone upright and sideways: the whole form scaled down to the screen, proportions
    kept, played by touch; a 1024 x 768 tablet: the form at its own size."""
    for largeur, hauteur in ((390, 844), (844, 390)):
        # Twice the density: the scaled form's digits then come near the size that the OCR of
        # the other checks reads.
        page = Page(chromium, url, largeur, hauteur, 2, mobile=True)
        nom = "%dx%d" % (largeur, hauteur)
        g, h, d, b = (v / 2 for v in page.boite)
        verifier(page.forme < 1 and g >= 0 and h >= 0 and d <= largeur and b <= hauteur,
                 "%s: the form (%d, %d)-(%d, %d) at scale %s is not inside the screen"
                 % (nom, g, h, d, b, page.forme))
        # As large as the screen allows: the limiting side is nearly filled.
        verifier(max((d - g) / largeur, (b - h) / hauteur) > 0.8,
                 "%s: the form (%d x %d) leaves the screen mostly empty" % (nom, d - g, b - h))
        x = tirer(page, nom + " draw", "40-%s-tirage" % nom)
        justes = reponses(x)
        for n in range(1, 7):
            page.toucher(BOITES[n][0] + BOITES[n][2] // 2, BOITES[n][1] + BOITES[n][3] // 2)
            page.taper(justes[n] if n != 4 else str(x["r"] + 1))
        page.toucher(*VERIFIER)
        e = Ecran(page, "41-%s-verification" % nom)
        etat(e, {"boites": {1: (VERT, justes[1]), 2: (VERT, None), 3: (VERT, None),
                            4: (ROUGE, None), 5: (VERT, None), 6: (VERT, justes[6])}},
             nom + " check by touch")
        noter("%s: form at scale %.3f, %d x %d at (%d, %d); a draw and a check by touch"
              % (nom, page.forme, d - g, b - h, g, h))
        page.c("Target.closeTarget", targetId=page.cible)
    tourne(chromium, url)
    page = Page(chromium, url, 1024, 768, 1, mobile=True)
    verifier(page.forme == 1, "1024 x 768: the form is scaled (%s)" % page.forme)
    noter("1024x768: the form at its own size, 750 x 470 at %s" % (page.origine,))
    page.c("Target.closeTarget", targetId=page.cible)


def tourne(chromium, url):
    """A phone loaded sideways, turned upright, then sideways again: Qt keeps its first scale, the
    page zooms out until the whole form is on the screen, and back, and a touch still reaches
    the control under it."""
    page = Page(chromium, url, 844, 390, 2, mobile=True)
    for largeur, hauteur, nom in ((390, 844, "turned upright"), (844, 390, "turned back")):
        page("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur,
             deviceScaleFactor=2, mobile=True, screenOrientation={
                 "type": "portraitPrimary" if largeur < hauteur else "landscapePrimary",
                 "angle": 0 if largeur < hauteur else 90})
        # The page's zoom once it has settled: the screen's width over the page's.
        fin, largeurs = time.monotonic() + 10, []
        while time.monotonic() < fin and (len(largeurs) < 10 or len(set(largeurs[-10:])) > 1):
            largeurs.append(page.js("document.documentElement.clientWidth"))
            time.sleep(0.1)
        zoom = largeur / largeurs[-1]
        page.forme, page.zoom = page.js("window.partiloEchelle") * zoom, zoom
        # The whole form at its size (the zoom's resampling blurs its edges by a pixel or two).
        try:
            page.attendre_client(4)
        except Echec as e:
            raise Echec("%s: the whole form is not on the screen at zoom %.3f (%s)"
                        % (nom, zoom, e))
        g, h, d, b = (v / 2 for v in page.boite)
        verifier(g >= 0 and h >= 0 and d <= largeur and b <= hauteur,
                 "%s: the form (%d, %d)-(%d, %d) is not inside the %d x %d screen"
                 % (nom, g, h, d, b, largeur, hauteur))
        verifier(max((d - g) / largeur, (b - h) / hauteur) > 0.8,
                 "%s: the form (%d x %d) leaves the screen mostly empty" % (nom, d - g, b - h))
        tirer(page, nom, "42-%s" % nom.replace(" ", "-"))
        noter("844x390 %s to %dx%d: zoom %.3f, the form %d x %d at (%d, %d); a draw by touch"
              % (nom, largeur, hauteur, zoom, d - g, b - h, g, h))
    page.c("Target.closeTarget", targetId=page.cible)


def pgcd(a, b):
    while b:
        a, b = b, a % b
    return a


# The window's icon in the title bar that Qt draws in the page, as PNG (Qt's own logo, shown
# while a window has none, is SVG), through Qt's shadow roots.
ICONE = """
(() => {
  const racines = [document];
  for (let i = 0; i < racines.length; ++i)
    for (const e of racines[i].querySelectorAll("*")) {
      if (e.shadowRoot) racines.push(e.shadowRoot);
      if (e.tagName === "IMG" && e.src.startsWith("data:image/png")) return true;
    }
  return false;
})()"""


def autre_moteur(moteur):
    """Firefox or WebKitGTK on the private desktop: the page's tree over AT-SPI at start and
    after a draw, then the training exercises, judged by their pixels. Returns None, or why the
    engine was skipped."""
    from ArbreAtspi import ArbreAtspi  # pyatspi: the private desktop's

    dossier = os.path.join(travail, moteur.nom.lower())
    os.makedirs(dossier, exist_ok=True)
    try:
        navigateur = moteur(dossier)
    except Absent as e:
        return str(e)
    serveur = Serveur(site, gestion=AvecSonde)
    try:
        page = navigateur.onglet(serveur.url + "index.html")
        noter("%s: first frame %.0f ms after navigation; client area at %s"
              % (moteur.nom, page.premiere, page.origine))
        a = ArbreAtspi.lire()
        for nom in ("Tirer", "Vérifier", "Réponse"):
            a.nomme("button", nom)
        for nom in NOMS_DES_BOITES.values():
            a.nomme("textbox", nom)
        verifier(a.coche("checkbox", "Entraînement"),
                 "AT-SPI: the check box Entraînement is not checked at start")
        for n in (1, 2, 3):
            verifier(a.coche("radio", "Niveau %d" % n) == (n == 1),
                     "AT-SPI: Niveau %d is%s checked at start" % (n, "" if n != 1 else " not"))
        x = tirer(page, moteur.nom + ", draw", "00-tirage")
        tire = "Nouvelle fraction, %d sur %d. %s" % (x["N"], x["D"], PREMIERE_CASE)
        fin = time.monotonic() + 10
        while ArbreAtspi.lire().region() != tire and time.monotonic() < fin:
            time.sleep(0.2)
        dit = ArbreAtspi.lire().region()
        verifier(dit == tire, "AT-SPI: after the draw the live region says %r, expected %r"
                 % (dit, tire))
        noter("%s over AT-SPI: %d nodes, the buttons, boxes, check box and levels named; after "
              "the draw the live region says %r" % (moteur.nom, len(a.noeuds), dit))
        jouer(page, entrainement_seul=True)
    finally:
        navigateur.fermer()
        serveur.arreter()
    return None


def premiere_page(chromium, url):
    page = Page(chromium, url)
    noter("first frame %.0f ms after navigation; client area at %s" % (page.premiere,
                                                                       page.origine))
    # Set once the first frame is painted, not before: it still comes.
    page.attendre(ICONE, 10, "window icon in the title bar")
    noter("the window's icon in the title bar")
    return page


def moteurs(noms):
    """The other engines, each played to its end: a fault in one does not hide the other's."""
    from PiloteFirefox import Firefox
    from PiloteWebKit import WebKitGTK
    connus = {"firefox": Firefox, "webkitgtk": WebKitGTK}
    verifier(set(noms) <= set(connus), "engines: not in %s" % list(connus))
    bilan = {}
    for nom in noms:
        debut = time.monotonic()
        try:
            pourquoi = autre_moteur(connus[nom])
            bilan[nom] = "SKIPPED: %s" % pourquoi if pourquoi else "passed"
        except Echec as e:
            bilan[nom] = "FAILED: %s" % e
        except Exception:  # a driver's fault: this engine fails, the next one still plays
            traceback.print_exc()
            bilan[nom] = "FAILED: %s" % traceback.format_exc().splitlines()[-1]
        noter("%s %s (%.0f s)" % (connus[nom].nom, bilan[nom], time.monotonic() - debut))
    with open(os.path.join(travail, "journal-moteurs.txt"), "w") as f:
        f.write("\n".join(journal) + "\n")
    print("browser test: %s" % ", ".join("%s %s" % (n, v.split(":")[0]) for n, v in bilan.items()))
    if any(v.startswith("FAILED") for v in bilan.values()):
        sys.exit(1)
    if any(v.startswith("SKIPPED") for v in bilan.values()):
        sys.exit(77)


def principal():
    if action == "test" and len(sys.argv) > 4:
        moteurs(sys.argv[4:])
        sys.exit(0)
    serveur = Serveur(site)
    url = serveur.url + "index.html"
    try:
        lignes, total = tailles(site)
        noter("the page: %.2f MB brotli, %.2f MB gzip" % (total[2] / 1e6, total[1] / 1e6))
        scenarios = {
            "jouer": lambda: jouer(premiere_page(chromium, url)),
            "tablette": lambda: tablette(chromium, url),
            "accessibilite": lambda: accessibilite(chromium, url),
            "webkit": lambda: webkit(chromium, url),
            "bouton_tardif": lambda: bouton_tardif(chromium, url),
            "petits_ecrans": lambda: petits_ecrans(chromium, url),
            "hors_ligne": lambda: hors_ligne(chromium),
            "sans_https": lambda: sans_https(chromium, serveur),
        }
        # PARTILO_SCENARIOS: some of them, by name, while working on one.
        choisis = os.environ.get("PARTILO_SCENARIOS", "").split(",") if os.environ.get(
            "PARTILO_SCENARIOS") else list(scenarios)
        verifier(set(choisis) <= set(scenarios), "PARTILO_SCENARIOS: not in %s" % list(scenarios))
        chromium = Chromium(travail)
        try:
            debut = time.monotonic()
            for nom in choisis:
                scenarios[nom]()
            noter("browser test: %.0f s" % (time.monotonic() - debut))
        finally:
            chromium.fermer()
        sous_le_but(total)
        noter("the page is within its goal of %.1f MB brotli and %.1f MB gzip"
              % (BUT_BROTLI, BUT_GZIP))
    finally:
        with open(os.path.join(travail, "journal.txt"), "w") as f:
            f.write("\n".join(journal) + "\n")


try:
    principal()
except Echec as e:
    print("FAILED: %s" % e)
    sys.exit(1)
print("browser test passed")
