// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconeNavigateur.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

namespace {
class IconeDifferee : public QObject {
public:
    explicit IconeDifferee(QWidget& fenetre) : QObject(&fenetre), Icone(fenetre.windowIcon()) {
        fenetre.setWindowIcon(QIcon());
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::Paint) return false;
        objet->removeEventFilter(this);
        // After the frame being painted has reached the page, not inside it.
        QTimer::singleShot(0, this, [this] {
            static_cast<QWidget*>(parent())->setWindowIcon(Icone);
            deleteLater();
        });
        return false;
    }

private:
    const QIcon Icone;
};
} // namespace

void IconeApresLaPremiereImage(QWidget& fenetre) {
    new IconeDifferee(fenetre);
}
