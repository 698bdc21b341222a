// What assistive technologies get from the window, read through Qt's accessibility interfaces
// as a screen reader's bridge reads them: the boxes' names, their verdicts in words in step
// with their colours, and the labels' captions and places. The change events that carry a new
// verdict need a platform bridge: the AT-SPI test checks them.
#include "Accessibilite.h"
#include "Fenetre.h"

#include <QAccessible>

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
            const QString attendu = c == clLime  ? QStringLiteral("juste")
                                    : c == clRed ? QStringLiteral("faux")
                                                 : QString();
            ASSERT_TRUE(c == clLime || c == clRed || c == CouleurNeutre) << "Memo" << n;
            EXPECT_EQ(Description(Memo(n)), attendu) << "Memo" << n;
        }
    }
};

const char* const NomsAttendus[] = {
    "ligne 1, numérateur de la fraction q × D sur D", // Memo1
    "ligne 2, partie entière q, devant × D sur D",    // Memo2
    "ligne 3, partie entière q",                      // Memo3
    "ligne 1, numérateur de la fraction r sur D",     // Memo4
    "ligne 2, numérateur de la fraction r sur D",     // Memo5
    "ligne 3, numérateur de la fraction r sur D",     // Memo6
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
    Cliquer(Form->Button3); // the reveal leaves the corrected box unjudged
    ASSERT_NO_FATAL_FAILURE(VerifierVerdicts("revealed"));
    EXPECT_EQ(Description(Memo(4)), QString());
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

TEST_F(AccessibiliteTest, VerdictWords) {
    EXPECT_EQ(VerdictEnMots(clLime), "juste");
    EXPECT_EQ(VerdictEnMots(clRed), "faux");
    EXPECT_EQ(VerdictEnMots(CouleurNeutre), QString());
    EXPECT_EQ(VerdictEnMots(CouleurBoiteDisposition), QString());
}

} // namespace
