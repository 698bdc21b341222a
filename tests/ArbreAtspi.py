# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A browser's tree of the page as a screen reader gets it over AT-SPI, on the private desktop's
bus (BureauAccessible.sh): the nodes under the page's document, for Firefox and WebKitGTK."""

import time

import pyatspi

from PiloteNavigateur import Echec, verifier

ROLES = {"button": {pyatspi.ROLE_PUSH_BUTTON}, "checkbox": {pyatspi.ROLE_CHECK_BOX},
         "radio": {pyatspi.ROLE_RADIO_BUTTON}, "textbox": {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT}}


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is not None:
            yield enfant
            yield from descendants(enfant)


def documents(objet):
    """The web documents under objet, not looking inside them."""
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is None:
            continue
        if enfant.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
            yield enfant
        else:
            yield from documents(enfant)


class ArbreAtspi:
    """The page's nodes, read once: each with its role, name and attributes."""

    def __init__(self, noeuds):
        self.noeuds = noeuds

    @classmethod
    def lire(cls, attendu="Tirer", delai=60):
        """The tree of the document that has a button named attendu, once it has one: the
        page's mirror comes some time after its first frame."""
        fin, vus = time.monotonic() + delai, []
        while True:
            try:
                bureau = pyatspi.Registry.getDesktop(0)
                for document in documents(bureau):
                    arbre = cls([document] + list(descendants(document)))
                    if arbre.role("button", attendu):
                        return arbre
                    vus.append(len(arbre.noeuds))
            except Exception as e:  # nodes come and go while the page starts
                vus.append(str(e))
            if time.monotonic() > fin:
                raise Echec("AT-SPI: no document with a button %r after %d s (documents seen: %s)"
                            % (attendu, delai, vus[-5:]))
            time.sleep(0.5)

    def role(self, role, nom):
        return [n for n in self.noeuds if n.getRole() in ROLES[role] and n.name == nom]

    def nomme(self, role, nom):
        trouves = self.role(role, nom)
        verifier(len(trouves) == 1, "AT-SPI: %d %s named %r, expected one (%s)"
                 % (len(trouves), role, nom, self.resume(ROLES[role])))
        return trouves[0]

    def coche(self, role, nom):
        return self.nomme(role, nom).getState().contains(pyatspi.STATE_CHECKED)

    def region(self):
        """The text of the page's polite live region."""
        regions = [n for n in self.noeuds if "live:polite" in n.getAttributes()]
        verifier(len(regions) == 1, "AT-SPI: %d polite live regions, expected one"
                 % len(regions))
        r = regions[0]
        try:
            texte = r.queryText()
            return texte.getText(0, texte.characterCount).strip()
        except NotImplementedError:
            return " ".join(n.name for n in descendants(r) if n.name)

    def resume(self, roles=None):
        return [(n.getRoleName(), n.name) for n in self.noeuds
                if roles is None or n.getRole() in roles]
