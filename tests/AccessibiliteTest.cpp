// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technologies get from the window, read through Qt's accessibility interfaces
// as a screen reader's bridge reads them: the boxes' names, their verdicts in words in step
// with their colours, and the labels' captions and places. The change events that carry a new
// verdict need a platform bridge: the AT-SPI test checks them.
#include "Accessibilite.h"
#include "Annonces.h"
#include "Fenetre.h"

#include <QAccessible>
#include <QDialog>
#include <QImage>

#include <optional>
#include <utility>

using namespace Essai;

namespace {

class AccessibiliteTest : public FenetreTest {
protected:
    static QAccessibleInterface* Interface(QObject* o) {
        return QAccessible::queryAccessibleInterface(o);
    }
    static QString Nom(QObject* o) { return Interface(o)->text(QAccessible::Name); }
    static QString Description(QObject* o) { return Interface(o)->text(QAccessible::Description); }

    // Each box says in words what its colour shows.
    void VerifierVerdicts(const char* etape) {
        SCOPED_TRACE(etape);
        for (int n = 1; n <= 6; ++n) {
            const TColor c = Memo(n)->Color();
            const bool revelee =
                c == CouleurNeutre && Memo(n)->FontColor() == clRed && !Memo(n)->Text().isEmpty();
            const QString attendu = c == clLime  ? QStringLiteral("juste")
                                    : c == clRed ? QStringLiteral("faux")
                                    : revelee    ? QString::fromUtf8(ReponseDonnee)
                                                 : QString();
            ASSERT_TRUE(c == clLime || c == clRed || c == CouleurNeutre) << "Memo" << n;
            EXPECT_EQ(Description(Memo(n)), attendu) << "Memo" << n;
        }
    }
};

const char* const NomsAttendus[] = {
    "ligne 1, numérateur de la fraction q fois D sur D", // Memo1
    "ligne 2, partie entière q, devant fois D sur D",    // Memo2
    "ligne 3, partie entière q",                         // Memo3
    "ligne 1, numérateur de la fraction r sur D",        // Memo4
    "ligne 2, numérateur de la fraction r sur D",        // Memo5
    "ligne 3, numérateur de la fraction r sur D",        // Memo6
};

TEST_F(AccessibiliteTest, BoxesAreNamedByTheirPlaceAndReachableFromTheWindow) {
    QAccessibleInterface* fenetre = Interface(Form.get());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->text(QAccessible::Name), Form->windowTitle());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        QAccessibleInterface* boite = Interface(Memo(n));
        ASSERT_NE(boite, nullptr);
        EXPECT_EQ(boite->role(), QAccessible::EditableText);
        EXPECT_EQ(boite->text(QAccessible::Name), QString::fromUtf8(NomsAttendus[n - 1]));
        EXPECT_EQ(boite->text(QAccessible::Description), QString()) << "unjudged at start-up";
        EXPECT_GE(fenetre->indexOfChild(boite), 0) << "a direct child in the tree";
        EXPECT_EQ(boite->parent(), fenetre);
    }
}

// A reader that reads a box by its attribute runs gets the whole number: one run over the
// text, not runs of no length. Pasted text through the interface is refused once judged.
TEST_F(AccessibiliteTest, BoxTextReadsWholeAndEditsOnlyWhileEditable) {
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6));
    Ecrire(1, "48");
    QAccessibleInterface* boite = Interface(Memo(1));
    QAccessibleTextInterface* texte = boite->textInterface();
    ASSERT_NE(texte, nullptr);
    ASSERT_NE(boite->editableTextInterface(), nullptr);
    EXPECT_EQ(texte->characterCount(), 2);
    EXPECT_EQ(texte->text(0, -1), "48");
    EXPECT_EQ(boite->text(QAccessible::Value), "48");
    for (int offset : {0, 1}) {
        int debut = -1, fin = -1;
        texte->attributes(offset, &debut, &fin);
        EXPECT_EQ(debut, 0) << offset;
        EXPECT_EQ(fin, 2) << offset;
    }
    int debut = -1, fin = -1;
    EXPECT_EQ(texte->textAtOffset(1, QAccessible::LineBoundary, &debut, &fin), "48");
    EXPECT_EQ(texte->cursorPosition(), 2);
    const QRect premier = texte->characterRect(0), second = texte->characterRect(1);
    EXPECT_TRUE(Memo(1)->rect().contains(Memo(1)->mapFromGlobal(premier.center())));
    EXPECT_LT(premier.left(), second.left());
    EXPECT_TRUE(boite->state().editable);

    boite->editableTextInterface()->replaceText(0, 2, "12");
    EXPECT_EQ(Memo(1)->Text(), "12");
    Cliquer(Form->Button2); // judged, so read-only
    boite->editableTextInterface()->replaceText(0, 2, "48");
    EXPECT_EQ(Memo(1)->Text(), "12");
    EXPECT_TRUE(boite->state().readOnly);
    EXPECT_FALSE(boite->state().editable);
}

// Labels keep their caption as their name; the number labels say their place besides.
TEST_F(AccessibiliteTest, LabelsKeepTheirCaptionAsNameAndDescribeTheirPlace) {
    HeureDuTest = HeureDeLExercice(0, 5, 3, 2); // 17/5
    Cliquer(Form->Button1);
    for (const DescriptionControle& d : DispositionForm1()) {
        if (d.genre != Genre::Label) continue;
        SCOPED_TRACE(d.nom);
        auto* label = Form->Composant<TLabel>(QString::fromUtf8(d.nom));
        EXPECT_EQ(Nom(label), label->text());
        EXPECT_EQ(Interface(label)->role(), QAccessible::StaticText);
    }
    EXPECT_EQ(Nom(Label(1)), "17");
    EXPECT_EQ(Nom(Label(4)), "5");
    EXPECT_EQ(Description(Label(1)),
              QString::fromUtf8("ligne 1, numérateur N de la fraction à décomposer"));
    EXPECT_EQ(Description(Label(10)),
              QString::fromUtf8("ligne 2, dénominateur de la fraction D sur D"));
    EXPECT_EQ(Description(Label(29)),
              QString::fromUtf8("ligne 4, dénominateur de la fraction réduite"));
    EXPECT_EQ(Description(Label(43)), QString::fromUtf8("essais au niveau 3"));
    EXPECT_EQ(Description(Label(21)), QString::fromUtf8("bonnes réponses au niveau 1"));
    // Every number label of rows 1 to 4 and of the score says where it is.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 29, 31, 32, 41, 42, 43, 21, 22, 23})
        EXPECT_FALSE(Description(Label(n)).isEmpty()) << "Label" << n;
    EXPECT_EQ(Description(Form->Label13), QString()) << "the mode message says it all";
    EXPECT_EQ(Nom(Form->Button1), "Tirer");
    EXPECT_EQ(Nom(Form->CheckBox1), QString::fromUtf8("Entraînement"));
}

// Through a whole exercise, every path that paints a box words it the same.
// The keys are told once, with the button that has the focus at start-up: the focus comes back
// to Tirer after every check, and the hint must not be heard each time.
TEST_F(AccessibiliteTest, TheKeysAreToldWithTirerAtStartUpOnly) {
    const QString consigne =
        QString::fromUtf8("Tab pour aller de case en case, Entrée pour vérifier.");
    EXPECT_EQ(Description(Form->Button1), consigne);
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6)); // 54/8 = 48/8 + 6/8 = 6 × 8/8 + 6/8 = 6 + 6/8
    EXPECT_EQ(Description(Form->Button1), QString()) << "after the first draw";
    for (const auto& [n, texte] :
         {std::pair{1, "48"}, {2, "6"}, {3, "6"}, {4, "6"}, {5, "6"}, {6, "6"}})
        Ecrire(n, texte);
    QTest::keyClick(Memo(6), Qt::Key_Return);
    ASSERT_TRUE(Form->Button1->hasFocus()) << "all right: the focus is back on Tirer";
    EXPECT_EQ(Description(Form->Button1), QString()) << "after a check";
}

// Another window takes the focus just after start-up (a second program, a dialog) and the
// pupil comes back: Tirer gets the focus again and is heard with the keys, which nobody has
// heard yet. The focus leaving with the window is not the focus moving on within it.
enum class Ailleurs { AutreFenetre, Dialogue };
void PrintTo(Ailleurs a, std::ostream* os) {
    *os << (a == Ailleurs::AutreFenetre ? "another window" : "a dialog");
}
class RetourTest : public AccessibiliteTest, public ::testing::WithParamInterface<Ailleurs> {};

TEST_P(RetourTest, TheKeysAreStillToldWhenThePupilComesBack) {
    const QString consigne =
        QString::fromUtf8("Tab pour aller de case en case, Entrée pour vérifier.");
    ASSERT_TRUE(Form->Button1->hasFocus());
    std::unique_ptr<QWidget> autre;
    if (GetParam() == Ailleurs::AutreFenetre) {
        autre = std::make_unique<QWidget>();
    } else {
        autre = std::make_unique<QDialog>(Form.get());
    }
    autre->resize(200, 100);
    autre->show();
    autre->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == autre.get(); }))
        << "the other window never took the focus";
    ASSERT_FALSE(Form->Button1->hasFocus());
    // The dialog is closed; the other window stays open. Either way the platform (the window
    // manager on a desktop) gives the form back its activation.
    if (GetParam() == Ailleurs::Dialogue) autre->close();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(Focus(), Form->Button1);
    EXPECT_EQ(Nom(Form->Button1), "Tirer");
    EXPECT_EQ(Description(Form->Button1), consigne);
    // Once the pupil moves on within the window, the keys are not told again.
    Touche(Qt::Key_Tab);
    ASSERT_NE(Focus(), Form->Button1);
    EXPECT_EQ(Description(Form->Button1), QString());
}

INSTANTIATE_TEST_SUITE_P(Accessibilite, RetourTest,
                         ::testing::Values(Ailleurs::AutreFenetre, Ailleurs::Dialogue),
                         [](const auto& info) {
                             return info.param == Ailleurs::AutreFenetre ? "AnotherWindow"
                                                                         : "ADialog";
                         });

TEST_F(AccessibiliteTest, VerdictInWordsFollowsTheColourAtEveryStep) {
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 3, 2)); // 17/5 = 15/5 + 2/5 = 3 × 5/5 + 2/5 = 3 + 2/5
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("draw"));
    Ecrire(1, "15");
    Ecrire(2, "3");
    Ecrire(4, "7");
    Ecrire(5, "2");
    Cliquer(Form->Button2); // incomplete: Memo3 and Memo6 left empty
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("incomplete"));
    EXPECT_EQ(Description(Memo(1)), "juste");
    EXPECT_EQ(Description(Memo(4)), "faux");
    EXPECT_EQ(Description(Memo(3)), QString());
    Ecrire(3, "3");
    Ecrire(6, "2");
    Cliquer(Form->Button2);
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("wrong"));
    Cliquer(Memo(4)); // training: the click empties the box for a new try
    EXPECT_EQ(Description(Memo(4)), QString());
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("emptied"));
    Ecrire(4, "8");
    Cliquer(Form->Button2);
    EXPECT_EQ(Description(Memo(4)), "faux");
    Cliquer(Form->Button3); // the corrected box has no verdict colour, but says what it holds
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("revealed"));
    EXPECT_EQ(Description(Memo(4)), QString::fromUtf8(ReponseDonnee));
    EXPECT_EQ(Description(Memo(1)), "juste");
    Cliquer(Form->RadioGroup1->Item(1));
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("level change"));
    ASSERT_NO_FATAL_FAILURE(Tirer(2, 10, 1));
    Remplir({"20", "10", "10", "1", "1", "1"});
    Touche(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("all right"));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Description(Memo(n)), "juste") << n;
    Touche(Qt::Key_F5);
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("F5"));
}

// A revealed box says so while it shows the expected value, and no longer once a command or a
// draw has emptied it, in both modes. At level 1 in training mode F10 empties the boxes without
// painting them: only the emptying itself can take the mark off.
struct CasDeMarque {
    const char* nom;
    bool test;
    std::optional<Reinitialisation> quoi; // none: a draw
};
void PrintTo(const CasDeMarque& c, std::ostream* os) {
    *os << c.nom;
}
const CasDeMarque Marques[] = {
    {"F10Entrainement", false, Reinitialisation::F10},
    {"F10Test", true, Reinitialisation::F10},
    {"F5Entrainement", false, Reinitialisation::F5},
    {"TirageEntrainement", false, std::nullopt},
    {"NiveauTest", true, Reinitialisation::Niveau},
    {"ModeEntrainement", false, Reinitialisation::Entrainement},
};

class MarqueTest : public AccessibiliteTest, public ::testing::WithParamInterface<CasDeMarque> {};

TEST_P(MarqueTest, TheRevealsMarkGoesWithTheValue) {
    const CasDeMarque& c = GetParam();
    if (c.test) {
        ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    }
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 3, 2));
    Remplir({"15", "3", "3", "7", "2", "2"});
    Cliquer(Form->Button2);
    Cliquer(Form->Button3);
    ASSERT_EQ(Description(Memo(4)), QString::fromUtf8(ReponseDonnee));
    if (c.quoi) {
        Reinitialiser(*c.quoi);
    } else {
        ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    }
    ASSERT_EQ(Memo(4)->Text(), QString());
    EXPECT_EQ(Description(Memo(4)), QString());
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("emptied"));
}

INSTANTIATE_TEST_SUITE_P(Accessibilite, MarqueTest, ::testing::ValuesIn(Marques),
                         [](const auto& info) { return std::string(info.param.nom); });

// The window's announcements as this build sends them. The events themselves reach only a
// platform bridge, which the offscreen platform has none of: the AT-SPI and Orca checks hear
// them, and AnnoncesTest on a real platform.
class AnnonceTest : public AccessibiliteTest {
protected:
    void SetUp() override {
        AccessibiliteTest::SetUp();
        Annonce = TAnnonce::De(*Form);
        ASSERT_NE(Annonce, nullptr);
        if (QWidget* porteur = Annonce->Notification()) porteur->installEventFilter(&Compteur);
    }
    // What the last handler announced, once it has returned to the event loop.
    QString Entendu() {
        QCoreApplication::sendPostedEvents();
        return Annonce->Message();
    }
    // Messages sent so far: each one shows the notification child again where there is one.
    int Envoyes() const { return AnnoncesDeQt() ? Annonce->Envois() : Compteur.n; }
    struct CompteurDApparitions : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++n;
            return false;
        }
    } Compteur;
    TAnnonce* Annonce = nullptr;
};

TEST_F(AnnonceTest, NothingIsSaidBeforeTheFirstEventAndTheWindowDrawsNone) {
    EXPECT_EQ(Envoyes(), 0);
    const QImage avant = Form->grab().toImage();
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6));
    ASSERT_FALSE(Entendu().isEmpty());
    EXPECT_EQ(Envoyes(), 1);
    EXPECT_EQ(NomDuFocus(), "Memo1");
    QWidget* porteur = Annonce->Notification();
    if (AnnoncesDeQt()) {
        EXPECT_EQ(porteur, nullptr) << "Qt's own announcements need no notification child";
        return;
    }
    // The notification child: spoken by a reader, invisible to the pupil.
    ASSERT_NE(porteur, nullptr);
    QAccessibleInterface* a = Interface(porteur);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->parent(), Interface(Form.get()));
    EXPECT_EQ(porteur->geometry(), QRect(0, 0, 1, 1));
    EXPECT_EQ(porteur->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(porteur->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(Form->FindComponent("Annonce"), nullptr) << "not one of the window's controls";
    ASSERT_TRUE(porteur->isVisible());
    EXPECT_FALSE(a->state().invisible);
    porteur->hide();
    const QImage cache = Form->grab().toImage();
    porteur->show();
    EXPECT_EQ(Form->grab().toImage(), cache) << "showing it changes no pixel";
    EXPECT_NE(avant, cache) << "the draw itself did change the window";
}

// Every step of a training exercise (a wrong box, then the reveal) and of a test exercise is
// said in short sentences, numbers as digits, no colon, with where the focus now is.
TEST_F(AnnonceTest, EachStepIsAnnouncedWithWhatItChanged) {
    const QString ligne1 = QString::fromUtf8("ligne 1, numérateur de la fraction q fois D sur D");
    ASSERT_NO_FATAL_FAILURE(
        Tirer(8, 6, 6)); // 54/8 = 48/8 + 6/8 = 6 × 8/8 + 6/8 = 6 + 6/8 = 6 + 3/4
    EXPECT_EQ(Entendu(), "Nouvelle fraction, 54 sur 8. Première case, " + ligne1 + ".");
    Ecrire(1, "48");
    Touche(Qt::Key_Return);
    EXPECT_EQ(Entendu(), "5 cases vides. 1 case juste. Première case, " + ligne1 + ".");
    Ecrire(2, "6");
    Ecrire(3, "6");
    Ecrire(4, "6");
    Ecrire(5, "7");
    Ecrire(6, "6");
    Cliquer(Form->Button2);
    EXPECT_EQ(Entendu(), QString::fromUtf8("1 case fausse. Ligne 2, numérateur de la fraction r "
                                           "sur D. 5 cases justes. Retour arrière dans une case "
                                           "la vide pour corriger. Bouton Réponse."));
    Cliquer(Form->Button3);
    EXPECT_EQ(Entendu(),
              QString::fromUtf8("Réponse donnée. Ligne 2, numérateur de la fraction r sur D, 6. "
                                "54 sur 8 égale 6 plus 6 sur 8. Ligne 4, fraction réduite, 6 "
                                "plus 3 sur 4. Bouton Tirer."));
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    EXPECT_EQ(Entendu(), QString::fromUtf8("Mode test. Attention ! Tu n'as droit qu'à une seule "
                                           "réponse ! Niveau 1, essais 0, bonnes réponses 0. "
                                           "Bouton Tirer."));
    ASSERT_NO_FATAL_FAILURE(Tirer(6, 6, 4)); // 40/6 = 6 + 4/6 = 6 + 2/3
    Remplir({"36", "6", "6", "4", "4", "4"});
    Touche(Qt::Key_Return);
    EXPECT_EQ(Entendu(), QString::fromUtf8("Tout est juste. 40 sur 6 égale 6 plus 4 sur 6. "
                                           "Ligne 4, fraction réduite, 6 plus 2 sur 3. Niveau 1, "
                                           "essais 1, bonnes réponses 1. Bouton Tirer."));
    Cliquer(Form->RadioGroup1->Item(2));
    EXPECT_EQ(Entendu(), QString::fromUtf8("Niveau 3. Essais 0, bonnes réponses 0. Bouton Tirer."));
    ASSERT_NO_FATAL_FAILURE(Tirer(2, 10, 1));
    Touche(Qt::Key_F5);
    EXPECT_EQ(Entendu(), QString::fromUtf8("Exercice arrêté. Tu peux changer de niveau ou de mode. "
                                           "Bouton Tirer."));
    Cliquer(Form->CheckBox1); // back to training
    EXPECT_EQ(Entendu(), QString::fromUtf8("Mode entraînement. Tu peux corriger tes erreurs tant "
                                           "que tu n'as pas vu la réponse. Bouton Tirer."));
}

// Several wrong boxes are named as Tab reaches them, row by row, in the check and in the reveal.
TEST_F(AnnonceTest, SeveralBoxesAreNamedInTabOrder) {
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6)); // 48, 6, 6, 6, 6, 6
    Remplir({"48", "5", "6", "7", "6", ""}); // Memo2 and Memo4 wrong; Tab reaches Memo4 first
    Cliquer(Form->Button2);
    EXPECT_EQ(Entendu(), QString::fromUtf8("1 case vide. 2 cases fausses. Ligne 1, numérateur de "
                                           "la fraction r sur D. Ligne 2, partie entière q, "
                                           "devant fois D sur D. 3 cases justes. Retour arrière "
                                           "dans une case la vide pour corriger. Première case, "
                                           "ligne 1, numérateur de la fraction q fois D sur D."))
        << "incomplete: the focus goes to the first box";
    Ecrire(6, "6");
    Cliquer(Form->Button2);
    EXPECT_EQ(Entendu(), QString::fromUtf8("2 cases fausses. Ligne 1, numérateur de la fraction r "
                                           "sur D. Ligne 2, partie entière q, devant fois D sur "
                                           "D. 4 cases justes. Retour arrière dans une case la "
                                           "vide pour corriger. Bouton Réponse."));
    Cliquer(Form->Button3);
    EXPECT_EQ(Entendu(),
              QString::fromUtf8("Réponse donnée. Ligne 1, numérateur de la fraction r sur D, 6. "
                                "Ligne 2, partie entière q, devant fois D sur D, 6. 54 sur 8 "
                                "égale 6 plus 6 sur 8. Ligne 4, fraction réduite, 6 plus 3 sur 4. "
                                "Bouton Tirer."));
}

// The reset runs the level's and the mode's handlers inside it: only its own message is shown,
// once, and a revealed box loses its mark with its value.
TEST_F(AnnonceTest, ResetSaysOnlyItsOwnMessageOnce) {
    Cliquer(Form->RadioGroup1->Item(1));
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 20, 2));
    Remplir({"100", "20", "20", "1", "2", "2"});
    Cliquer(Form->Button2);
    EXPECT_EQ(Entendu(), QString::fromUtf8("1 case fausse. Ligne 1, numérateur de la fraction r "
                                           "sur D. 5 cases justes. Niveau 2, essais 1, bonnes "
                                           "réponses 0. Bouton Réponse."))
        << "no key to correct in test mode";
    Cliquer(Form->Button3);
    EXPECT_EQ(Description(Memo(4)), QString::fromUtf8(ReponseDonnee));
    Entendu();
    const int avant = Envoyes();
    Touche(Qt::Key_F10); // runs the level's handler, then the mode's
    EXPECT_EQ(Entendu(), QString::fromUtf8("Remise à zéro. Score à zéro, niveau 1, mode "
                                           "entraînement. Bouton Tirer."));
    EXPECT_EQ(Envoyes() - avant, 1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Description(Memo(n)), QString()) << n;
}

// A message shown again is spoken again, even when it is the same.
TEST_F(AnnonceTest, SameMessageIsShownAgain) {
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 3, 2));
    Entendu();
    const int avant = Envoyes();
    Cliquer(Form->Button2);
    const QString premier = Entendu();
    Cliquer(Form->Button2);
    EXPECT_EQ(Entendu(), premier);
    EXPECT_EQ(Envoyes() - avant, 2);
}

} // namespace
