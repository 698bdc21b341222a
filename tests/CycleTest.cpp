// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The life of one exercise on the real window: draw, typing, the three outcomes of a check,
// correction in training mode, reveal, the reduced row and the score in test mode.
#include "Fenetre.h"

#include <QClipboard>

using namespace Essai;

namespace {
// Indexed by box number minus one, so Memo1 = 7 x 5 = 35, Memo2 and Memo3 = 5, Memo4 to Memo6 = 3.
// This is not the Tab order used when the boxes are filled by keyboard.
const std::vector<QString> Justes7_5_3 = {"35", "5", "5", "3", "3", "3"};
} // namespace

TEST_F(FenetreTest, AWholeExerciseByKeyboardAlone) {
    // The draw takes its numbers from the test clock, so the time has to be set before Button1 is
    // pressed. Here N = 7 x 5 + 3 = 38.
    HeureDuTest = HeureDeLExercice(0, 7, 5, 3);
    ASSERT_EQ(NomDuFocus(), "Button1");
    Touche(Qt::Key_Return); // Draw
    EXPECT_EQ(Label(1)->Caption(), "38");
    EXPECT_EQ(NomDuFocus(), "Memo1");
    EXPECT_EQ(EtapeCourante(), Etape::EnCours);
    // Tab takes the boxes row by row, left before right.
    for (const char* texte : {"35", "3", "5", "3", "5", "3"}) {
        Taper(texte);
        Touche(Qt::Key_Tab);
    }
    EXPECT_EQ(NomDuFocus(), "Button2");
    // Six Tabs have carried the focus on to Button2. It goes back into a box so that Enter is
    // tried there and not on the button.
    Memo(6)->SetFocus();
    Touche(Qt::Key_Return); // Enter in a box checks
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Memo(n)->Color(), clLime) << n;
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    // The next draw must differ from the first, or stale labels would pass: 9 x 2 + 4 = 22, with D
    // = 9.
    HeureDuTest = HeureDeLExercice(0, 9, 2, 4);
    Touche(Qt::Key_Return); // and Enter again draws the next one
    EXPECT_EQ(Label(1)->Caption(), "22");
    EXPECT_EQ(Label(12)->Caption(), "9");
    EXPECT_EQ(EtapeCourante(), Etape::EnCours);
    // A new draw has to undo all that the check left behind: text, verdict colour and the
    // read-only lock.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), CouleurNeutre) << n;
        EXPECT_FALSE(Memo(n)->ReadOnly()) << n;
        EXPECT_EQ(Memo(n)->FontColor(), clBlue) << n;
    }
}

TEST_F(FenetreTest, DrawWritesNAndDIntoTheirLabels) {
    // A fatal assertion inside a helper only leaves that helper. This wrapper stops the test as
    // well, so that nothing below runs on an exercise that was not drawn.
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Label(n)->Caption(), "38") << n;
    for (int n = 4; n <= 12; ++n) EXPECT_EQ(Label(n)->Caption(), "7") << n;
    // The reveal button stays off until a complete check has found a mistake.
    EXPECT_EQ(Form->Button3->Enabled(), false);
}

namespace {
// The three outcomes of a check in both modes: verdicts, stage, focus and counters.
struct CasDIssue {
    const char* nom;
    bool test;
    std::vector<QString> textes;
    // One colour for each box, Memo1 first. The neutral colour means "not judged", and the test
    // also derives the expected read-only state from it.
    std::vector<TColor> couleurs;
    Etape etape;
    const char* focus;
    // Expected counters after a single check. Only a complete check in test mode counts as a try,
    // and only an all-right one adds a good answer.
    int essais, bonnes;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const CasDIssue& c, std::ostream* os) {
    *os << c.nom;
}

constexpr TColor V = clLime, R = clRed, N = CouleurNeutre;
// An empty box outweighs a wrong one: with "4" in Memo2 and nothing in Memo3, Memo2 turns red, but
// the stage stays EnCours, the focus goes to Memo1 and nothing is counted. The stage changes only
// once all six boxes are filled.
const CasDIssue Issues[] = {
    {"ToutJusteEntrainement",
     false,
     Justes7_5_3,
     {V, V, V, V, V, V},
     Etape::Repos,
     "Button1",
     0,
     0},
    {"IncompletEntrainement",
     false,
     {"35", "4", "", "3", "3", "3"},
     {V, R, N, V, V, V},
     Etape::EnCours,
     "Memo1",
     0,
     0},
    {"FauxEntrainement",
     false,
     {"35", "5", "5", "3", "03", "3"},
     {V, V, V, V, R, V},
     Etape::FauxEntrainement,
     "Button3",
     0,
     0},
    {"ToutJusteTest", true, Justes7_5_3, {V, V, V, V, V, V}, Etape::Repos, "Button1", 1, 1},
    {"IncompletTest",
     true,
     {"", "", "", "", "", "9"},
     {N, N, N, N, N, R},
     Etape::EnCours,
     "Memo1",
     0,
     0},
    {"FauxTest",
     true,
     {"36", "5", "5", "3", "3", "3"},
     {R, V, V, V, V, V},
     Etape::FauxTest,
     "Button3",
     1,
     0},
};

class IssueTest : public FenetreTest, public ::testing::WithParamInterface<CasDIssue> {};
} // namespace

TEST_P(IssueTest, OfACheckInBothModes) {
    const CasDIssue& c = GetParam();
    if (c.test) {
        ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    }
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir(c.textes);
    Cliquer(Form->Button2);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Color(), c.couleurs[n - 1]) << "Memo" << n;
        // Judged and read-only go together: a green or red box is locked, and a box left neutral
        // because it was empty stays open for typing.
        EXPECT_EQ(Memo(n)->ReadOnly(), c.couleurs[n - 1] != N) << "Memo" << n;
        EXPECT_EQ(Memo(n)->FontColor(), clBlue) << "Memo" << n;
    }
    EXPECT_EQ(EtapeCourante(), c.etape);
    EXPECT_EQ(NomDuFocus(), c.focus);
    // Absolute values are compared, so the counters must be back at zero when each case starts.
    EXPECT_EQ(Exercice::Essais[0], c.essais);
    EXPECT_EQ(Exercice::BonnesReponses[0], c.bonnes);
    // The labels must agree with the counters in training mode too, where both stay at 0.
    EXPECT_EQ(Label(41)->Caption(), QString::number(c.essais));
    EXPECT_EQ(Label(21)->Caption(), QString::number(c.bonnes));
}

// The case name becomes part of the test name, so each one must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fenetre, IssueTest, ::testing::ValuesIn(Issues),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FenetreTest, KeyFilterAndBoxLimits) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    // Only the 3 gets through. Next, "5" gives "35", Backspace brings back "3", and of "56789" the
    // box takes 5 and 6 before its limit of three.
    Taper("a-+ ,.3");
    EXPECT_EQ(Memo(1)->Text(), "3");
    Taper("5");
    Touche(Qt::Key_Backspace);
    Taper("56789");
    EXPECT_EQ(Memo(1)->Text(), "356") << "three characters at most";
    // The limit depends on the box: one character for Memo4, two for Memo2. In "x123" the refused
    // x uses up no room, so 1 and 2 both fit.
    Ecrire(4, "12");
    EXPECT_EQ(Memo(4)->Text(), "1");
    Ecrire(2, "x123");
    EXPECT_EQ(Memo(2)->Text(), "12");
    // Every character with an 8-bit code outside the digits, once each: nothing reaches the box.
    Memo(3)->SetFocus();
    for (int code = 1; code < 256; ++code) {
        const char32_t c = DepuisAnsi(static_cast<unsigned char>(code));
        // Codes with no character are skipped, and so are the ones that are meant to act: 8
        // erases, 13 is Enter and would start a check, and digits are accepted.
        if (c == 0 || code == 8 || code == 13 || (code >= '0' && code <= '9')) continue;
        // The key is unknown, so the filter has only the event's text to decide on.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
        QApplication::sendEvent(Memo(3), &e);
    }
    // One look at the end is enough, since a character let through at any turn of the loop would
    // still be in the box.
    EXPECT_EQ(Memo(3)->Text(), "");
}

// A dead key followed by a character that does not combine gives both characters in one key
// event; a compose sequence or an input method gives a commit string. Each character goes
// through the filter, and a judged box takes none of them.
TEST_F(FenetreTest, SeveralCharactersAtOnceAreFilteredOneByOne) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    // Memo2 expects 5, so "1" is judged wrong while the empty Memo1 stays editable. That gives one
    // box of each kind to receive the same events.
    Ecrire(2, "1");
    Cliquer(Form->Button2); // incomplete: Memo2 red and read-only
    ASSERT_EQ(Memo(2)->Color(), clRed);
    ASSERT_TRUE(Memo(2)->ReadOnly());
    struct Cas {
        bool composition;
        const char* texte;
        const char* attendu; // in the editable box that held "1"
    };
    // Characters are handled in order, each on its own. From "1", the text "9\b" gives "19" and
    // then "1" again; "€5" loses the first character and keeps the 5; "22" fits because Memo1
    // holds three.
    const std::vector<Cas> cas = {
        {false, "^2", "12"}, {false, "2^", "12"}, {false, "22", "122"}, {false, "´e", "1"},
        {true, "2", "12"},   {true, "^2", "12"},  {true, "3€", "13"},   {true, "é", "1"},
        {true, "", "1"},     {false, "€5", "15"}, {true, "\b", ""},     {false, "9\b", "1"},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        SCOPED_TRACE(::testing::Message() << (c.composition ? "commit " : "key ") << c.texte);
        // Only Memo1 is reset at each turn. Memo2 has to keep its "1" through the whole list.
        Memo(1)->SetText("1");
        for (int n : {1, 2}) {
            if (c.composition) {
                QInputMethodEvent e(QStringLiteral("^"), {}); // the pending part is not typed
                e.setCommitString(texte);
                QApplication::sendEvent(Memo(n), &e);
            } else {
                // The whole text travels in a single key event, as it does when a dead key does
                // not combine.
                QTest::sendKeyEvent(QTest::Click, Memo(n), Qt::Key_unknown, texte, {});
            }
        }
        EXPECT_EQ(Memo(1)->Text(), QString::fromUtf8(c.attendu));
        EXPECT_EQ(Memo(2)->Text(), "1") << "a judged box stays as it is";
        EXPECT_EQ(Memo(2)->Color(), clRed);
    }
    // The dead key itself types nothing until the next key.
    Memo(1)->SetText("1");
    QTest::sendKeyEvent(QTest::Click, Memo(1), Qt::Key_Dead_Circumflex, QString(), {});
    EXPECT_EQ(Memo(1)->Text(), "1");
}

// The two ways to check differ only when all boxes are empty: Enter is ignored, while Button2 runs
// an incomplete check that judges nothing and still sends the focus to Memo1.
TEST_F(FenetreTest, EnterWithAllBoxesEmptyDoesNothingButVerifyMovesTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Memo(3)->SetFocus();
    Touche(Qt::Key_Return);
    EXPECT_EQ(NomDuFocus(), "Memo3") << "not even the focus moves";
    EXPECT_EQ(EtapeCourante(), Etape::EnCours);
    Cliquer(Form->Button2);
    EXPECT_EQ(NomDuFocus(), "Memo1");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Memo(n)->Color(), CouleurNeutre);
}

TEST_F(FenetreTest, IncompleteCheckFocusesMemo1EvenWhenItIsJudged) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Ecrire(1, "07");
    Ecrire(3, "5");
    Memo(3)->SetFocus();
    Touche(Qt::Key_Return);
    EXPECT_EQ(Memo(1)->Color(), clRed) << "07 is not 7, nor 35";
    EXPECT_EQ(Memo(3)->Color(), clLime);
    // The focus goes to Memo1, not to the first box left to fill, even though Memo1 is now red and
    // read-only.
    EXPECT_EQ(NomDuFocus(), "Memo1");
    EXPECT_TRUE(Memo(1)->ReadOnly());
    EXPECT_FALSE(Form->Button3->Enabled());
}

TEST_F(FenetreTest, LeadingZeroIsWrong) {
    ASSERT_NO_FATAL_FAILURE(Tirer(3, 2, 1)); // Memo1 expects 6, Memo4..6 expect 1
    Remplir({"06", "2", "2", "1", "1", "01"});
    Cliquer(Form->Button2);
    // "06" has the value 6 and is still red: answers are compared as text, not as numbers.
    EXPECT_EQ(Memo(1)->Color(), clRed);
    EXPECT_EQ(Memo(6)->Color(), clRed);
    EXPECT_EQ(Memo(4)->Color(), clLime);
}

// In training mode a click empties any box for a new try; elsewhere it does nothing.
TEST_F(FenetreTest, TrainingClickEmptiesAnyBox) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir({"35", "4", "5", "3", "3", ""});
    Cliquer(Form->Button2); // incomplete: 4 red, the rest green, Memo6 unjudged
    // Memo6 was empty at the first check, so it was not locked and can still be filled without a
    // click.
    Ecrire(6, "3");
    Cliquer(Form->Button2); // wrong
    ASSERT_EQ(EtapeCourante(), Etape::FauxEntrainement);
    // In training mode Button2 still works after a wrong check. In test mode it is disabled at
    // this point.
    Cliquer(Form->Button2); // checking again gives the same verdicts and the same stage
    EXPECT_EQ(EtapeCourante(), Etape::FauxEntrainement);
    EXPECT_EQ(Memo(2)->Color(), clRed);
    EXPECT_EQ(Memo(1)->Color(), clLime);
    EXPECT_EQ(NomDuFocus(), "Button3");
    Cliquer(Memo(1)); // a green box
    EXPECT_EQ(Memo(1)->Text(), "");
    EXPECT_EQ(Memo(1)->Color(), CouleurNeutre);
    EXPECT_FALSE(Memo(1)->ReadOnly());
    EXPECT_EQ(Memo(1)->FontColor(), clBlue);
    // With a box empty again the exercise is no longer complete, so the reveal is withdrawn and
    // the stage goes back to EnCours.
    EXPECT_FALSE(Form->Button3->Enabled());
    EXPECT_EQ(EtapeCourante(), Etape::EnCours);
    EXPECT_EQ(NomDuFocus(), "Memo1");
    // The first click has already brought the stage back to EnCours, so this one shows that judged
    // boxes can be emptied there too, not only in FauxEntrainement.
    Cliquer(Memo(2)); // a red one
    EXPECT_EQ(Memo(2)->Text(), "");
    EXPECT_FALSE(Memo(2)->ReadOnly());
    Taper("5");
    Cliquer(Memo(2)); // the box one is typing in, not judged
    EXPECT_EQ(Memo(2)->Text(), "");
    Ecrire(1, "35");
    Ecrire(2, "5");
    // Only Memo1 and Memo2 were typed again. The other four kept their text and their green
    // verdict from the earlier checks.
    Cliquer(Form->Button2);
    EXPECT_EQ(EtapeCourante(), Etape::Repos) << "the corrected exercise ends all right";
    // Outside an exercise a click changes nothing.
    Cliquer(Memo(3));
    EXPECT_EQ(Memo(3)->Text(), "5");
    EXPECT_EQ(Memo(3)->Color(), clLime);
}

TEST_F(FenetreTest, TestModeClickAndEnterChangeNothingAfterAWrongCheck) {
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir({"35", "5", "5", "3", "3", "2"});
    Memo(6)->SetFocus();
    Touche(Qt::Key_Return);
    ASSERT_EQ(EtapeCourante(), Etape::FauxTest);
    EXPECT_EQ(Exercice::Essais[0], 1);
    // The wrong check leaves the focus on Button3, where Enter would reveal the answers. The click
    // comes first so that Enter is pressed in Memo6.
    Cliquer(Memo(6));
    Touche(Qt::Key_Return);
    Cliquer(Form->Button2);
    EXPECT_EQ(Memo(6)->Text(), "2");
    EXPECT_EQ(Memo(6)->Color(), clRed);
    EXPECT_EQ(Exercice::Essais[0], 1);
    EXPECT_EQ(Exercice::BonnesReponses[0], 0);
    EXPECT_EQ(Label(41)->Caption(), "1");
}

TEST_F(FenetreTest, RevealRewritesTheRedBoxesAndShowsTheReducedRow) {
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 4, 6)); // 32, 4, 4, 6, 6, 6; 6/8 reduces to 3/4
    Remplir({"23", "4", "4", "6", "5", "6"});
    Cliquer(Form->Button2);
    ASSERT_EQ(NomDuFocus(), "Button3");
    Touche(Qt::Key_Return); // reveal
    const std::vector<QString> attendus = {"32", "4", "4", "6", "6", "6"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Memo1 had "23" for 32 and Memo5 had "5" for 6. Only these two are rewritten, and the red
        // moves from the background to the text so that the pupil still sees where the mistakes
        // were.
        const bool etaitRouge = n == 1 || n == 5;
        EXPECT_EQ(Memo(n)->Text(), attendus[n - 1]);
        EXPECT_EQ(Memo(n)->Color(), etaitRouge ? CouleurNeutre : clLime);
        EXPECT_EQ(Memo(n)->FontColor(), etaitRouge ? clRed : clBlue);
        // The palette is compared too, so that the colour really drawn follows the FontColor
        // property.
        EXPECT_EQ(Memo(n)->palette().color(QPalette::Text), VersQColor(Memo(n)->FontColor()));
        EXPECT_TRUE(Memo(n)->ReadOnly());
    }
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(NomDuFocus(), "Button1");
    for (int n = 28; n <= 32; ++n) EXPECT_TRUE(Label(n)->Visible()) << n;
    EXPECT_TRUE(Form->Shape7->Visible());
    // Label31 is the quotient and Label29 the reduced divisor 8 / 2; both read 4 here. The
    // reduction cases below use other quotients, which tells them apart.
    EXPECT_EQ(Label(31)->Caption(), "4");
    EXPECT_EQ(Label(32)->Caption(), "3");
    EXPECT_EQ(Label(29)->Caption(), "4");
    // The frame grows from 360 to 450 to take in the fourth row.
    EXPECT_EQ(Form->Bevel1->Height(), 450);
    EXPECT_EQ(Form->Bevel1->Width(), 405);

    // A draw after the reveal resets boxes, row 4 and the frame.
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 2, 3));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Memo(n)->Text(), "") << n;
        EXPECT_EQ(Memo(n)->Color(), CouleurNeutre) << n;
        EXPECT_FALSE(Memo(n)->ReadOnly()) << n;
        EXPECT_EQ(Memo(n)->FontColor(), clBlue) << n;
    }
    for (int n = 28; n <= 32; ++n) EXPECT_FALSE(Label(n)->Visible()) << n;
    EXPECT_FALSE(Form->Shape7->Visible());
    EXPECT_EQ(Form->Bevel1->Height(), 360);
}

namespace {
// Draws that end all right, with r/D reducible or not.
struct CasDeReduction {
    // Divisor, quotient and remainder, in the order Tirer takes them.
    int d, q, r;
    bool reduit;
};
void PrintTo(const CasDeReduction& c, std::ostream* os) {
    *os << c.d << "," << c.q << "," << c.r;
}
// 6/8 and 6/9 share a factor (2 and 3), while 3/7 and 5/6 have none. The last two must leave the
// row hidden.
const CasDeReduction Reductions[] = {
    {8, 3, 6, true}, {7, 3, 3, false}, {6, 2, 5, false}, {9, 1, 6, true}};

class ReductionTest : public FenetreTest, public ::testing::WithParamInterface<CasDeReduction> {};
} // namespace

TEST_P(ReductionTest, ReducedRowOnlyWhenTheRemainderReduces) {
    const CasDeReduction& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Tirer(c.d, c.q, c.r));
    // The answers come from the exercise itself, because this test is about the row and the frame,
    // not about the values expected in the boxes.
    for (int n = 1; n <= 6; ++n) Ecrire(n, QString::fromStdString(Exercice::TexteAttendu(n)));
    Cliquer(Form->Button2);
    // The row is shown when the exercise ends, so there is no point in looking at it if the check
    // did not end all right.
    ASSERT_EQ(EtapeCourante(), Etape::Repos);
    EXPECT_EQ(Label(30)->Visible(), c.reduit);
    EXPECT_EQ(Form->Shape7->Visible(), c.reduit);
    EXPECT_EQ(Form->Bevel1->Height(), c.reduit ? 450 : 360);
    if (c.reduit) {
        EXPECT_EQ(Label(31)->Caption(), QString::number(c.q));
    }
}

INSTANTIATE_TEST_SUITE_P(Fenetre, ReductionTest, ::testing::ValuesIn(Reductions),
                         [](const auto& info) {
                             const CasDeReduction& c = info.param;
                             return "D" + std::to_string(c.d) + "q" + std::to_string(c.q) + "r" +
                                    std::to_string(c.r);
                         });

// Each check in test mode writes the level's two labels, and only those.
TEST_F(FenetreTest, TestModeCountingThroughTheWindow) {
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    // Index 2 selects the third level, whose labels are 41 + 2 = 43 for the tries and 21 + 2 = 23
    // for the good answers.
    Form->RadioGroup1->SetItemIndex(2);
    // The dash is a marker: a label rewritten with an unchanged 0 can be told from one that was
    // never touched.
    for (int n : {41, 42, 43, 21, 22, 23}) Label(n)->SetCaption("-");
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 50, 3));
    Ecrire(1, "350");
    Cliquer(Form->Button2); // incomplete: labels rewritten with the unchanged counts
    EXPECT_EQ(Label(43)->Caption(), "0");
    EXPECT_EQ(Label(23)->Caption(), "0");
    // Memo1 is already green and locked with "350", so its entry is left empty. The check is
    // therefore complete, and the 4 in Memo6 makes it wrong.
    Remplir({"", "50", "50", "3", "3", "4"});
    Cliquer(Form->Button2); // wrong
    EXPECT_EQ(Exercice::Essais[2], 1);
    EXPECT_EQ(Exercice::BonnesReponses[2], 0);
    EXPECT_EQ(Label(43)->Caption(), "1");
    EXPECT_EQ(Label(23)->Caption(), "0");
    EXPECT_FALSE(Form->Button2->Enabled());
    Cliquer(Form->Button3); // the reveal counts nothing
    EXPECT_EQ(Exercice::Essais[2], 1);
    EXPECT_EQ(Label(43)->Caption(), "1");
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 50, 3));
    Remplir({"350", "50", "50", "3", "3", "3"});
    Cliquer(Form->Button2); // all right
    EXPECT_EQ(Exercice::Essais[2], 2);
    EXPECT_EQ(Exercice::BonnesReponses[2], 1);
    EXPECT_EQ(Label(43)->Caption(), "2");
    EXPECT_EQ(Label(23)->Caption(), "1");
    for (int n : {41, 42, 21, 22}) EXPECT_EQ(Label(n)->Caption(), "-") << n;
    for (int l : {0, 1}) EXPECT_EQ(Exercice::Essais[l], 0);
}

TEST_F(FenetreTest, TrainingModeWritesNoScore) {
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    Remplir(Justes7_5_3);
    Cliquer(Form->Button2);
    EXPECT_EQ(Exercice::Essais[0], 0);
    EXPECT_EQ(Label(41)->Caption(), "0");
    // The score label keeps its 0 in training mode but is not shown.
    EXPECT_FALSE(Label(41)->Visible());
}

// Pasted text skips the key filter; it is judged by the same exact rule and counted once.
TEST_F(FenetreTest, PastedTextIsJudgedExactly) {
    ASSERT_NO_FATAL_FAILURE(PasserEnTest());
    ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
    QClipboard* presse = QApplication::clipboard();
    struct Collage {
        int boite;
        QString texte, attendu;
    };
    // The paste is cut to the box's limit and not otherwise altered: "5abcdef" leaves "5a" in a
    // box of two, 5000 threes leave one, and the space in " 5" stays.
    const std::vector<Collage> collages = {
        {1, "35", "35"}, {2, " 5", " 5"}, {3, "5abcdef", "5a"},
        {4, "3\n", "3"}, {5, "x", "x"},   {6, QString(5000, '3'), "3"},
    };
    for (const Collage& c : collages) {
        presse->setText(c.texte);
        Memo(c.boite)->SetFocus();
        Touche(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Memo(c.boite)->Text(), c.attendu) << c.boite;
        EXPECT_LE(Memo(c.boite)->Text().size(), Memo(c.boite)->MaxLength());
    }
    // The focus is still in Memo6, the last box pasted into, so Enter runs the check.
    Touche(Qt::Key_Return);
    EXPECT_EQ(Memo(1)->Color(), clLime);
    // The space is not trimmed, so " 5" is not the expected "5".
    EXPECT_EQ(Memo(2)->Color(), clRed);
    EXPECT_EQ(Memo(3)->Color(), clRed);
    EXPECT_EQ(Memo(5)->Color(), clRed);
    EXPECT_EQ(EtapeCourante(), Etape::FauxTest);
    // Pasting into a judged box changes nothing, and nothing counts twice.
    presse->setText("3");
    Memo(5)->SetFocus();
    Touche(Qt::Key_V, Qt::ControlModifier);
    Touche(Qt::Key_Return);
    EXPECT_EQ(Memo(5)->Text(), "x");
    EXPECT_EQ(Exercice::Essais[0], 1);
    EXPECT_EQ(Exercice::BonnesReponses[0], 0);
}

namespace {
// Backspace and Delete in a box, at every stage of both modes: in a judged box they are the
// keyboard's click; in an editable box they erase one character.
enum class Stade { AvantTirage, Saisie, Incomplet, Faux, ToutJuste, Revele, Arrete };
enum class Effet { CommeLeClic, UnCaractere, Rien };
struct CasDEffacement {
    const char* nom;
    bool test;
    Stade stade;
    // Box number from 1 to 6, so the code subtracts one to index the saved states.
    int boite;
    Effet effet;
};
void PrintTo(const CasDEffacement& c, std::ostream* os) {
    *os << c.nom;
}

// A judged box can be emptied only in training mode and only while the exercise is open. In test
// mode, or once it has ended by success, reveal or stop, the keys must change nothing. Memo5 is
// the wrong box of the Faux stages, Memo2 that of Incomplet.
const CasDEffacement Effacements[] = {
    {"AvantTirage", false, Stade::AvantTirage, 2, Effet::UnCaractere},
    {"SaisieEntrainement", false, Stade::Saisie, 1, Effet::UnCaractere},
    {"SaisieTest", true, Stade::Saisie, 1, Effet::UnCaractere},
    {"IncompletRougeEntrainement", false, Stade::Incomplet, 2, Effet::CommeLeClic},
    {"IncompletVerteEntrainement", false, Stade::Incomplet, 1, Effet::CommeLeClic},
    {"IncompletRougeTest", true, Stade::Incomplet, 2, Effet::Rien},
    {"FauxRougeEntrainement", false, Stade::Faux, 5, Effet::CommeLeClic},
    {"FauxVerteEntrainement", false, Stade::Faux, 1, Effet::CommeLeClic},
    {"FauxRougeTest", true, Stade::Faux, 5, Effet::Rien},
    {"FauxVerteTest", true, Stade::Faux, 1, Effet::Rien},
    {"ToutJusteEntrainement", false, Stade::ToutJuste, 3, Effet::Rien},
    {"ToutJusteTest", true, Stade::ToutJuste, 3, Effet::Rien},
    {"ReveleEntrainement", false, Stade::Revele, 5, Effet::Rien},
    {"ReveleTest", true, Stade::Revele, 5, Effet::Rien},
    {"ArreteEntrainement", false, Stade::Arrete, 5, Effet::Rien},
    {"ArreteTest", true, Stade::Arrete, 5, Effet::Rien},
};

// A snapshot of what the user can see or do, compared as a whole, so that a side effect on another
// box, a button or the score is caught as well.
struct EtatDesBoites {
    // Text, background, font colour and read-only flag, in box order.
    std::vector<std::tuple<QString, TColor, TColor, bool>> boites;
    std::vector<bool> actifs;
    QString focus;
    int essais, bonnes;
    bool operator==(const EtatDesBoites&) const = default;
};
void PrintTo(const EtatDesBoites& e, std::ostream* os) {
    for (const auto& [texte, fond, police, lecture] : e.boites)
        *os << '"' << texte.toStdString() << "\"/" << fond << '/' << police << '/' << lecture
            << ' ';
    *os << "enabled";
    for (bool a : e.actifs) *os << ' ' << a;
    *os << ", focus " << e.focus.toStdString() << ", score " << e.essais << '/' << e.bonnes;
}

class EffacementTest : public FenetreTest,
                       public ::testing::WithParamInterface<std::tuple<CasDEffacement, Qt::Key>> {
protected:
    EtatDesBoites Etat() const {
        EtatDesBoites e;
        for (int n = 1; n <= 6; ++n)
            e.boites.emplace_back(Memo(n)->Text(), Memo(n)->Color(), Memo(n)->FontColor(),
                                  Memo(n)->ReadOnly());
        // Same order as in the printed list: the three buttons, the level group, then the check
        // box.
        e.actifs = {Form->Button1->Enabled(), Form->Button2->Enabled(), Form->Button3->Enabled(),
                    Form->RadioGroup1->Enabled(), Form->CheckBox1->Enabled()};
        e.focus = NomDuFocus();
        e.essais = Exercice::Essais[0];
        e.bonnes = Exercice::BonnesReponses[0];
        return e;
    }
    // Brings a fresh window to the stage, the focus in the box, before its last character.
    void Amener(const CasDEffacement& c) {
        if (c.test) {
            ASSERT_NO_FATAL_FAILURE(PasserEnTest());
        }
        // Before any draw the boxes already accept typing, so this stage works on the bare window.
        if (c.stade != Stade::AvantTirage) {
            ASSERT_NO_FATAL_FAILURE(Tirer(7, 5, 3));
        }
        switch (c.stade) {
        case Stade::AvantTirage:
        case Stade::Saisie:
            Ecrire(c.boite, "35");
            break;
        case Stade::Incomplet:
            Remplir({"35", "4", "", "3", "3", "3"});
            Cliquer(Form->Button2);
            break;
        case Stade::Faux:
        case Stade::Revele:
        case Stade::Arrete:
            // The three stages share one wrong check, with the mistake in Memo5. The reveal or F5
            // then ends the exercise from there.
            Remplir({"35", "5", "5", "3", "03", "3"});
            Cliquer(Form->Button2);
            if (c.stade == Stade::Revele) Cliquer(Form->Button3);
            if (c.stade == Stade::Arrete) Touche(Qt::Key_F5);
            break;
        case Stade::ToutJuste:
            Remplir(Justes7_5_3);
            Cliquer(Form->Button2);
            break;
        }
        // A check moves the focus away, to Memo1 or to a button, so it is put back last.
        Memo(c.boite)->SetFocus();
        // In "35" the caret ends up between 3 and 5, which gives both keys something to erase.
        // With a single character, as in the red "4", it stands in front, where a plain Backspace
        // would erase nothing; the box must be emptied all the same.
        Touche(Qt::Key_End);
        Touche(Qt::Key_Left);
    }
    void Recommencer() {
        Form.reset();
        Creer();
        Form->show();
        Form->activateWindow();
        // Key presses and focus are only reliable once the window is active, so the new one is
        // waited for.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
};
} // namespace

TEST_P(EffacementTest, InEveryStageOfBothModes) {
    const auto& [c, touche] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Amener(c));
    const EtatDesBoites avant = Etat();
    Touche(touche);
    const EtatDesBoites apres = Etat();
    switch (c.effet) {
    case Effet::Rien:
        EXPECT_EQ(apres, avant);
        break;
    case Effet::UnCaractere: {
        EtatDesBoites attendu = avant;
        // With the caret in "3|5", Backspace takes the 3 and leaves "5", while Delete takes the 5
        // and leaves "3". The rest of the snapshot must not move.
        std::get<0>(attendu.boites[c.boite - 1]) = touche == Qt::Key_Backspace ? "5" : "3";
        EXPECT_EQ(apres, attendu);
        break;
    }
    case Effet::CommeLeClic: {
        const auto& [texte, fond, police, lecture] = apres.boites[c.boite - 1];
        EXPECT_EQ(texte, "");
        EXPECT_EQ(fond, CouleurNeutre);
        EXPECT_EQ(police, clBlue);
        EXPECT_FALSE(lecture);
        EXPECT_EQ(EtapeCourante(), Etape::EnCours);
        // The same stage reached again, this time with the mouse.
        ASSERT_NO_FATAL_FAILURE(Recommencer());
        ASSERT_NO_FATAL_FAILURE(Amener(c));
        // The comparison with the click means something only if both windows start from the same
        // state. The score cannot differ, as all the cases with this effect are in training mode.
        ASSERT_EQ(Etat(), avant);
        Cliquer(Memo(c.boite));
        EXPECT_EQ(apres, Etat());
        break;
    }
    }
}

// Each case runs once with each key, so the key has to be part of the name to keep the names
// unique.
INSTANTIATE_TEST_SUITE_P(Fenetre, EffacementTest,
                         ::testing::Combine(::testing::ValuesIn(Effacements),
                                            ::testing::Values(Qt::Key_Backspace, Qt::Key_Delete)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nom) +
                                    (std::get<1>(info.param) == Qt::Key_Backspace ? "RetourArriere"
                                                                                  : "Suppr");
                         });

// A keyboard-only pupil corrects a wrong box and finishes the exercise without the mouse.
TEST_F(FenetreTest, AWrongBoxCorrectedByKeyboardAlone) {
    HeureDuTest = HeureDeLExercice(0, 7, 5, 3);
    Touche(Qt::Key_Return);                                     // Draw
    for (const char* texte : {"35", "3", "4", "3", "5", "3"}) { // Memo2 wrong, by Tab order
        Taper(texte);
        Touche(Qt::Key_Tab);
    }
    // Alt+V starts the check from wherever the focus is, with no need to reach Button2 first.
    Touche(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(EtapeCourante(), Etape::FauxEntrainement);
    ASSERT_EQ(NomDuFocus(), "Button3");
    // Shift+Tab walks back from Button3. The limit of 20 keeps the test from looping forever if
    // Memo2 cannot be reached, and the next assertion then reports it.
    for (int i = 0; i < 20 && NomDuFocus() != "Memo2"; ++i) Touche(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(NomDuFocus(), "Memo2");
    // One Backspace is enough to unlock and empty the red box, which takes the place of the mouse
    // click.
    Touche(Qt::Key_Backspace);
    EXPECT_EQ(Memo(2)->Text(), "");
    EXPECT_FALSE(Form->Button3->Enabled());
    Taper("5");
    Touche(Qt::Key_Return);
    EXPECT_EQ(EtapeCourante(), Etape::Repos);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Memo(n)->Color(), clLime) << n;
}
