// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconeNavigateur.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <emscripten/html5.h>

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
        // Once this paint has asked for its animation frame, one more: the page's canvas then
        // has the frame when it runs, and the icon comes after it, outside the frame.
        QTimer::singleShot(0, this,
                           [this] { emscripten_request_animation_frame(&ApresLImage, this); });
        return false;
    }

private:
    static EM_BOOL ApresLImage(double, void* donnee) {
        auto* moi = static_cast<IconeDifferee*>(donnee);
        QTimer::singleShot(0, moi, [moi] {
            static_cast<QWidget*>(moi->parent())->setWindowIcon(moi->Icone);
            moi->deleteLater();
        });
        return EM_FALSE;
    }

private:
    const QIcon Icone;
};
} // namespace

void IconeApresLaPremiereImage(QWidget& fenetre) {
    new IconeDifferee(fenetre);
}
