// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh window for each test, shown and active on the offscreen platform, with the clock
// and the help opener replaced so that every exercise and every request is known.
#pragma once

#include "Disposition.h"
#include "Exercice.h"
#include "Unit1.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

// Failures print texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace Essai {

inline std::uint32_t HeureDuTest = 0;
inline std::uint32_t LireHeureDuTest() {
    return HeureDuTest;
}
inline std::vector<QUrl> Ouvertures;

// The first millisecond of the day at which a draw at this level gives D, q and r.
inline std::uint32_t HeureDeLExercice(int niveau, int d, int q, int r) {
    using namespace Exercice;
    static std::map<std::tuple<int, int, int, int>, std::uint32_t> connues;
    const auto cle = std::make_tuple(niveau, d, q, r);
    if (const auto it = connues.find(cle); it != connues.end()) return it->second;
    const auto sauve = std::make_tuple(Denominateur, Numerateur, PartieEntiere, Reste, Graine);
    void (*const tirages[3])() = {&Niveau1, &Niveau2, &Niveau3};
    std::uint32_t trouvee = 0xFFFFFFFFu;
    for (std::uint32_t s = 0; s < 86'400'000u; ++s) {
        Graine = s;
        tirages[niveau]();
        if (Denominateur == d && PartieEntiere == q && Reste == r) {
            trouvee = s;
            break;
        }
    }
    std::tie(Denominateur, Numerateur, PartieEntiere, Reste, Graine) = sauve;
    connues[cle] = trouvee;
    return trouvee;
}

// The window's sizes as the layout gives them: the client area and the outer frame.
inline QSize TailleDuClient() {
    return {FicheForm1.largeurClient, FicheForm1.hauteurClient};
}
inline QSize TailleExterieureDeLaFiche() {
    return {FicheForm1.largeurExterieure, FicheForm1.hauteurExterieure};
}

// The faces the form asks for on this platform, first choice first: on Windows its own faces,
// then their metric twins, which the test's font folder holds under Wine; elsewhere the twins
// alone.
inline QStringList FacesDemandees(bool serif) {
#ifdef Q_OS_WIN
    return serif ? QStringList{"Times New Roman", "Liberation Serif"}
                 : QStringList{"Microsoft Sans Serif", "MS Sans Serif", "Arial", "Liberation Sans"};
#else
    return {serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans")};
#endif
}

// A control's font names those faces, and the face drawn is one of them.
inline void VerifierFaces(const QWidget* w, bool serif) {
    const QStringList faces = FacesDemandees(serif);
    EXPECT_EQ(w->font().families().mid(0, faces.size()), faces);
    const QString dessinee = QFontInfo(w->font()).family();
    EXPECT_TRUE(faces.contains(dessinee)) << dessinee.toStdString();
}

enum class Etape { Repos, EnCours, FauxEntrainement, FauxTest, Autre };

inline std::ostream& operator<<(std::ostream& os, Etape e) {
    const char* noms[] = {"idle/finished", "in progress", "wrong (training)", "wrong (test)",
                          "none of the stages"};
    return os << noms[static_cast<int>(e)];
}

// How a held key repeats: on X11 a release before each repeated press, on Windows presses alone.
enum class Repetition { X11, Windows };

inline std::ostream& operator<<(std::ostream& os, Repetition r) {
    return os << (r == Repetition::X11 ? "X11" : "Windows");
}

// The four resets as the pupil gives them: the second level, the training box, F10 and F5.
enum class Reinitialisation { Niveau, Entrainement, F10, F5 };

class FenetreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Creer();
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The window built, not yet shown.
    void Creer() {
        Exercice::EtatInitial();
        Exercice::ChoisirHorloge(&LireHeureDuTest);
        Ouvertures.clear();
        TForm1::OuvrirDocument = [](const QUrl& url) { Ouvertures.push_back(url); };
        Form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        Form.reset();
        Exercice::EtatInitial();
    }

    TLabel* Label(int n) const { return Form->Composant<TLabel>(QStringLiteral("Label"), n); }
    TMemo* Memo(int n) const { return Form->Composant<TMemo>(QStringLiteral("Memo"), n); }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    QString NomDuFocus() const {
        QWidget* f = Focus();
        if (!f) return QStringLiteral("(none)");
        if (f->parentWidget() == Form->RadioGroup1) return QStringLiteral("RadioGroup1");
        return f->objectName();
    }

    // The stage of the cycle, read from the enabled states of the five controls.
    Etape EtapeCourante() const {
        const bool b1 = Form->Button1->Enabled(), b2 = Form->Button2->Enabled(),
                   b3 = Form->Button3->Enabled(), rg = Form->RadioGroup1->Enabled(),
                   cb = Form->CheckBox1->Enabled();
        if (b1 && !b2 && !b3 && rg && cb) return Etape::Repos;
        if (!b1 && !rg && !cb) {
            if (b2 && !b3) return Etape::EnCours;
            if (b2 && b3) return Etape::FauxEntrainement;
            if (!b2 && b3) return Etape::FauxTest;
        }
        return Etape::Autre;
    }

    void Cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void Touche(Qt::Key touche, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : Form.get(), touche, mods);
    }
    void Taper(const QString& texte) { QTest::keyClicks(Focus(), texte); }
    // A key held down as the platform sends it: the press, each repeat flagged as one, then the
    // release.
    // Each goes through the window, shortcuts first, to whatever has the focus by then.
    void Tenir(Qt::Key touche, const QString& texte, int repetitions, Repetition genre) {
        QWindow* fenetre = Form->windowHandle();
        const auto envoyer = [&](QEvent::Type type, bool repetee) {
            qt_handleKeyEvent(fenetre, type, touche, Qt::NoModifier, texte, repetee);
            QCoreApplication::processEvents(); // the repeats come tens of ms apart
        };
        envoyer(QEvent::KeyPress, false);
        for (int i = 0; i < repetitions; ++i) {
            if (genre == Repetition::X11) envoyer(QEvent::KeyRelease, true);
            envoyer(QEvent::KeyPress, true);
        }
        envoyer(QEvent::KeyRelease, false);
    }
    // Types into a box through its own key events, wherever the focus is.
    void Ecrire(int n, const QString& texte) { QTest::keyClicks(Memo(n), texte); }

    // Draws the exercise (D, q, r) at the selected level with a mouse click on Draw.
    void Tirer(int d, int q, int r) {
        const int niveau = Form->RadioGroup1->ItemIndex();
        HeureDuTest = HeureDeLExercice(niveau, d, q, r);
        ASSERT_NE(HeureDuTest, 0xFFFFFFFFu) << "no seed draws " << d << "," << q << "," << r;
        Cliquer(Form->Button1);
        ASSERT_EQ(Exercice::Denominateur, d);
        ASSERT_EQ(Exercice::PartieEntiere, q);
        ASSERT_EQ(Exercice::Reste, r);
    }
    // Fills the six boxes (Memo1..Memo6 order) by their own key events.
    void Remplir(const std::vector<QString>& textes) {
        for (int n = 1; n <= 6; ++n) Ecrire(n, textes[static_cast<std::size_t>(n - 1)]);
    }
    void Reinitialiser(Reinitialisation quoi) {
        switch (quoi) {
        case Reinitialisation::Niveau:
            Cliquer(Form->RadioGroup1->Item(1));
            break;
        case Reinitialisation::Entrainement:
            Cliquer(Form->CheckBox1);
            break;
        case Reinitialisation::F10:
            Touche(Qt::Key_F10);
            break;
        case Reinitialisation::F5:
            Touche(Qt::Key_F5);
            break;
        }
    }
    void PasserEnTest() {
        Cliquer(Form->CheckBox1);
        ASSERT_EQ(Exercice::Entrainement, 0);
    }

    std::unique_ptr<TForm1> Form;
};

} // namespace Essai
