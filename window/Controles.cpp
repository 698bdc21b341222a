// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

#include <utility>

QColor VersQColor(TColor couleur) {
    if (couleur == clWindowText) return QApplication::palette().color(QPalette::WindowText);
    return QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

QFont VersQFont(const Police& police) {
    const bool serif = police.face == Face::TimesNewRoman;
    QFont font;
#ifdef Q_OS_WIN
    // The form's own faces; "MS Sans Serif" is a bitmap face that modern Windows maps to its
    // scalable twin, named first so that the 27 and 37 pixel signs are not scaled bitmaps.
    font.setFamilies(serif ? QStringList{"Times New Roman", "Liberation Serif", "serif"}
                           : QStringList{"Microsoft Sans Serif", "MS Sans Serif", "Arial",
                                         "Liberation Sans", "sans-serif"});
#else
    // The metric twins of the Windows faces, by their one name: a list makes fontconfig resolve
    // every family in it at start-up (about 5 % of the start's instructions), and without them
    // fontconfig still substitutes a face of the same kind through the style hint.
    font.setFamily(serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
#endif
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(police.hauteur);
    font.setBold(police.gras);
    return font;
}

namespace {
// The upper half of Windows-1252 where it differs from Latin-1; 0 where the code is unused.
constexpr char16_t Ansi80A9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

unsigned char VersAnsi(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (Ansi80A9F[i] != 0 && Ansi80A9F[i] == c) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

char32_t DepuisAnsi(unsigned char code) {
    return code >= 0x80 && code < 0xA0 ? Ansi80A9F[code - 0x80] : code;
}

void ColorerFond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    p.setColor(QPalette::Base, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool ToucheDeTexte(const QKeyEvent* e) {
    constexpr auto raccourcis = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !e->text().isEmpty() && e->key() != Qt::Key_Delete && !(e->modifiers() & raccourcis);
}

namespace {
// Active and inactive only: a disabled control keeps the style's greyed text.
void ColorerTexte(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    for (auto groupe : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(groupe, role, couleur);
    w->setPalette(p);
}

// A key whose text a line edit would insert: it inserts Alt + letter (an Alt + letter whose
// button is disabled reaches the box) and AltGr's Ctrl+Alt, and refuses only Ctrl and Ctrl+Shift.
bool CaractereDeBoite(const QKeyEvent* e) {
    if (ToucheDeTexte(e)) return true;
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                                        Qt::MetaModifier);
    return !e->text().isEmpty() && e->key() != Qt::Key_Delete && mods != Qt::ControlModifier &&
           mods != (Qt::ControlModifier | Qt::ShiftModifier);
}
} // namespace

void TControl::SetFocus() {
    if (W->isHidden() || !W->isEnabled()) return;
    W->setFocus(Qt::OtherFocusReason);
}

void TControl::SetColor(TColor couleur) {
    Couleur = couleur;
    ColorerFond(W, VersQColor(couleur));
}

void TControl::SetFontColor(TColor couleur) {
    CouleurPolice = couleur;
    ColorerTexte(W, VersQColor(couleur));
}

// Labels

TLabel::TLabel(QWidget* parent, bool fixe) : QLabel(parent), TControl(this), EstFixe(fixe) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(fixe ? (Qt::AlignHCenter | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignTop));
}

void TLabel::SetCaption(const QString& caption) {
    Legende = caption;
    QString affiche = caption;
    affiche.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setText(affiche);
    if (!EstFixe) adjustSize();
}

// Answer boxes

TMemo::TMemo(QWidget* parent) : QLineEdit(parent), TControl(this) {
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // Characters arrive as key events only, so that the key slot sees each of them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TMemo::SetColor(TColor couleur) {
    TControl::SetColor(couleur);
    if (OnColorChange) OnColorChange(this);
}

void TMemo::keyPressEvent(QKeyEvent* e) {
    // A judged box takes nothing: Backspace or Delete there is the keyboard's click, so that a
    // pupil without a mouse can empty it for a new try where a click would.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (isReadOnly() && mods == Qt::NoModifier &&
        (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
        Cliquer(this);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        unsigned char key = 13;
        if (OnKeyPress) OnKeyPress(this, key);
        e->accept(); // never a line break, whatever the handler did
        return;
    }
    if (!CaractereDeBoite(e)) { // arrows, Delete, Home, shortcuts: as in any text box
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QList<uint> caracteres = e->text().toUcs4();
    if (caracteres.size() == 1) {
        const unsigned char avant = VersAnsi(caracteres[0]);
        unsigned char key = avant;
        if (OnKeyPress) OnKeyPress(this, key);
        if (key != 0 && key == avant) // the line edit's own typing, read-only state included
            QLineEdit::keyPressEvent(e);
        else
            Prendre(key, caracteres[0]);
    } else {
        Saisir(caracteres);
    }
    e->accept();
}

// A composed character comes as a commit string: it goes through the key slot like typing.
void TMemo::inputMethodEvent(QInputMethodEvent* e) {
    Saisir(e->commitString().toUcs4());
    e->accept();
}

// Each character in turn, as separate keystrokes would come.
void TMemo::Saisir(const QList<uint>& caracteres) {
    for (const char32_t c : caracteres) {
        const unsigned char avant = VersAnsi(c);
        unsigned char key = avant;
        if (OnKeyPress) OnKeyPress(this, key);
        Prendre(key, c);
    }
}

// What the box takes after the key slot: the typed character when the handler left its code,
// else the character of the code it put. A judged box takes nothing.
void TMemo::Prendre(unsigned char key, char32_t tape) {
    if (key == 0 || key == 13 || isReadOnly()) return;
    if (key == 8) {
        backspace();
        return;
    }
    const char32_t c = VersAnsi(tape) == key ? tape : DepuisAnsi(key);
    if (c == 0 || QChar::category(c) == QChar::Other_Control) return;
    insert(QString::fromUcs4(&c, 1));
}

void TMemo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Appuye = true;
    QLineEdit::mousePressEvent(e);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Appuye = true;
    QLineEdit::mouseDoubleClickEvent(e);
}

void TMemo::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !Appuye) return;
    Appuye = false;
    if (rect().contains(e->position().toPoint())) Cliquer(this);
}

// Buttons

TButton::TButton(QWidget* parent) : QPushButton(parent), TControl(this) {
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Cliquer(this); });
}

void TButton::SetCaption(const QString& caption) {
    Legende = caption;
    setText(caption);
}

QChar TButton::Accelerateur() const {
    for (qsizetype i = 0; i + 1 < Legende.size(); ++i) {
        if (Legende[i] != '&') continue;
        if (Legende[i + 1] == '&') {
            ++i;
            continue;
        }
        return Legende[i + 1].toLower();
    }
    return QChar();
}

void TButton::Click() {
    if (isEnabled()) click();
}

bool TButton::event(QEvent* e) {
    // Alt + the underlined letter clicks at once, without moving the focus.
    if (e->type() == QEvent::Shortcut) {
        Click();
        return true;
    }
    return QPushButton::event(e);
}

void TButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        Click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// The level group

// One level of the group.
class TNiveau : public QRadioButton {
public:
    TNiveau(const QString& texte, TRadioGroup* groupe) : QRadioButton(texte, groupe), G(groupe) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        G->ToucheSurUnNiveau([this, e] { QRadioButton::keyPressEvent(e); });
    }

private:
    TRadioGroup* const G;
};

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), TControl(this), Groupe(new QButtonGroup(this)) {
    Groupe->setExclusive(true);
    connect(Groupe, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche) IndexChange(id);
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    // One column, spread over the box below its caption, as the classic radio group does.
    const int hauteurTexte = QFontMetrics(font()).height();
    const int place = height() - hauteurTexte - 5;
    const int n = static_cast<int>(items.size());
    const int hauteur = n > 0 ? place / n : 0;
    const int marge = hauteurTexte + 1 + (n > 0 ? (place % n) / 2 : 0);
    for (int i = 0; i < n; ++i) {
        auto* bouton = new TNiveau(items[i], this);
        bouton->setGeometry(8, marge + i * hauteur, width() - 10, hauteur);
        bouton->setCursor(cursor());
        Groupe->addButton(bouton, i);
        Boutons.push_back(bouton);
        bouton->setFocusPolicy(Qt::ClickFocus);
    }
}

int TRadioGroup::ItemIndex() const {
    return Groupe->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= Count() || index == ItemIndex()) return;
    Item(index)->setChecked(true); // raises IndexChange inside this call
}

void TRadioGroup::IndexChange(int index) {
    // Tab reaches the group through its selected item only.
    for (int i = 0; i < Count(); ++i)
        Item(i)->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    if (DansUneTouche)
        ClicEnAttente = true;
    else
        Cliquer(this);
}

void TRadioGroup::ToucheSurUnNiveau(const std::function<void()>& traiter) {
    DansUneTouche = true;
    ClicEnAttente = false;
    traiter();
    DansUneTouche = false;
    if (std::exchange(ClicEnAttente, false)) Cliquer(this);
}

void TRadioGroup::SetFocus() {
    if (isHidden() || !isEnabled()) return;
    const int i = ItemIndex();
    if (i >= 0) Item(i)->setFocus(Qt::OtherFocusReason);
}

bool TRadioGroup::Focused() const {
    for (auto* b : Boutons)
        if (b->hasFocus()) return true;
    return false;
}

// The training box

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent), TControl(this) {
    setFocusPolicy(Qt::StrongFocus);
    // The value change, not the click: setting it from code must raise the event too.
    connect(this, &QCheckBox::toggled, this, [this] { Cliquer(this); });
}

// Bars and frame

TShape::TShape(QWidget* parent) : QWidget(parent), TControl(this) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TBevel::TBevel(QWidget* parent) : QFrame(parent), TControl(this) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Menu items

TMenuItem::TMenuItem(QWidget* fiche, const QString& caption, int raccourci)
    : QObject(fiche), Legende(caption), Raccourci(raccourci) {
    // Function keys F1 to F12, without Shift, Ctrl or Alt.
    const int touche =
        (raccourci >= ToucheF1 && raccourci <= ToucheF12) ? Qt::Key_F1 + (raccourci - ToucheF1) : 0;
    Touche = new QShortcut(QKeySequence(touche), fiche);
    Touche->setContext(Qt::WindowShortcut);
    Touche->setAutoRepeat(false);
    connect(Touche, &QShortcut::activated, this, [this] { Click(); });
}
