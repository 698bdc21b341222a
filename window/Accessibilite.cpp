// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibilite.h"

#include "Annonces.h"
#include "Exercice.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>

#include <iterator>

namespace {
struct Description {
    const char* nom; // the control
    const char* texte;
};

// The boxes have no caption: their place is their name, Memo1 to Memo6. "fois" rather than
// "×", which a synthesizer drops when it reads no punctuation.
constexpr const char* NomsDesBoites[] = {
    "ligne 1, numérateur de la fraction q fois D sur D",
    "ligne 2, partie entière q, devant fois D sur D",
    "ligne 3, partie entière q",
    "ligne 1, numérateur de la fraction r sur D",
    "ligne 2, numérateur de la fraction r sur D",
    "ligne 3, numérateur de la fraction r sur D",
};
static_assert(std::size(NomsDesBoites) == Exercice::NombreDeBoites);

// A label's caption is a bare number or "?": its place goes in the description.
constexpr Description PlacesDesLibelles[] = {
    {"Label1", "ligne 1, numérateur N de la fraction à décomposer"},
    {"Label4", "ligne 1, dénominateur D de la fraction à décomposer"},
    {"Label7", "ligne 1, dénominateur de la fraction q fois D sur D"},
    {"Label9", "ligne 1, dénominateur de la fraction r sur D"},
    {"Label2", "ligne 2, numérateur N de la fraction à décomposer"},
    {"Label5", "ligne 2, dénominateur D de la fraction à décomposer"},
    {"Label8", "ligne 2, numérateur de la fraction D sur D"},
    {"Label10", "ligne 2, dénominateur de la fraction D sur D"},
    {"Label11", "ligne 2, dénominateur de la fraction r sur D"},
    {"Label3", "ligne 3, numérateur N de la fraction à décomposer"},
    {"Label6", "ligne 3, dénominateur D de la fraction à décomposer"},
    {"Label12", "ligne 3, dénominateur de la fraction r sur D"},
    {"Label31", "ligne 4, partie entière q"},
    {"Label32", "ligne 4, numérateur de la fraction réduite"},
    {"Label29", "ligne 4, dénominateur de la fraction réduite"},
    {"Label41", "essais au niveau 1"},
    {"Label42", "essais au niveau 2"},
    {"Label43", "essais au niveau 3"},
    {"Label21", "bonnes réponses au niveau 1"},
    {"Label22", "bonnes réponses au niveau 2"},
    {"Label23", "bonnes réponses au niveau 3"},
};
// An answer box as a reader sees it: Qt's own line edit interface, but with one attribute run
// over the whole text, where Qt's gives runs of no length; a reader reading the box by those
// runs loses its last digit.
class BoiteAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit BoiteAccessible(QLineEdit* boite)
        : QAccessibleWidget(boite, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Boite()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& texte) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, texte);
        if (!Boite()->isReadOnly()) Boite()->setText(texte);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Boite()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (index != 0 || !Boite()->hasSelectedText()) return;
        *debut = Boite()->selectionStart();
        *fin = *debut + Boite()->selectionLength();
    }
    int selectionCount() const override { return Boite()->hasSelectedText() ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override {
        if (index == 0) Boite()->deselect();
    }
    void setSelection(int index, int debut, int fin) override {
        if (index == 0) Boite()->setSelection(debut, fin - debut);
    }
    int cursorPosition() const override { return Boite()->cursorPosition(); }
    void setCursorPosition(int position) override { Boite()->setCursorPosition(position); }
    QString text(int debut, int fin) const override {
        const QString t = Boite()->text();
        if (fin < 0 || fin > t.size()) fin = static_cast<int>(t.size());
        return debut < 0 || debut >= fin ? QString() : t.mid(debut, fin - debut);
    }
    int characterCount() const override { return static_cast<int>(Boite()->text().size()); }
    // The text is centred in the box.
    QRect characterRect(int offset) const override {
        const QString t = Boite()->text();
        if (offset < 0 || offset >= t.size()) return QRect();
        const QFontMetrics fm(Boite()->font());
        const QRect r = Boite()->contentsRect();
        const int gauche = r.left() + (r.width() - fm.horizontalAdvance(t)) / 2 +
                           fm.horizontalAdvance(t.left(offset));
        const QRect local(gauche, r.top() + (r.height() - fm.height()) / 2,
                          fm.horizontalAdvance(t.at(offset)), fm.height());
        return QRect(Boite()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Boite()->cursorPositionAt(Boite()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {} // a few digits always fit
    QString attributes(int /*offset*/, int* debut, int* fin) const override {
        *debut = 0;
        *fin = characterCount();
        return QString();
    }

    void deleteText(int debut, int fin) override { replaceText(debut, fin, QString()); }
    void insertText(int offset, const QString& texte) override {
        replaceText(offset, offset, texte);
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        if (Boite()->isReadOnly()) return;
        Boite()->setText(Boite()->text().replace(debut, fin - debut, texte));
    }

private:
    QLineEdit* Boite() const { return static_cast<QLineEdit*>(widget()); }
};

// A reader keeps the states it has read of an object. When a hidden label is shown, Qt tells it
// "showing" but never "visible", so a label the reader saw hidden (row 4, the score) stays out
// of its reading of the window (Orca 43 and 48's flat review). The label gets a fresh
// accessible object as it is shown: one the reader knows nothing of, and reads anew.
class LibelleRemontre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Show && QAccessible::isActive())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objet))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
        return false;
    }
};

// The keys, said once at start-up as the description of the button that has the focus then.
// Not the window's description: Orca 48 and later do not speak it when the window is activated.
// Gone once the focus moves on within the window, since it comes back to Tirer after each check.
class ConsigneDeDepart : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason) return false;
        static_cast<QWidget*>(objet)->setAccessibleDescription(QString());
        objet->removeEventFilter(this);
        deleteLater();
        return false;
    }
};

QAccessibleInterface* FabriqueDesBoites(const QString& /*classe*/, QObject* objet) {
    if (auto* boite = dynamic_cast<TMemo*>(objet)) return new BoiteAccessible(boite);
    return nullptr;
}
} // namespace

void DecrirePourLecteursDEcran(TForm& fiche) {
    static const bool installee = (QAccessible::installFactory(&FabriqueDesBoites), true);
    (void)installee;
    // A bridge already running has made Qt's interfaces for the boxes while they were built.
    for (int n = 1; n <= Exercice::NombreDeBoites; ++n)
        if (auto* boite = fiche.Composant<TMemo>(QStringLiteral("Memo"), n))
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boite);
                i && !dynamic_cast<BoiteAccessible*>(i))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    if (auto* tirer = fiche.Composant<TButton>(QStringLiteral("Button1"))) {
        tirer->setAccessibleDescription(
            QString::fromUtf8("Tab pour aller de case en case, Entrée pour vérifier."));
        tirer->installEventFilter(new ConsigneDeDepart(tirer));
    }
    new TAnnonce(&fiche);
    for (int n = 1; n <= Exercice::NombreDeBoites; ++n)
        if (auto* boite = fiche.Composant<TMemo>(QStringLiteral("Memo"), n))
            boite->setAccessibleName(QString::fromUtf8(NomsDesBoites[n - 1]));
    auto* remontre = new LibelleRemontre(&fiche);
    for (QLabel* libelle : fiche.findChildren<QLabel*>()) libelle->installEventFilter(remontre);
    for (const Description& d : PlacesDesLibelles)
        if (auto* libelle = fiche.Composant<TLabel>(QString::fromLatin1(d.nom)))
            libelle->setAccessibleDescription(QString::fromUtf8(d.texte));
}
