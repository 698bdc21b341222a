// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Level, work mode and the three commands, through the pupil's clicks and keys.
#include "Fenetre.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Essai;

namespace {

// Every visible state of the window, to show that a command left it untouched.
QString Photo(const TForm1& form) {
    QString photo;
    for (QObject* objet : form.Composants()) {
        auto* c = dynamic_cast<TControl*>(objet);
        if (!c) continue;
        photo += QStringLiteral("%1 v%2 e%3 h%4 c%5 f%6")
                     .arg(c->Name())
                     .arg(c->Visible())
                     .arg(c->Enabled())
                     .arg(c->Height())
                     .arg(c->Color())
                     .arg(c->FontColor());
        if (auto* l = dynamic_cast<TLabel*>(c)) photo += " '" + l->Caption() + "'";
        if (auto* m = dynamic_cast<TMemo*>(c))
            photo += QStringLiteral(" '%1' r%2").arg(m->Text()).arg(m->ReadOnly());
        photo += '\n';
    }
    photo += QStringLiteral("focus %1 level %2 checked %3 mode %4")
                 .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-")
                 .arg(form.RadioGroup1->ItemIndex())
                 .arg(form.CheckBox1->Checked())
                 .arg(Exercice::Entrainement);
    return photo;
}

class CommandesTest : public FenetreTest {
protected:
    // Finished after an all-right exercise whose remainder reduces (6/8): green read-only
    // boxes, the reduced row shown and the frame at 450; the focus then put on a box.
    void FinirExercice() {
        ASSERT_NO_FATAL_FAILURE(Tirer(8, Form->RadioGroup1->ItemIndex() == 0 ? 4 : 40, 6));
        for (int n = 1; n <= 6; ++n) Ecrire(n, QString::fromStdString(Exercice::TexteAttendu(n)));
        Cliquer(Form->Button2);
        ASSERT_EQ(EtapeCourante(), Etape::Repos);
        ASSERT_EQ(Form->Bevel1->Height(), 450);
        Cliquer(Memo(3)); // outside an exercise a click only moves the focus
        ASSERT_EQ(NomDuFocus(), "Memo3");
    }
    bool RangeeCachee() const {
        for (int n = 28; n <= 32; ++n)
            if (Label(n)->Visible()) return false;
        return !Form->Shape7->Visible() && Form->Bevel1->Height() == 360;
    }
    bool ScoreVisible() const {
        for (int n : {15, 16, 41, 42, 43, 21, 22, 23})
            if (!Label(n)->Visible()) return false;
        return true;
    }
};

} // namespace

namespace {

// The four resets side by side, each from the same finished exercise.
struct Colonne {
    const char* nom;
    Reinitialisation quoi;
    bool neutres, rangeeCachee, scoreVisible;
    int mode, niveau;
};
void PrintTo(const Colonne& c, std::ostream* os) {
    *os << c.nom;
}
const Colonne Colonnes[] = {
    {"RadioGroup1Click", Reinitialisation::Niveau, true, false, false, 1, 1},
    {"CheckBox1Click", Reinitialisation::Entrainement, true, true, true, 0, 0},
    {"RAZ1Click_F10", Reinitialisation::F10, false, true, false, 1, 0},
    {"Changerdemodedetravail1Click_F5", Reinitialisation::F5, true, true, false, 1, 0},
};

class ReinitialisationTest : public CommandesTest, public ::testing::WithParamInterface<Colonne> {};

TEST_P(ReinitialisationTest, SideBySide) {
    const Colonne& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(FinirExercice());
    Reinitialiser(c.quoi);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Label(n)->Caption(), "?") << n;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), c.neutres ? CouleurNeutre : clLime) << n;
        EXPECT_TRUE(Memo(n)->ReadOnly()) << "no reset makes a box editable: " << n;
        EXPECT_EQ(Memo(n)->FontColor(), clBlue) << n;
    }
    EXPECT_EQ(RangeeCachee(), c.rangeeCachee);
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    EXPECT_EQ(Exercice::Entrainement, c.mode);
    EXPECT_EQ(Form->CheckBox1->Checked(), c.mode == 1);
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), c.niveau);
    EXPECT_EQ(ScoreVisible(), c.scoreVisible);
}

INSTANTIATE_TEST_SUITE_P(Commandes, ReinitialisationTest, ::testing::ValuesIn(Colonnes),
                         [](const auto& info) { return std::string(info.param.nom); });

// F10 runs the level's and the training box's handlers nested, exactly when their values change.
struct CasDeRaz {
    const char* nom;
    int niveau;
    bool test;
    std::vector<QString> imbriques;
    bool boitesVertes;
};
void PrintTo(const CasDeRaz& c, std::ostream* os) {
    *os << c.nom;
}
const CasDeRaz CasDeRazs[] = {
    {"Niveau1Entrainement", 0, false, {}, true},
    {"Niveau3Entrainement", 2, false, {"RadioGroup1Click"}, false},
    {"Niveau1Test", 0, true, {"CheckBox1Click"}, false},
    {"Niveau2Test", 1, true, {"RadioGroup1Click", "CheckBox1Click"}, false},
};

class RazTest : public CommandesTest, public ::testing::WithParamInterface<CasDeRaz> {};

TEST_P(RazTest, InItsFourCases) {
    const CasDeRaz& c = GetParam();
    if (c.test) {
        ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    }
    Form->RadioGroup1->SetItemIndex(c.niveau);
    ASSERT_NO_FATAL_FAILURE(FinirExercice());
    if (c.test) {
        ASSERT_EQ(Exercice::Essais[c.niveau], 1);
    }

    std::vector<QString> imbriques;
    bool dansRaz = false;
    auto espion = [&](TControl* controle, const char* nom) {
        controle->OnClick = [&, nom, original = controle->OnClick](TObject* s) {
            if (dansRaz) imbriques.push_back(nom);
            original(s);
        };
    };
    espion(Form->RadioGroup1, "RadioGroup1Click");
    espion(Form->CheckBox1, "CheckBox1Click");
    TMenuItem* raz = Form->PopupMenu1->Items[0];
    raz->OnClick = [&, original = raz->OnClick](TObject* s) {
        dansRaz = true;
        original(s);
        dansRaz = false;
    };
    Touche(Qt::Key_F10);

    EXPECT_EQ(imbriques, c.imbriques);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), c.boitesVertes ? clLime : CouleurNeutre) << n;
        EXPECT_TRUE(Memo(n)->ReadOnly()) << n;
    }
    // The common end state.
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(Exercice::Essais[l], 0);
        EXPECT_EQ(Exercice::BonnesReponses[l], 0);
    }
    for (int n : {41, 42, 43, 21, 22, 23}) EXPECT_EQ(Label(n)->Caption(), "0") << n;
    EXPECT_FALSE(ScoreVisible());
    EXPECT_EQ(Exercice::Entrainement, 1);
    EXPECT_TRUE(Form->CheckBox1->Checked());
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 0);
    if (c.test) {
        EXPECT_EQ(Form->Label13->Caption(), TForm1::MessageEntrainement);
        EXPECT_EQ(Form->Label13->FontColor(), clBlue);
    }
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(Label(n)->Caption(), "?") << n;
    EXPECT_TRUE(RangeeCachee());
}

INSTANTIATE_TEST_SUITE_P(Commandes, RazTest, ::testing::ValuesIn(CasDeRazs),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace

TEST_F(CommandesTest, ResetFromTheMiddleOfAnExerciseEndsIdle) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir({"35", "5", "5", "3", "3", "4"});
    Cliquer(Form->Button2);
    ASSERT_EQ(EtapeCourante(), Etape::FauxEntrainement);
    Memo(2)->SetFocus();
    Touche(Qt::Key_F10);
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    EXPECT_EQ(Memo(6)->Color(), clRed) << "F10 at level 1 in training keeps the verdict colours";
    EXPECT_TRUE(Memo(6)->ReadOnly());
}

TEST_F(CommandesTest, GivingUpWithF5CountsNothing) {
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    Form->RadioGroup1->SetItemIndex(1);
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 50, 3));
    Remplir({"350", "50", "50", "3", "3", "3"});
    Cliquer(Form->Button2);
    ASSERT_EQ(Label(42)->Caption(), "1");
    // In the middle of an exercise: given up, not counted.
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 20, 1));
    Ecrire(1, "100");
    Memo(1)->SetFocus();
    Touche(Qt::Key_F5);
    EXPECT_EQ(Exercice::Essais[1], 1);
    EXPECT_EQ(Exercice::BonnesReponses[1], 1);
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    EXPECT_EQ(Exercice::Entrainement, 0);
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(ScoreVisible());
    EXPECT_EQ(Form->Label13->Caption(), TForm1::MessageTest);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), CouleurNeutre) << n;
    }
    // In the stage wrong answer, test mode: the try counted by the check stays counted.
    ASSERT_NO_FATAL_FAILURE(Tirer(5, 20, 1));
    Remplir({"100", "20", "20", "1", "1", "2"});
    Cliquer(Form->Button2);
    ASSERT_EQ(EtapeCourante(), Etape::FauxTest);
    Touche(Qt::Key_F5);
    EXPECT_EQ(Exercice::Essais[1], 2);
    EXPECT_EQ(Exercice::BonnesReponses[1], 1);
    EXPECT_EQ(Label(42)->Caption(), "2");
    EXPECT_EQ(Label(22)->Caption(), "1");
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
}

TEST_F(CommandesTest, ModeSwitchesKeepTheCounts) {
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    EXPECT_TRUE(ScoreVisible());
    EXPECT_EQ(Form->Label13->Caption(), TForm1::MessageTest);
    EXPECT_EQ(Form->Label13->FontColor(), clBlack);
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
        Remplir({"35", "5", "5", "3", "3", fois == 0 ? "3" : "1"});
        Cliquer(Form->Button2);
        if (fois == 1) Cliquer(Form->Button3);
    }
    ASSERT_EQ(Label(41)->Caption(), "2");
    ASSERT_EQ(Label(21)->Caption(), "1");
    Cliquer(Form->CheckBox1); // back to training
    EXPECT_EQ(Exercice::Entrainement, 1);
    EXPECT_FALSE(ScoreVisible());
    EXPECT_EQ(Form->Label13->Caption(), TForm1::MessageEntrainement);
    EXPECT_EQ(Form->Label13->FontColor(), clBlue);
    EXPECT_FALSE(TForm1::MessageEntrainement.contains(" \r\n")) << "no space before the break";
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir(std::vector<QString>{"35", "5", "5", "3", "3", "3"});
    Cliquer(Form->Button2);
    Cliquer(Form->CheckBox1); // test again: the counts reached before
    EXPECT_TRUE(ScoreVisible());
    EXPECT_EQ(Label(41)->Caption(), "2");
    EXPECT_EQ(Label(21)->Caption(), "1");
    EXPECT_EQ(Exercice::Essais[0], 2);
    // F10 in training mode zeroes the hidden counters.
    Cliquer(Form->CheckBox1);
    Touche(Qt::Key_F10);
    Cliquer(Form->CheckBox1);
    for (int n : {41, 42, 43, 21, 22, 23}) EXPECT_EQ(Label(n)->Caption(), "0") << n;
    EXPECT_EQ(Exercice::Essais[0], 0);
}

TEST_F(CommandesTest, LevelChangeLeavesTheReducedRowUntilTheNextReset) {
    ASSERT_NO_FATAL_FAILURE(FinirExercice());
    Cliquer(Form->RadioGroup1->Item(0)); // the selected level: nothing happens
    EXPECT_EQ(Memo(1)->Text(), "32");
    EXPECT_EQ(Memo(1)->Color(), clLime);
    EXPECT_EQ(Label(1)->Caption(), "38");
    Cliquer(Form->RadioGroup1->Item(2));
    EXPECT_EQ(Label(1)->Caption(), "?");
    EXPECT_EQ(Memo(1)->Text(), "");
    EXPECT_EQ(Memo(1)->Color(), CouleurNeutre);
    EXPECT_TRUE(Label(30)->Visible());
    EXPECT_EQ(Label(32)->Caption(), "3");
    EXPECT_EQ(Label(29)->Caption(), "4");
    EXPECT_EQ(Form->Bevel1->Height(), 450);
    EXPECT_EQ(NomDuFocus(), "Button1");
    Touche(Qt::Key_F5);
    EXPECT_TRUE(RangeeCachee());
}

// A level chosen with the arrow keys is chosen as with the mouse: Tirer then has the focus, so
// that Enter draws at the new level.
TEST_F(CommandesTest, LevelChosenWithTheArrowKeysLeavesTheFocusOnDraw) {
    Form->RadioGroup1->SetFocus();
    ASSERT_EQ(Focus(), Form->RadioGroup1->Item(0));
    Touche(Qt::Key_Down);
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(NomDuFocus(), "Button1");
    HeureDuTest = HeureDeLExercice(1, 7, 50, 3);
    Touche(Qt::Key_Return);
    EXPECT_EQ(Label(1)->Caption(), "353") << "drawn at level 2";
    Touche(Qt::Key_F5);
    Form->RadioGroup1->SetFocus();
    Touche(Qt::Key_Up);
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(NomDuFocus(), "Button1");
    // Past the first level there is no other to choose: nothing happens, the focus stays.
    Form->RadioGroup1->SetFocus();
    Touche(Qt::Key_Up);
    EXPECT_EQ(Form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Focus(), Form->RadioGroup1->Item(0));
}

namespace {
// The current directory for the life of a test, given back however the test ends; destroyed
// before the folder it enters, so that the folder can be removed.
class DossierCourant {
public:
    explicit DossierCourant(const QString& dossier)
        : Avant(QDir::currentPath()), EstEntre(QDir::setCurrent(dossier)) {}
    ~DossierCourant() { QDir::setCurrent(Avant); }
    DossierCourant(const DossierCourant&) = delete;
    DossierCourant& operator=(const DossierCourant&) = delete;
    bool Entre() const { return EstEntre; }

private:
    const QString Avant;
    const bool EstEntre;
};
} // namespace

// F1 asks the opener for the document of the current directory, and only when it is there.
TEST_F(CommandesTest, HelpOpensTheDocumentOfTheCurrentDirectory) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const DossierCourant ici(dossier.path());
    ASSERT_TRUE(ici.Entre());
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Ecrire(1, "3");
    Memo(1)->SetFocus();
    const QString avant = Photo(*Form);
    Touche(Qt::Key_F1);
    EXPECT_TRUE(Ouvertures.empty()) << "nothing is launched without the document";
    EXPECT_EQ(Photo(*Form), avant);

    QFile document(dossier.filePath("Partilo.pdf"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    Touche(Qt::Key_F1);
    ASSERT_EQ(Ouvertures.size(), 1u);
    EXPECT_TRUE(Ouvertures[0].isLocalFile());
    EXPECT_EQ(Ouvertures[0].toLocalFile(), QDir(dossier.path()).absoluteFilePath("Partilo.pdf"));
    EXPECT_EQ(Photo(*Form), avant);
    // A folder by that name is not a document.
    ASSERT_TRUE(document.remove());
    ASSERT_TRUE(QDir(dossier.path()).mkdir("Partilo.pdf"));
    Touche(Qt::Key_F1);
    EXPECT_EQ(Ouvertures.size(), 1u);
}

namespace {
// A key held down does what one press does, wherever the focus goes meanwhile. The repeats of
// Enter on Réponse, or in the last box of a right answer, reach Tirer once the first press has
// moved the focus there, and would draw over the exercise just revealed or checked; those of
// Enter in the last box of a wrong answer reach Réponse and would give the answer away; those
// of F1 would open the help once per repeat.
enum class Avant { Reponse, ReponseEnTest, DerniereCaseJuste, DerniereCaseFausse, Aide };
struct CasDeToucheTenue {
    const char* nom;
    Avant avant;
    Qt::Key touche;
    const char* focusApres; // after one press
    std::size_t ouvertures; // of the help, after one press
};
void PrintTo(const CasDeToucheTenue& c, std::ostream* os) {
    *os << c.nom;
}
const CasDeToucheTenue TouchesTenues[] = {
    {"EnterOnReponse", Avant::Reponse, Qt::Key_Return, "Button1", 0},
    {"EnterOnReponseInTestMode", Avant::ReponseEnTest, Qt::Key_Return, "Button1", 0},
    {"EnterInTheLastBoxOfARightAnswer", Avant::DerniereCaseJuste, Qt::Key_Return, "Button1", 0},
    {"EnterInTheLastBoxOfAWrongAnswer", Avant::DerniereCaseFausse, Qt::Key_Return, "Button3", 0},
    {"F1InABox", Avant::Aide, Qt::Key_F1, "Memo1", 1},
};

class ToucheTenueTest
    : public CommandesTest,
      public ::testing::WithParamInterface<std::tuple<CasDeToucheTenue, Repetition>> {
protected:
    // 17/5 = 15/5 + 2/5 = 3 × 5/5 + 2/5 = 3 + 2/5, the boxes typed in Tab order.
    void Preparer(Avant avant) {
        if (avant == Avant::ReponseEnTest) {
            ASSERT_NO_FATAL_FAILURE(PasserEnTest());
        }
        ASSERT_NO_FATAL_FAILURE(Tirer(5, 3, 2));
        if (avant == Avant::Aide) {
            Taper("1");
            return;
        }
        const bool juste = avant == Avant::DerniereCaseJuste;
        const std::vector<QString> textes = {"15", "2", "3", juste ? "2" : "7", "3", "2"};
        for (std::size_t i = 0; i < textes.size(); ++i) {
            Taper(textes[i]);
            if (i + 1 < textes.size()) Touche(Qt::Key_Tab);
        }
        ASSERT_EQ(NomDuFocus(), "Memo6");
        if (avant == Avant::Reponse || avant == Avant::ReponseEnTest) {
            Touche(Qt::Key_Return);
            ASSERT_EQ(NomDuFocus(), "Button3");
        }
    }
    void NouvelleFenetre() {
        Form.reset();
        Creer();
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
};

TEST_P(ToucheTenueTest, DoesWhatOnePressDoes) {
    const auto& [c, genre] = GetParam();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const DossierCourant ici(dossier.path());
    ASSERT_TRUE(ici.Entre());
    QFile document(dossier.filePath("Partilo.pdf"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    const QString texte = c.touche == Qt::Key_Return ? QStringLiteral("\r") : QString();

    ASSERT_NO_FATAL_FAILURE(Preparer(c.avant));
    Tenir(c.touche, texte, 0, genre);
    ASSERT_EQ(NomDuFocus(), QString(c.focusApres));
    ASSERT_EQ(Ouvertures.size(), c.ouvertures);
    const QString apresUnePression = Photo(*Form);
    const Etape etapeApresUnePression = EtapeCourante();

    ASSERT_NO_FATAL_FAILURE(NouvelleFenetre());
    ASSERT_NO_FATAL_FAILURE(Preparer(c.avant));
    Tenir(c.touche, texte, 8, genre);
    EXPECT_EQ(EtapeCourante(), etapeApresUnePression);
    EXPECT_EQ(NomDuFocus(), QString(c.focusApres));
    EXPECT_EQ(Photo(*Form), apresUnePression);
    EXPECT_EQ(Ouvertures.size(), c.ouvertures);
}

INSTANTIATE_TEST_SUITE_P(Commandes, ToucheTenueTest,
                         ::testing::Combine(::testing::ValuesIn(TouchesTenues),
                                            ::testing::Values(Repetition::X11,
                                                              Repetition::Windows)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nom) +
                                    (std::get<1>(info.param) == Repetition::X11 ? "_X11"
                                                                                : "_Windows");
                         });
} // namespace
