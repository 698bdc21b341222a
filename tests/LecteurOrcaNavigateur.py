#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program of the Orca check in the browser (LecteurOrcaNavigateur.sh): serves the page on
127.0.0.1 and shows it, not headless, with its accessibility tree on the session's bus, in one
engine: Chromium as an app window, Firefox ESR in kiosk mode, or WebKitGTK's MiniBrowser. The page's Date.now returns the time written in the check's clock file
($FAKETIME_TIMESTAMP_FILE, "YYYY-MM-DD HH:MM:SS.mmm", UTC): the page as served gets a first
script that asks this server for it every 20 ms, by POST: the page's offline worker
(hors-ligne.js) keeps every GET answer of the site, and would hand the page its first time for
good. Each request tells the time that the page holds, which the server writes beside the clock
file (CLOCK_FILE.page), so that the walk knows when the page has taken a new time. libfaketime itself cannot be used: Chromium's
network service does not survive a frozen clock.
Environment: PARTILO_ORCA_PAGE (the page's folder), PARTILO_ORCA_MOTEUR (chromium, firefox or
webkit), PARTILO_ORCA_NAVIGATEUR_PROGRAMME (its program)."""

import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from ServeurPage import Serveur, Statique

HORLOGE = """<script>
(() => {
  const vrai = Date.now.bind(Date);
  let heure = %s;
  setInterval(() => fetch('/partilo-horloge', {method: 'POST', cache: 'no-store',
                                               body: String(heure)})
    .then(r => r.text())
    .then(t => { heure = t ? Number(t) : null; }).catch(() => {}), 20);
  Date.now = () => (heure === null ? vrai() : heure);
})();
</script>"""
HORLOGE_FICHIER = os.environ.get("FAKETIME_TIMESTAMP_FILE", "")


def heure(chemin):
    """The clock file's time in ms since the epoch, or None when it holds none."""
    try:
        with open(chemin) as f:
            texte = f.read().strip()
        t = datetime.datetime.strptime(texte, "%Y-%m-%d %H:%M:%S.%f")
    except (OSError, ValueError):
        return None
    return round(t.replace(tzinfo=datetime.timezone.utc).timestamp() * 1000)


class Page(Statique):
    """The browser test's static server, with the clock: its own address, and the first script
    of index.html."""

    tenue = None  # the time that the page last said it holds
    verrou = threading.Lock()  # the requests come on threads of their own

    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if self.path.split("?")[0] != "/partilo-horloge":
            self.send_error(404)
            return
        tenue = corps.decode(errors="replace").strip()
        with Page.verrou:
            if HORLOGE_FICHIER and tenue != Page.tenue:
                Page.tenue = tenue
                with open(HORLOGE_FICHIER + ".page.neuf", "w") as f:
                    f.write(tenue + "\n")
                os.replace(HORLOGE_FICHIER + ".page.neuf", HORLOGE_FICHIER + ".page")
        lue = heure(HORLOGE_FICHIER)
        self.envoyer(b"" if lue is None else str(lue).encode(), "text/plain")

    def do_GET(self):
        chemin = self.path.split("?")[0]
        if chemin in ("/", "/index.html"):
            with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as f:
                texte = f.read()
            lue = heure(HORLOGE_FICHIER)
            script = HORLOGE % ("null" if lue is None else lue)
            self.envoyer(texte.replace("<head>", "<head>" + script, 1).encode(), "text/html")
        else:
            super().do_GET()

    def envoyer(self, corps, genre):
        self.send_response(200)
        self.send_header("Content-Type", genre + "; charset=utf-8")
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(corps)


def chromium(programme, url, profil):
    # Chromium's English interface would offer to translate the French page, in a bubble that
    # Orca reads.
    os.makedirs(os.path.join(profil, "Default"))
    with open(os.path.join(profil, "Default", "Preferences"), "w") as f:
        json.dump({"translate": {"enabled": False}}, f)
    # As root Chromium runs only without its sandbox; --test-type keeps away the warning bar
    # about it, which would be one more Tab stop, read by Orca.
    bac = ["--no-sandbox", "--test-type"] if os.geteuid() == 0 else []
    # On a screen with no window manager Chromium may take its window for hidden and slow the
    # page's timers down to one a minute: the page would ask for the clock's time too late.
    lent = ["--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows"]
    return [programme, *bac, *lent, "--force-renderer-accessibility", "--user-data-dir=" + profil,
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--password-store=basic", "--lang=fr", "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--window-position=0,0", "--window-size=1000,700",
            "--app=" + url], {}


# Firefox's first-run pages, bars and dialogs would each be read by Orca, or take the focus.
FIREFOX = {"accessibility.force_disabled": -1, "browser.shell.checkDefaultBrowser": False,
           "browser.aboutwelcome.enabled": False, "startup.homepage_welcome_url": "",
           "browser.startup.homepage_override.mstone": "ignore",
           "browser.translations.enable": False, "browser.sessionstore.resume_from_crash": False,
           "intl.accept_languages": "fr", "datareporting.policy.dataSubmissionEnabled": False,
           "toolkit.telemetry.reportingpolicy.firstRun": False,
           "app.update.disabledForTesting": True, "browser.startup.firstrunSkipsHomepage": True}


def firefox(programme, url, profil):
    # Firefox gives AT-SPI its tree only when asked by GNOME_ACCESSIBILITY and the pref, and
    # only in a window; kiosk mode keeps Tab inside the page.
    with open(os.path.join(profil, "user.js"), "w") as f:
        for nom, valeur in FIREFOX.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(nom), json.dumps(valeur)))
    return [programme, "--no-remote", "--new-instance", "--profile", profil, "--kiosk", url], \
        {"GNOME_ACCESSIBILITY": "1", "MOZ_CRASHREPORTER_DISABLE": "1"}


def webkit(programme, url, profil):
    # WebKitGTK's sandbox cannot start in a chroot.
    return [programme, url], {"WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS": "1",
                              "XDG_DATA_HOME": profil, "XDG_CACHE_HOME": profil}


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    page = os.environ["PARTILO_ORCA_PAGE"]
    moteur = os.environ.get("PARTILO_ORCA_MOTEUR", "chromium")
    programme = os.environ["PARTILO_ORCA_NAVIGATEUR_PROGRAMME"]
    # The clock goes to the page, not to the browser's processes.
    environnement = {k: v for k, v in os.environ.items()
                     if k != "LD_PRELOAD" and not k.startswith("FAKETIME")}
    serveur = Serveur(page, gestion=Page)
    profil = tempfile.mkdtemp(prefix="partilo-orca-%s-" % moteur)
    commande, variables = {"chromium": chromium, "firefox": firefox,
                           "webkit": webkit}[moteur](programme, serveur.url, profil)
    processus = subprocess.Popen(commande, env={**environnement, **variables})
    try:
        return processus.wait()
    finally:
        if processus.poll() is None:
            processus.terminate()
            try:
                processus.wait(10)
            except subprocess.TimeoutExpired:
                processus.kill()
        shutil.rmtree(profil, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
