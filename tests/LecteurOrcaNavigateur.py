#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program of the Orca check in the browser (LecteurOrcaNavigateur.sh): serves the page on
127.0.0.1, shows it in Chromium, not headless, as an app window with its accessibility tree on
the session's bus, and gives the page the time written in the check's clock file
($FAKETIME_TIMESTAMP_FILE, "YYYY-MM-DD HH:MM:SS.mmm", UTC): the page's Date.now returns it,
set again through DevTools each time the file changes. libfaketime itself cannot be used:
Chromium's network service does not survive a frozen clock.
Environment: PARTILO_ORCA_PAGE (the page's folder), PARTILO_ORCA_CHROMIUM (the browser)."""

import datetime
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import websocket

HORLOGE = """
(() => {
  const vrai = Date.now.bind(Date);
  window.partiloHeure = %s;
  Date.now = () => (window.partiloHeure === null ? vrai() : window.partiloHeure);
})();
"""


class Page(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *a):
        pass


def heure(chemin):
    """The clock file's time in ms since the epoch, or None when it holds none."""
    try:
        with open(chemin) as f:
            texte = f.read().strip()
        t = datetime.datetime.strptime(texte, "%Y-%m-%d %H:%M:%S.%f")
    except (OSError, ValueError):
        return None
    return round(t.replace(tzinfo=datetime.timezone.utc).timestamp() * 1000)


class Outils:
    """Chromium's DevTools protocol, on one page's session."""

    def __init__(self, profil, processus):
        port = os.path.join(profil, "DevToolsActivePort")
        fin = time.monotonic() + 60
        while not (os.path.exists(port) and len(open(port).read().split()) == 2):
            if processus.poll() is not None or time.monotonic() > fin:
                sys.exit("Chromium did not open its DevTools port")
            time.sleep(0.1)
        numero, chemin = open(port).read().split()
        self.ws = websocket.create_connection("ws://127.0.0.1:%s%s" % (numero, chemin),
                                              timeout=60, suppress_origin=True)
        self.n = 0
        self.session = None
        fin = time.monotonic() + 60
        while True:
            pages = [t for t in self("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            if pages:
                break
            if time.monotonic() > fin:
                sys.exit("Chromium shows no page")
            time.sleep(0.2)
        self.session = self("Target.attachToTarget", targetId=pages[0]["targetId"],
                            flatten=True)["sessionId"]

    def __call__(self, methode, **params):
        self.n += 1
        message = {"id": self.n, "method": methode, "params": params}
        if self.session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        while True:
            r = json.loads(self.ws.recv())
            if r.get("id") == self.n:
                if "error" in r:
                    raise RuntimeError("%s: %s" % (methode, r["error"]))
                return r.get("result", {})


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    page, chromium = os.environ["PARTILO_ORCA_PAGE"], os.environ["PARTILO_ORCA_CHROMIUM"]
    horloge = os.environ.get("FAKETIME_TIMESTAMP_FILE", "")
    # The clock goes to the page through DevTools, not to the browser's processes.
    environnement = {k: v for k, v in os.environ.items()
                     if k != "LD_PRELOAD" and not k.startswith("FAKETIME")}
    serveur = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Page, directory=page))
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    adresse = "http://127.0.0.1:%d/" % serveur.server_address[1]
    profil = tempfile.mkdtemp(prefix="partilo-orca-chromium-")
    # Chromium's English interface would offer to translate the French page, in a bubble that
    # Orca reads.
    os.makedirs(os.path.join(profil, "Default"))
    with open(os.path.join(profil, "Default", "Preferences"), "w") as f:
        json.dump({"translate": {"enabled": False}}, f)
    # As root Chromium runs only without its sandbox; --test-type keeps away the warning bar
    # about it, which would be one more Tab stop, read by Orca.
    bac = ["--no-sandbox", "--test-type"] if os.geteuid() == 0 else []
    processus = subprocess.Popen(
        [chromium, *bac, "--force-renderer-accessibility", "--user-data-dir=" + profil,
         "--remote-debugging-port=0", "--remote-allow-origins=*", "--no-first-run",
         "--no-default-browser-check", "--disable-background-networking",
         "--password-store=basic", "--lang=fr", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--window-position=0,0",
         "--window-size=1000,700", "--app=data:text/html,<meta charset=utf-8>"], env=environnement)
    try:
        outils = Outils(profil, processus)
        vue = heure(horloge)
        outils("Page.enable")
        outils("Page.addScriptToEvaluateOnNewDocument",
               source=HORLOGE % ("null" if vue is None else vue))
        outils("Page.navigate", url=adresse)
        while processus.poll() is None:
            time.sleep(0.02)
            lue = heure(horloge)
            if lue is not None and lue != vue:
                outils("Runtime.evaluate", expression="window.partiloHeure = %d" % lue)
                vue = lue
    finally:
        if processus.poll() is None:
            processus.terminate()
            try:
                processus.wait(10)
            except subprocess.TimeoutExpired:
                processus.kill()
        shutil.rmtree(profil, ignore_errors=True)
    return processus.returncode


if __name__ == "__main__":
    sys.exit(main())
