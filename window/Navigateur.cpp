// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Navigateur.h"

#include "Annonces.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <emscripten.h>
#include <emscripten/bind.h>

EM_JS_DEPS(partilo_page, "$UTF8ToString");

// The live region: made once, hidden from the eye, outside Qt's part of the page. A plain
// element, not a "status": Orca 48 drops a text change that comes within 0.1 s of another one of
// the page (Qt's mirror changes many at a draw) unless its element is a plain section with its
// own live attribute, so the text goes in the region itself. The same message twice is emptied
// first, so that it is spoken again.
// WebKitGTK raises no event for a changed text outside a text field: there the region is a
// read-only field of its own, whose value is the message, written once the draw's burst of
// changes is over (Orca would drop it within 0.1 s of another field's).
// The JavaScript below is left as it is written: the formatter takes it for C++.
// clang-format off
EM_JS(void, partilo_page_dire, (const char* message), {
    let region = document.getElementById("partilo-annonce");
    if (!region) {
        const agent = navigator.userAgent;
        Module.partiloWebKit = /AppleWebKit/.test(agent) && !/Chrom|Edg/.test(agent);
        region = document.createElement(Module.partiloWebKit ? "input" : "div");
        region.id = "partilo-annonce";
        region.setAttribute("aria-live", "polite");
        if (Module.partiloWebKit) {
            region.readOnly = true;
            region.tabIndex = -1;
        } else {
            region.setAttribute("aria-atomic", "true");
        }
        region.style.cssText = "position: absolute; width: 1px; height: 1px; margin: -1px; " +
                               "padding: 0; border: 0; overflow: hidden; clip-path: inset(50%); " +
                               "white-space: nowrap";
        document.body.appendChild(region);
    }
    if (!message) return;
    const texte = UTF8ToString(message);
    Module.partiloDernier = texte;
    const champ = Module.partiloWebKit;
    const ecrire = (t) => {
        if (champ) region.value = t; else region.textContent = t;
    };
    if (!champ && region.textContent !== texte) {
        region.textContent = texte;
        return;
    }
    ecrire("");
    setTimeout(() => {
        if (Module.partiloDernier === texte) ecrire(texte);
    }, champ ? 250 : 150);
});
// clang-format on

// Presses the button that Qt's platform offers to screen readers, which fills the mirror: the
// page's roots, Qt's shadow roots included, are kept for the lookups that follow. The button
// comes with the window's platform window; should it come later, an observer of the page waits
// for it and tells the program (partiloMiroirPret), or says on the console after 5 s that it
// never came. A change inside a shadow root reaches only an observer of that root: each root
// found is observed.
// clang-format off
EM_JS(int, partilo_page_activer, (), {
    const presser = () => {
        const racines = [document];
        for (let i = 0; i < racines.length; ++i)
            for (const e of racines[i].querySelectorAll("*"))
                if (e.shadowRoot) racines.push(e.shadowRoot);
        Module.partiloRacines = racines;
        for (const r of racines) {
            const bouton = r.querySelector("button.hidden-visually-read-by-screen-reader");
            if (bouton) {
                bouton.click();
                return true;
            }
        }
        return false;
    };
    if (presser()) return 1;
    if (Module.partiloAttente) return 0;
    const observer = (o) => {
        for (const r of Module.partiloRacines) o.observe(r, {childList: true, subtree: true});
    };
    const observateur = new MutationObserver(() => {
        if (!presser()) return observer(observateur);
        observateur.disconnect();
        clearTimeout(Module.partiloAttente);
        Module.partiloAttente = 0;
        Module.partiloMiroirPret();
    });
    observer(observateur);
    Module.partiloAttente = setTimeout(() => {
        observateur.disconnect();
        Module.partiloAttente = 0;
        err("Partilo : le bouton de Qt pour les lecteurs d'\u00e9cran n'est pas venu en 5 s, " +
            "la page reste sans le miroir des contr\u00f4les.");
    }, 5000);
    return 0;
});
// clang-format on

// A control's element as a reader should find it. coche: -1 when it cannot be checked;
// lecture: -1 when it is no text field. The description is the text of an element of its own,
// hidden, beside it in the same root, named by aria-describedby: WebKitGTK never exposes
// aria-description (Qt's platform sets it: it goes), and every engine computes a description
// from a referenced element. WebKitGTK gives Orca no line of a text field's value, so a
// read-only box is heard without it: there its value opens its description.
// clang-format off
EM_JS(void, partilo_page_regler,
      (const char* id, const char* nom, const char* description, const char* valeur, int coche,
       int lecture),
      {
          const cle = UTF8ToString(id);
          let e = null;
          for (const r of Module.partiloRacines || [document])
              if ((e = r.getElementById(cle))) break;
          if (!e) return;
          const n = UTF8ToString(nom);
          const v = valeur ? UTF8ToString(valeur) : null;
          let d = UTF8ToString(description);
          if (Module.partiloWebKit && v && lecture > 0) d = d ? v + ", " + d : v;
          if (n)
              e.setAttribute("aria-label", n);
          else
              e.removeAttribute("aria-label");
          e.removeAttribute("aria-description");
          const cleDescription = cle + "-description";
          let porteur = e.getRootNode().getElementById(cleDescription);
          if (d) {
              if (!porteur) {
                  porteur = document.createElement("span");
                  porteur.id = cleDescription;
                  porteur.hidden = true;
                  const racine = e.getRootNode();
                  (racine === document ? document.body : racine).appendChild(porteur);
              }
              if (porteur.textContent !== d) porteur.textContent = d;
              e.setAttribute("aria-describedby", cleDescription);
          } else {
              e.removeAttribute("aria-describedby");
          }
          if (v !== null && e.value !== v) e.value = v;
          if (coche >= 0) e.checked = coche > 0;
          if (lecture >= 0) e.readOnly = lecture > 0;
      });
// clang-format on

// The mirror as Qt 6.8 first lays it out holds every control in the form's order. Qt puts an
// element at the end each time its control is shown or hidden: it goes back to its place, so that
// say all and the arrows of a reader's browse mode meet it where the eye does. The mirror's
// container is a toolbar: a reader then stays in the mode where keys reach the page (Orca's
// focus mode) from a box to a button and back, instead of saying each change: in Firefox,
// without it, Orca 48 leaves focus mode after a say all and takes the next digit as its heading
// key. Not in WebKitGTK, where Orca 48's say all reads each label inside a toolbar as «barre
// d'outils» and nothing more.
// clang-format off
EM_JS(void, partilo_page_ordonner, (), {
    Module.partiloTrouver = (id) => {
        for (const r of Module.partiloRacines || [document]) {
            const e = r.getElementById(id);
            if (e) return e;
        }
        return null;
    };
    Module.partiloOrdre = [];
    for (const r of Module.partiloRacines || [document])
        for (const c of r.querySelectorAll(".qt-window-a11y-container")) {
            if (!Module.partiloWebKit) c.setAttribute("role", "toolbar");
            for (const e of c.children)
                if (e.id) Module.partiloOrdre.push(e.id);
        }
});

EM_JS(void, partilo_page_placer, (const char* id), {
    const cle = UTF8ToString(id);
    const ordre = Module.partiloOrdre || [];
    const e = Module.partiloTrouver && Module.partiloTrouver(cle);
    const i = ordre.indexOf(cle);
    if (!e || i < 0 || !e.parentNode) return;
    for (let j = i + 1; j < ordre.length; ++j) {
        const suivant = Module.partiloTrouver(ordre[j]);
        if (!suivant || suivant.parentNode !== e.parentNode) continue;
        if (e.nextElementSibling !== suivant) {
            const actif = e.getRootNode().activeElement === e;
            e.parentNode.insertBefore(e, suivant);
            if (actif) e.focus({preventScroll: true});
        }
        return;
    }
});

// Qt 6.8 mirrors a label as a read-only text area, which a reader reads as a field, its text
// twice (as a name, then as a value); later Qt releases mirror it as text. A paragraph stands in
// its place with its text, where and as visible as Qt keeps the text area, which stays out of
// the page.
EM_JS(void, partilo_page_libelle, (const char* id, const char* texte), {
    const cle = UTF8ToString(id);
    Module.partiloLibelles = Module.partiloLibelles || new Map();
    let l = Module.partiloLibelles.get(cle);
    if (!l) {
        const zone = Module.partiloTrouver && Module.partiloTrouver(cle);
        if (!zone || zone.tagName !== "TEXTAREA") return;
        l = {zone, texte: zone.ownerDocument.createElement("p")};
        l.texte.id = cle;
        zone.replaceWith(l.texte);
        Module.partiloLibelles.set(cle, l);
    }
    if (l.zone.isConnected) l.zone.remove();
    l.texte.style.cssText = l.zone.style.cssText + "; margin: 0; overflow: hidden";
    l.texte.ariaHidden = l.zone.ariaHidden;
    const t = UTF8ToString(texte);
    if (l.texte.textContent !== t) l.texte.textContent = t;
});
// clang-format on

// Qt 6.8 keeps the page's focus on its own text input, outside the mirror, whatever control has
// Qt's focus: a reader then hears «zone de saisie» at every key. Where the pupil uses the
// keyboard, the page's focus goes to the element of Qt's focused control instead, and Qt's
// input does not take it back; the keys still reach Qt, whose window listens on the mirror's
// parent. After a touch, Qt's input takes the focus as before, for the on-screen keyboard.
// clang-format off
EM_JS(void, partilo_page_suivre_clavier, (), {
    Module.partiloClavier = true;
    Module.partiloReporter = () => setTimeout(() => {
        if (!Module.partiloClavier || !Module.partiloFocus) return;
        for (const r of Module.partiloRacines || [document]) {
            const e = r.getElementById(Module.partiloFocus);
            if (e) {
                if (e !== r.activeElement) e.focus({preventScroll: true});
                return;
            }
        }
    }, 0);
    // Orca's browse mode leaves the page's selection where it last read, the score at the end
    // of the page; when a change of mode then takes the score away, Firefox moves the selection
    // into box 1 and says its caret moved there, and Orca takes box 1 for the focus, silently:
    // the focus that the next draw puts there is not heard, and Orca stays in browse mode. A
    // key for the page, away from a text field, leaves no selection behind.
    document.addEventListener("keydown", () => {
        Module.partiloClavier = true;
        let actif = document.activeElement;
        while (actif && actif.shadowRoot && actif.shadowRoot.activeElement)
            actif = actif.shadowRoot.activeElement;
        if (actif && (actif.tagName === "INPUT" || actif.tagName === "TEXTAREA")) return;
        const selection = document.getSelection();
        if (selection && selection.rangeCount) selection.removeAllRanges();
    }, true);
    // WebKitGTK hands Shift+Tab to the page as key "Unidentified" (X's ISO_Left_Tab), which
    // Qt maps to no key: the page's first listener puts a Tab with the same modifiers in its
    // place, where the key came from.
    const tabulation = (e) => {
        if (e.key !== "Unidentified" || e.code !== "Tab") return;
        e.stopImmediatePropagation();
        e.preventDefault();
        (e.composedPath()[0] || e.target).dispatchEvent(new KeyboardEvent(e.type, {
            key: "Tab", code: "Tab", location: e.location, repeat: e.repeat,
            shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey,
            bubbles: true, cancelable: true, composed: true}));
    };
    window.addEventListener("keydown", tabulation, true);
    window.addEventListener("keyup", tabulation, true);
    document.addEventListener("pointerdown", () => { Module.partiloClavier = false; }, true);
    // Qt marks its input with a property of that name, and focuses it by its focus method.
    for (const e of document.body.querySelectorAll("input"))
        if (e["data-qinputcontext"] !== undefined)
            e.focus = function(...options) {
                if (Module.partiloClavier)
                    Module.partiloReporter();
                else
                    HTMLElement.prototype.focus.apply(this, options);
            };
});

EM_JS(void, partilo_page_focaliser, (const char* id), {
    Module.partiloFocus = UTF8ToString(id);
    Module.partiloReporter();
});
// clang-format on

// Qt draws the window's title bar in the page, in a face of its own that the page lacks: the
// browser's default font stood in (a serif one in Chromium). The page gets the program's own
// face from the bytes it carries, so that nothing more is downloaded, and the title bar takes it.
// clang-format off
EM_JS(void, partilo_page_police, (const char* famille, const unsigned char* octets, int taille), {
    const nom = UTF8ToString(famille);
    const face = new FontFace(nom, HEAPU8.slice(octets, octets + taille).buffer);
    document.fonts.add(face);
    face.load().catch((e) => err("Partilo : la police du titre n'a pas pu \u00eatre lue : " + e));
    const racines = [document];
    for (let i = 0; i < racines.length; ++i)
        for (const e of racines[i].querySelectorAll("*"))
            if (e.shadowRoot) racines.push(e.shadowRoot);
    for (const r of racines) {
        if (r === document || r.getElementById("partilo-titre")) continue;
        const style = document.createElement("style");
        style.id = "partilo-titre";
        style.textContent = ".title-bar .window-name { font-family: '" + nom + "', sans-serif; }";
        r.appendChild(style);
    }
});
// clang-format on

namespace {
bool MiroirActif = false;
// The form that the page mirrors, once its first event has prepared the page for it.
QPointer<TForm> Fiche;

// Qt 6.8's platform gives each element the id of its control's accessible path: the object
// names (else the class names) from the application down, joined by dots.
QString Identifiant(QAccessibleInterface* i) {
    QString id;
    for (; i; i = i->parent()) {
        if (!id.isEmpty()) id.prepend(u'.');
        if (QObject* objet = i->object())
            id.prepend(objet->objectName().isEmpty()
                           ? QString::fromLatin1(objet->metaObject()->className())
                           : objet->objectName());
    }
    return id;
}

// Qt 6.8 and 6.9 write a name as the element's inner HTML, which an <input> (check box, radio,
// text field) does not show, and give a text field no value: the name goes in aria-label, the
// box's text in its value, the checks in their state.
void Regler(QAccessibleInterface* i) {
    if (!i || !i->isValid()) return;
    const QAccessible::Role role = i->role();
    const QAccessible::State etat = i->state();
    const bool texte = role == QAccessible::EditableText;
    const bool cochable = role == QAccessible::CheckBox || role == QAccessible::RadioButton;
    const QByteArray valeur = i->text(QAccessible::Value).toUtf8();
    const QByteArray id = Identifiant(i).toUtf8();
    // A label's text is its element's own text, read once: no name besides.
    const bool libelle = role == QAccessible::StaticText;
    if (libelle)
        partilo_page_libelle(id.constData(), i->text(QAccessible::Name).toUtf8().constData());
    partilo_page_regler(id.constData(),
                        libelle ? "" : i->text(QAccessible::Name).toUtf8().constData(),
                        i->text(QAccessible::Description).toUtf8().constData(),
                        texte ? valeur.constData() : nullptr, cochable ? int(etat.checked) : -1,
                        texte ? int(etat.readOnly) : -1);
}

void ReglerTout(QAccessibleInterface* i) {
    if (!i) return;
    Regler(i);
    for (int n = 0; n < i->childCount(); ++n) ReglerTout(i->child(n));
}

// Every event goes on to Qt's platform as before; then the element it changed is set right.
void Relayer(QAccessibleEvent* evenement) {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evenement);
    QAccessible::installUpdateHandler(&Relayer);
    if (!MiroirActif) return;
    Regler(evenement->accessibleInterface());
    if (evenement->type() == QAccessible::ObjectShow ||
        evenement->type() == QAccessible::ObjectHide)
        if (QAccessibleInterface* i = evenement->accessibleInterface())
            partilo_page_placer(Identifiant(i).toUtf8().constData());
    if (evenement->type() == QAccessible::Focus)
        if (QAccessibleInterface* i = evenement->accessibleInterface())
            partilo_page_focaliser(Identifiant(i).toUtf8().constData());
}

// The mirror is filled: each element as its control is, the page's focus on the focused one.
void MiroirPret() {
    MiroirActif = true;
    if (!Fiche) return;
    partilo_page_ordonner();
    ReglerTout(QAccessible::queryAccessibleInterface(Fiche));
    if (QWidget* w = Fiche->focusWidget())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
            partilo_page_focaliser(Identifiant(i).toUtf8().constData());
}

// Qt 6.8 and 6.9 fill the mirror only once a reader's user has found and pressed a hidden
// button; the window presses it as it shows. (6.10 has QT_WASM_ENABLE_ACCESSIBILITY instead.)
void Activer() {
    if (!MiroirActif && partilo_page_activer()) MiroirPret();
}

// Once, at the form's first event that the page acts on, before the mirror is filled: the live
// region, the page's focus kept by the keyboard, and Qt's accessibility events relayed.
void PreparerLaPage(TForm& fiche) {
    Fiche = &fiche;
    partilo_page_dire(nullptr);
    partilo_page_suivre_clavier();
    // An element's id must be its own: the level buttons have no names of their own.
    for (QWidget* w : fiche.findChildren<QWidget*>())
        if (w->objectName().isEmpty() && w->parentWidget())
            w->setObjectName(QStringLiteral("%1_%2")
                                 .arg(w->parentWidget()->objectName())
                                 .arg(w->parentWidget()->children().indexOf(w)));
    QAccessible::installUpdateHandler(&Relayer);
}

// The form's first activation and show, seen before the form's own handling; an application's
// filter sees every event of the program, so it goes once it has seen both.
class Page : public QObject {
public:
    using QObject::QObject;

private:
    bool Montre = false, Activee = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        const QEvent::Type type = evenement->type();
        if (type != QEvent::WindowActivate && type != QEvent::Show) return false;
        auto* fiche = dynamic_cast<TForm*>(objet);
        if (!fiche) return false;
        if (Fiche != fiche) PreparerLaPage(*fiche);
        if (type == QEvent::Show) {
            Montre = true;
            QTimer::singleShot(0, fiche, [] { Activer(); });
        } else if (QWidget* premier = fiche->PremierControle();
                   !fiche->DejaActive() && premier && !premier->isVisible()) {
            // The browser's platform activates the window as it shows it, before its controls
            // are visible, and the form then leaves the focus (TForm::event): the first
            // control takes it as soon as it shows.
            QTimer::singleShot(0, premier,
                               [premier] { premier->setFocus(Qt::ActiveWindowFocusReason); });
        }
        if (type == QEvent::WindowActivate) Activee = true;
        if (Montre && Activee) qApp->removeEventFilter(this);
        return false;
    }
};
} // namespace

EMSCRIPTEN_BINDINGS(partilo_page) {
    emscripten::function("partiloMiroirPret", &MiroirPret);
}

void PreparerLeNavigateur() {
    // The browser lends no fonts: the faces that VersQFont names come with the program, so
    // that the page looks the same on every tablet.
    for (const char* face :
         {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSerif-Bold"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/polices/%1.ttf").arg(QLatin1String(face)));
    // The regular face for the title bar, which the page draws.
    QFile titre(QStringLiteral(":/polices/LiberationSans-Regular.ttf"));
    if (titre.open(QIODevice::ReadOnly)) {
        const QByteArray octets = titre.readAll();
        partilo_page_police("Liberation Sans",
                            reinterpret_cast<const unsigned char*>(octets.constData()),
                            int(octets.size()));
    }
    // The help document is a file of the site, beside the page, out of the program's sight: the
    // browser opens it in a new tab, and tells the pupil itself when the site has none.
    TForm1::AideDansLeDossier = false;
    TForm1::OuvrirDocument = [](const QUrl& url) {
        QDesktopServices::openUrl(QUrl(url.fileName()));
    };
    // The browser's platform drops Qt's announcements: the page's live region speaks them.
    RelaisDesAnnonces = [](const QString& message) {
        partilo_page_dire(message.toUtf8().constData());
    };
    qApp->installEventFilter(new Page(qApp));
}
