// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fiche.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

#ifdef Q_OS_WIN
// Without its min and max macros, which would stand for std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

QPoint PositionAuCentre(const QRect& bureau, const QSize& exterieur) {
    // Integer division rounds toward zero; a desktop smaller than the window gives 0.
    const int left = std::max(0, (bureau.width() - exterieur.width()) / 2);
    const int top = std::max(0, (bureau.height() - exterieur.height()) / 2);
    return bureau.topLeft() + QPoint(left, top);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TForm::SetTaille(QSize client, QSize exterieur) {
    Client = client;
    Exterieur = exterieur;
    resize(client);
#ifdef Q_OS_WIN
    // Windows refuses the resizing through the form's WMSysCommand and keeps maximise working.
    // The client area is the layout's, in device-independent pixels, which Qt keeps at every
    // scale and on a move to a monitor of another scale; the outer size is the system's frame
    // around it (758 x 497 with the classic metrics at 96 dpi). A frame measured here in
    // physical pixels at the system's dpi would not match that client area beyond 100 %.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        // The native window, and with it the frame of its screen's scale, for the centring.
        winId();
        SetCadre(windowHandle()->frameMargins());
    }
#endif
}

#ifdef Q_OS_WIN
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_DPICHANGED && !IsZoomed(msg->hwnd) && !IsIconic(msg->hwnd)) {
        // On a move to a monitor of another scale Qt sizes the window with the old frame
        // scaled, not the new scale's own frame, which can leave the client area a pixel or two
        // off: the rectangle Qt is about to apply becomes the client area at the new dpi with
        // that dpi's frame.
        const UINT ppp = HIWORD(msg->wParam);
        RECT cadre{0, 0, MulDiv(Client.width(), static_cast<int>(ppp), 96),
                   MulDiv(Client.height(), static_cast<int>(ppp), 96)};
        AdjustWindowRectExForDpi(
            &cadre, static_cast<DWORD>(GetWindowLongPtrW(msg->hwnd, GWL_STYLE)), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(msg->hwnd, GWL_EXSTYLE)), ppp);
        auto* propose = reinterpret_cast<RECT*>(msg->lParam);
        propose->right = propose->left + (cadre.right - cadre.left);
        propose->bottom = propose->top + (cadre.bottom - cadre.top);
    }
    return QWidget::nativeEvent(eventType, message, result);
}
#endif

void TForm::Inscrire(QObject* composant) {
    Noms.insert(composant->objectName().toLower(), composant);
    Ordre.append(composant);
}

QObject* TForm::FindComponent(const QString& nom) const {
    return Noms.value(nom.toLower());
}

void TForm::SetColor(TColor couleur) {
    Couleur = couleur;
    ColorerFond(this, VersQColor(couleur));
}

void TForm::AccepterLettres(QWidget* controle) {
    controle->installEventFilter(this);
}

bool TForm::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(e);
        const QString texte = touche->text();
        if (ToucheDeTexte(touche) && texte.size() == 1 && texte[0].isLetter()) {
            for (QObject* c : Ordre) {
                auto* bouton = dynamic_cast<TButton*>(c);
                if (bouton && bouton->Accelerateur() == texte[0].toLower() && bouton->isEnabled() &&
                    bouton->isVisible()) {
                    bouton->Click();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(objet, e);
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !Active) {
        Active = true;
        // A control not shown yet would pass the focus on to the next one that is: where the
        // window is activated before its controls show, it waits for them (Navigateur.cpp).
        if (Premier && Premier->isVisible()) Premier->setFocus(Qt::ActiveWindowFocusReason);
        if (OnActivate) OnActivate(this);
    }
    return QWidget::event(e);
}

void TForm::showEvent(QShowEvent* e) {
    if (!Place && !e->spontaneous()) {
        Place = true;
        if (QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect bureau = ecran->virtualGeometry();
            // With the manager's frame known, the client area goes inside the centred frame;
            // otherwise the layout's outer size stands in for it until the frame is known.
            if (!Cadre)
                move(PositionAuCentre(bureau, Exterieur));
            else
                setGeometry(QRect(PositionAuCentre(bureau, size().grownBy(*Cadre)) +
                                      QPoint(Cadre->left(), Cadre->top()),
                                  size()));
        }
    }
    QWidget::showEvent(e);
}
