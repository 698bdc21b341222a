// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long random pupil sessions played through real events on the offscreen platform, with the
// window's invariants checked after every single action.
//
// PARTILO_SESSIONS_ACTIONS  total number of actions to play (default: a short run)
// PARTILO_SESSIONS_SEED     replays that one session only
// PARTILO_SESSIONS_FIRST    seed of the first session (default 1)
#include "Disposition.h"
#include "Exercice.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Exercice;

// Plays random sessions on a real TForm1 and checks the window after each action. Session::Jouer
// runs the loop: Choisir picks an action from the last Photo, Executer sends it as mouse or key
// events, Prendre reads the window into a new Photo, and Verifier compares the two and records the
// first broken rule. The clock generator, the list of opened documents and the outcome counters
// are shared by the whole file, and the exercise and score belong to the program, so sessions run
// one after another and each resets the program's state at both ends. Campagne provides the
// directories, with and without the help document.
std::uint64_t Variable(const char* nom, std::uint64_t defaut) {
    const char* v = std::getenv(nom);
    // An unset or empty variable gives the default. Text that does not begin with a number gives
    // 0, which for the seed means the same as no seed, and for the number of actions means that no
    // session is played.
    return v && *v ? std::strtoull(v, nullptr, 10) : defaut;
}

// The clock that the draws read: a generator of its own, seeded by the session, so that a
// replayed session draws the same exercises.
std::mt19937 Pendule;
std::uint32_t LirePendule() {
    // Gives 0 to 86,399,999. Each read moves the generator on, so a replay draws the same
    // exercises only if the program reads the clock at the same moments and as many times.
    return Pendule() % 86'400'000u;
}

// Filled by the opener that Jouer installs in place of a real one, so that F1 records its request
// and opens nothing. Cleared at the start of a session; Verifier looks only at what was added
// since the size noted before the action.
std::vector<QUrl> Ouvertures;

// What the sessions went through, so that a campaign shows it reached every outcome.
struct Bilan {
    // Raised only in Verifier, after the checks that come before each of them, and summed over the
    // sessions of a campaign.
    std::uint64_t tirages = 0, toutJusteTest = 0, toutJusteEntrainement = 0, fauxTest = 0,
                  fauxEntrainement = 0, incomplets = 0, revelations = 0, aides = 0, collages = 0,
                  correctionsAuClavier = 0, effacementsRefuses = 0;
} Vu;

// Not stored by the program: Prendre deduces the stage from which controls are enabled. Autre is
// any combination that fits no stage, and Verifier fails on it. The order must stay that of the
// names in NomEtape, which uses the value as an index.
enum class Etape { Repos, EnCours, FauxEntrainement, FauxTest, Autre };
const char* NomEtape(Etape e) {
    const char* noms[] = {"idle/finished", "in progress", "wrong (training)", "wrong (test)",
                          "none of the stages"};
    return noms[static_cast<int>(e)];
}

// A new kind needs a case in both Decrire and Executer, whose switches have no default, and a
// share of the draw in Choisir. The value a counts from 1 for buttons and boxes but from 0 for
// levels and for the clickable list.
enum class Genre {
    ClicBouton, // a = 1..3
    ClicBoite,  // a = 1..6
    ClicNiveau, // a = 0..2
    ClicCase,
    ClicDroit, // a = index in the clickable list
    ClicFond,
    Caractere, // a = 8-bit code
    Entree,
    RetourArriere,
    Suppr,
    TabJusqua, // a = 1..6: Tab until the focus is in Memo a
    Tabulation,
    Espace,
    AltT,
    AltV,
    AltR,
    F1,
    F5,
    F10,
    Coller, // texte
};

struct Action {
    // Left implicit so that Choisir can return a braced list such as {Genre::Entree} and push one
    // into the queue.
    Action(Genre g, int valeur = 0, QString t = {}) : genre(g), a(valeur), texte(std::move(t)) {}
    Genre genre;
    int a;
    QString texte;

    // The text goes into the journal, which serves both the failure report and the replay test.
    // Two sessions count as the same when these lines are equal, so whatever tells two actions
    // apart, such as the code of a character or the pasted text, has to appear in it.
    std::string Decrire() const {
        std::ostringstream os;
        switch (genre) {
        case Genre::ClicBouton:
            os << "click Button" << a;
            break;
        case Genre::ClicBoite:
            os << "click Memo" << a;
            break;
        case Genre::ClicNiveau:
            os << "click level " << a + 1;
            break;
        case Genre::ClicCase:
            os << "click CheckBox1";
            break;
        case Genre::ClicDroit:
            os << "right click #" << a;
            break;
        case Genre::ClicFond:
            os << "click the window's background";
            break;
        case Genre::Caractere:
            os << "key " << a;
            // Only visible ASCII is also shown as itself: 55 gives "key 55 '7'", while 13 gives
            // "key 13", so that control codes and bytes above 126 do not spoil the report.
            if (a > 32 && a < 127) os << " '" << static_cast<char>(a) << "'";
            break;
        case Genre::Entree:
            os << "Enter";
            break;
        case Genre::RetourArriere:
            os << "Backspace";
            break;
        case Genre::Suppr:
            os << "Delete";
            break;
        case Genre::TabJusqua:
            os << "Tab until Memo" << a;
            break;
        case Genre::Tabulation:
            os << "Tab";
            break;
        case Genre::Espace:
            os << "Space";
            break;
        case Genre::AltT:
            os << "Alt+T";
            break;
        case Genre::AltV:
            os << "Alt+V";
            break;
        case Genre::AltR:
            os << "Alt+R";
            break;
        case Genre::F1:
            os << "F1";
            break;
        case Genre::F5:
            os << "F5";
            break;
        case Genre::F10:
            os << "F10";
            break;
        case Genre::Coller: {
            QString t = texte;
            // Line breaks are written as escapes to keep a paste on one line of the numbered
            // report.
            t.replace('\n', QStringLiteral("\\n")).replace('\r', QStringLiteral("\\r"));
            os << "paste \"" << t.toStdString() << "\" (Ctrl+V)";
            break;
        }
        }
        return os.str();
    }
};

// Everything the invariants compare, read from the live window.
struct Photo {
    // Enabled states of Button1, Button2, Button3, RadioGroup1 and CheckBox1, from which the stage
    // is deduced.
    bool b1, b2, b3, rg, cb;
    Etape etape;
    int niveau;
    bool coche;
    // The program's own mode, 1 for training and 0 for test, kept beside the state of the box so
    // that Verifier can compare them.
    int entrainement;
    std::array<QString, 6> texte;
    // The background, which carries the verdict, then the colour of the text, which turns red
    // where a reveal wrote the answer.
    std::array<TColor, 6> couleur, police;
    std::array<bool, 6> lectureSeule;
    std::array<int, 3> essais, bonnes;
    std::array<QString, 12> nombres;
    std::array<QString, 6> scores; // Label41..43 then Label21..23
    std::array<bool, 6> rangee4;   // Label28..32, Shape7
    int hauteurCadre;
    QWidget* focus;
    // The exercise as the program holds it: numerator, denominator, whole part and remainder, with
    // n = q * d + r.
    std::int32_t n, d, q, r;

    bool ToutesVides() const {
        for (const auto& t : texte)
            if (!t.isEmpty()) return false;
        return true;
    }
    // The stage is left out because it follows from the five enabled states. The focus, q and r
    // are not compared either, so a rule that concerns them must test them itself, as the one for
    // a judged box emptied in training does with the focus.
    bool Egale(const Photo& o) const {
        return b1 == o.b1 && b2 == o.b2 && b3 == o.b3 && rg == o.rg && cb == o.cb &&
               niveau == o.niveau && coche == o.coche && entrainement == o.entrainement &&
               texte == o.texte && couleur == o.couleur && police == o.police &&
               lectureSeule == o.lectureSeule && essais == o.essais && bonnes == o.bonnes &&
               nombres == o.nombres && scores == o.scores && rangee4 == o.rangee4 &&
               hauteurCadre == o.hauteurCadre && n == o.n && d == o.d;
    }
};

// One object plays one session: Jouer does not clear the journal, the number of actions, the error
// or the exercises already counted. The journal, seed and number of actions stay readable
// afterwards for the report.
class Session {
public:
    // Seeds the choice of actions alone; the clock behind the draws gets the plain seed in Jouer.
    // The product is taken in 64 bits, so seed 1 starts the generator at 2654435778.
    explicit Session(std::uint64_t graine) : Graine(graine), Hasard(graine * 2654435761u + 17) {}

    // Plays the session; returns the failure message, empty when every invariant held.
    std::string Jouer(int nombreActions, QDir dossier, bool avecDocument);
    std::vector<std::string> Journal;
    std::uint64_t Graine;
    // Counts the failing action too, so it is also the number of the last line in the report.
    int Jouees = 0;

private:
    void Ouvrir();
    Photo Prendre() const;
    Action Choisir(const Photo& p);
    void Executer(const Action& a);
    // The first snapshot is from before the action and the second from after it; ouvertes is the
    // number of recorded openings before it.
    void Verifier(const Action& a, const Photo& avant, const Photo& apres, std::size_t ouvertes);
    // Keeps the first message. Jouer stops as soon as there is one, so it describes the action
    // that ends the journal.
    void Echec(const std::string& message) {
        if (Erreur.empty()) Erreur = message;
    }
    // From 0 to n - 1, so n must be at least 1. The standard leaves the algorithm of these
    // distributions to each library, so a seed is sure to replay only with the same standard
    // library.
    int Entier(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Hasard); }
    bool Pile(double p) { return std::bernoulli_distribution(p)(Hasard); }
    // Gives 0 to 5, one less than the number in the box's name, and -1 for any other widget;
    // callers test for that before using it as an index.
    int IndexBoite(QWidget* w) const {
        for (int n = 0; n < 6; ++n)
            if (w == Memo[n]) return n;
        return -1;
    }
    // A level's radio button is named by its text under its group, and a widget without an object
    // name by its class, so that a message about the focus still says where it went.
    QString Nom(QWidget* w) const {
        if (!w) return QStringLiteral("(none)");
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && w->parentWidget() == Form->RadioGroup1)
            return QStringLiteral("RadioGroup1/") + b->text();
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    std::mt19937_64 Hasard;
    // Owns the window. The pointers kept below are set by Ouvrir and must not be used once Jouer
    // has reset it.
    std::unique_ptr<TForm1> Form;
    std::array<TMemo*, 6> Memo{};
    std::array<TLabel*, 12> Nombres{};
    std::array<TLabel*, 6> Scores{};
    std::array<TLabel*, 8> TetesDeScore{}; // the six counters and the two headings
    std::array<TControl*, 6> Rangee4{};
    std::vector<QWidget*> Cliquables;
    // Actions already decided, played one per turn before anything new is drawn, so that each step
    // of a planned sequence is checked like any other.
    std::deque<Action> AVenir;
    std::array<bool, 6> Colle{}; // a paste reached the box since it was last empty
    bool AvecDocument = false;
    std::string Erreur;
    // Exercise number, bumped by each draw; the exercises already counted in test mode.
    int NumeroExercice = 0;
    std::set<int> Comptes;
};

void Session::Ouvrir() {
    Form = std::make_unique<TForm1>();
    Form->show();
    Form->activateWindow();
    // Without an active window Qt reports no focus widget, and the keys would go to the form
    // instead of the control.
    if (!QTest::qWaitForWindowActive(Form.get())) Echec("the window never became active");
    for (int n = 0; n < 6; ++n) {
        Memo[n] = Form->Composant<TMemo>(QStringLiteral("Memo"), n + 1);
        // The number completes the name: 0 to 2 give Label41 to Label43, the attempts at each
        // level, and 3 to 5 give Label21 to Label23, the right answers. Verifier relies on this
        // order when it compares scores[l] with scores[l + 3].
        Scores[n] = Form->Composant<TLabel>(
            n < 3 ? QStringLiteral("Label4") : QStringLiteral("Label2"), n % 3 + 1);
        TetesDeScore[n] = Scores[n];
    }
    TetesDeScore[6] = Form->Composant<TLabel>(QStringLiteral("Label15"));
    TetesDeScore[7] = Form->Composant<TLabel>(QStringLiteral("Label16"));
    for (int n = 0; n < 12; ++n)
        Nombres[n] = Form->Composant<TLabel>(QStringLiteral("Label"), n + 1);
    for (int n = 0; n < 5; ++n)
        Rangee4[n] = Form->Composant<TLabel>(QStringLiteral("Label"), n + 28);
    Rangee4[5] = Form->Shape7;
    // The position in this list is what a right click records and its size bounds the draw, so
    // adding or moving an entry changes what a given seed plays.
    Cliquables = {Form->Button1, Form->Button2, Form->Button3, Form->CheckBox1};
    for (TMemo* m : Memo) Cliquables.push_back(m);
    for (int i = 0; i < Form->RadioGroup1->Count(); ++i)
        Cliquables.push_back(Form->RadioGroup1->Item(i));
    Cliquables.push_back(Form->Label13);
    Cliquables.push_back(Form.get());
}

Photo Session::Prendre() const {
    Photo p{};
    p.b1 = Form->Button1->Enabled();
    p.b2 = Form->Button2->Enabled();
    p.b3 = Form->Button3->Enabled();
    p.rg = Form->RadioGroup1->Enabled();
    p.cb = Form->CheckBox1->Enabled();
    // Starts as none of the stages and changes only on an exact match. Draw enabled with the level
    // and mode controls, and the other two buttons not, is rest. With those three disabled,
    // Button2 alone is an exercise in progress, Button2 and Button3 a wrong answer in training,
    // Button3 alone a wrong answer in test.
    p.etape = Etape::Autre;
    if (p.b1 && !p.b2 && !p.b3 && p.rg && p.cb) p.etape = Etape::Repos;
    if (!p.b1 && !p.rg && !p.cb) {
        if (p.b2 && !p.b3) p.etape = Etape::EnCours;
        if (p.b2 && p.b3) p.etape = Etape::FauxEntrainement;
        if (!p.b2 && p.b3) p.etape = Etape::FauxTest;
    }
    p.niveau = Form->RadioGroup1->ItemIndex();
    p.coche = Form->CheckBox1->Checked();
    // Read from the program's variable and not from the box, or the comparison of the two in
    // Verifier would prove nothing.
    p.entrainement = Entrainement;
    for (int n = 0; n < 6; ++n) {
        p.texte[n] = Memo[n]->Text();
        p.couleur[n] = Memo[n]->Color();
        p.police[n] = Memo[n]->FontColor();
        p.lectureSeule[n] = Memo[n]->ReadOnly();
        p.scores[n] = Scores[n]->Caption();
        p.rangee4[n] = Rangee4[n]->Visible();
    }
    for (int l = 0; l < 3; ++l) {
        p.essais[l] = Essais[l];
        p.bonnes[l] = BonnesReponses[l];
    }
    for (int n = 0; n < 12; ++n) p.nombres[n] = Nombres[n]->Caption();
    p.hauteurCadre = Form->Bevel1->Height();
    p.focus = QApplication::focusWidget();
    p.n = Numerateur;
    p.d = Denominateur;
    p.q = PartieEntiere;
    p.r = Reste;
    return p;
}

const QString Chiffres = QStringLiteral("0123456789");

// Tries in turn the queued actions, a run of right answers, a key on a judged box in test mode,
// and last a weighted random action. It uses no randomness but the session's generator and looks
// only at the snapshot and the queue, which is what makes a seed replayable.
Action Session::Choisir(const Photo& p) {
    if (!AVenir.empty()) {
        Action a = AVenir.front();
        AVenir.pop_front();
        return a;
    }
    // Now and then the pupil knows the answers: types the expected text into the boxes that
    // do not hold it yet, then checks, so that all-right outcomes are frequent.
    if (p.etape == Etape::EnCours && Pile(0.12)) {
        for (int n = 0; n < 6; ++n) {
            const QString attendu = QString::fromStdString(TexteAttendu(n + 1));
            // Passes over a box that is already right, and in test mode a judged one, since its
            // content can no longer change during the exercise.
            if (p.texte[n] == attendu || (p.lectureSeule[n] && p.entrainement == 0)) continue;
            if (Pile(0.1)) continue; // leaves one empty or wrong now and then
            // A judged box is emptied by a click or, as without a mouse, by Backspace or Delete.
            if (p.lectureSeule[n] && Pile(0.5)) {
                AVenir.push_back({Genre::TabJusqua, n + 1});
                AVenir.push_back({Pile(0.5) ? Genre::RetourArriere : Genre::Suppr});
            } else {
                AVenir.push_back({Genre::ClicBoite, n + 1});
            }
            // The text is erased with one Backspace for each character seen in the snapshot: a box
            // holding "12" gets two. In test mode the judged boxes were passed over above, so this
            // one is editable.
            if (p.entrainement == 0)
                for (qsizetype i = 0; i < p.texte[n].size(); ++i)
                    AVenir.push_back({Genre::RetourArriere});
            for (QChar c : attendu) AVenir.push_back({Genre::Caractere, c.toLatin1()});
        }
        // Enter goes to whatever has the focus when its turn comes, while Alt+V aims at the button
        // from anywhere.
        AVenir.push_back(Pile(0.7) ? Action{Genre::Entree} : Action{Genre::AltV});
        // The queue now holds at least the check, so this call returns its first action and cannot
        // recurse further. The rest is played on the following turns without looking at the window
        // again.
        return Choisir(p);
    }
    // In test mode the pupil tries the keys on a judged box, which must keep it as it is.
    if (p.entrainement == 0 && p.etape != Etape::Repos && Pile(0.05))
        for (int n = 0; n < 6; ++n)
            if (p.lectureSeule[n] && Pile(0.5)) {
                // Stops at the first judged box that the draw picks. When none is picked, the
                // ordinary draw below goes on. These keys feed the counter of refused erasures.
                AVenir.push_back({Genre::TabJusqua, n + 1});
                AVenir.push_back({Pile(0.5) ? Genre::RetourArriere : Genre::Suppr});
                return Choisir(p);
            }
    // The limits are cumulative, so the weight of an action is the gap to the limit before it:
    // digits take 250 in 1000, any 8-bit character 100, and Delete 10, from 450 to 459. What is
    // left from 920 up, 80 in 1000, is a paste. Moving a limit changes what a seed plays.
    const int t = Entier(1000);
    if (t < 250) return {Genre::Caractere, Chiffres[Entier(10)].toLatin1()};
    // Covers control codes as well: 8 and 127 act as Backspace and Delete, and 10 and 13 as Enter,
    // which Verifier and CommandePrevue take into account.
    if (t < 350) return {Genre::Caractere, Entier(256)};
    if (t < 420) return {Genre::Entree};
    if (t < 450) return {Genre::RetourArriere};
    if (t < 460) return {Genre::Suppr};
    if (t < 490) return {Genre::Tabulation};
    if (t < 510) return {Genre::Espace};
    if (t < 540) return {Genre::AltT};
    if (t < 570) return {Genre::AltV};
    if (t < 590) return {Genre::AltR};
    if (t < 600) return {Genre::F1};
    if (t < 620) return {Genre::F5};
    if (t < 630) return {Genre::F10};
    if (t < 720) return {Genre::ClicBouton, 1 + Entier(3)};
    if (t < 830) return {Genre::ClicBoite, 1 + Entier(6)};
    if (t < 860) return {Genre::ClicNiveau, Entier(3)};
    if (t < 890) return {Genre::ClicCase};
    if (t < 910) return {Genre::ClicDroit, Entier(static_cast<int>(Cliquables.size()))};
    if (t < 920) return {Genre::ClicFond};
    // Pastes: digits, long runs, any character, line breaks.
    QString texte;
    // One paste in four has 20 to 219 characters, to run into the boxes' length limit; the others
    // have 0 to 4, so an empty paste happens too.
    const int longueur = Entier(4) == 0 ? 20 + Entier(200) : Entier(5);
    for (int i = 0; i < longueur; ++i) {
        switch (Entier(5)) {
        case 0:
            texte += QChar(Entier(256));
            break;
        case 1:
            // A lone carriage return or line feed; the pair appears only when two draws happen to
            // follow each other.
            texte += QStringLiteral("\r\n").at(Entier(2));
            break;
        case 2:
            // Beyond the 8-bit range, which the first case covers.
            texte += QChar(0x20AC + Entier(3000));
            break;
        default:
            texte += Chiffres[Entier(10)];
            break;
        }
    }
    return {Genre::Coller, 0, texte};
}

// The key that a keyboard gives with this 8-bit character.
Qt::Key ToucheDuCode(int code) {
    switch (code) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 10:
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    case 127:
        return Qt::Key_Delete;
    default:
        break;
    }
    // Control codes without a key of their own still reach the control as the text of the event.
    if (code < 32 || (code >= 128 && code < 160)) return Qt::Key_unknown;
    // Qt numbers the keys of letters by their capital: 'a' is 97 and gives 65, Key_A. The event's
    // text keeps the character as it was drawn.
    return static_cast<Qt::Key>(QChar(code).toUpper().unicode());
}

void Session::Executer(const Action& a) {
    QWindow* fenetre = Form->windowHandle();
    // Through the window, at the control's place: the widget there gets it, as from a mouse.
    const auto cliquer = [&](QWidget* w, Qt::MouseButton bouton = Qt::LeftButton) {
        // The form is clicked at a fixed point meant for its background, the controls at their
        // centre. mapTo turns the control's own coordinates into those of the window that receives
        // the click.
        const QPoint centre = w == Form.get() ? QPoint(440, 420) : w->rect().center();
        QTest::mouseClick(fenetre, bouton, Qt::NoModifier, w->mapTo(Form.get(), centre));
    };
    // Keys go where a keyboard would send them: to the focused control, or to the form when
    // nothing has the focus.
    QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
    switch (a.genre) {
    case Genre::ClicBouton:
        cliquer(a.a == 1 ? Form->Button1 : a.a == 2 ? Form->Button2 : Form->Button3);
        break;
    case Genre::ClicBoite:
        cliquer(Memo[a.a - 1]);
        break;
    case Genre::ClicNiveau:
        cliquer(Form->RadioGroup1->Item(a.a));
        break;
    case Genre::ClicCase:
        cliquer(Form->CheckBox1);
        break;
    case Genre::ClicDroit:
        cliquer(Cliquables[static_cast<std::size_t>(a.a)], Qt::RightButton);
        break;
    case Genre::ClicFond:
        cliquer(Form.get());
        break;
    case Genre::Caractere:
        // Key and text are given separately, because the text of an 8-bit character cannot be
        // worked out from its key alone. Code 0 is sent with an empty text.
        QTest::sendKeyEvent(QTest::Click, cible, ToucheDuCode(a.a),
                            a.a ? QString(QChar(a.a)) : QString(), Qt::NoModifier);
        break;
    case Genre::Entree:
        QTest::keyClick(cible, Qt::Key_Return);
        break;
    case Genre::RetourArriere:
        QTest::keyClick(cible, Qt::Key_Backspace);
        break;
    case Genre::Suppr:
        QTest::keyClick(cible, Qt::Key_Delete);
        break;
    case Genre::TabJusqua:
        // The focus is read again after each Tab, since each moves it. Forty tries bound the loop
        // should the box not be reached; the next queued key then goes to another control, and
        // Verifier judges it by the focus that was really there.
        for (int i = 0; i < 40 && QApplication::focusWidget() != Memo[a.a - 1]; ++i) {
            QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        break;
    case Genre::Tabulation:
        QTest::keyClick(cible, Qt::Key_Tab);
        break;
    case Genre::Espace:
        QTest::keyClick(cible, Qt::Key_Space);
        break;
    case Genre::AltT:
        QTest::keyClick(cible, Qt::Key_T, Qt::AltModifier);
        break;
    case Genre::AltV:
        QTest::keyClick(cible, Qt::Key_V, Qt::AltModifier);
        break;
    case Genre::AltR:
        QTest::keyClick(cible, Qt::Key_R, Qt::AltModifier);
        break;
    case Genre::F1:
        QTest::keyClick(cible, Qt::Key_F1);
        break;
    case Genre::F5:
        QTest::keyClick(cible, Qt::Key_F5);
        break;
    case Genre::F10:
        QTest::keyClick(cible, Qt::Key_F10);
        break;
    case Genre::Coller:
        // Marked before the key is sent and whether or not the box takes the text. The mark only
        // loosens the digits rule, and Verifier removes it once the box is seen empty.
        if (const int n = IndexBoite(cible); n >= 0) Colle[n] = true;
        QGuiApplication::clipboard()->setText(a.texte);
        QTest::keyClick(cible, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    // Delivers what the action left waiting in the event queue, so that the next snapshot shows
    // the window at rest and not halfway through a change.
    QCoreApplication::processEvents();
}

// Which command the action gives, when it surely gives one: D(raw), V(erify), R(eveal).
char CommandePrevue(const Action& a, const Photo& p, int boiteFocus, QWidget* b1, QWidget* b2,
                    QWidget* b3) {
    // Codes 10 and 13 were sent as the Return key by Executer, so they count as Enter here as
    // well.
    const bool entree =
        a.genre == Genre::Entree || (a.genre == Genre::Caractere && (a.a == 10 || a.a == 13));
    // The snapshot is the one from before the action. A click, a shortcut or Enter on a button
    // gives its command only if the button was enabled then; otherwise the answer is 0, and the
    // rules on stages still apply.
    if ((a.genre == Genre::ClicBouton && a.a == 1) || a.genre == Genre::AltT ||
        (entree && p.focus == b1))
        return p.b1 ? 'D' : 0;
    if ((a.genre == Genre::ClicBouton && a.a == 2) || a.genre == Genre::AltV ||
        (entree && p.focus == b2))
        return p.b2 ? 'V' : 0;
    if ((a.genre == Genre::ClicBouton && a.a == 3) || a.genre == Genre::AltR ||
        (entree && p.focus == b3))
        return p.b3 ? 'R' : 0;
    // Enter in a box checks unless all six are empty.
    if (entree && boiteFocus >= 0 && p.b2 && !p.ToutesVides()) return 'V';
    // No command is foreseen here, which does not mean that none ran: Space on a focused button
    // also lands here and is covered by the rules on stages and counting alone.
    return 0;
}

// On failure it records the message and leaves the calling function, so it fits only a member of
// Session that returns nothing, and statements after a failed check, counters included, do not
// run. The message is built only then. The do-while makes it a single statement, which the
// unbraced if and else chains in Verifier need.
#define EXIGER(condition, message)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::ostringstream os_;                                                                \
            os_ << message;                                                                        \
            Echec(os_.str());                                                                      \
            return;                                                                                \
        }                                                                                          \
    } while (false)

// Checks first what must hold in the later snapshot alone, then what the action may have changed
// between the two, and last the effect of a command that was surely given. Order matters in
// places: the draw numbers the exercise before the counting rule uses that number.
void Session::Verifier(const Action& a, const Photo& av, const Photo& ap, std::size_t ouvertes) {
    const auto nom = [this](QWidget* w) { return Nom(w).toStdString(); };
    const bool repos = ap.etape == Etape::Repos;

    // The five enabled states form a stage.
    EXIGER(ap.etape != Etape::Autre,
           "enabled states B1 B2 B3 RG CB = " << ap.b1 << ap.b2 << ap.b3 << ap.rg << ap.cb);
    EXIGER(ap.entrainement == (ap.coche ? 1 : 0),
           "Entrainement " << ap.entrainement << " with the training box checked " << ap.coche);
    EXIGER(ap.etape != Etape::FauxEntrainement || ap.entrainement == 1, "wrong (training) in test");
    EXIGER(ap.etape != Etape::FauxTest || ap.entrainement == 0, "wrong (test) in training");
    EXIGER(ap.niveau >= 0 && ap.niveau < 3, "no level selected");
    EXIGER(ap.focus && (ap.focus == Form.get() || Form->isAncestorOf(ap.focus)),
           "the focus left the window: " << nom(ap.focus));

    // Score: counters within bounds, labels showing them, shown in test mode only.
    for (int l = 0; l < 3; ++l) {
        EXIGER(0 <= ap.bonnes[l] && ap.bonnes[l] <= ap.essais[l],
               "level " << l << ": " << ap.bonnes[l] << " good of " << ap.essais[l]);
        EXIGER(ap.scores[l] == QString::number(ap.essais[l]) &&
                   ap.scores[l + 3] == QString::number(ap.bonnes[l]),
               "level " << l << " shows " << ap.scores[l].toStdString() << "/"
                        << ap.scores[l + 3].toStdString() << " for " << ap.essais[l] << "/"
                        << ap.bonnes[l]);
    }
    for (TLabel* l : TetesDeScore)
        EXIGER(l->Visible() == (ap.entrainement == 0), l->objectName().toStdString()
                                                           << " visible " << l->Visible());

    // Boxes: a verdict colour, a judged box read-only, typed text digits only, within the limit.
    for (int n = 0; n < 6; ++n) {
        const TColor c = ap.couleur[n];
        EXIGER(c == CouleurNeutre || c == clLime || c == clRed, "Memo" << n + 1 << " colour " << c);
        EXIGER(c == CouleurNeutre || ap.lectureSeule[n], "Memo" << n + 1 << " judged, editable");
        EXIGER(ap.texte[n].size() <= Memo[n]->MaxLength(),
               "Memo" << n + 1 << " holds " << ap.texte[n].size() << " characters");
        // Whatever a paste brought is gone once the box is empty, so a later non-digit could only
        // have been typed.
        if (ap.texte[n].isEmpty()) Colle[n] = false;
        bool chiffres = true;
        for (QChar ch : ap.texte[n]) chiffres = chiffres && ch >= '0' && ch <= '9';
        EXIGER(chiffres || Colle[n], "Memo" << n + 1 << " took a typed non-digit: \""
                                            << ap.texte[n].toStdString() << '"');
        if (!repos) {
            EXIGER(ap.police[n] == clBlue, "Memo" << n + 1 << " font not blue during an exercise");
            // At rest this pairing is allowed: a reveal leaves the boxes that were wrong neutral
            // and read-only.
            EXIGER(c != CouleurNeutre || !ap.lectureSeule[n],
                   "Memo" << n + 1 << " neutral yet read-only during an exercise");
        }
        if (ap.etape == Etape::FauxEntrainement || ap.etape == Etape::FauxTest)
            EXIGER(c != CouleurNeutre, "Memo" << n + 1 << " not judged at a wrong answer");
    }

    // In test mode a judged box never changes while its exercise goes on.
    if (av.entrainement == 0 && ap.entrainement == 0 && av.etape != Etape::Repos &&
        ap.etape != Etape::Repos)
        for (int n = 0; n < 6; ++n)
            EXIGER(av.couleur[n] == CouleurNeutre ||
                       (ap.texte[n] == av.texte[n] && ap.couleur[n] == av.couleur[n] &&
                        ap.lectureSeule[n]),
                   a.Decrire() << " changed the judged Memo" << n + 1 << " in test mode");

    // Backspace or Delete in a box: in a judged box exactly what a click does (emptied for a
    // new try in training mode during an exercise, else nothing); elsewhere one character less.
    const bool effacement = a.genre == Genre::RetourArriere || a.genre == Genre::Suppr ||
                            (a.genre == Genre::Caractere && (a.a == 8 || a.a == 127));
    // The box is the one that had the focus before the action, because that is where Executer sent
    // the key.
    if (const int b = IndexBoite(av.focus); effacement && b >= 0) {
        // Button1 is disabled in all three exercise stages, so !av.b1 means that an exercise is
        // going on. Emptying a judged box after a wrong answer must also bring the stage back to
        // in progress, with Button3 disabled again.
        if (av.lectureSeule[b] && av.entrainement == 1 && !av.b1) {
            ++Vu.correctionsAuClavier;
            EXIGER(ap.texte[b].isEmpty() && ap.couleur[b] == CouleurNeutre && !ap.lectureSeule[b] &&
                       ap.police[b] == av.police[b] && !ap.b3 && ap.etape == Etape::EnCours &&
                       ap.focus == av.focus,
                   a.Decrire() << " did not empty the judged Memo" << b + 1 << " as a click");
        } else if (av.lectureSeule[b]) {
            ++Vu.effacementsRefuses;
            EXIGER(ap.Egale(av), a.Decrire()
                                     << " in the judged Memo" << b + 1 << " changed the window");
        } else {
            // The length stays the same when there is nothing to erase on that side of the cursor:
            // from "12" both "12" and "1" are accepted, but not an empty box.
            EXIGER(ap.couleur == av.couleur && ap.lectureSeule == av.lectureSeule &&
                       ap.texte[b].size() + 1 >= av.texte[b].size() &&
                       ap.texte[b].size() <= av.texte[b].size() && ap.b3 == av.b3,
                   a.Decrire() << " in the editable Memo" << b + 1 << " did more than erase");
        }
        for (int n = 0; n < 6; ++n)
            EXIGER(n == b || (ap.texte[n] == av.texte[n] && ap.couleur[n] == av.couleur[n] &&
                              ap.lectureSeule[n] == av.lectureSeule[n]),
                   a.Decrire() << " in Memo" << b + 1 << " changed Memo" << n + 1);
    }

    // Numbers: "?" everywhere or the exercise's N and D; during an exercise, always the numbers.
    bool inconnus = true, exercice = true;
    for (int n = 0; n < 12; ++n) {
        // Tested over all twelve labels at once, so a mix satisfies neither. For 17/5 the first
        // three must show "17" and the nine others "5".
        inconnus = inconnus && ap.nombres[n] == QStringLiteral("?");
        exercice = exercice && ap.nombres[n] == QString::number(n < 3 ? ap.n : ap.d);
    }
    EXIGER(inconnus || exercice, "number labels mixed: " << ap.nombres[0].toStdString() << "/"
                                                         << ap.nombres[3].toStdString());
    EXIGER(repos || exercice, "an exercise in progress without its numbers");

    // Row 4: all together, with the frame's height, and only when r/D reduces.
    for (int n = 1; n < 6; ++n) EXIGER(ap.rangee4[n] == ap.rangee4[0], "row 4 partly shown");
    EXIGER(ap.hauteurCadre == (ap.rangee4[0] ? 450 : 360),
           "Bevel1 height " << ap.hauteurCadre << " with row 4 shown " << ap.rangee4[0]);
    if (ap.rangee4[0]) {
        EXIGER(repos, "row 4 shown during an exercise");
        EXIGER(Simplifiable(ap.d, ap.r) > 1, "row 4 shown for " << ap.r << "/" << ap.d);
        // These captions and reduced values are read from the live program and not from the
        // snapshot, so Verifier has to run before the next action.
        EXIGER(Form->Label31->Caption() == QString::number(ap.q) &&
                   Form->Label32->Caption() == QString::number(ResteSimplifie) &&
                   Form->Label29->Caption() == QString::number(DenominateurSimplifie),
               "row 4 shows the wrong numbers");
    }

    // Help: the opener is asked only by F1, once when the document is there, for its path.
    const std::size_t demandes = Ouvertures.size() - ouvertes;
    if (a.genre == Genre::F1) {
        // The document's presence was fixed when the session began, so an F1 without it must ask
        // for nothing.
        EXIGER(demandes == (AvecDocument ? 1u : 0u),
               "F1 asked the opener " << demandes << " times");
        EXIGER(ap.Egale(av), "F1 changed the window");
    } else {
        EXIGER(demandes == 0, a.Decrire() << " asked the opener");
    }
    for (std::size_t i = ouvertes; i < Ouvertures.size(); ++i) {
        const QUrl& url = Ouvertures[i];
        const QFileInfo fichier(url.toLocalFile());
        EXIGER(url.isLocalFile() && fichier.isAbsolute() && fichier.isFile() &&
                   fichier.fileName() == QStringLiteral("Partilo.pdf"),
               "F1 asked for " << url.toString().toStdString());
    }

    // Stage transitions, and what each leaves.
    const bool f5 = a.genre == Genre::F5, f10 = a.genre == Genre::F10;
    if (f5 || f10) {
        EXIGER(repos && ap.focus == Form->Button1,
               a.Decrire() << " left " << NomEtape(ap.etape) << ", focus " << nom(ap.focus));
        EXIGER(inconnus && !ap.rangee4[0] && ap.ToutesVides(), a.Decrire() << " left a display");
        // F5 and F10 empty the boxes but do not unlock them: boxes that were read-only stay so
        // until the next draw makes them editable.
        EXIGER(ap.lectureSeule == av.lectureSeule, a.Decrire() << " changed a read-only state");
    }
    if (f10) {
        EXIGER(ap.niveau == 0 && ap.entrainement == 1,
               "F10 left level " << ap.niveau << ", mode " << ap.entrainement);
        for (int l = 0; l < 3; ++l)
            EXIGER(ap.essais[l] == 0 && ap.bonnes[l] == 0, "F10 left a score");
    }
    if (f5) {
        EXIGER(ap.niveau == av.niveau && ap.entrainement == av.entrainement &&
                   ap.essais == av.essais && ap.bonnes == av.bonnes,
               "F5 changed the level, the mode or the score");
        for (int n = 0; n < 6; ++n)
            EXIGER(ap.couleur[n] == CouleurNeutre && ap.police[n] == av.police[n],
                   "F5 left Memo" << n + 1 << " coloured or changed its font");
    }
    // F10 is left out because it returns to the first level and to training from any stage, while
    // the level and mode controls work only at rest.
    if (!f10 && (ap.niveau != av.niveau || ap.entrainement != av.entrainement)) {
        EXIGER(av.etape == Etape::Repos, "level or mode changed in stage " << NomEtape(av.etape));
        EXIGER(repos && ap.focus == Form->Button1,
               "after a change of level or mode: focus " << nom(ap.focus));
        EXIGER(inconnus && ap.ToutesVides(), "a change of level or mode left the numbers");
        // Only a change of mode must hide row 4; a change of level alone has no such rule here.
        if (ap.entrainement != av.entrainement) EXIGER(!ap.rangee4[0], "mode switch kept row 4");
    }
    const bool enCours = [](Etape e) {
        return e == Etape::EnCours || e == Etape::FauxEntrainement || e == Etape::FauxTest;
    }(ap.etape);
    // Going from rest to an exercise can only be a draw. It takes a new number here, which the
    // counting rule below uses to notice an exercise counted twice.
    if (av.etape == Etape::Repos && enCours) {
        // A draw.
        ++NumeroExercice;
        ++Vu.tirages;
        EXIGER(ap.etape == Etape::EnCours, "a draw led to " << NomEtape(ap.etape));
        EXIGER(ap.focus == Memo[0], "after a draw the focus is on " << nom(ap.focus));
        for (int n = 0; n < 6; ++n)
            EXIGER(ap.couleur[n] == CouleurNeutre && !ap.lectureSeule[n] && ap.police[n] == clBlue,
                   "a draw left Memo" << n + 1 << " judged or red");
        EXIGER(!ap.rangee4[0] && exercice, "a draw left row 4 or the question marks");
        const int q = ap.q;
        const bool qJuste = ap.niveau == 0   ? q >= 1 && q <= 10
                            : ap.niveau == 1 ? q % 10 == 0 && q >= 10 && q <= 90
                                             : q >= 10 && q <= 99;
        // The remainder is at least 1, so a division never comes out exact. At the second level q
        // = 30, d = 7 and r = 4 must give n = 30 * 7 + 4 = 214.
        EXIGER(qJuste && ap.d >= 2 && ap.d <= 9 && ap.r >= 1 && ap.r < ap.d &&
                   ap.n == q * ap.d + ap.r,
               "level " << ap.niveau << " drew " << ap.n << "/" << ap.d << " = " << q << " + "
                        << ap.r << "/" << ap.d);
    }
    // Tells an all-right check from the other ways back to rest: a reveal leaves the boxes that
    // were wrong neutral, so the six are not all green.
    const bool sixVertes = [&] {
        for (TColor c : ap.couleur)
            if (c != clLime) return false;
        return true;
    }();
    // Holds for F5 and F10 as well: the labels go back to question marks, but the program keeps
    // the numbers until the next draw.
    if (!(av.etape == Etape::Repos && enCours))
        EXIGER(ap.n == av.n && ap.d == av.d, "the exercise changed without a draw");
    switch (av.etape) {
    case Etape::Repos:
        break;
    case Etape::EnCours:
        EXIGER(ap.etape != Etape::FauxTest || av.entrainement == 0, "wrong (test) in training");
        break;
    case Etape::FauxEntrainement:
        EXIGER(ap.etape != Etape::FauxTest, "wrong (training) led to wrong (test)");
        break;
    case Etape::FauxTest:
        // In test mode a wrong answer allows no new try, so the stage can only stay or end. In
        // training it may also return to in progress, when a judged box is emptied.
        EXIGER(ap.etape == Etape::FauxTest || repos, "wrong (test) led to " << NomEtape(ap.etape));
        break;
    case Etape::Autre:
        break;
    }
    // F5 and F10 also end an exercise, but with empty boxes, and have their own rules above.
    if (av.etape != Etape::Repos && repos && !f5 && !f10) {
        // All right or a reveal: read-only boxes, no red left, the focus on Draw.
        EXIGER(ap.focus == Form->Button1, "an exercise ended with the focus on " << nom(ap.focus));
        for (int n = 0; n < 6; ++n) {
            EXIGER(ap.lectureSeule[n] && ap.couleur[n] != clRed,
                   "an ended exercise left Memo" << n + 1 << " red or editable");
            EXIGER(ap.texte[n] == QString::fromStdString(TexteAttendu(n + 1)),
                   "an ended exercise shows Memo" << n + 1 << " = " << ap.texte[n].toStdString());
        }
        EXIGER(ap.rangee4[0] == (Simplifiable(ap.d, ap.r) > 1), "row 4 not matching r/D");
    }
    if (av.etape == Etape::EnCours && repos && sixVertes && !f5 && !f10)
        ++(av.entrainement ? Vu.toutJusteEntrainement : Vu.toutJusteTest);
    if (av.etape == Etape::EnCours && ap.etape == Etape::FauxEntrainement) ++Vu.fauxEntrainement;
    if (av.etape == Etape::EnCours && ap.etape == Etape::FauxTest) ++Vu.fauxTest;
    // Button3 is enabled only in the two wrong stages, so a return to rest from one of them, other
    // than by F5 or F10, is counted as a reveal.
    if (av.etape != Etape::Repos && av.etape != Etape::EnCours && repos && !f5 && !f10)
        ++Vu.revelations;
    Vu.aides += demandes;
    if (a.genre == Genre::Coller && IndexBoite(av.focus) >= 0) ++Vu.collages;
    if (av.etape == Etape::EnCours &&
        (ap.etape == Etape::FauxEntrainement || ap.etape == Etape::FauxTest))
        EXIGER(ap.focus == Form->Button3, "a wrong check left the focus on " << nom(ap.focus));

    // The counting rule, both ways, and one count per test-mode exercise.
    if (!f10) {
        // The level before the action is the one that may count; F10 is excluded because it sets
        // the scores back to zero.
        const int l = av.niveau;
        for (int k = 0; k < 3; ++k)
            if (k != l)
                EXIGER(ap.essais[k] == av.essais[k] && ap.bonnes[k] == av.bonnes[k],
                       "level " << k << " counted while at level " << l);
        const int de = ap.essais[l] - av.essais[l], db = ap.bonnes[l] - av.bonnes[l];
        const bool test = av.entrainement == 0 && ap.entrainement == 0;
        const bool toutJuste = test && av.etape == Etape::EnCours && repos && sixVertes && !f5;
        const bool faux = test && av.etape == Etape::EnCours && ap.etape == Etape::FauxTest;
        // In test mode an all-right check adds one attempt and one right answer, a wrong check one
        // attempt only. An incomplete check, a reveal, F5 and anything in training add nothing, so
        // a reveal after a wrong check does not count the exercise again.
        const int attenduE = toutJuste || faux ? 1 : 0, attenduB = toutJuste ? 1 : 0;
        EXIGER(de == attenduE && db == attenduB,
               "counted +" << de << "/+" << db << " instead of +" << attenduE << "/+" << attenduB
                           << " going " << NomEtape(av.etape) << " -> " << NomEtape(ap.etape));
        // insert reports false when the number is already in the set, which means that the
        // exercise had been counted before.
        if (de > 0) EXIGER(Comptes.insert(NumeroExercice).second, "an exercise counted twice");
    }

    // The commands that the action surely gives, with what each must leave.
    const char commande =
        CommandePrevue(a, av, IndexBoite(av.focus), Form->Button1, Form->Button2, Form->Button3);
    if (commande == 'D')
        EXIGER(ap.etape == Etape::EnCours && av.etape == Etape::Repos, "Draw did not draw");
    if (commande == 'R') {
        EXIGER(repos, "the reveal left " << NomEtape(ap.etape));
        for (int n = 0; n < 6; ++n) {
            // Judged on the text from before the action, since after a reveal all six boxes hold
            // the expected text. A right box must keep its colours; a wrong one becomes neutral
            // with red text.
            const bool juste = av.texte[n] == QString::fromStdString(TexteAttendu(n + 1));
            EXIGER(juste ? ap.couleur[n] == av.couleur[n] && ap.police[n] == av.police[n]
                         : ap.couleur[n] == CouleurNeutre && ap.police[n] == clRed,
                   "the reveal left Memo" << n + 1 << " in " << ap.couleur[n] << "/"
                                          << ap.police[n]);
        }
    }
    if (commande == 'V') {
        bool vert = true, neutre = false;
        for (int n = 0; n < 6; ++n) {
            // An empty box is not judged and keeps the colour it had; a filled one must turn green
            // or red according to Juste, whose box numbers start at 1.
            TColor c = av.couleur[n];
            if (!av.texte[n].isEmpty())
                c = Juste(n + 1, av.texte[n].toStdString()) ? clLime : clRed;
            EXIGER(ap.couleur[n] == c && ap.texte[n] == av.texte[n],
                   "the check gave Memo" << n + 1 << " colour " << ap.couleur[n] << " for \""
                                         << av.texte[n].toStdString() << '"');
            if (!av.texte[n].isEmpty()) EXIGER(ap.lectureSeule[n], "judged box left editable");
            vert = vert && c == clLime;
            neutre = neutre || c == CouleurNeutre;
        }
        // Three outcomes, tested in this order. Six green boxes end the exercise. Otherwise one
        // box still neutral makes the check incomplete, even if another is red: the stage stays
        // and the focus goes to Memo1. With all six judged and at least one red, the answer is
        // wrong. The increment in the second condition is never zero, so it only counts in
        // passing.
        if (vert)
            EXIGER(repos, "all right left " << NomEtape(ap.etape));
        else if (neutre && ++Vu.incomplets)
            EXIGER(ap.etape == av.etape && ap.focus == Memo[0], "an incomplete check left "
                                                                    << NomEtape(ap.etape)
                                                                    << ", focus " << nom(ap.focus));
        else
            EXIGER(ap.etape == (av.entrainement ? Etape::FauxEntrainement : Etape::FauxTest) &&
                       ap.focus == Form->Button3,
                   "a wrong check left " << NomEtape(ap.etape) << ", focus " << nom(ap.focus));
    }
}

// The program's state, the clock, the opener and the current directory are all set before the
// window opens, so that nothing from an earlier session reaches it.
std::string Session::Jouer(int nombreActions, QDir dossier, bool avecDocument) {
    EtatInitial();
    Pendule.seed(static_cast<std::uint32_t>(Graine));
    ChoisirHorloge(&LirePendule);
    Ouvertures.clear();
    TForm1::OuvrirDocument = [](const QUrl& url) { Ouvertures.push_back(url); };
    AvecDocument = avecDocument;
    QDir::setCurrent(dossier.absolutePath());
    Ouvrir();
    Photo avant = Prendre();
    // Also skipped altogether when Ouvrir has failed, and then no action has been played.
    while (Erreur.empty() && Jouees < nombreActions) {
        const Action a = Choisir(avant);
        // Written before the action is sent, so that the one that breaks a rule is in the report.
        Journal.push_back(a.Decrire());
        const std::size_t ouvertes = Ouvertures.size();
        Executer(a);
        ++Jouees;
        const Photo apres = Prendre();
        Verifier(a, avant, apres, ouvertes);
        // The next action is compared with this same snapshot, so a change that comes late,
        // between two actions, is still noticed.
        avant = apres;
    }
    // The window goes before the state it displays is reset.
    Form.reset();
    EtatInitial();
    return Erreur;
}

// Keys that no control takes are the pupil's everyday lot, not worth a warning each.
QtMessageHandler GestionnairePrecedent = nullptr;
// Drops that single warning and hands everything else to the handler that was there before.
// Campagne must have stored that handler, and puts it back when it ends.
void Filtrer(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Keyboard event not accepted")))
        return;
    GestionnairePrecedent(type, contexte, message);
}

struct Campagne {
    QTemporaryDir AvecDocument, SansDocument;
    // Taken while the object is built, before a session changes the current directory.
    QString Origine = QDir::currentPath();
    Campagne() {
        GestionnairePrecedent = qInstallMessageHandler(&Filtrer);
        // Only the file's presence and name matter here, as the opener is replaced. It is closed
        // when the constructor returns.
        QFile document(AvecDocument.filePath(QStringLiteral("Partilo.pdf")));
        document.open(QIODevice::WriteOnly);
        document.write("%PDF-1.4\n");
    }
    ~Campagne() {
        // The directories are removed after this body, when the members are destroyed. Leaving
        // them first matters because some systems refuse to delete the current directory.
        QDir::setCurrent(Origine);
        qInstallMessageHandler(GestionnairePrecedent);
    }

    // Odd seeds play with the help document in the current directory, even ones without.
    std::string Jouer(Session& s, int actions) {
        const bool doc = s.Graine % 2 == 1;
        return s.Jouer(actions, QDir(doc ? AvecDocument.path() : SansDocument.path()), doc);
    }
    static int Longueur(std::uint64_t graine) {
        // From 200 to 1999 actions, depending on the seed alone: seed 1 gives 7919 % 1800 = 719,
        // so 919. A campaign may cut its last session shorter, so a replay of a failing seed still
        // goes at least as far as the failure.
        return 200 + static_cast<int>(graine * 7919 % 1800);
    }
};

std::string Rapport(const Session& s, const std::string& erreur) {
    std::ostringstream os;
    os << "session " << s.Graine << " failed after action " << s.Jouees << ": " << erreur
       << "\nreplay with PARTILO_SESSIONS_SEED=" << s.Graine << "\nactions:";
    // Numbered from 1, like the count in the first line, so the last action listed is the one that
    // failed.
    for (std::size_t i = 0; i < s.Journal.size(); ++i)
        os << "\n  " << i + 1 << ". " << s.Journal[i];
    return os.str();
}

} // namespace

TEST(Sessions, RandomPupilSessionsKeepEveryInvariant) {
    Campagne campagne;
    const auto debut = std::chrono::steady_clock::now();
    // Seed 0 cannot be replayed this way, as it reads as no seed. A replay plays one session at
    // its full length and skips the totals and the check on outcomes.
    if (const std::uint64_t seule = Variable("PARTILO_SESSIONS_SEED", 0)) {
        Session s(seule);
        const std::string erreur = campagne.Jouer(s, Campagne::Longueur(seule));
        EXPECT_TRUE(erreur.empty()) << Rapport(s, erreur);
        return;
    }
    constexpr std::uint64_t ParDefaut = 20'000;
    const std::uint64_t total = Variable("PARTILO_SESSIONS_ACTIONS", ParDefaut);
    Vu = {};
    std::uint64_t jouees = 0, sessions = 0;
    for (std::uint64_t graine = Variable("PARTILO_SESSIONS_FIRST", 1); jouees < total; ++graine) {
        Session s(graine);
        // The last session is shortened to the actions that remain, so that the campaign plays
        // exactly the total asked for.
        const int longueur =
            static_cast<int>(std::min<std::uint64_t>(Campagne::Longueur(graine), total - jouees));
        const std::string erreur = campagne.Jouer(s, longueur);
        jouees += static_cast<std::uint64_t>(s.Jouees);
        ++sessions;
        // Ends the campaign at the first failing session, whose report holds the seed and the
        // whole journal.
        ASSERT_TRUE(erreur.empty()) << Rapport(s, erreur);
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf(
        "%llu actions in %llu sessions, %.1f s: %llu draws; all right %llu in test, %llu in "
        "training; wrong %llu in test, %llu in training; %llu incomplete checks, %llu "
        "reveals, %llu help requests, %llu pastes into a box; judged boxes emptied by Backspace "
        "or Delete %llu, left as they were %llu\n",
        static_cast<unsigned long long>(jouees), static_cast<unsigned long long>(sessions),
        secondes, static_cast<unsigned long long>(Vu.tirages),
        static_cast<unsigned long long>(Vu.toutJusteTest),
        static_cast<unsigned long long>(Vu.toutJusteEntrainement),
        static_cast<unsigned long long>(Vu.fauxTest),
        static_cast<unsigned long long>(Vu.fauxEntrainement),
        static_cast<unsigned long long>(Vu.incomplets),
        static_cast<unsigned long long>(Vu.revelations), static_cast<unsigned long long>(Vu.aides),
        static_cast<unsigned long long>(Vu.collages),
        static_cast<unsigned long long>(Vu.correctionsAuClavier),
        static_cast<unsigned long long>(Vu.effacementsRefuses));
    // Invariants that held in sessions that never reached an outcome prove nothing of it: a
    // campaign of the default length or longer reaches every one.
    if (total < ParDefaut) return;
    // A counter added to Bilan must be listed here too, or a campaign that no longer reaches its
    // outcome would go unnoticed.
    const std::pair<const char*, std::uint64_t> atteints[] = {
        {"draws", Vu.tirages},
        {"all right in test mode", Vu.toutJusteTest},
        {"all right in training mode", Vu.toutJusteEntrainement},
        {"wrong in test mode", Vu.fauxTest},
        {"wrong in training mode", Vu.fauxEntrainement},
        {"incomplete checks", Vu.incomplets},
        {"reveals", Vu.revelations},
        {"help requests", Vu.aides},
        {"pastes into a box", Vu.collages},
        {"judged boxes emptied by Backspace or Delete", Vu.correctionsAuClavier},
        {"judged boxes that Backspace or Delete left as they were", Vu.effacementsRefuses},
    };
    for (const auto& [quoi, combien] : atteints) EXPECT_GT(combien, 0u) << "no " << quoi;
}

// A failure is only useful if its seed replays it: the same seed plays the same session.
TEST(Sessions, ASeedReplaysTheSameSession) {
    Campagne campagne;
    // Two separate objects, because a session cannot be played twice. The seed is even, so both
    // play without the help document.
    Session premiere(42), seconde(42);
    ASSERT_EQ(campagne.Jouer(premiere, 600), "");
    ASSERT_EQ(campagne.Jouer(seconde, 600), "");
    // Choices depend on what the window shows as well as on the seed, so equal journals also speak
    // for windows that behaved alike.
    EXPECT_EQ(premiere.Journal, seconde.Journal);
}

// Found by the sessions: Alt + the letter of a disabled button reaches the box as that letter,
// and AltGr characters come with Ctrl+Alt; neither may slip past the digit filter.
TEST(Sessions, LettersWithAltOrAltGrStayOutOfTheBoxes) {
    EtatInitial();
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // If the button were enabled, Alt+V would be its shortcut and the letter would not reach the
    // box.
    ASSERT_FALSE(form.Button2->Enabled());
    form.Memo1->SetFocus();
    QTest::keyClick(form.Memo1, Qt::Key_V, Qt::AltModifier);
    // The text is given by hand, since "@" is what the layout makes of the key combination and not
    // something Qt derives from the modifiers.
    QTest::sendKeyEvent(QTest::Click, form.Memo1, Qt::Key_At, QStringLiteral("@"),
                        Qt::ControlModifier | Qt::AltModifier);
    // A digit is accepted even with Alt. It shows that the box was receiving keys, so the absence
    // of the "v" and the "@" comes from the filter and not from a lost focus.
    QTest::keyClick(form.Memo1, Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(form.Memo1->Text(), QStringLiteral("7"));
    EtatInitial();
}
