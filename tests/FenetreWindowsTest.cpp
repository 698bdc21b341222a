// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on Windows' own platform, under the real system commands and at the scale Windows
// runs at (scripts/windows.sh runs this suite at 96, 120, 144, 168 and 192 dpi and names the dpi
// in PARTILO_PPP): the client area is the layout's 750 x 470 device-independent pixels inside the
// system's frame, the frame and row 4 fit in it, a box shows its colour at its place, the size
// command and the border drags leave it as it is, maximise, minimise and restore work.
#include "Controles.h"
#include "Exercice.h"
#include "Fenetre.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <windows.h>

namespace {

QRect Rectangle(HWND fenetre) {
    RECT r;
    GetWindowRect(fenetre, &r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QSize Client(HWND fenetre) {
    RECT r;
    GetClientRect(fenetre, &r);
    return QSize(r.right - r.left, r.bottom - r.top);
}

// The windows that entered the system's sizing loop: it sends WM_ENTERSIZEMOVE as it starts.
std::vector<HWND> EntreesEnTaille;
LRESULT CALLBACK Espion(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && m->message == WM_ENTERSIZEMOVE) EntreesEnTaille.push_back(m->hwnd);
    return CallNextHookEx(nullptr, code, w, l);
}

// Sends each size command as the system menu or the border sends it, and returns those that the
// default processing took: its sizing loop started, or the window changed. The messages posted
// before the command end that loop at once, with nothing moved: an arrow picks the right edge
// for the menu's Size, the button's release ends it. Refused, they are taken back unread.
// The verdict is the loop's own message, not a moved edge: an edge moved to the pointer that
// SetCursorPos placed only as Wine happened to read the X server's pointer events. Under Wine 10
// a bare Win32 window, sized that way, stayed unmoved for 24 of 180 commands on a loaded
// machine, and for 178 of 180 once those events were read before each command.
std::vector<WPARAM> CommandesDeTaillePassees(HWND fenetre) {
    HHOOK crochet = SetWindowsHookExW(WH_CALLWNDPROC, Espion, nullptr, GetCurrentThreadId());
    EXPECT_NE(crochet, nullptr);
    std::vector<WPARAM> passees;
    // $F000 from the system menu; $F001 to $F008 from the edges and corners.
    for (WPARAM code = 0xF000; code <= 0xF008; ++code) {
        const QRect avant = Rectangle(fenetre);
        EntreesEnTaille.clear();
        if (code == 0xF000) PostMessageW(fenetre, WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageW(fenetre, WM_LBUTTONUP, 0, 0);
        SendMessageW(fenetre, WM_SYSCOMMAND, code, 0);
        MSG lu;
        while (PeekMessageW(&lu, fenetre, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
        while (PeekMessageW(&lu, fenetre, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        QTest::qWait(20);
        const bool entree = std::find(EntreesEnTaille.begin(), EntreesEnTaille.end(), fenetre) !=
                            EntreesEnTaille.end();
        if (entree || Rectangle(fenetre) != avant) {
            passees.push_back(code);
            SetWindowPos(fenetre, nullptr, avant.x(), avant.y(), avant.width(), avant.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    UnhookWindowsHookEx(crochet);
    return passees;
}

// A physical pixel of the window's client area as it is on the screen.
QColor PixelALEcran(HWND fenetre, QPoint p) {
    HDC dc = GetDC(fenetre);
    const COLORREF c = GetPixel(dc, p.x(), p.y());
    ReleaseDC(fenetre, dc);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

class FenetreWindows : public Essai::FenetreTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Essai::FenetreTest::SetUp());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Fenetre = reinterpret_cast<HWND>(Form->winId());
        Depart = Rectangle(Fenetre);
        Ppp = static_cast<int>(GetDpiForWindow(Fenetre));
    }
    // Device-independent to physical, as Qt rounds them.
    int Physique(int x) const { return qRound(x * Ppp / 96.0); }
    QRect Physique(const QRect& r) const {
        return QRect(QPoint(Physique(r.left()), Physique(r.top())),
                     QPoint(Physique(r.right() + 1) - 1, Physique(r.bottom() + 1) - 1));
    }

    HWND Fenetre = nullptr;
    QRect Depart;
    int Ppp = 96;
};

TEST_F(FenetreWindows, ClientAreaIsTheLayoutsInsideTheSystemsFrame) {
    // The scale the pass asked for, so that a setting Wine did not take up cannot pass as 100 %.
    if (const char* demande = std::getenv("PARTILO_PPP")) {
        ASSERT_EQ(Ppp, std::atoi(demande));
    }
    EXPECT_EQ(Form->size(), QSize(750, 470));
    EXPECT_EQ(Client(Fenetre), QSize(Physique(750), Physique(470)));
    // The outer size is the system's frame around it, at this dpi.
    RECT cadre{0, 0, Physique(750), Physique(470)};
    AdjustWindowRectExForDpi(&cadre, static_cast<DWORD>(GetWindowLongPtrW(Fenetre, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(Fenetre, GWL_EXSTYLE)),
                             static_cast<UINT>(Ppp));
    EXPECT_EQ(Depart.size(), QSize(cadre.right - cadre.left, cadre.bottom - cadre.top));
    if (Ppp == 96) {
        EXPECT_EQ(Depart.size(), QSize(758, 497)); // the classic metrics
    }
    // That frame centred on the desktop, to two roundings to whole device-independent pixels
    // (the frame's margins, then the position), each worth up to one of them.
    const int largeur = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int hauteur = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int arrondis = (2 * Ppp + 95) / 96;
    EXPECT_NEAR(Depart.left(), GetSystemMetrics(SM_XVIRTUALSCREEN) + (largeur - Depart.width()) / 2,
                arrondis);
    EXPECT_NEAR(Depart.top(), GetSystemMetrics(SM_YVIRTUALSCREEN) + (hauteur - Depart.height()) / 2,
                arrondis);
}

TEST_F(FenetreWindows, FrameRowFourAndTheBoxesFitAndShowAtThisScale) {
    ASSERT_NO_FATAL_FAILURE(Tirer(8, 4, 6)); // 32, 4, 4, 6, 6, 6; 6/8 reduces to 3/4
    Remplir({"23", "4", "4", "6", "5", "6"});
    Cliquer(Form->Button2);
    Touche(Qt::Key_Return); // reveal: the frame grows to 450 and row 4 shows
    ASSERT_EQ(Form->Bevel1->Height(), 450);
    const QRect client(QPoint(0, 0), Client(Fenetre));
    std::vector<QWidget*> ligne4 = {Form->Bevel1->Widget(), Form->Shape7->Widget()};
    for (int n = 28; n <= 32; ++n) ligne4.push_back(Label(n)->Widget());
    for (QWidget* w : ligne4) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(Form->rect().contains(w->geometry()));
        EXPECT_TRUE(client.contains(Physique(w->geometry())));
    }
    // Memo2 was right: green, with the window's colour just outside it, on the screen.
    const QRect boite = Physique(Memo(2)->geometry());
    const QColor vert = VersQColor(clLime), fond = VersQColor(CouleurNeutre);
    const QPoint dedans = boite.topLeft() + QPoint(2, 2);
    const QPoint dehors = boite.topLeft() - QPoint(3, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PixelALEcran(Fenetre, dedans) == vert; }))
        << PixelALEcran(Fenetre, dedans).name().toStdString();
    EXPECT_EQ(PixelALEcran(Fenetre, dehors), fond);
    EXPECT_EQ(PixelALEcran(Fenetre, boite.bottomRight() - QPoint(2, 2)), vert);
}

TEST_F(FenetreWindows, BackToItsClientAreaAfterAChangeOfScale) {
    // As Windows sends it on a move to a monitor of another scale, with a rectangle for the
    // window that a frame scaled from the old one can make two pixels too large each way.
    RECT propose{Depart.left(), Depart.top(), Depart.left() + Depart.width() + 2,
                 Depart.top() + Depart.height() + 2};
    SendMessageW(Fenetre, WM_DPICHANGED, MAKEWPARAM(Ppp, Ppp), reinterpret_cast<LPARAM>(&propose));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Client(Fenetre) == QSize(Physique(750), Physique(470));
    })) << Client(Fenetre).width()
        << " x " << Client(Fenetre).height();
    EXPECT_EQ(Form->size(), QSize(750, 470));
    EXPECT_EQ(Rectangle(Fenetre), Depart);
}

TEST_F(FenetreWindows, SizeCommandAndEveryBorderDragAreRefused) {
    EXPECT_EQ(CommandesDeTaillePassees(Fenetre), std::vector<WPARAM>{});
    EXPECT_EQ(Rectangle(Fenetre), Depart);
    EXPECT_EQ(Client(Fenetre), QSize(Physique(750), Physique(470)));
    // The same messages do reach an ordinary window's sizing: the refusal is the form's.
    QWidget temoin;
    temoin.setGeometry(Form->geometry());
    temoin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&temoin));
    EXPECT_EQ(CommandesDeTaillePassees(reinterpret_cast<HWND>(temoin.winId())).size(), 9u);
}

TEST_F(FenetreWindows, MaximiseMinimiseAndRestoreWork) {
    const QRect bouton = Form->Button1->Widget()->geometry();
    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->isMaximized(); }));
    EXPECT_TRUE(IsZoomed(Fenetre));
    EXPECT_GT(Rectangle(Fenetre).width(), Depart.width());
    EXPECT_GT(Rectangle(Fenetre).height(), Depart.height());
    // The controls keep their places on a larger background.
    EXPECT_EQ(Form->Button1->Widget()->geometry(), bouton);

    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->isMaximized(); }));
    EXPECT_EQ(Rectangle(Fenetre), Depart);
    EXPECT_EQ(Client(Fenetre), QSize(Physique(750), Physique(470)));

    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsIconic(Fenetre); }));
    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !IsIconic(Fenetre); }));
    EXPECT_EQ(Rectangle(Fenetre), Depart);
}

} // namespace
