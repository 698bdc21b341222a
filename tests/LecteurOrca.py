# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil's two exercises with Orca, keyboard only, checked by ear: the speech that
Orca sends is read back from its journal after each step, and at the end held against what
the synthesizer got (Paroles.py). A training
exercise with one wrong box and the reveal, then a test-mode exercise all right. The numbers
are taken from what was said at the draw, so the answers follow whatever was drawn.
Usage: LecteurOrca.py ORCA_JOURNAL MODULE_JOURNAL WINDOW_ID CLOCK_FILE [TRANSCRIPT]"""

import datetime
import math
import os
import re
import subprocess
import sys
import time

import Paroles

parole, journal_module, fenetre, horloge = sys.argv[1:5]
transcription = sys.argv[5] if len(sys.argv) > 5 else ""
tapes = []  # every digit typed, in order
# Seconds for an expected utterance, on a slow and busy machine; PARTILO_ORCA_DELAI=S waits
# less, for a measuring walk where many are not said.
DELAI = float(os.environ.get("PARTILO_ORCA_DELAI", "90"))
CALME = 1.5  # seconds without speech that end a step once its utterances are there
TERME = time.monotonic() + 600  # the whole walk, well inside the test's own time-out
etapes = []
# PARTILO_ORCA_MESURE=1: a step not heard as expected is noted and the walk goes on, so that
# the transcript shows the whole walk; the check still fails at the end.
mesure = os.environ.get("PARTILO_ORCA_MESURE") == "1"
manques = []
gardees = []  # the keys that the browser kept


def dit():
    return Paroles.orca(parole)


def synthese():
    """What reached the synthesizer: Orca logs no utterance of a web page's say all."""
    return [texte for _, _, texte in Paroles.module(journal_module)]


# In a browser Orca reads a page, not a window: the keypad's plus is its say all, from the
# focus to the page's end, in the page's order (LecteurOrcaNavigateur.sh).
NAVIGATEUR = os.environ.get("PARTILO_ORCA_NAVIGATEUR") == "1"
MOTEUR = os.environ.get("PARTILO_ORCA_MOTEUR", "chromium") if NAVIGATEUR else ""
# The keys that a browser takes for itself before the page sees them, and why: the walk does
# not press them there, and the step says so.
GARDEES = {"webkit": {"F5": "MiniBrowser's reload: the page is loaded anew and the exercise "
                            "and score are lost; the page never sees the key"}}.get(MOTEUR, {})


def echec(message, fatal=False):
    print("FAILED: " + message)
    for nom, touches, paroles in etapes[-3:]:
        print("  %s [%s]: %s" % (nom, touches, " / ".join(paroles)))
    if mesure and not fatal:
        manques.append(message)
        return
    ecrire_transcription()
    sys.exit(1)


def ecrire_transcription():
    if not transcription:
        return
    # T: training with the reveal, X: test mode, C: training with a correction by keyboard.
    numeros = ["T0", "T1", "T1a", "T2", "T3", "T4", "T5", "T6", "X1", "X2", "X3", "X4", "X5",
               "X6", "X7", "X8", "C1", "C2", "C3", "C4", "C5", "C6", "C7"]
    # A say all asked again is a row of the same step.
    lignes, numeros = [], iter(numeros)
    for nom, cles, paroles in etapes:
        numero = lignes[-1][0] if "(say all " in cles else next(numeros, "?")
        lignes.append((numero, nom, cles, paroles))
    with open(transcription, "w", encoding="utf-8") as f:
        f.write("| Step | What the pupil does | Keys | What was voiced |\n|---|---|---|---|\n")
        for numero, nom, cles, paroles in lignes:
            f.write("| %s | %s | %s | %s |\n"
                    % (numero, nom, cles, " / ".join("«%s»" % p for p in paroles)))


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=60)


def entendre(attendus, debut, fin, source=dit, dans_l_ordre=True):
    """Waits until every expected text is heard, in order, in what was said from the utterance
    numbered debut (one message may reach the synthesizer in several utterances)."""
    fin = min(fin, TERME)
    while True:
        entendu = " ".join(source()[debut:])
        position, manque = 0, None
        for attendu in attendus:
            trouve = re.compile(attendu).search(entendu, position)
            if not trouve:
                manque = attendu
                break
            position = trouve.end() if dans_l_ordre else 0
        if manque is None:
            return entendu
        if time.monotonic() > fin:
            return manque
        time.sleep(0.1)


def silence(fin, source=dit, calme=CALME):
    """Waits until nothing new has been said for a moment (or until fin)."""
    fin = min(fin, TERME)
    compte, depuis = len(source()), time.monotonic()
    while time.monotonic() - depuis < calme and time.monotonic() < fin:
        time.sleep(0.1)
        if len(source()) != compte:
            compte, depuis = len(source()), time.monotonic()


def etape(nom, touches, attendus, action, debut=None):
    """Runs the action, waits for the expected texts, then for a short silence; what was said
    is counted from the utterance numbered debut, by default the first after the action. A key
    that the browser keeps is not pressed: the step shows why."""
    if touches in GARDEES:
        etapes.append((nom, "%s not pressed: %s" % (touches, GARDEES[touches]), []))
        gardees.append(touches)
        return ""
    debut = len(dit()) if debut is None else debut
    fin = time.monotonic() + DELAI
    action()
    entendu = entendre(attendus, debut, fin)
    if entendu in attendus:
        silence(fin + 30)
        etapes.append((nom, touches, dit()[debut:]))
        echec("%s: never heard %r" % (nom, entendu))
        return entendu
    silence(fin + 30)
    etapes.append((nom, touches, dit()[debut:]))
    return entendu


def tabuler(noms, touche="Tab"):
    """Tab to each control named (a pattern), waiting each time until Orca has said its name
    and then fallen silent, as a pupil who listens to the end before going on."""
    def action():
        for nom in noms:
            debut, fin = len(dit()), time.monotonic() + DELAI
            xdotool("key", touche)
            if entendre([nom], debut, fin) == nom:
                echec("Tab: %r was not announced" % nom)
            silence(fin)
    return action


def touches(*noms):
    return lambda: xdotool("key", "--delay", "150", *noms)


def fonction(nom):
    """A key by its keycode through XTest, alone: on some keymaps xdotool's F5 comes with
    Alt."""
    def action():
        from Xlib import X, XK, display
        from Xlib.ext import xtest
        ecran = display.Display()
        code = ecran.keysym_to_keycode(XK.string_to_keysym(nom))
        for genre in (X.KeyPress, X.KeyRelease):
            xtest.fake_input(ecran, genre, code)
            ecran.sync()
            time.sleep(0.05)
        ecran.close()
    return action


def taper(reponses):
    """Types the answers box after box, in Tab order, hearing each box's name before typing
    and then each digit typed, as an utterance of its own."""
    def action():
        for i, texte in enumerate(reponses):
            if i:
                tabuler([e(ORDRE[i]) + SAISIE])()
            debut, fin = len(dit()), time.monotonic() + DELAI
            xdotool("type", "--delay", "150", texte)
            tapes.extend(texte)
            while True:
                recus, j = dit()[debut:], 0
                for chiffre in texte:
                    while j < len(recus) and recus[j] != chiffre:
                        j += 1
                    j += 1
                if j <= len(recus):
                    break
                if time.monotonic() > min(fin, TERME):
                    echec("typing %r: each digit was not heard as itself: %r" % (texte, recus))
                    break
                time.sleep(0.1)
            silence(fin)
    return action


def relire():
    """Orca's flat review of the whole window: the keypad's plus, twice, by its keycode (on
    some keymaps xdotool's KP_Add comes with Alt)."""
    plus = fonction("KP_Add")
    plus()
    time.sleep(0.08)
    plus()


def rien_de_lu(paroles):
    """Nothing of the window read: the review reads the training box by its state and name,
    which nothing else says in that order (the keys' echo and the focused button's name are
    what Orca says when it takes the presses for something else)."""
    return not re.search(r"\bcochée Entraînement\b", " ".join(paroles))


def relecture(nom, attendus, de_nouveau=False):
    """A flat review of the whole window, which must hold every expected text in one reading.
    Orca now and then takes the two presses for something else and reads nothing of the
    window: the pupil asks once more, and the step shows it. A review that reads the window
    short of an expected text fails, and so does a second review that reads nothing.
    Orca 51 reads a second whole-window review from what it gathered at the first, whatever
    changed since, because it takes the double plus for the same review command as before; a
    pupil who reads the current line first (keypad 8) gets the window read anew, on every Orca.
    In a browser: the say all, which holds every expected text in the page's order, not the
    screen's."""
    if NAVIGATEUR:
        # One say all must read the whole page: a page heard only in pieces fails. A say all
        # that stops short is asked again, up to three times, each judged alone, so that the
        # failure says whether the page was ever read whole.
        nom = nom.replace("flat review of the whole window", "say all of the page")
        cles = "KP_Add"
        if de_nouveau:
            # The page holds the form in its order, row 4 and the score before the buttons: from
            # Tirer, the form's last control, a say all reaches them no more. The pupil goes to
            # the first box (Tab, the other buttons being off), has the page read from there,
            # and comes back to Tirer.
            tabuler([e(ORDRE[0])])()
            cles = "Tab, KP_Add, Shift+Tab"
        for essai in range(1, 4):
            debut = len(synthese())
            fonction("KP_Add")()
            time.sleep(1)
            # On a busy machine Orca may take more than a moment to fetch the page's next
            # lines: a say all that only paused must not be taken for one that ended.
            silence(time.monotonic() + DELAI, synthese, 4 * CALME)
            entendu = entendre(attendus, debut, time.monotonic(), synthese, False)
            etapes.append((nom, cles + (" (say all %d)" % essai if essai > 1 else ""),
                           synthese()[debut:]))
            if entendu not in attendus:
                break
        if de_nouveau:
            tabuler([e("Tirer")], "shift+Tab")()
        if entendu in attendus:
            echec("%s: not read whole in %d say alls, the last one missing %r"
                  % (nom, essai, entendu))
        elif essai > 1:
            echec("%s: read whole only at say all %d" % (nom, essai))
        return entendu
    if de_nouveau:
        # The current line's reading is not the review's: the review is heard from its keys.
        fonction("KP_Up")()
        silence(time.monotonic() + 30)
    cles = "KP_8, then KP_Add twice" if de_nouveau else "KP_Add twice"
    for essai in (1, 2):
        debut = len(dit())
        relire()
        entendu = entendre(attendus, debut, time.monotonic() + 30)
        silence(time.monotonic() + 30)
        paroles = dit()[debut:]
        if entendu not in attendus or not rien_de_lu(paroles):
            break
    if essai > 1:
        cles += " (asked again: the first review read nothing)"
    etapes.append((nom, cles, paroles))
    if entendu in attendus:
        if rien_de_lu(paroles):
            echec("%s: two reviews in a row read nothing of the window" % nom)
        else:
            echec("%s: the review read the window without %r" % (nom, entendu))
    return entendu


def regler_horloge(texte):
    """A new time for the next draw. The file is replaced whole, by a rename: a reader that
    opened it while it was being written would find it empty and take the real time, which
    draws another fraction. A page reads it a few times a second, each time telling the time it
    holds, which its server writes beside the clock file (LecteurOrcaNavigateur.py): the draw
    waits until the page holds the new time."""
    neuf = horloge + ".neuf"
    with open(neuf, "w") as f:
        f.write(texte + "\n")
    os.replace(neuf, horloge)
    if not NAVIGATEUR:
        time.sleep(0.3)
        return
    voulue = str(round(datetime.datetime.strptime(texte, "%Y-%m-%d %H:%M:%S.%f").replace(
        tzinfo=datetime.timezone.utc).timestamp() * 1000))
    fin = time.monotonic() + 15
    while time.monotonic() < fin:
        try:
            with open(horloge + ".page") as f:
                if f.read().strip() == voulue:
                    return
        except OSError:
            pass
        time.sleep(0.05)
    # The draw's fraction is taken from what was said: the walk goes on.
    print("note: the page had not taken the clock's new time %s after 15 s" % texte)


def e(texte):
    return re.escape(texte)


def tirage(entendu):
    """The fraction as the draw said it. When it was not said, a measuring walk goes on with
    the one that the clock drew (known for the walk's two times only)."""
    with open(horloge) as f:
        heure = f.read().split()[-1]
    trouve = re.search(r"Nouvelle fraction, (\d+) sur (\d+)\.", entendu)
    if trouve:
        n, d = int(trouve.group(1)), int(trouve.group(2))
    else:
        echec("the draw's fraction was not heard", fatal=heure not in TIRAGES)
        n, d = TIRAGES[heure]
    return n, d, n // d, n % d


TIRAGES = {"10:00:00.032": (54, 8), "10:00:00.120": (40, 6)}


def reduite(q, r, d):
    g = math.gcd(r, d)
    if g == 1:
        echec("the clock chose %d/%d, whose remainder does not reduce" % (q * d + r, d))
    return e("Ligne 4, fraction réduite, %d plus %d sur %d." % (q, r // g, d // g))


ORDRE = ["ligne 1, numérateur de la fraction q fois D sur D",
         "ligne 1, numérateur de la fraction r sur D",
         "ligne 2, partie entière q, devant fois D sur D",
         "ligne 2, numérateur de la fraction r sur D",
         "ligne 3, partie entière q",
         "ligne 3, numérateur de la fraction r sur D"]
PREMIERE = e("Première case, ligne 1, numérateur de la fraction q fois D sur D.")
CASE5 = ORDRE[3]
SAISIE = " (texte|zone de saisie)"  # a text box's role, in a window and in a web page
TRAITS = r"Nouvelle fraction, \d+ sur \d+\."
# In a page the focus goes into box 1 at every draw, and Orca must say so: it then switches to
# focus mode, and the digits that follow reach the page, not Orca's browse keys.
TIRAGE = [e(ORDRE[0]) + SAISIE, TRAITS, PREMIERE] if NAVIGATEUR else [TRAITS, PREMIERE]

# With no window manager the window takes the focus itself as soon as it is shown, so what
# was said since Orca's greeting counts. The keys are said once, with the focused button; Orca
# 51 drops the final full stop.
CONSIGNE = e("Tab pour aller de case en case, Entrée pour vérifier")
etape("start-up", "window activated", [e("Tirer bouton"), CONSIGNE],
      lambda: xdotool("windowfocus", "--sync", fenetre), debut=0)

# Training: box 5 wrong, then the reveal.
n, d, q, r = tirage(etape("draw", "Entrée", TIRAGE, touches("Return")))
# Orca now holds row 4 and the score as hidden: they must come back once shown.
# The three buttons, read in a row on the screen; in the page, each with its role.
BOUTONS = r"Tirer\b.*\bVérifier\b.*\bRéponse\b" if NAVIGATEUR else e("Tirer Vérifier Réponse")
relecture("flat review of the whole window", [BOUTONS])
faux = str(r % (d - 1) + 1) if d > 2 else "2"  # another remainder, still one digit
reponses = [str(q * d), str(r), str(q), faux, str(q), str(r)]
etape("type the six boxes, box 5 wrong", " Tab ".join(reponses), [e(reponses[-1])],
      taper(reponses))
etape("check", "Entrée",
      [e("1 case fausse."), e("Ligne 2, numérateur de la fraction r sur D."),
       e("5 cases justes."), e("Retour arrière dans une case la vide pour corriger."),
       e("Bouton Réponse.")], touches("Return"))
etape("reveal", "Entrée on Réponse",
      [e("Réponse donnée."), e("Ligne 2, numérateur de la fraction r sur D, %d." % r),
       e("%d sur %d égale %d plus %d sur %d." % (n, d, q, r, d)), reduite(q, r, d),
       e("Bouton Tirer.")], touches("Return"))
etape("Tab to the revealed box", "Tab ×4", [e(CASE5), e("réponse donnée")],
      tabuler([e(n) for n in ORDRE[:4]]))
etape("Tab to the training box", "Tab ×4", [e("Entraînement")],
      tabuler([e(n) for n in ORDRE[4:] + ["Niveau 1", "Entraînement"]]))

# Test mode: all right, then a new draw from the finished exercise.
etape("switch to test mode", "Espace",
      [e("Mode test."), e("Attention"), e("Niveau 1, essais 0, bonnes réponses 0."),
       e("Bouton Tirer.")], touches("space"))
regler_horloge("2024-03-05 10:00:00.120")
n, d, q, r = tirage(etape("draw", "Entrée", TIRAGE, touches("Return")))
reponses = [str(q * d), str(r), str(q), str(r), str(q), str(r)]
etape("type the six boxes", " Tab ".join(reponses), [e(reponses[-1])], taper(reponses))
etape("check", "Entrée",
      [e("Tout est juste."), e("%d sur %d égale %d plus %d sur %d." % (n, d, q, r, d)),
       reduite(q, r, d), e("Niveau 1, essais 1, bonnes réponses 1."), e("Bouton Tirer.")],
      touches("Return"))
g = math.gcd(r, d)
# Level 1's row of the score, one try and one right answer: on the screen a line; in the page
# the form's order, the row labels, then the three levels' tries and their right answers.
SCORE = r"\bBonnes réponses\b\D*\b1 0 0 1 0 0\b" if NAVIGATEUR else r"Niveau 1 1 1\b"
relecture("flat review of the whole window, again",
          [e("Essais"), SCORE, BOUTONS, r"\b%d\b" % (r // g),
           r"\b%d\b" % q, r"\b%d\b" % (d // g)], de_nouveau=True)
etape("next draw from a finished exercise", "Entrée",
      TIRAGE[:-2] + [e("Nouvelle fraction, %d sur %d." % (n, d)), PREMIERE], touches("Return"))
etape("give up", "F5", [e("Exercice arrêté.")], fonction("F5"))
etape("reset", "F10", [e("Remise à zéro."), e("mode entraînement.")], fonction("F10"))

# Training again: a wrong box emptied from the keyboard, typed again, and all right.
regler_horloge("2024-03-05 10:00:00.032")
n, d, q, r = tirage(etape("draw", "Entrée", TIRAGE, touches("Return")))
faux = str(r % (d - 1) + 1) if d > 2 else "2"
reponses = [str(q * d), str(r), str(q), faux, str(q), str(r)]
etape("type the six boxes, box 5 wrong", " Tab ".join(reponses), [e(reponses[-1])],
      taper(reponses))
etape("check", "Entrée", [e("1 case fausse."), e("Retour arrière dans une case la vide"),
                          e("Bouton Réponse.")], touches("Return"))
etape("Shift+Tab back to the wrong box", "Shift+Tab ×4", [e(CASE5), e("faux")],
      tabuler([e(n) for n in ["Vérifier", ORDRE[5], ORDRE[4], CASE5]], "shift+Tab"))
etape("empty it", "Retour arrière", [], touches("BackSpace"))
etape("type it again", str(r), [], taper([str(r)]))
etape("check", "Entrée",
      [e("Tout est juste."), e("%d sur %d égale %d plus %d sur %d." % (n, d, q, r, d)),
       e("Bouton Tirer.")], touches("Return"))

ecrire_transcription()
# The focus comes back to Tirer after each check: the keys are not said again.
redites = [nom for nom, _, paroles in etapes[1:] if re.search(CONSIGNE, " ".join(paroles))]
if redites:
    echec("the keys were said again after start-up: %s" % ", ".join(redites))
# What Orca sent is what reached the synthesizer, and the digits are spoken as digits.
time.sleep(CALME)
erreurs = Paroles.fautes(dit(), Paroles.module(journal_module), os.path.dirname(journal_module),
                         tapes)
if erreurs:
    echec("the capture does not tell the truth: " + "; ".join(erreurs[:5]))

if manques:
    echec("%d steps not heard as expected: %s" % (len(manques), "; ".join(manques)), fatal=True)
recus = Paroles.module(journal_module)
print("OK: %d steps heard as expected%s; %d typed digits each heard from Orca; %d messages "
      "reached the synthesizer, %d of them single digits, each said as that digit; %d mode "
      "messages"
      % (len(etapes) - len(gardees),
         "" if not gardees else " and %s not pressed (the browser keeps it)" % ", ".join(gardees),
         len(tapes), len(recus), Paroles.chiffres_recus(recus),
         sum(t in ("Mode focus", "Mode navigation") for _, _, t in recus)))
for nom, cles, paroles in etapes:
    print("  %s [%s]: %s" % (nom, cles, " / ".join(paroles)))
