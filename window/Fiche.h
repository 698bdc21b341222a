// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window base that TForm1 is made from, its size and its place on the desktop: on Windows
// the system's frame at the screen's scale around the layout's client area, elsewhere the frame
// that the desktop's manager announces (Bureau.h, which the form's builder adds).
#pragma once

#include "Controles.h"

#include <QHash>
#include <QWidget>

#include <optional>

// Top-left of a window of the given outer size, centred on the desktop, never negative.
QPoint PositionAuCentre(const QRect& bureau, const QSize& exterieur);

// The window base: owns the controls, finds them by name, raises the activation event once,
// places itself at first show, and gives buttons their letter keys.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    void Inscrire(QObject* composant);
    // Ignores letter case: "label12" finds Label12.
    QObject* FindComponent(const QString& nom) const;
    template <class T> T* Composant(const QString& prefixe, int numero) const {
        return dynamic_cast<T*>(FindComponent(prefixe + QString::number(numero)));
    }
    template <class T> T* Composant(const QString& nom) const {
        return dynamic_cast<T*>(FindComponent(nom));
    }
    const QList<QObject*> Composants() const { return Ordre; }

    void SetColor(TColor couleur);
    TColor Color() const { return Couleur; }
    QSize TailleExterieure() const { return Exterieur; }
    // The client area the window keeps, and the outer size that stands in for the frame until
    // the frame is known; before the first show.
    void SetTaille(QSize client, QSize exterieur);
    // The frame the window manager has announced; until then the outer size stands in for it.
    void SetCadre(QMargins cadre) { Cadre = cadre; }

    TNotifyEvent OnActivate;
    bool DejaActive() const { return Active; }
    // The control that the first activation focuses: the first in tab order.
    void SetPremierControle(QWidget* controle) { Premier = controle; }
    QWidget* PremierControle() const { return Premier; }

    // Buttons, levels and the training box take their letter without Alt too.
    void AccepterLettres(QWidget* controle);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    QHash<QString, QObject*> Noms;
    QList<QObject*> Ordre;
    TColor Couleur = CouleurNeutre;
    QSize Client, Exterieur;
    std::optional<QMargins> Cadre;
    QWidget* Premier = nullptr;
    bool Active = false;
    bool Place = false;
};
