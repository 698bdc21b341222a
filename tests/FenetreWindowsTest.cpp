// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on Windows' own platform, under the real system commands: the size command and
// the border drags leave it as it is, maximise, minimise and restore work, and its outer size
// is the layout's, title bar and borders included.
#include "Controles.h"
#include "Exercice.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <windows.h>

namespace {

QRect Rectangle(HWND fenetre) {
    RECT r;
    GetWindowRect(fenetre, &r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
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

class FenetreWindows : public ::testing::Test {
protected:
    void SetUp() override {
        Exercice::EtatInitial();
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Fenetre = reinterpret_cast<HWND>(Form->winId());
        Depart = Rectangle(Fenetre);
    }
    void TearDown() override {
        Form.reset();
        Exercice::EtatInitial();
    }

    std::unique_ptr<TForm1> Form;
    HWND Fenetre = nullptr;
    QRect Depart;
};

TEST_F(FenetreWindows, OuterSizeIsTheLayouts) {
    EXPECT_EQ(Depart.size(), QSize(758, 497));
}

TEST_F(FenetreWindows, SizeCommandAndEveryBorderDragAreRefused) {
    EXPECT_EQ(CommandesDeTaillePassees(Fenetre), std::vector<WPARAM>{});
    EXPECT_EQ(Rectangle(Fenetre), Depart);
    // The same messages do size an ordinary window: the refusal is the form's.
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

    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsIconic(Fenetre); }));
    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !IsIconic(Fenetre); }));
    EXPECT_EQ(Rectangle(Fenetre), Depart);
}

} // namespace
