# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser's start-up measured (scripts/web.sh mesures), in headless Chromium through the
browser test's driver (PiloteNavigateur.py), the pages served as ServeurPage.py serves them.

In one run, round after round, so that the ratios hold on a busy machine:
  F  Partilo's first frame on a first visit (a fresh profile, in a browser that has drawn once);
  C  the end of partilo.wasm's download and compilation in that visit, from its trace;
  H  the one-label page's first frame on a first visit (bench/PageUnLibelle.cpp), the floor;
  N  the desktop's first frame (PARTILO_BUREAU: bench/premiere_image and the desktop program);
  W  the first frame of the second and the third visit, in the profile of F's visit, with what
     the trace says of V8's code cache (v8.wasm.moduleCacheHit, v8.wasm.cachedModule).
Each visit stays open, quiet, for PARTILO_CALME seconds (default 3) after its first frame:
V8 keeps compiled code only once some of it is optimised and the page has been quiet for
about two seconds. The size of the page is asserted against its goal; times are only printed.
The last line, for other tools:
  ratios: floor F/H 1.08, after compile (F-C)/N 2.90, return W/F 0.45 (code cache hit)

Usage: MesuresNavigateur.py PARTILO_SITE ONE_LABEL_SITE WORK_FOLDER
Also a module: the browser test (Navigateur.py) takes the page's sizes and goal from here."""

import base64
import glob
import gzip
import json
import os
import subprocess
import sys
import time

from PiloteNavigateur import BOITES, TIRER, Chromium, Echec, Page, journal, noter, verifier

# What a first visit downloads: the page that web/hors-ligne.js keeps (the help and the
# licences are fetched only when opened).
PAGE = ["index.html", "partilo.js", "qtloader.js", "partilo.wasm", "hors-ligne.js",
        "partilo.webmanifest", "icone-192.png", "icone-512.png"]
# The goal for the whole page, in MB of 10^6 bytes.
BUT_BROTLI, BUT_GZIP = 3.0, 4.0


def tailles(site):
    """Each file of the page raw, and as its .gz and .br beside it are (checked against it):
    what a server that sends those gives, and the goal's total."""
    lignes, total = [], [0, 0, 0]
    for nom in PAGE:
        chemin = os.path.join(site, nom)
        brut = open(chemin, "rb").read()
        compresse = []
        for z, defaire in ((".gz", lambda f: gzip.decompress(open(f, "rb").read())),
                           (".br", lambda f: subprocess.run(["brotli", "-d", "-c", f],
                                                            capture_output=True).stdout)):
            if os.path.exists(chemin + z):
                verifier(defaire(chemin + z) == brut, "%s%s is not %s" % (nom, z, nom))
                compresse.append(os.path.getsize(chemin + z))
            else:  # pictures are sent as they are
                verifier(nom.endswith(".png"), "no %s%s beside %s" % (nom, z, nom))
                compresse.append(len(brut))
        tailles = [len(brut)] + compresse
        total = [a + b for a, b in zip(total, tailles)]
        lignes.append("  %-20s %10d raw %10d gzip -9 %10d brotli -q 11" % (nom, *tailles))
    lignes.append("  %-20s %10d raw %10d gzip -9 %10d brotli -q 11" % ("the page", *total))
    return lignes, total


def sous_le_but(total):
    verifier(total[2] <= BUT_BROTLI * 1e6 and total[1] <= BUT_GZIP * 1e6,
             "the page is %.2f MB brotli and %.2f MB gzip, over the goal of %.1f and %.1f"
             % (total[2] / 1e6, total[1] / 1e6, BUT_BROTLI, BUT_GZIP))


def mediane(v):
    v = sorted(v)
    return (v[len(v) // 2] + v[(len(v) - 1) // 2]) / 2


def processus_rendu(chromium):
    """Resident memory of each of this browser's renderer processes, in kB: the processes below
    the browser's own whose command line says renderer (they do not repeat its profile). A
    child rewrites its command line as one string, its arguments joined by spaces."""
    parents, renderers = {}, set()
    for chemin in glob.glob("/proc/[0-9]*/status"):
        pid = chemin.split("/")[2]
        try:
            for l in open(chemin):
                if l.startswith("PPid:"):
                    parents[pid] = l.split()[1]
            if b"--type=renderer" in open("/proc/%s/cmdline" % pid, "rb").read().replace(
                    b"\0", b" ").split():
                renderers.add(pid)
        except OSError:
            pass

    def du_navigateur(pid):
        while pid in parents and pid != "0":
            if pid == str(chromium.proc.pid):
                return True
            pid = parents[pid]
        return False

    tailles = {}
    for pid in renderers:
        if not du_navigateur(pid):
            continue
        try:
            for l in open("/proc/%s/status" % pid):
                if l.startswith("VmRSS:"):
                    tailles[pid] = int(l.split()[1])
        except OSError:
            pass
    return tailles


def pret_a_dessiner(chromium):
    """A browser that has drawn once, as a pupil's has when the page's link is followed: a fresh
    browser starts its GPU process and compositor with the first page it draws, 0.9 s with
    SwiftShader on a loaded machine, which the page's first frame would otherwise wait for (the
    desktop's X server, likewise, runs before its program is timed)."""
    cible = chromium("Target.createTarget", url="about:blank")["targetId"]
    s = chromium("Target.attachToTarget", targetId=cible, flatten=True)["sessionId"]
    chromium("Runtime.evaluate", s, awaitPromise=True, expression="""new Promise((r) => {
        const c = document.body.appendChild(document.createElement('canvas'));
        c.getContext('2d').fillRect(0, 0, 8, 8);
        requestAnimationFrame(() => requestAnimationFrame(r));
      })""")
    chromium("Page.captureScreenshot", s)
    chromium("Target.closeTarget", targetId=cible)


class Visite(Page):
    """A tab timed to its first frame only: the one-label page has no form to look for, and
    screenshots would only add work to what is measured."""

    def demarrage(self):
        self.premiere = self.attendre("window.premiereImage", 120, "the first frame")

    def fermer(self):
        self.c("Target.closeTarget", targetId=self.cible)


# Light enough not to weigh much on what it times: V8's WebAssembly events, Blink's for its
# code cache (in the timeline's detailed category) and the navigation's start. DETAILLEES
# adds, for one start traced apart, what runs.
CATEGORIES = ["v8.wasm", "disabled-by-default-devtools.timeline", "blink.user_timing", "loading"]
DETAILLEES = CATEGORIES + ["devtools.timeline", "v8",
                           "disabled-by-default-v8.compile", "disabled-by-default-v8.wasm.detailed",
                           "toplevel"]


class Trace:
    """Chromium's trace over the whole browser, from start() to fin()."""

    def __init__(self, chromium, categories=CATEGORIES):
        self.c = chromium
        chromium("Tracing.start", transferMode="ReturnAsStream",
                 traceConfig={"includedCategories": categories, "recordMode": "recordAsMuchAsPossible"})

    def fin(self):
        avant = len(self.c.evenements)
        self.c("Tracing.end")
        flux, fin = None, time.monotonic() + 60
        while flux is None:
            verifier(time.monotonic() < fin, "the trace did not end")
            for ev in self.c.evenements[avant:]:
                if ev.get("method") == "Tracing.tracingComplete":
                    flux = ev["params"]["stream"]
            if flux is None:
                time.sleep(0.05)
                self.c("Browser.getVersion")
        morceaux = []
        while True:
            r = self.c("IO.read", handle=flux, size=1 << 22)
            morceaux.append(base64.b64decode(r["data"]) if r.get("base64Encoded")
                            else r["data"].encode())
            if r.get("eof"):
                break
        self.c("IO.close", handle=flux)
        donnees = json.loads(b"".join(morceaux))
        return donnees["traceEvents"] if isinstance(donnees, dict) else donnees


def lire_trace(evenements, adresse):
    """From one visit's trace: when partilo.wasm's download and compilation ended (the end of
    V8's wasm.FinishStreaming, ms after the navigation's start; the functions themselves are
    compiled as they are first called, later), and whether V8 read or wrote its code cache:
    Blink's v8.wasm.moduleCacheHit and v8.wasm.cachedModule, or V8's own (de)serialisation."""
    depart = [e["ts"] for e in evenements if e.get("name") == "navigationStart" and
              e.get("args", {}).get("data", {}).get("documentLoaderURL", "") == adresse]
    verifier(depart, "no navigationStart of %s in the trace" % adresse)
    depart = max(depart)
    apres = [e for e in evenements if e["ts"] >= depart and "wasm" in e.get("cat", "")]
    fin = sorted((e["ts"] + e.get("dur", 0) - depart) / 1000 for e in apres
                 if e["name"] == "wasm.FinishStreaming")
    noms = {e["name"] for e in apres}
    touche = {n for n in noms if "CacheHit" in n or "Deserializ" in n}
    garde = {n for n in noms if n == "v8.wasm.cachedModule" or
             ("Serializ" in n and "Deserializ" not in n)}
    return {"C": fin[0] if fin else None, "touche": bool(touche), "garde": bool(garde),
            "invalide": "v8.wasm.moduleCacheInvalid" in noms,
            "noms": sorted(touche | garde | {n for n in noms if "ache" in n})}


def jouer(chromium, page, tirages):
    """A pupil's use of the page after its first frame: draws, each box typed into, checked."""
    if not tirages:
        return
    partie = Page.__new__(Page)
    partie.__dict__.update(page.__dict__)
    partie.forme = 1
    partie.attendre_client()
    for n in range(tirages):
        partie.heure(10, 0, 0, 32 + n)
        partie.clic(*TIRER)
        for x, y, l, h in BOITES.values():
            partie.clic(x + l // 2, y + h // 2)
            partie.taper(str(n % 10))
        partie.touche("Enter")
        partie.calme()


def visite(chromium, adresse, calme, categories=CATEGORIES, tirages=0):
    """A visit, traced from its navigation until it has stayed open, quiet, calme seconds after
    its first frame (and the draws played); the tab closed. Its first frame (ms), what its trace
    says, and its trace."""
    trace = Trace(chromium, categories)
    page = Visite(chromium, adresse)
    jouer(chromium, page, tirages)
    time.sleep(calme)
    evenements = trace.fin()
    page.fermer()
    return page.premiere, lire_trace(evenements, adresse), evenements


def cache_du_service(chromium, adresse):
    """Until the page's service worker controls a tab of the site: then the later visits are
    served from its cache."""
    page = Visite(chromium, adresse)
    etat = page.js("""(async () => {
        if (!navigator.serviceWorker) return 'no navigator.serviceWorker';
        if (!navigator.serviceWorker.controller)
          await Promise.race([new Promise(r => setTimeout(r, 60000)), new Promise(r =>
            navigator.serviceWorker.addEventListener('controllerchange', r, {once: true}))]);
        return navigator.serviceWorker.controller ? 'controlled' : 'no service worker after 60 s';
      })()""", True)
    page.fermer()
    verifier(etat == "controlled", "the page's service worker: %s" % etat)


def principal(site, floor, travail):
    from ServeurPage import Serveur
    os.makedirs(travail, exist_ok=True)
    noter("site: %s; the one-label page: %s" % (site, floor))
    lignes, total = tailles(site)
    for l in lignes:
        noter(l)
    noter("whole page: %.2f MB brotli (goal %.1f), %.2f MB gzip (goal %.1f)"
          % (total[2] / 1e6, BUT_BROTLI, total[1] / 1e6, BUT_GZIP))
    noter("the one-label page's partilo.wasm: %d bytes raw, %d brotli"
          % (os.path.getsize(os.path.join(floor, "partilo.wasm")),
             os.path.getsize(os.path.join(floor, "partilo.wasm.br"))))
    bureau = os.environ.get("PARTILO_BUREAU", "").split()
    calme = float(os.environ.get("PARTILO_CALME", "3"))
    tours = int(os.environ.get("PARTILO_DEMARRAGES", "15"))
    tirages = int(os.environ.get("PARTILO_TIRAGES", "0"))
    serveur, plancher = Serveur(site), Serveur(floor)
    adresse, adresse_plancher = serveur.url + "index.html", plancher.url + "index.html"
    F, C, H, CH, N, retours = [], [], [], [], [], {2: [], 3: []}
    try:
        for tour in range(1, tours + 1):
            # F and C, then the later visits in the same profile.
            chromium = Chromium(travail)
            try:
                pret_a_dessiner(chromium)
                vide = processus_rendu(chromium)
                trace = Trace(chromium)
                page = Visite(chromium, adresse)
                rendu = {k: v for k, v in processus_rendu(chromium).items() if k not in vide}
                jouer(chromium, page, tirages)
                time.sleep(calme)
                evenements = trace.fin()
                if tour == 1:
                    with open(os.path.join(travail, "trace-tour-1.json"), "w") as f:
                        json.dump(evenements, f)
                lu = lire_trace(evenements, adresse)
                page.fermer()
                verifier(lu["C"] is not None, "no wasm.FinishStreaming in the first visit's trace")
                F.append(page.premiere)
                C.append(lu["C"])
                noter("round %d: F %.0f ms, C %.0f ms, F-C %.0f ms; code cache written %s; "
                      "renderer RSS %s kB" % (tour, F[-1], C[-1], F[-1] - C[-1],
                                              "yes" if lu["garde"] else "no",
                                              sorted(rendu.values())))
                cache_du_service(chromium, adresse)
                envoyes = len(serveur.envois())
                for n in (2, 3):
                    w, lu, evenements = visite(chromium, adresse, calme, tirages=tirages)
                    if tour == 1:
                        with open(os.path.join(travail, "trace-tour-1-visite-%d.json" % n),
                                  "w") as f:
                            json.dump(evenements, f)
                    retours[n].append((w, lu["touche"]))
                    noter("round %d: visit %d, first frame %.0f ms; code cache %s%s%s %s" % (
                        tour, n, w, "hit" if lu["touche"] else "not hit",
                        ", written" if lu["garde"] else "",
                        ", invalid" if lu["invalide"] else "", lu["noms"]))
                noter("round %d: the later visits downloaded %d bytes (%s)" % (
                    tour, sum(b for _, _, b in serveur.envois(envoyes)), ", ".join(
                        "%s %d" % (f, b) for f, _, b in serveur.envois(envoyes)) or "nothing"))
            finally:
                chromium.fermer()
            # H.
            chromium = Chromium(travail)
            try:
                pret_a_dessiner(chromium)
                h, lu, _ = visite(chromium, adresse_plancher, 0)
                H.append(h)
                CH.append(lu["C"] if lu["C"] is not None else h)
            finally:
                chromium.fermer()
            # N.
            if bureau:
                sortie = subprocess.run(bureau, capture_output=True, text=True, timeout=120)
                verifier(sortie.returncode == 0, "desktop first frame: %s" % sortie.stderr)
                N.append(float(sortie.stdout.split()[0]))
            noter("round %d: H %.0f ms, its C %.0f ms%s" % (tour, H[-1], CH[-1],
                                                             ", N %.0f ms" % N[-1] if N else ""))

        # Apart, a first visit of each page traced in detail: what runs before its first frame.
        for nom, ou in (("partilo", adresse), ("un-libelle", adresse_plancher)):
            chromium = Chromium(travail)
            try:
                pret_a_dessiner(chromium)
                premiere, lu, evenements = visite(chromium, ou, 0, DETAILLEES)
                with open(os.path.join(travail, "trace-%s.json" % nom), "w") as f:
                    json.dump(evenements, f)
                noter("%s, a first visit traced in detail (trace-%s.json): first frame %.0f ms, "
                      "compiled at %.0f ms; the main thread's events to the first frame, "
                      "inclusive:" % (nom, nom, premiere, lu["C"] or -1))
                for ligne in ce_qui_tourne(evenements, ou, premiere):
                    noter("  " + ligne)
            finally:
                chromium.fermer()
    finally:
        serveur.arreter()
        plancher.arreter()
        with open(os.path.join(travail, "journal.txt"), "w") as f:
            f.write("\n".join(journal) + "\n")

    mF, mH = mediane(F), mediane(H)
    noter("medians over %d rounds: F %.0f ms, H %.0f ms, C %.0f ms, F-C %.0f ms, the one-label "
          "page's H-C %.0f ms%s" % (
        tours, mF, mH, mediane(C), mediane([f - c for f, c in zip(F, C)]),
        mediane([h - c for h, c in zip(H, CH)]),
        ", N %.0f ms" % mediane(N) if N else " (no desktop program given: PARTILO_BUREAU)"))
    touches = {n: [w for w, t in v if t] for n, v in retours.items()}
    for n in (2, 3):
        noter("visit %d: first frame median %.0f ms; code cache hit in %d of %d" % (
            n, mediane([w for w, _ in retours[n]]), len(touches[n]), len(retours[n])))
    # The return: the later visits that read the cache; without any, the third visits.
    avec = touches[2] + touches[3]
    W = mediane(avec) if avec else mediane([w for w, _ in retours[3]])
    apres = "%.2f" % (mediane([f - c for f, c in zip(F, C)]) / mediane(N)) if N else "none"
    with open(os.path.join(travail, "journal.txt"), "w") as f:
        f.write("\n".join(journal) + "\n")
    sous_le_but(total)
    print("ratios: floor F/H %.2f, after compile (F-C)/N %s, return W/F %.2f (%s)" % (
        mF / mH, apres, W / mF, "code cache hit" if avec else "no code cache hit"))


def ce_qui_tourne(evenements, adresse, premiere):
    """The renderer's main thread up to the first frame, by the longest kinds of task."""
    depart = max(e["ts"] for e in evenements if e.get("name") == "navigationStart" and
                 e.get("args", {}).get("data", {}).get("documentLoaderURL", "") == adresse)
    fin = depart + premiere * 1000
    fils = {(e["pid"], e["tid"]) for e in evenements if e.get("name") == "thread_name" and
            e.get("args", {}).get("name") == "CrRendererMain"}
    durees, nombres = {}, {}
    for e in evenements:
        if (e.get("pid"), e.get("tid")) in fils and e.get("ph") == "X" and \
                depart <= e["ts"] < fin and "dur" in e:
            durees[e["name"]] = durees.get(e["name"], 0) + e["dur"] / 1000
            nombres[e["name"]] = nombres.get(e["name"], 0) + 1
    return ["%-40s %7.1f ms in %d" % (n, d, nombres[n])
            for n, d in sorted(durees.items(), key=lambda x: -x[1])[:25]]


if __name__ == "__main__":
    try:
        principal(*sys.argv[1:4])
    except Echec as e:
        print("FAILED: %s" % e)
        sys.exit(1)
