# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser test's driver for WebKitGTK: its MiniBrowser under automation, through
WebKitWebDriver and Selenium, a window on the private desktop's screen (BureauAccessible.sh)
whose tree reaches that desktop's accessibility bus."""

import glob
import json
import os
import shutil
import types

from PiloteNavigateur import Absent, Echec, Onglet
from PiloteFirefox import TOUCHES


class WebKitGTK:
    nom = "WebKitGTK"

    def __init__(self, travail):
        self.travail = travail
        try:
            from selenium import webdriver
            from selenium.common.exceptions import WebDriverException
        except ImportError:
            raise Absent("Selenium is not installed (package python3-selenium)")
        pilote = shutil.which("WebKitWebDriver")
        navigateurs = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))
        if not pilote:
            raise Absent("WebKitWebDriver is not installed (package webkitgtk-webdriver)")
        if not navigateurs:
            raise Absent("MiniBrowser is not installed (package libwebkit2gtk-4.1-0)")
        if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise Absent("no screen and bus (run under tests/BureauAccessible.sh)")
        options = webdriver.WebKitGTKOptions()
        options.binary_location = navigateurs[0]
        options.add_argument("--automation")
        self.journal = types.SimpleNamespace(name=os.path.join(travail, "webkitgtk.log"))
        # A chroot has no user namespaces for WebKit's sandbox.
        service = webdriver.WebKitGTKService(
            executable_path=pilote, log_path=self.journal.name,
            env=dict(os.environ, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS="1"))
        try:
            self.d = webdriver.WebKitGTK(options=options, service=service)
        except WebDriverException as e:
            raise Absent("MiniBrowser did not start (%s; log: %s)"
                         % (str(e).strip().splitlines()[0], self.journal.name))
        self.d.set_script_timeout(120)

    def onglet(self, url, largeur=1024, hauteur=700):
        return OngletWebKit(self, url, largeur, hauteur)

    def fermer(self):
        try:
            self.d.quit()
        except Exception:
            pass


class OngletWebKit(Onglet):
    """MiniBrowser's window, its page at least as large as asked for (the window holds its
    toolbar too); events in the page's CSS pixels."""

    def __init__(self, webkit, url, largeur, hauteur):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        self.c = webkit
        self.d = webkit.d
        self.chaine, self.constructeur = ActionChains, ActionBuilder
        self.d.set_window_rect(0, 0, largeur, hauteur + 100)
        self.d.get(url)
        self.demarrage()

    def js(self, expression, promesse=False):
        r = self.d.execute_async_script(
            "const fin = arguments[arguments.length - 1];"
            "Promise.resolve(%s).then(v => fin(JSON.stringify({v: v === undefined ? null : v})),"
            " e => fin(JSON.stringify({erreur: String(e)})));" % expression)
        r = json.loads(r)
        if "erreur" in r:
            raise Echec("JavaScript %s: %s" % (expression, r["erreur"]))
        return r["v"]

    def image(self, nom=None):
        return self.png(self.d.get_screenshot_as_png(), nom)

    def clic(self, x, y):
        px, py = self.point(x, y)
        a = self.constructeur(self.d)
        a.pointer_action.move_to_location(round(px), round(py)).pointer_down().pointer_up()
        a.perform()
        self.calme()

    def touche(self, nom):
        v = TOUCHES.get(nom, nom)
        self.chaine(self.d).key_down(v).key_up(v).perform()
