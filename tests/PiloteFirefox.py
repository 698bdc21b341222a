# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser test's driver for Firefox ESR: its own WebDriver BiDi (no geckodriver), a window
on the private desktop's screen (BureauAccessible.sh) so that its tree reaches that desktop's
accessibility bus; headless, Firefox puts nothing there."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websocket

from PiloteNavigateur import Absent, Echec, Onglet

# A profile that opens on the page alone, in French, and gives its tree to AT-SPI.
PREFERENCES = {
    "accessibility.force_disabled": -1,
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.translations.enable": False,
    "browser.sessionstore.resume_from_crash": False,
    "intl.accept_languages": "fr",
    "datareporting.policy.dataSubmissionEnabled": False,
}
# Keys as WebDriver names them: code points of its private range.
TOUCHES = {"Enter": "\ue006", "Tab": "\ue004", "F1": "\ue031", "F5": "\ue035", "F10": "\ue03a"}


class Firefox:
    nom = "Firefox"

    def __init__(self, travail):
        self.travail = travail
        binaire = shutil.which("firefox-esr") or shutil.which("firefox")
        if not binaire:
            raise Absent("firefox-esr is not installed (package firefox-esr)")
        if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise Absent("no screen and bus (run under tests/BureauAccessible.sh)")
        self.profil = tempfile.mkdtemp(prefix="partilo-firefox-")
        with open(os.path.join(self.profil, "user.js"), "w") as f:
            for cle, valeur in PREFERENCES.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(cle), json.dumps(valeur)))
        self.journal = open(os.path.join(travail, "firefox.log"), "w")
        self.proc = subprocess.Popen(
            [binaire, "--no-remote", "--new-instance", "--profile", self.profil,
             "--remote-debugging-port", "0", "about:blank"],
            stdout=self.journal, stderr=subprocess.STDOUT,
            env=dict(os.environ, GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1"))
        # A fresh profile on a loaded machine: its first start is the slow one.
        adresse, fin = None, time.monotonic() + 120
        while not adresse:
            with open(self.journal.name) as f:
                adresse = re.search(r"WebDriver BiDi listening on (ws://\S+)", f.read())
            if not adresse and (self.proc.poll() is not None or time.monotonic() > fin):
                self.fermer()
                raise Absent("Firefox did not start (log: %s)" % self.journal.name)
            time.sleep(0.1)
        self.ws = websocket.create_connection(adresse.group(1) + "/session", timeout=120,
                                              suppress_origin=True)
        self.n = 0
        self("session.new", capabilities={})
        self.contexte = self("browsingContext.getTree")["contexts"][0]["context"]

    def __call__(self, methode, **params):
        self.n += 1
        self.ws.send(json.dumps({"id": self.n, "method": methode, "params": params}))
        while True:
            r = json.loads(self.ws.recv())
            if r.get("id") == self.n:
                if r.get("type") == "error":
                    raise Echec("%s: %s: %s" % (methode, r.get("error"), r.get("message")))
                return r.get("result", {})

    def onglet(self, url, largeur=1024, hauteur=700):
        return OngletFirefox(self, url, largeur, hauteur)

    def fermer(self):
        try:
            self("browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profil, ignore_errors=True)


class OngletFirefox(Onglet):
    """Firefox's one tab, its viewport at the size asked for; events in its CSS pixels."""

    def __init__(self, firefox, url, largeur, hauteur):
        self.c = firefox
        self.ctx = firefox.contexte
        firefox("browsingContext.setViewport", context=self.ctx,
                viewport={"width": largeur, "height": hauteur})
        firefox("browsingContext.navigate", context=self.ctx, url=url, wait="complete")
        self.demarrage()

    def js(self, expression, promesse=False):
        # The value comes back as JSON, the protocol's own remote values being of no use here.
        r = self.c("script.evaluate", target={"context": self.ctx}, awaitPromise=True,
                   resultOwnership="none", expression=(
                       "(async () => { const v = await (%s); "
                       "return v === undefined ? 'null' : JSON.stringify(v); })()" % expression))
        if r.get("type") != "success":
            raise Echec("JavaScript %s: %s" % (expression, r.get("exceptionDetails")))
        return json.loads(r["result"]["value"])

    def image(self, nom=None):
        donnees = self.c("browsingContext.captureScreenshot", context=self.ctx)["data"]
        return self.png(base64.b64decode(donnees), nom)

    def actions(self, *actions):
        self.c("input.performActions", context=self.ctx, actions=list(actions))

    def clic(self, x, y):
        px, py = self.point(x, y)
        self.actions({"type": "pointer", "id": "souris", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": round(px), "y": round(py)},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})
        self.calme()

    def touche(self, nom):
        v = TOUCHES.get(nom, nom)
        self.actions({"type": "key", "id": "clavier",
                      "actions": [{"type": "keyDown", "value": v}, {"type": "keyUp", "value": v}]})
