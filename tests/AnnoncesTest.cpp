// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The announcements and the boxes' words as the platform's accessibility bridge gets them, on a
// real platform: UI Automation on Windows, AT-SPI elsewhere. The bridge is woken as a reader
// wakes it, then every accessibility event of the window is watched through
// QAccessible::installUpdateHandler, in place of the bridge: each event of an exercise must
// raise exactly one announcement, with its text, and each box must carry its name and verdict.
#include "Annonces.h"
#include "Fenetre.h"

#include <QAccessible>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Essai;

namespace {

std::vector<QString> Entendus;
std::vector<std::pair<QObject*, QAccessible::Event>> Changements;

void Ecouter(QAccessibleEvent* evenement) {
    if (const QString m = MessageAnnonce(*evenement); !m.isEmpty()) Entendus.push_back(m);
    if (evenement->type() == QAccessible::DescriptionChanged ||
        evenement->type() == QAccessible::NameChanged)
        Changements.emplace_back(evenement->object(), evenement->type());
}

QString U(const char* texte) {
    return QString::fromUtf8(texte);
}

class AnnoncesTest : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        if (HasFatalFailure()) return;
        Reveiller();
        if (!QAccessible::isActive())
            GTEST_SKIP() << "the platform's accessibility bridge did not start";
        Entendus.clear();
        Changements.clear();
        Precedent = QAccessible::installUpdateHandler(&Ecouter);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(Precedent);
        FenetreTest::TearDown();
    }
    // As a reader does: on Windows it asks the window for its UI Automation root; on AT-SPI
    // the bridge starts by itself once the accessibility bus answers.
    void Reveiller() {
#ifdef Q_OS_WIN
        const auto fenetre = reinterpret_cast<HWND>(Form->winId());
        constexpr LPARAM RacineUia = -25; // UiaRootObjectId
        SendMessageW(fenetre, WM_GETOBJECT, 0, RacineUia);
#endif
        (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
    }
    // The announcements raised since the last call, once the handlers have returned.
    std::vector<QString> Nouvelles() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        std::vector<QString> n;
        n.swap(Entendus);
        return n;
    }
    static QAccessibleInterface* Interface(QObject* o) {
        return QAccessible::queryAccessibleInterface(o);
    }
    // The box as the bridge finds it: among the window's accessible children.
    QAccessibleInterface* BoiteDansLArbre(int n) {
        QAccessibleInterface* fenetre = Interface(Form.get());
        for (int i = 0; fenetre && i < fenetre->childCount(); ++i)
            if (QAccessibleInterface* enfant = fenetre->child(i);
                enfant && enfant->object() == Memo(n))
                return enfant;
        return nullptr;
    }
    bool DescriptionChangee(int n) const {
        for (const auto& [objet, genre] : Changements)
            if (objet == Memo(n) && genre == QAccessible::DescriptionChanged) return true;
        return false;
    }
    QAccessible::UpdateHandler Precedent = nullptr;
};

const char* const NomsDesBoites[] = {
    "ligne 1, numérateur de la fraction q fois D sur D",
    "ligne 2, partie entière q, devant fois D sur D",
    "ligne 3, partie entière q",
    "ligne 1, numérateur de la fraction r sur D",
    "ligne 2, numérateur de la fraction r sur D",
    "ligne 3, numérateur de la fraction r sur D",
};

// Each event of two exercises, in both modes, raises one announcement with its words.
TEST_F(AnnoncesTest, EachEventRaisesItsAnnouncement) {
    const QString premiere = U("Première case, ligne 1, numérateur de la fraction q fois D sur D.");
    struct Pas {
        const char* nom;
        std::function<void()> action;
        QString attendu;
    };
    const std::vector<Pas> pas = {
        {"draw", [&] { ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6)); },
         U("Nouvelle fraction, 54 sur 8. ") + premiere},
        {"incomplete check",
         [&] {
             Ecrire(1, "48");
             Touche(Qt::Key_Return);
         },
         U("5 cases vides. 1 case juste. ") + premiere},
        {"wrong check",
         [&] {
             for (int n = 2; n <= 6; ++n) Ecrire(n, n == 5 ? "7" : "6");
             Cliquer(Form->Button2);
         },
         U("1 case fausse. Ligne 2, numérateur de la fraction r sur D. 5 cases justes. Retour "
           "arrière dans une case la vide pour corriger. Bouton Réponse.")},
        {"reveal", [&] { Cliquer(Form->Button3); },
         U("Réponse donnée. Ligne 2, numérateur de la fraction r sur D, 6. 54 sur 8 égale 6 plus "
           "6 sur 8. Ligne 4, fraction réduite, 6 plus 3 sur 4. Bouton Tirer.")},
        {"test mode", [&] { ASSERT_NO_FATAL_FAILURE(PasserEnTest()); },
         U("Mode test. Attention ! Tu n'as droit qu'à une seule réponse ! Niveau 1, essais 0, "
           "bonnes réponses 0. Bouton Tirer.")},
        {"second draw", [&] { ASSERT_NO_FATAL_FAILURE(Tirer(6, 6, 4)); },
         U("Nouvelle fraction, 40 sur 6. ") + premiere},
        {"all right",
         [&] {
             Remplir({"36", "6", "6", "4", "4", "4"});
             Touche(Qt::Key_Return);
         },
         U("Tout est juste. 40 sur 6 égale 6 plus 4 sur 6. Ligne 4, fraction réduite, 6 plus 2 "
           "sur 3. Niveau 1, essais 1, bonnes réponses 1. Bouton Tirer.")},
        {"level", [&] { Cliquer(Form->RadioGroup1->Item(2)); },
         U("Niveau 3. Essais 0, bonnes réponses 0. Bouton Tirer.")},
        {"F5",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Tirer(2, 10, 1));
             Nouvelles();
             Touche(Qt::Key_F5);
         },
         U("Exercice arrêté. Tu peux changer de niveau ou de mode. Bouton Tirer.")},
        {"F10", [&] { Touche(Qt::Key_F10); },
         U("Remise à zéro. Score à zéro, niveau 1, mode entraînement. Bouton Tirer.")},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.nom);
        ASSERT_NO_FATAL_FAILURE(p.action());
        EXPECT_EQ(Nouvelles(), std::vector<QString>{p.attendu});
    }
}

// The boxes' names and verdicts in words reach the tree that the bridge reads, with the change
// events that tell a reader to read them again.
TEST_F(AnnoncesTest, BoxesCarryTheirNamesAndVerdictsInTheTree) {
    for (int n = 1; n <= 6; ++n) {
        QAccessibleInterface* boite = BoiteDansLArbre(n);
        ASSERT_NE(boite, nullptr) << "Memo" << n << " is not a child of the window";
        EXPECT_EQ(boite->text(QAccessible::Name), U(NomsDesBoites[n - 1])) << n;
        EXPECT_EQ(boite->role(), QAccessible::EditableText) << n;
    }
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 6, 6));
    Remplir({"48", "6", "6", "6", "7", "6"});
    Changements.clear();
    Cliquer(Form->Button2);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(BoiteDansLArbre(n)->text(QAccessible::Description),
                  n == 5 ? U("faux") : U("juste"))
            << n;
        EXPECT_TRUE(DescriptionChangee(n)) << "no description change for Memo" << n;
        EXPECT_TRUE(BoiteDansLArbre(n)->state().readOnly) << n;
    }
    Changements.clear();
    Cliquer(Form->Button3);
    EXPECT_EQ(BoiteDansLArbre(5)->text(QAccessible::Description), U(ReponseDonnee));
    EXPECT_TRUE(DescriptionChangee(5));
    EXPECT_EQ(BoiteDansLArbre(5)->text(QAccessible::Value), "6");
    EXPECT_EQ(BoiteDansLArbre(1)->text(QAccessible::Description), U("juste"));
    Touche(Qt::Key_F5);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(BoiteDansLArbre(n)->text(QAccessible::Description), QString()) << n;
}

} // namespace
