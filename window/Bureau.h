// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the desktop outside Windows: it keeps its normal size against border drags,
// keyboard resizing and other clients' requests, while maximise, full screen, minimise and
// restore stay the window manager's; its outer frame is centred once the manager has said how
// thick the frame is; and where no manager activates it, it activates itself once shown.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>
#include <QTimer>

class TForm;

class Bureau : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs itself on the form, before the form is shown.
    Bureau(TForm* fiche, QSize client);
    ~Bureau() override;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    // A manager that does not announce its frame before the map sets it afterwards.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void AvantPremiereApparition();
    void Ramener();
    void Recentrer();

    TForm* Fiche;
    // The size the window returns to whenever it is neither maximised nor full screen.
    QSize Client;
    // A manager ignores size requests during its own resize grab: the window goes back once
    // the size has stopped changing, and tries again until the size holds.
    QTimer Calme;
    int Essais = 0;
    bool Prepare = false;
    // Read by the X11 code only, which the browser build leaves out.
    [[maybe_unused]] bool SurX11 = false;
    bool CadreAttendu = false;
};
