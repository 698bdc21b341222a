// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fiche.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

QPoint PositionAuCentre(const QRect& bureau, const QSize& exterieur) {
    // Integer division rounds toward zero; a desktop smaller than the window gives 0.
    const int left = std::max(0, (bureau.width() - exterieur.width()) / 2);
    const int top = std::max(0, (bureau.height() - exterieur.height()) / 2);
    return bureau.topLeft() + QPoint(left, top);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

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
        if (Premier)
            Premier->setFocus(Qt::ActiveWindowFocusReason);
        else if (!focusWidget())
            focusNextChild();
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
