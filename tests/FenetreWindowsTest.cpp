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

#include <windows.h>

namespace {

QRect Rectangle(HWND fenetre) {
    RECT r;
    GetWindowRect(fenetre, &r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Poster(HWND fenetre, WPARAM touche) {
    PostMessageW(fenetre, WM_KEYDOWN, touche, 0);
    PostMessageW(fenetre, WM_KEYUP, touche, 0);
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

    // Sends the command as the system menu or the border sends it. Should it reach the default
    // processing, the keys posted before it drive the sizing loop there: they move an edge by
    // 8 pixels each way, then Enter ends the loop. Refused, they are taken back unread.
    void Commande(WPARAM code) {
        for (WPARAM touche : {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN})
            Poster(Fenetre, touche);
        SendMessageW(Fenetre, WM_SYSCOMMAND, code, 0);
        MSG reste;
        while (PeekMessageW(&reste, Fenetre, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
    }

    std::unique_ptr<TForm1> Form;
    HWND Fenetre = nullptr;
    QRect Depart;
};

TEST_F(FenetreWindows, OuterSizeIsTheLayoutsCentredOnTheDesktop) {
    EXPECT_EQ(Depart.size(), QSize(758, 497));
    EXPECT_EQ(Form->frameGeometry().size(), QSize(758, 497));
    const QRect bureau(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_EQ(Depart.topLeft(), PositionAuCentre(bureau, QSize(758, 497)));
}

TEST_F(FenetreWindows, SizeCommandAndEveryBorderDragAreRefused) {
    // $F000 from the system menu; $F001 to $F008 from the edges and corners.
    for (WPARAM code = 0xF000; code <= 0xF008; ++code) {
        Commande(code);
        QTest::qWait(20);
        EXPECT_EQ(Rectangle(Fenetre), Depart) << std::hex << code;
    }
    // The same loop does size a window that lets the command through.
    const QRect avant = Depart;
    Form.reset();
    QWidget temoin;
    temoin.setGeometry(avant.adjusted(8, 8, -8, -8));
    temoin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&temoin));
    Fenetre = reinterpret_cast<HWND>(temoin.winId());
    const QRect ordinaire = Rectangle(Fenetre);
    Commande(0xF008);
    EXPECT_NE(Rectangle(Fenetre), ordinaire) << "the sizing loop did not run: the test proves nothing";
}

TEST_F(FenetreWindows, MaximiseMinimiseAndRestoreWork) {
    const QRect bouton = Form->Button1->Widget()->geometry();
    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    QTRY_VERIFY(Form->isMaximized());
    EXPECT_TRUE(IsZoomed(Fenetre));
    EXPECT_GT(Rectangle(Fenetre).width(), Depart.width());
    EXPECT_GT(Rectangle(Fenetre).height(), Depart.height());
    // The controls keep their places on a larger background.
    EXPECT_EQ(Form->Button1->Widget()->geometry(), bouton);

    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_RESTORE, 0);
    QTRY_VERIFY(!Form->isMaximized());
    EXPECT_EQ(Rectangle(Fenetre), Depart);

    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    QTRY_VERIFY(IsIconic(Fenetre));
    SendMessageW(Fenetre, WM_SYSCOMMAND, SC_RESTORE, 0);
    QTRY_VERIFY(!IsIconic(Fenetre));
    EXPECT_EQ(Rectangle(Fenetre), Depart);
}

} // namespace

// Windows' own platform, not offscreen: these commands need the system's window manager.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    InitialiserApplication();
    return RUN_ALL_TESTS();
}
