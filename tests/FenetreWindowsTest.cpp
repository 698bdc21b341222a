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

#include <memory>
#include <vector>

#include <windows.h>

namespace {

QRect Rectangle(HWND fenetre) {
    RECT r;
    GetWindowRect(fenetre, &r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Sends each size command as the system menu or the border sends it, and returns those that
// changed the window. Should a command reach the default processing, the messages posted
// before it drive the sizing loop there: an arrow picks the right edge for the menu's Size, the
// pointer's move past the bottom-right corner moves the dragged edge, the button's release ends
// the loop. Refused, they are taken back unread.
std::vector<WPARAM> CommandesDeTaillePassees(HWND fenetre) {
    std::vector<WPARAM> passees;
    // $F000 from the system menu; $F001 to $F008 from the edges and corners.
    for (WPARAM code = 0xF000; code <= 0xF008; ++code) {
        const QRect avant = Rectangle(fenetre);
        // The loop measures the pointer's move from the place of the last message read.
        SetCursorPos(avant.center().x(), avant.center().y());
        PostMessageW(fenetre, WM_NULL, 0, 0);
        MSG lu;
        PeekMessageW(&lu, fenetre, WM_NULL, WM_NULL, PM_REMOVE);
        if (code == 0xF000) PostMessageW(fenetre, WM_KEYDOWN, VK_RIGHT, 0);
        SetCursorPos(avant.right() + 40, avant.bottom() + 40);
        PostMessageW(fenetre, WM_MOUSEMOVE, 0, 0);
        PostMessageW(fenetre, WM_LBUTTONUP, 0, 0);
        SendMessageW(fenetre, WM_SYSCOMMAND, code, 0);
        while (PeekMessageW(&lu, fenetre, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
        while (PeekMessageW(&lu, fenetre, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        QTest::qWait(20);
        if (Rectangle(fenetre) != avant) {
            passees.push_back(code);
            SetWindowPos(fenetre, nullptr, avant.x(), avant.y(), avant.width(), avant.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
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
