// The form surface: the control kinds the window is made of, each a standard Qt widget of its
// kind, with just the operations and effects the handlers rely on. Colours are $00BBGGRR values
// read back exactly as written; setting a level or the training box from code raises its click
// event inside the setter; controls are found by name ignoring letter case.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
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

enum class Face { SansSerif, TimesNewRoman };

struct Police {
    Face face;
    int hauteur; // character height in pixels
    bool gras;
    TColor couleur;
};

// Font faces with fallbacks for systems without the Windows fonts.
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

// A single-line answer box. Every typed character goes through OnKeyPress first, as an 8-bit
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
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
    void IndexChange(int index);
    QButtonGroup* Groupe;
    std::vector<QRadioButton*> Boutons;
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
    bool AutoPopup() const { return false; }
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

// Top-left of a window of the given outer size, centred on the desktop, never negative.
QPoint PositionAuCentre(const QRect& bureau, const QSize& exterieur);

// The window base: owns the controls, finds them by name, raises the activation event once,
// places itself at first show, and gives buttons their letter keys.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    void Inscrire(QObject* composant);
    // Ignores letter case: "label12" finds Label12.
    QObject* FindComponent(const QString& nom) const;
    template <class T> T* Composant(const QString& prefixe, int numero) const {
        return dynamic_cast<T*>(FindComponent(prefixe + QString::number(numero)));
    }
    template <class T> T* Composant(const QString& nom) const {
        return dynamic_cast<T*>(FindComponent(nom));
    }
    const QList<QObject*> Composants() const { return Ordre; }

    void SetColor(TColor couleur);
    TColor Color() const { return Couleur; }
    QSize TailleExterieure() const { return Exterieur; }
    void SetTailleExterieure(QSize exterieur) { Exterieur = exterieur; }

    TNotifyEvent OnActivate;
    bool DejaActive() const { return Active; }
    // The control that the first activation focuses: the first in tab order.
    void SetPremierControle(QWidget* controle) { Premier = controle; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Buttons, levels and the training box take their letter without Alt too.
    void AccepterLettres(QWidget* controle);

private:
    QHash<QString, QObject*> Noms;
    QList<QObject*> Ordre;
    TColor Couleur = CouleurNeutre;
    QSize Exterieur;
    QWidget* Premier = nullptr;
    bool Active = false;
    bool Place = false;
};

// Pins the Fusion style and a light palette, so that a desktop theme cannot change the
// pupil's colours.
void InitialiserApplication();
