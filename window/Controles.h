// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form surface: the control kinds the window is made of, each a standard Qt widget of its
// kind, with just the operations and effects the handlers rely on. Colours are $00BBGGRR values
// read back exactly as written; setting a level or the training box from code raises its click
// event inside the setter. The window that owns them and finds them by name is TForm (Fiche.h).
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QKeyEvent;
class QShortcut;

using TColor = std::uint32_t;
using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, unsigned char& Key)>;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
// A system colour, resolved against the application's palette when applied.
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor CouleurNeutre = 16764056;

// The colour as Qt draws it ($00BBGGRR: red in the low byte).
QColor VersQColor(TColor couleur);
// Paints a control's or the window's background.
void ColorerFond(QWidget* w, const QColor& couleur);

enum class Face { SansSerif, TimesNewRoman };

struct Police {
    Face face;
    int hauteur; // character height in pixels
    bool gras;
    TColor couleur;
};

// The face of a form font: the Windows faces on Windows, their metric twins elsewhere.
QFont VersQFont(const Police& police);

// What every control has: name, visibility, enabled state, height, focus, colours.
class TControl {
public:
    explicit TControl(QWidget* widget) : W(widget) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const { return W; }
    QString Name() const { return W->objectName(); }

    bool Visible() const { return !W->isHidden(); }
    void SetVisible(bool visible) { W->setVisible(visible); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // The control's own state, whatever its parent's.
    bool Enabled() const { return !W->testAttribute(Qt::WA_ForceDisabled); }
    virtual void SetEnabled(bool enabled) { W->setEnabled(enabled); }

    int Left() const { return W->x(); }
    int Top() const { return W->y(); }
    int Width() const { return W->width(); }
    int Height() const { return W->height(); }
    void SetHeight(int hauteur) { W->resize(W->width(), hauteur); }

    // Refused quietly on a hidden or disabled control, rather than raising.
    virtual void SetFocus();
    virtual bool Focused() const { return W->hasFocus(); }

    TColor Color() const { return Couleur; }
    virtual void SetColor(TColor couleur);
    TColor FontColor() const { return CouleurPolice; }
    void SetFontColor(TColor couleur);

    TNotifyEvent OnClick;

protected:
    void Cliquer(TObject* sender) {
        if (OnClick) OnClick(sender);
    }

    QWidget* const W;
    TColor Couleur = CouleurNeutre;
    TColor CouleurPolice = clWindowText;
};

class TLabel : public QLabel, public TControl {
public:
    TLabel(QWidget* parent, bool fixe);
    // The caption as written, CR LF included; shown with a plain line break.
    QString Caption() const { return Legende; }
    void SetCaption(const QString& caption);
    bool Fixe() const { return EstFixe; }

private:
    QString Legende;
    bool EstFixe;
};

// A key that types text and is no shortcut: no Ctrl, Alt or Meta, and not Delete.
bool ToucheDeTexte(const QKeyEvent* e);

// The 8-bit code of a character in the Windows ANSI code page (Windows-1252), 0 when it has
// none; and back, 0 for an unused code.
unsigned char VersAnsi(char32_t c);
char32_t DepuisAnsi(unsigned char code);

// A single-line answer box. Every typed character goes through OnKeyPress first, as its 8-bit
// code that the handler may replace; 0 drops it, and Enter is always dropped afterwards.
class TMemo : public QLineEdit, public TControl {
public:
    explicit TMemo(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& texte) { setText(texte); }
    void Clear() { clear(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool lectureSeule) { setReadOnly(lectureSeule); }
    int MaxLength() const { return maxLength(); }
    void SetColor(TColor couleur) override;

    TKeyPressEvent OnKeyPress;
    // Raised after each write of the background colour, the new colour in place.
    TNotifyEvent OnColorChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Saisir(const QList<uint>& caracteres);
    void Prendre(unsigned char key, char32_t tape);
    bool Appuye = false;
};

class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent);
    QString Caption() const { return Legende; }
    void SetCaption(const QString& caption);
    // The underlined letter, lower case, or 0.
    QChar Accelerateur() const;
    void Click();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString Legende;
};

// The level group: a captioned box of radio buttons in one column.
class TRadioGroup : public QGroupBox, public TControl {
public:
    explicit TRadioGroup(QWidget* parent);
    void SetItems(const QStringList& items);
    int Count() const { return static_cast<int>(Boutons.size()); }
    QRadioButton* Item(int i) const { return Boutons.at(static_cast<std::size_t>(i)); }
    QString Caption() const { return title(); }
    int ItemIndex() const;
    // Raises OnClick, with the new index in place, only when the index changes.
    void SetItemIndex(int index);
    void SetFocus() override;
    bool Focused() const override;

private:
    friend class TNiveau;
    void IndexChange(int index);
    // A key on a level: Qt's arrow keys check the next level, then move the focus to it; the
    // click waits for the focus, so that the handler's own focus move is the last, as with the
    // mouse.
    void ToucheSurUnNiveau(const std::function<void()>& traiter);
    QButtonGroup* Groupe;
    std::vector<QRadioButton*> Boutons;
    bool DansUneTouche = false;
    bool ClicEnAttente = false;
};

class TCheckBox : public QCheckBox, public TControl {
public:
    explicit TCheckBox(QWidget* parent);
    QString Caption() const { return text(); }
    bool Checked() const { return isChecked(); }
    // Raises OnClick, with the new state in place, only when the state changes.
    void SetChecked(bool coche) { setChecked(coche); }
};

// A filled rectangle whose brush and outline share one colour.
class TShape : public QWidget, public TControl {
public:
    explicit TShape(QWidget* parent);
};

// A lowered outline, not filled, that lets clicks through.
class TBevel : public QFrame, public TControl {
public:
    explicit TBevel(QWidget* parent);
};

// Windows virtual key codes of the function keys that menu items take as shortcuts.
constexpr int ToucheF1 = 112;
constexpr int ToucheF5 = 116;
constexpr int ToucheF10 = 121;
constexpr int ToucheF12 = 123;

// An item of a pop-up menu that never pops up: only its shortcut reaches it.
class TMenuItem : public QObject {
public:
    TMenuItem(QWidget* fiche, const QString& caption, int raccourci);
    QString Caption() const { return Legende; }
    int ShortCut() const { return Raccourci; }
    void Click() {
        if (OnClick) OnClick(this);
    }
    TNotifyEvent OnClick;

private:
    QString Legende;
    int Raccourci;
    QShortcut* Touche;
};

class TPopupMenu : public QObject {
public:
    explicit TPopupMenu(QObject* parent) : QObject(parent) {}
    std::vector<TMenuItem*> Items;
};

// A system command: the message's first parameter and the result it is given.
struct TWMSysCommand {
    std::uintptr_t WParam = 0;
    std::intptr_t Result = -1;
    bool Arrete = false; // stopped: no default processing
    unsigned CmdType() const { return static_cast<unsigned>(WParam & 0xFFFF); }
};
constexpr unsigned CommandeTaille = 0xF000;
