// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as built from its layout table, the start-up, and the control layer's semantics,
// each through real events.
#include "Fenetre.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>

using namespace Essai;

namespace {

QString Utf8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// Every control of the table, as the live widgets show it after start-up.
TEST_F(FenetreTest, EveryControlOfTheLayoutIsBuiltAsDescribed) {
    for (const DescriptionControle& d : DispositionForm1()) {
        SCOPED_TRACE(d.nom);
        QObject* objet = Form->FindComponent(Utf8(d.nom));
        ASSERT_NE(objet, nullptr);
        EXPECT_EQ(objet->objectName(), Utf8(d.nom));
        if (d.genre == Genre::MenuItem) {
            auto* item = dynamic_cast<TMenuItem*>(objet);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->Caption(), Utf8(d.texte));
            EXPECT_EQ(item->ShortCut(), d.raccourci);
            EXPECT_TRUE(static_cast<bool>(item->OnClick));
            continue;
        }
        auto* c = dynamic_cast<TControl*>(objet);
        ASSERT_NE(c, nullptr);
        QWidget* w = c->Widget();
        EXPECT_EQ(w->parentWidget(), Form.get()) << "every control is a direct child";
        EXPECT_EQ(c->Left(), d.left);
        EXPECT_EQ(c->Top(), d.top);
        const auto* label = dynamic_cast<TLabel*>(c);
        if (!label || label->Fixe()) {
            EXPECT_EQ(c->Width(), d.width);
            EXPECT_EQ(c->Height(), d.height);
        } else {
            // Sized to its text.
            EXPECT_EQ(w->size(), w->sizeHint());
        }
        EXPECT_EQ(c->Visible(), d.visible);
        EXPECT_EQ(c->Enabled(), d.enabled);
        EXPECT_EQ(static_cast<bool>(c->OnClick), d.onClick != nullptr);
        if (d.genre != Genre::Shape && d.genre != Genre::Bevel) {
            const QFontInfo police(w->font());
            EXPECT_EQ(police.pixelSize(), d.police.hauteur);
            EXPECT_EQ(police.bold(), d.police.gras);
            VerifierFaces(w, d.police.face == Face::TimesNewRoman);
        }
        switch (d.genre) {
        case Genre::Label:
            EXPECT_EQ(label->Caption(), Utf8(d.texte));
            EXPECT_EQ(label->FontColor(), d.police.couleur);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), VersQColor(d.police.couleur));
            EXPECT_EQ(label->alignment() & Qt::AlignHCenter, d.fixe ? Qt::AlignHCenter : 0);
            EXPECT_FALSE(label->autoFillBackground()) << "labels show the window's colour";
            break;
        case Genre::Memo: {
            auto* memo = dynamic_cast<TMemo*>(c);
            EXPECT_EQ(memo->MaxLength(), d.longueurMax);
            EXPECT_FALSE(memo->hasFrame());
            EXPECT_EQ(memo->alignment(), Qt::AlignCenter);
            EXPECT_TRUE(static_cast<bool>(memo->OnKeyPress));
            // Start-up replaced the layout's text and pale yellow.
            EXPECT_EQ(memo->Text(), QString());
            EXPECT_EQ(memo->Color(), CouleurNeutre);
            EXPECT_EQ(memo->palette().color(QPalette::Base), VersQColor(CouleurNeutre));
            EXPECT_EQ(memo->FontColor(), clWindowText);
            EXPECT_FALSE(memo->ReadOnly());
            break;
        }
        case Genre::Button: {
            auto* bouton = dynamic_cast<TButton*>(c);
            EXPECT_EQ(bouton->Caption(), Utf8(d.texte));
            EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);
            break;
        }
        case Genre::RadioGroup: {
            auto* groupe = dynamic_cast<TRadioGroup*>(c);
            EXPECT_EQ(groupe->Caption(), Utf8(d.titre));
            ASSERT_EQ(groupe->Count(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(groupe->Item(i)->text(), Utf8(d.texte).split('\n')[i]);
            EXPECT_EQ(groupe->ItemIndex(), d.itemIndex);
            break;
        }
        case Genre::CheckBox:
            EXPECT_EQ(dynamic_cast<TCheckBox*>(c)->Caption(), Utf8(d.texte));
            EXPECT_EQ(dynamic_cast<TCheckBox*>(c)->Checked(), d.checked);
            break;
        case Genre::Shape:
            EXPECT_EQ(c->Color(), d.couleur);
            EXPECT_EQ(w->palette().color(QPalette::Window), VersQColor(d.couleur));
            break;
        default:
            break;
        }
    }
}

TEST_F(FenetreTest, WindowCaptionSizeAndNumberedNames) {
    EXPECT_EQ(Form->windowTitle(), QString::fromUtf8("Partilo - Partie entière d'une fraction"));
    // A 750 x 470 client area; until the frame is known, 758 x 497 stands in for the outer size.
    EXPECT_EQ(Form->size(), QSize(750, 470));
    EXPECT_EQ(Form->TailleExterieure(), QSize(758, 497));
    EXPECT_EQ(Form->palette().color(QPalette::Window), QColor(152, 204, 255));
    EXPECT_EQ(Form->Color(), CouleurNeutre);
    // The numbers the handlers compose exist, and those that carry no meaning do not.
    for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18,
                  19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 41, 42, 43})
        EXPECT_NE(Label(n), nullptr) << "Label" << n;
    for (int n : {14, 26, 27, 34, 35, 36, 37, 38, 39, 40})
        EXPECT_EQ(Label(n), nullptr) << "Label" << n;
    EXPECT_EQ(Label(20)->Caption(), QString(QChar(215)));
    EXPECT_EQ(Form->PopupMenu1->Items.size(), 3u);
    QStyle* style = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
    EXPECT_EQ(style->name().toLower(), QStringLiteral("fusion"));
}

TEST_F(FenetreTest, StartsIdleInTrainingModeWithEmptyNeutralBoxes) {
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    EXPECT_EQ(Exercice::Entrainement, 1);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Label(n)->Caption(), "?") << n;
    for (int n = 28; n <= 32; ++n) EXPECT_FALSE(Label(n)->Visible()) << n;
    EXPECT_FALSE(Form->Shape7->Visible());
    EXPECT_EQ(Form->Bevel1->Height(), 360);
    for (int n : {15, 16, 41, 42, 43, 21, 22, 23}) EXPECT_FALSE(Label(n)->Visible()) << n;
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(Form->CheckBox1->Checked());
    // The layout's message keeps the space before its line break; only CR LF becomes a break.
    EXPECT_EQ(
        Form->Label13->Caption(),
        QString::fromUtf8("Tu peux corriger tes erreurs tant \r\nque tu n'as pas vu la réponse."));
    EXPECT_EQ(
        Form->Label13->text(),
        QString::fromUtf8("Tu peux corriger tes erreurs tant \nque tu n'as pas vu la réponse."));
}

// The window as the program starts it: shown, never asked to become active. It holds the
// layout's values until its first activation, which the platform gives it by itself; then it
// is ready for the keyboard.
class DemarrageTest : public FenetreTest {
protected:
    void SetUp() override { Creer(); }
};

TEST_F(DemarrageTest, ShownWithoutBeingActivatedItStartsAtItsFirstActivation) {
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), QString(Memo(n)->MaxLength(), '9')) << "cut to its length " << n;
        EXPECT_EQ(Memo(n)->Color(), CouleurBoiteDisposition) << n;
    }
    EXPECT_EQ(Exercice::Entrainement, 0);
    EXPECT_FALSE(Form->DejaActive());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_TRUE(Form->DejaActive());
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), CouleurNeutre) << n;
    }
    EXPECT_EQ(Exercice::Entrainement, 1);
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    ASSERT_EQ(NomDuFocus(), "Button1");
    HeureDuTest = HeureDeLExercice(0, 7, 5, 3);
    Touche(Qt::Key_Return);
    EXPECT_EQ(Label(1)->Caption(), "38");
    EXPECT_EQ(NomDuFocus(), "Memo1");
}

TEST_F(FenetreTest, TabGoesThroughTheBoxesRowByRow) {
    Form->Button2->SetEnabled(true);
    Form->Button3->SetEnabled(true);
    Form->Button1->SetFocus();
    QStringList ordre{NomDuFocus()};
    for (int i = 0; i < 11; ++i) {
        Touche(Qt::Key_Tab);
        ordre << NomDuFocus();
    }
    EXPECT_EQ(ordre.join(' '), "Button1 Memo1 Memo4 Memo2 Memo5 Memo3 Memo6 Button2 Button3 "
                               "RadioGroup1 CheckBox1 Button1");
    // Through the group, Tab stops at the selected level only, whichever it is.
    Form->RadioGroup1->SetItemIndex(2);
    Form->Button3->SetFocus();
    Touche(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Form->RadioGroup1->Item(2));
    Touche(Qt::Key_Tab);
    EXPECT_EQ(NomDuFocus(), "CheckBox1");
}

TEST_F(FenetreTest, LookupIgnoresLetterCase) {
    QObject* label12 = Form->FindComponent("Label12");
    ASSERT_NE(label12, nullptr);
    EXPECT_EQ(Form->FindComponent("label12"), label12);
    EXPECT_EQ(Form->FindComponent("LABEL12"), label12);
    EXPECT_EQ(Form->Composant<TLabel>("label", 12), label12);
    EXPECT_EQ(Form->FindComponent("changerDEmodedetravail1"), Form->PopupMenu1->Items[1]);
    EXPECT_EQ(Form->FindComponent("Label14"), nullptr);
    EXPECT_EQ(Form->Composant<TMemo>("Label", 12), nullptr) << "the kind is checked too";
}

// The level group and the training box raise their click inside the setter, with the new value
// in place, once per change, and the pupil's clicks raise the same event.
TEST_F(FenetreTest, ClickEventOnlyOnAChangeAndInsideTheSetter) {
    struct Appel {
        int valeur;
        bool dansLeSetter;
    };
    std::vector<Appel> niveaux, modes;
    bool dansLeSetter = false;
    Form->RadioGroup1->OnClick = [&](TObject*) {
        niveaux.push_back({Form->RadioGroup1->ItemIndex(), dansLeSetter});
    };
    Form->CheckBox1->OnClick = [&](TObject*) {
        modes.push_back({Form->CheckBox1->Checked() ? 1 : 0, dansLeSetter});
    };
    dansLeSetter = true;
    Form->RadioGroup1->SetItemIndex(2);
    Form->RadioGroup1->SetItemIndex(2);
    Form->CheckBox1->SetChecked(false);
    Form->CheckBox1->SetChecked(false);
    dansLeSetter = false;
    ASSERT_EQ(niveaux.size(), 1u);
    EXPECT_EQ(niveaux[0].valeur, 2);
    EXPECT_TRUE(niveaux[0].dansLeSetter);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].valeur, 0);
    EXPECT_TRUE(modes[0].dansLeSetter);

    Cliquer(Form->RadioGroup1->Item(2)); // already selected: nothing
    EXPECT_EQ(niveaux.size(), 1u);
    Cliquer(Form->RadioGroup1->Item(1));
    ASSERT_EQ(niveaux.size(), 2u);
    EXPECT_EQ(niveaux[1].valeur, 1);
    Touche(Qt::Key_Down); // arrows move the selection like a click
    ASSERT_EQ(niveaux.size(), 3u);
    EXPECT_EQ(niveaux[2].valeur, 2);

    Cliquer(Form->CheckBox1);
    Form->CheckBox1->SetFocus();
    Touche(Qt::Key_Space);
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].valeur, 1);
    EXPECT_EQ(modes[2].valeur, 0);
}

// What the box's key slot gets and what the box then takes.
TEST_F(FenetreTest, KeySlotDropsReplacesAndAlwaysDropsEnter) {
    TMemo* boite = Memo(1);
    std::vector<int> codes;
    boite->OnKeyPress = [&](TObject* sender, unsigned char& key) {
        EXPECT_EQ(sender, boite);
        codes.push_back(key);
        if (key == 'a') key = 0;
        if (key == '1') key = '2';
    };
    boite->SetFocus();
    Taper("a1b3");
    Touche(Qt::Key_Return);
    Touche(Qt::Key_Enter);
    EXPECT_EQ(boite->Text(), "2b3");
    Touche(Qt::Key_Backspace);
    EXPECT_EQ(boite->Text(), "2b");
    EXPECT_EQ(codes, (std::vector<int>{'a', '1', 'b', '3', 13, 13, 8}));
    // Keys that type nothing behave as in any text box and do not reach the slot.
    Touche(Qt::Key_Home);
    Touche(Qt::Key_Delete);
    EXPECT_EQ(boite->Text(), "b");
    EXPECT_EQ(codes.size(), 7u);
    // An 8-bit character arrives as its code.
    QKeyEvent eAigu(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
    QApplication::sendEvent(boite, &eAigu);
    EXPECT_EQ(codes.back(), 0xE9);
    EXPECT_EQ(boite->Text(), QString::fromUtf8("éb")); // typed at the start, after Home
}

// The slot holds the character's code in the Windows ANSI code page, where "€" and "œ" of
// French keyboards have one outside Latin-1; a code the handler puts is typed as its character,
// and typing that character gives the same code back.
TEST_F(FenetreTest, KeySlotCodesAreTheWindowsAnsiCodePage) {
    TMemo* boite = Memo(1);
    int recu = -1;
    unsigned char remplacant = 0;
    boite->OnKeyPress = [&](TObject*, unsigned char& key) {
        recu = key;
        if (remplacant != 0) key = remplacant;
    };
    const auto taper = [&](const QString& texte) {
        boite->Clear();
        recu = -1;
        QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, texte, Qt::NoModifier);
        return boite->Text();
    };
    struct Cas {
        const char* texte;
        int code;
    };
    for (const Cas c :
         {Cas{"€", 0x80}, Cas{"œ", 0x9C}, Cas{"Œ", 0x8C}, Cas{"’", 0x92}, Cas{"é", 0xE9},
          Cas{"ÿ", 0xFF}, Cas{"A", 0x41}, Cas{"ĉ", 0}, Cas{"\u0080", 0}, Cas{"😀", 0}}) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromUtf8(c.texte);
        EXPECT_EQ(taper(texte), c.code != 0 ? texte : QString()) << "left as it came";
        EXPECT_EQ(recu, c.code);
    }
    int caracteres = 0;
    for (int code = 1; code < 256; ++code) {
        if (code == 8 || code == 13) continue;
        SCOPED_TRACE(code);
        remplacant = static_cast<unsigned char>(code);
        const QString texte = taper(QStringLiteral("a"));
        remplacant = 0;
        const bool inutilise = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 ||
                               code == 0x9D || code < 0x20 || code == 0x7F;
        if (inutilise) {
            EXPECT_EQ(texte, QString()) << "no character, or a control one";
            continue;
        }
        ASSERT_EQ(texte.size(), 1);
        ++caracteres;
        EXPECT_EQ(taper(texte), texte);
        EXPECT_EQ(recu, code) << "back to its code";
    }
    EXPECT_EQ(caracteres, 218);
}

TEST_F(FenetreTest, ReadOnlyBoxStillTakesFocusClicksAndKeys) {
    TMemo* boite = Memo(1); // room for three characters: nothing refused for length
    boite->SetText("7");
    boite->SetReadOnly(true);
    int clics = 0;
    std::vector<int> codes;
    boite->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, boite);
        ++clics;
    };
    // A handler that replaces keys: the box must not take the replacements either.
    boite->OnKeyPress = [&](TObject*, unsigned char& key) {
        codes.push_back(key);
        if (key == 'x') key = 8;
        if (key == '5') key = '6';
    };
    Cliquer(boite);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(Focus(), boite);
    Taper("5x");
    Touche(Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_2, QStringLiteral("^2"), Qt::NoModifier);
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("x5"));
    QApplication::sendEvent(boite, &compose);
    EXPECT_EQ(codes, (std::vector<int>{'5', 'x', 13, '^', '2', 'x', '5'}));
    EXPECT_EQ(boite->Text(), "7");
    // A right click or a press that ends outside the box is no click.
    QTest::mouseClick(boite, Qt::RightButton);
    QTest::mousePress(boite, Qt::LeftButton);
    QTest::mouseRelease(boite, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(clics, 1);
}

TEST_F(FenetreTest, ButtonsByMouseKeysAndLetters) {
    int tirer = 0, verifier = 0;
    Form->Button1->OnClick = [&](TObject*) { ++tirer; };
    Form->Button2->OnClick = [&](TObject*) { ++verifier; };
    Form->Button1->SetFocus();
    Touche(Qt::Key_Return);
    Touche(Qt::Key_Space);
    Cliquer(Form->Button1);
    EXPECT_EQ(tirer, 3);
    Touche(Qt::Key_T); // the letter alone on a button
    Form->RadioGroup1->SetFocus();
    Touche(Qt::Key_T); // on a level
    Form->CheckBox1->SetFocus();
    Touche(Qt::Key_T, Qt::ShiftModifier); // on the training box, capital too
    EXPECT_EQ(tirer, 6);
    Memo(1)->SetFocus();
    Touche(Qt::Key_T, Qt::AltModifier); // Alt + letter from a box
    EXPECT_EQ(tirer, 7);
    Touche(Qt::Key_T); // the letter alone in a box is typed (and filtered), not a click
    EXPECT_EQ(tirer, 7);
    // Never while disabled.
    Touche(Qt::Key_V, Qt::AltModifier);
    Form->Button1->SetFocus();
    Touche(Qt::Key_V);
    Cliquer(Form->Button2);
    EXPECT_EQ(verifier, 0);
    Form->Button2->SetEnabled(true);
    Touche(Qt::Key_V);
    Touche(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(verifier, 2);
}

// The pop-up menu never opens, but its three keys reach their items from anywhere.
TEST_F(FenetreTest, MenuShortcutsFromAnyControlAndNoPopup) {
    std::vector<QString> items;
    for (TMenuItem* item : Form->PopupMenu1->Items)
        item->OnClick = [&items, item](TObject*) { items.push_back(item->objectName()); };
    for (QWidget* depart : std::initializer_list<QWidget*>{Memo(1), Form->Button1}) {
        SCOPED_TRACE(depart->objectName().toStdString());
        items.clear();
        depart->setFocus();
        Touche(Qt::Key_F10);
        Touche(Qt::Key_F5);
        Touche(Qt::Key_F1);
        Touche(Qt::Key_F10, Qt::ShiftModifier);
        Touche(Qt::Key_F5, Qt::ControlModifier);
        Touche(Qt::Key_F1, Qt::AltModifier);
        EXPECT_EQ(items, (std::vector<QString>{"RAZ1", "Changerdemodedetravail1", "Aide1"}));
        EXPECT_EQ(Focus(), depart);
    }
    // Through the window, as from a mouse: the platform's right click is what raises a context
    // menu, which an answer box, as any line edit, would otherwise open.
    for (QWidget* w : std::initializer_list<QWidget*>{Form.get(), Memo(2), Form->Button1}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QPoint centre = w == Form.get() ? QPoint(700, 440) : w->rect().center();
        QTest::mouseClick(Form->windowHandle(), Qt::RightButton, {}, w->mapTo(Form.get(), centre));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(FenetreTest, ActivationRunsOnce) {
    ASSERT_TRUE(Form->DejaActive());
    Memo(1)->SetText("5");
    Exercice::Entrainement = 0;
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(Memo(1)->Text(), "5");
    EXPECT_EQ(Exercice::Entrainement, 0);
}

TEST_F(FenetreTest, SystemCommandsRefuseOnlyResizing) {
    struct Cas {
        unsigned code;
        bool arrete;
    };
    const std::vector<Cas> cas = {
        {0xF000, true},  {0xF001, true},  {0xF002, true},  {0xF003, true},  {0xF004, true},
        {0xF005, true},  {0xF006, true},  {0xF007, true},  {0xF008, true},  {0xF00F, true},
        {0xF010, false}, {0xF012, false}, {0xF020, false}, {0xF030, false}, {0xF060, false},
        {0xF100, false}, {0xF120, false}, {0xE000, false},
    };
    for (const Cas& c : cas) {
        TWMSysCommand message;
        message.WParam = 0x12340000u | c.code; // the command is the low 16 bits
        EXPECT_EQ(Form->WMSysCommand(message), c.arrete) << std::hex << c.code;
        EXPECT_EQ(message.Arrete, c.arrete) << std::hex << c.code;
        if (c.arrete) {
            EXPECT_EQ(message.Result, 0) << std::hex << c.code;
        }
    }
#ifdef Q_OS_WIN
    // On Windows the refusal above holds the size: no size hint may stop the maximise.
    EXPECT_EQ(Form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
#else
    // Outside Windows the window can grow, so that managers offer maximise, and goes back to
    // its size itself.
    EXPECT_EQ(Form->minimumSize(), TailleDuClient());
    EXPECT_EQ(Form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
#endif
}

#ifndef Q_OS_WIN
TEST_F(FenetreTest, ResizedBackUnlessMaximised) {
    const QSize normale = TailleDuClient();
    Form->resize(900, 570); // as a border drag or another client's request leaves it
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->size() == normale; }));

    Form->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->size().width() > normale.width(); }));
    QTest::qWait(400); // longer than the return to the normal size takes
    EXPECT_TRUE(Form->isMaximized());
    EXPECT_GT(Form->width(), normale.width());
    EXPECT_EQ(Memo(1)->geometry(), QRect(171, 29, 46, 33)); // controls keep their place

    Form->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->size() == normale; }));
}
#endif

TEST_F(FenetreTest, CentredOnTheDesktopNeverAboveOrLeftOfIt) {
    const QSize exterieur = TailleExterieureDeLaFiche();
    struct Cas {
        QRect bureau;
        QPoint attendu;
    };
    const std::vector<Cas> cas = {
        {QRect(0, 0, 1280, 800), QPoint(261, 151)},
        {QRect(0, 0, 1281, 801), QPoint(261, 152)},
        {QRect(0, 0, 640, 480), QPoint(0, 0)},
        {QRect(0, 0, 1024, 400), QPoint(133, 0)},
        {QRect(0, 0, 759, 498), QPoint(0, 0)},
        {QRect(0, 0, 3840, 1080), QPoint(1541, 291)},
        // Desktops that do not start at 0,0: a monitor right of, or left of and above, another.
        {QRect(1920, 0, 1280, 800), QPoint(2181, 151)},
        {QRect(-1280, -200, 1280, 800), QPoint(-1019, -49)},
        {QRect(100, 50, 640, 480), QPoint(100, 50)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PositionAuCentre(c.bureau, exterieur), c.attendu)
            << c.bureau.width() << "x" << c.bureau.height() << "+" << c.bureau.x() << "+"
            << c.bureau.y();
    const QRect bureau = Form->screen()->virtualGeometry();
    EXPECT_EQ(Form->pos(), PositionAuCentre(bureau, exterieur));
}

// Centred at its first show only: a window the pupil moved, then hid and showed again, or
// minimised and restored, stays where it was put.
TEST_F(FenetreTest, PlacedAtItsFirstShowOnly) {
    const QPoint ailleurs = Form->pos() + QPoint(40, 30);
    Form->move(ailleurs);
    Form->hide();
    Form->show();
    EXPECT_EQ(Form->pos(), ailleurs);
    Form->showMinimized();
    Form->showNormal();
    EXPECT_EQ(Form->pos(), ailleurs);
}
