# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The driver of the browser test (Navigateur.py): headless Chromium through the DevTools
protocol, a page of Partilo played by real input events (mouse, keys, touches), read from its
screenshots (box colours by their pixels, numbers by OCR) and from Chromium's accessibility
tree. The clock is fixed from outside: the page's Date.now, which the program's UTC clock reads,
returns the time set before each draw, as libfaketime does on the desktop. Onglet is what a tab
does the same in every engine, with PiloteFirefox.py and PiloteWebKit.py."""

import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image, ImageChops, ImageFilter

from ServeurPage import Statique

# The layout's places (window/Disposition.cpp), in the client area's pixels.
BOITES = {1: (171, 29, 46, 33), 2: (148, 172, 33, 33), 3: (178, 296, 33, 33),
          4: (348, 28, 28, 33), 5: (348, 159, 28, 33), 6: (348, 279, 28, 33)}
LIBELLES = {"Label1": (32, 29, 58, 31), "Label4": (32, 69, 58, 31), "Label7": (166, 70, 57, 31),
            "Label12": (348, 325, 28, 31), "Label31": (170, 392, 48, 31),
            "Label32": (348, 381, 28, 31), "Label29": (348, 423, 28, 31),
            "Label41": (574, 159, 8, 13), "Label21": (672, 159, 8, 13)}
RANGEE4 = (107, 381, 290, 75)  # row 4, hidden or shown as a whole
TIRER, VERIFIER, REPONSE = (472, 356), (580, 356), (687, 356)
ENTRAINEMENT = (557, 22)
NEUTRE, VERT, ROUGE, BLEU = (152, 204, 255), (0, 255, 0), (255, 0, 0), (0, 0, 255)
CLIENT = (750, 470)

# The page's clock, and when its first frame is drawn (the first canvas upload of a frame).
SONDE = """
(() => {
  const vrai = Date.now.bind(Date);
  window.partiloHeure = null;
  Date.now = () => (window.partiloHeure === null ? vrai() : window.partiloHeure);
  const marquer = () => {
    if (window.premiereImage !== undefined) return;
    const t = performance.now();
    window.premiereImage = null;
    requestAnimationFrame(() => { window.premiereImage = t; });
  };
  const sonder = (proto, noms) => {
    for (const nom of noms) {
      const f = proto[nom];
      if (f) proto[nom] = function (...a) { marquer(); return f.apply(this, a); };
    }
  };
  sonder(CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage']);
  for (const g of [window.WebGLRenderingContext, window.WebGL2RenderingContext])
    if (g) sonder(g.prototype, ['texImage2D', 'texSubImage2D']);
})();
"""


class AvecSonde(Statique):
    """The page as served, with the clock and the first frame's probe as its first script: for
    the engines whose driver cannot add a script to every document."""

    def do_GET(self):
        if self.path.split("?")[0] not in ("/", "/index.html"):
            return super().do_GET()
        with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as f:
            corps = f.read().replace("<head>", "<head><script>%s</script>" % SONDE, 1).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(corps)


def tirage(heure, niveau):
    """The program's draw for a time of day in ms (exercise/Exercice.cpp, written again here so
    that the page is checked against the arithmetic, not against itself)."""
    graine = heure

    def sous(n):
        nonlocal graine
        graine = (graine * 134775813 + 1) & 0xFFFFFFFF
        return (graine * n) >> 32

    d = 2 + sous(8)
    q = [lambda: 1 + sous(10), lambda: 10 * (1 + sous(9)), lambda: 10 + sous(90)][niveau]()
    r = 1 + sous(d - 1)
    return {"N": q * d + r, "D": d, "q": q, "r": r}


def heure_utc(h, m, s, ms):
    # 5 March 2024, the day the desktop's screen-reader check draws on.
    return (1709596800 + h * 3600 + m * 60 + s) * 1000 + ms


class Echec(Exception):
    pass


class Absent(Exception):
    """The engine cannot start here: it is skipped, and says why."""


def verifier(condition, message):
    if not condition:
        raise Echec(message)


class Chromium:
    """Headless Chromium; its console and the pictures of its pages go to the folder travail."""

    def __init__(self, travail):
        self.travail = travail
        self.profil = tempfile.mkdtemp(prefix="partilo-chromium-")
        binaire = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binaire:
            print("SKIPPED: chromium is not installed")
            sys.exit(77)
        self.journal = open(os.path.join(travail, "chromium.log"), "w")
        self.proc = subprocess.Popen(
            [binaire, "--headless", "--no-sandbox", "--remote-debugging-port=0",
             "--remote-allow-origins=*", "--user-data-dir=" + self.profil, "--no-first-run",
             "--no-default-browser-check", "--disable-background-networking",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--enable-logging=stderr",
             "--window-size=1280,900",
             # A school's server by its name, over plain http: not a secure context.
             "--host-resolver-rules=MAP partilo.test 127.0.0.1", "about:blank"],
            stdout=self.journal, stderr=subprocess.STDOUT)
        port = os.path.join(self.profil, "DevToolsActivePort")
        fin = time.monotonic() + 60
        while not (os.path.exists(port) and len(open(port).read().split()) == 2):
            if self.proc.poll() is not None or time.monotonic() > fin:
                print("SKIPPED: Chromium did not start (log: %s)" % self.journal.name)
                sys.exit(77)
            time.sleep(0.1)
        numero, chemin = open(port).read().split()
        self.ws = websocket.create_connection("ws://127.0.0.1:%s%s" % (numero, chemin),
                                              timeout=120, suppress_origin=True)
        self.n = 0
        self.evenements = []

    def __call__(self, methode, session=None, **params):
        self.n += 1
        message = {"id": self.n, "method": methode, "params": params}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        while True:
            r = json.loads(self.ws.recv())
            if r.get("id") == self.n:
                if "error" in r:
                    raise Echec("%s: %s" % (methode, r["error"]))
                return r.get("result", {})
            self.evenements.append(r)

    def fermer(self):
        try:
            self("Browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profil, ignore_errors=True)


class Onglet:
    """What a tab of Partilo does the same in every engine: the engine's own part (js, image,
    clic, touche, and c: its browser, with travail and journal) is the subclass's."""

    echelle, forme, zoom, tactile = 1, 1, 1, False

    def demarrage(self):
        self.premiere = self.attendre("window.premiereImage", 120, "the first frame")
        self.origine = None
        # The scale the page gave Qt for a screen smaller than the window (1: its own size).
        self.forme = self.js("window.partiloEchelle || 1")
        self.attendre_client()

    def attendre(self, expression, delai, quoi):
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            v = self.js(expression)
            if v:
                return v
            time.sleep(0.05)
        raise Echec("no %s after %d s (console in %s)" % (quoi, delai, self.c.journal.name))

    def calme(self):
        """Until Qt has drawn what the last event asked for: two animation frames and a moment."""
        time.sleep(0.15)
        self.js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))", True)

    def attendre_client(self, ecart=None):
        """The client area: the bounding box of the form's own colour, which is 750 x 470. A
        few pixels of that colour elsewhere (the window's icon in the title bar that the
        browser's platform draws) are left out: only blocks of at least 9 x 9 count (pixels of
        the form, times the density)."""
        fin = time.monotonic() + 30
        while True:
            self.calme()
            im = self.image()
            # The blocks and the icon grow with the pixel density.
            bloc = (9 * self.echelle) | 1
            boite = masque(im, NEUTRE).filter(ImageFilter.MinFilter(bloc)).getbbox()
            if boite:
                r = bloc // 2
                boite = (boite[0] - r, boite[1] - r, boite[2] + r, boite[3] + r)
            if boite:
                l, h = boite[2] - boite[0], boite[3] - boite[1]
                e = self.echelle * self.forme
                # Scaled down, the form's edges may fall between two pixels.
                if ecart is None:
                    ecart = 0 if self.forme == 1 else 2
                if abs(l - CLIENT[0] * e) <= ecart and abs(h - CLIENT[1] * e) <= ecart:
                    self.origine = (boite[0] / self.echelle, boite[1] / self.echelle)
                    self.boite = boite
                    return
            if time.monotonic() > fin:
                im.save(os.path.join(self.c.travail, "client-introuvable.png"))
                raise Echec("no 750 x 470 client area in the page (found %s)" % (boite,))

    def point(self, x, y):
        """Where an event goes: the DevTools protocol takes the page's CSS pixels, which a zoom
        of the page (zoom, from its viewport tag) sets apart from the screen's."""
        return ((self.origine[0] + x * self.forme) / self.zoom,
                (self.origine[1] + y * self.forme) / self.zoom)

    def png(self, png, nom):
        """A screenshot's picture, kept in the work folder under that name, if any."""
        if nom:
            with open(os.path.join(self.c.travail, nom + ".png"), "wb") as f:
                f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def taper(self, texte):
        for c in texte:
            self.touche(c)
        self.calme()

    def heure(self, h, m, s, ms):
        self.js("window.partiloHeure = %d" % heure_utc(h, m, s, ms))


class Page(Onglet):
    """One tab holding Partilo; clicks, keys and touches in the client area's coordinates."""

    def __init__(self, chromium, url, largeur=1024, hauteur=700, echelle=1, mobile=False,
                 avant=None):
        """avant: a script that the page runs before its own."""
        self.c = chromium
        cible = chromium("Target.createTarget", url="about:blank")["targetId"]
        self.cible = cible
        self.s = chromium("Target.attachToTarget", targetId=cible, flatten=True)["sessionId"]
        self.echelle = echelle
        self.tactile = mobile
        self.zoom = 1
        self("Page.enable")
        self("Runtime.enable")
        self("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur,
             deviceScaleFactor=echelle, mobile=mobile)
        if mobile:
            self("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            self("Emulation.setUserAgentOverride", userAgent=(
                "Mozilla/5.0 (Linux; Android 14; SM-X710) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/130.0.0.0 Safari/537.36"), platform="Android")
        self("Page.addScriptToEvaluateOnNewDocument", source=SONDE)
        if avant:
            self("Page.addScriptToEvaluateOnNewDocument", source=avant)
        self.debut = time.monotonic()
        self("Page.navigate", url=url)
        self.demarrage()

    def recharger(self):
        self("Page.reload", ignoreCache=False)
        self.demarrage()

    def __call__(self, methode, **params):
        return self.c(methode, self.s, **params)

    def js(self, expression, promesse=False):
        r = self("Runtime.evaluate", expression=expression, returnByValue=True,
                 awaitPromise=promesse)
        if "exceptionDetails" in r:
            raise Echec("JavaScript %s: %s" % (expression, r["exceptionDetails"]))
        return r["result"].get("value")

    def image(self, nom=None):
        return self.png(base64.b64decode(self("Page.captureScreenshot", format="png")["data"]),
                        nom)

    def clic(self, x, y):
        px, py = self.point(x, y)
        self("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        self("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left",
             buttons=1, clickCount=1)
        self("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left",
             buttons=0, clickCount=1)
        self.calme()

    def toucher(self, x, y):
        px, py = self.point(x, y)
        self("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        time.sleep(0.05)
        self("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.calme()

    def touche(self, nom):
        """A key as the keyboard sends it: key down (with its character), key up."""
        codes = {"Enter": ("Enter", 13, "\r"), "F1": ("F1", 112, ""), "F5": ("F5", 116, ""),
                 "F10": ("F10", 121, ""), "Tab": ("Tab", 9, "")}
        if nom in codes:
            code, vk, texte = codes[nom]
        else:
            code, vk, texte = "Digit" + nom, ord(nom), nom
        bas = {"key": nom, "code": code, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        if texte:
            self("Input.dispatchKeyEvent", type="keyDown", text=texte, unmodifiedText=texte, **bas)
        else:
            self("Input.dispatchKeyEvent", type="rawKeyDown", **bas)
        self("Input.dispatchKeyEvent", type="keyUp", **bas)


def masque(im, couleur, tolerance=3):
    """White where the picture has that colour."""
    r, g, b = (im.getchannel(i).point(lambda v, c=c: 255 if abs(v - c) <= tolerance else 0)
               for i, c in enumerate(couleur))
    return ImageChops.multiply(ImageChops.multiply(r, g), b)


class Ecran:
    """One screenshot, read in the client area's coordinates."""

    def __init__(self, page, nom):
        self.page = page
        self.nom = nom
        self.im = page.image(nom)
        e = page.echelle * page.forme
        ox, oy = page.origine[0] * page.echelle / e, page.origine[1] * page.echelle / e
        self.client = self.im.crop((int(ox * e), int(oy * e), int((ox + CLIENT[0]) * e),
                                    int((oy + CLIENT[1]) * e)))
        self.e = e

    def zone(self, rect, marge=0):
        x, y, l, h = rect
        e = self.e
        return self.client.crop((int((x + marge) * e), int((y + marge) * e),
                                 int((x + l - marge) * e), int((y + h - marge) * e)))

    def fond(self, boite):
        """The box's own colour: the commonest inside its border."""
        z = self.zone(BOITES[boite], 3)
        return max(z.getcolors(z.size[0] * z.size[1]))[1]

    def encre(self, rect, couleur):
        """How many pixels of the rectangle are of that text colour."""
        z = self.zone(rect)
        return sum(1 for p in z.getdata() if all(abs(a - b) < 60 for a, b in zip(p, couleur)))

    def lire(self, rect, nom, marge=0):
        """The digits written there, by OCR of the enlarged picture: ink is whatever is far
        from the commonest colour, the background, whichever colour that is."""
        z = self.zone(rect, marge)
        fond = max(z.getcolors(z.size[0] * z.size[1]))[1]
        encre = Image.new("L", z.size, 255)
        encre.putdata([0 if sum(abs(a - b) for a, b in zip(p, fond)) > 150 else 255
                       for p in z.getdata()])
        bord = max(8, round(8 * self.e))
        cadre = Image.new("L", (encre.size[0] + 2 * bord, encre.size[1] + 2 * bord), 255)
        cadre.paste(encre, (bord, bord))
        facteur = max(1, round(100 / cadre.size[1]))
        cadre = cadre.resize((cadre.size[0] * facteur, cadre.size[1] * facteur), Image.LANCZOS)
        chemin = os.path.join(self.page.c.travail, "ocr-%s-%s.png" % (self.nom, nom))
        cadre.save(chemin)
        for mode in ("7", "8", "10"):
            sortie = subprocess.run(
                ["tesseract", chemin, "stdout", "--psm", mode, "-c",
                 "tessedit_char_whitelist=0123456789?"], capture_output=True, text=True,
                timeout=60).stdout.strip()
            if sortie:
                return sortie
        return ""


journal = []


def noter(texte):
    print(texte, flush=True)
    journal.append(texte)


class Arbre:
    """Chromium's accessibility tree as a screen reader gets it: the nodes it does not ignore."""

    def __init__(self, page):
        noeuds = page("Accessibility.getFullAXTree")["nodes"]
        self.par_id = {n["nodeId"]: n for n in noeuds}
        self.noeuds = [n for n in noeuds if not n.get("ignored")]

    @staticmethod
    def champ(n, cle):
        return str(n.get(cle, {}).get("value", ""))

    @staticmethod
    def propriete(n, nom):
        for p in n.get("properties", []):
            if p["name"] == nom:
                return p["value"].get("value")
        return None

    def role(self, role):
        return [n for n in self.noeuds if self.champ(n, "role") == role]

    def nomme(self, role, nom):
        trouves = [n for n in self.role(role) if self.champ(n, "name") == nom]
        verifier(len(trouves) == 1, "screen reader: %d %s named %r, expected one (%s)"
                 % (len(trouves), role, nom, self.resume(role)))
        return trouves[0]

    def decrit(self, description):
        trouves = [n for n in self.noeuds if self.champ(n, "description") == description]
        verifier(len(trouves) == 1, "screen reader: %d nodes described %r, expected one"
                 % (len(trouves), description))
        return trouves[0]

    def texte(self, n):
        """The text under a node, as its static text nodes give it."""
        if self.champ(n, "role") == "StaticText":
            return self.champ(n, "name")
        return "".join(self.texte(self.par_id[c]) for c in n.get("childIds", [])
                       if c in self.par_id and not self.par_id[c].get("ignored"))

    def region(self):
        regions = [n for n in self.noeuds if self.propriete(n, "live") == "polite"]
        verifier(len(regions) == 1, "screen reader: %d polite live regions, expected one"
                 % len(regions))
        return self.texte(regions[0])

    def resume(self, role=None):
        return [(self.champ(n, "role"), self.champ(n, "name"), self.champ(n, "description"))
                for n in self.noeuds if role in (None, self.champ(n, "role"))]
