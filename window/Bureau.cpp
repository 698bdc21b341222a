// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bureau.h"

#include "Fiche.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#ifdef PARTILO_X11
#include <xcb/xcb.h>

#include <QThread>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#endif

namespace {
// Long enough to outlast the steps of a drag or of a maximise, short enough to pass unnoticed.
constexpr int AttenteCalme = 150;
// A manager that keeps imposing another size wins after this many tries in a row, until the
// next change of state.
constexpr int EssaisMax = 20;
} // namespace

#ifdef PARTILO_X11
namespace {
struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reponse = std::unique_ptr<T, Liberer>;

xcb_connection_t* ConnexionX11() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    const Reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nom)), nom), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32_t> Propriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nom,
                                xcb_atom_t type) {
    const Reponse<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, nom, type, 0, 64), nullptr));
    if (!r || r->format != 32 || r->type != type) return {};
    const auto* valeurs = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return {valeurs, valeurs + xcb_get_property_value_length(r.get()) / 4};
}

xcb_window_t Racine(xcb_connection_t* c, xcb_window_t w) {
    const Reponse<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    return r ? r->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A manager following the desktop conventions names a window of its own, which names itself.
bool GestionnairePresent(xcb_connection_t* c, xcb_window_t racine) {
    const xcb_atom_t verif = Atome(c, "_NET_SUPPORTING_WM_CHECK");
    const auto w = Propriete(c, racine, verif, XCB_ATOM_WINDOW);
    if (w.size() != 1) return false;
    const auto soi = Propriete(c, w[0], verif, XCB_ATOM_WINDOW);
    return soi.size() == 1 && soi[0] == w[0];
}

bool Annonce(xcb_connection_t* c, xcb_window_t racine, xcb_atom_t atome) {
    for (uint32_t a : Propriete(c, racine, Atome(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        if (a == atome) return true;
    return false;
}

// Asks the manager, before the window is mapped, how thick its frame will be.
std::optional<QMargins> CadreAnnonce(xcb_connection_t* c, xcb_window_t racine, xcb_window_t w) {
    const xcb_atom_t demande = Atome(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!Annonce(c, racine, demande)) return std::nullopt;
    const xcb_atom_t etendue = Atome(c, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = demande;
    xcb_send_event(c, 0, racine,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The answer is a property on the window: a few ms, up to 300 ms for a manager's first
    // window.
    for (int i = 0; i < 200; ++i) {
        const auto l = Propriete(c, w, etendue, XCB_ATOM_CARDINAL);
        if (l.size() == 4)
            return QMargins(static_cast<int>(l[0]), static_cast<int>(l[2]), static_cast<int>(l[1]),
                            static_cast<int>(l[3]));
        QThread::msleep(3);
    }
    return std::nullopt;
}

struct EtatX11 {
    bool horizontal = false; // maximised across, or full screen
    bool vertical = false;
    bool reduite = false;
};

EtatX11 Etat(xcb_connection_t* c, xcb_window_t w) {
    EtatX11 e;
    const xcb_atom_t horz = Atome(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t vert = Atome(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t plein = Atome(c, "_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t cache = Atome(c, "_NET_WM_STATE_HIDDEN");
    for (uint32_t a : Propriete(c, w, Atome(c, "_NET_WM_STATE"), XCB_ATOM_ATOM)) {
        e.horizontal = e.horizontal || a == horz || a == plein;
        e.vertical = e.vertical || a == vert || a == plein;
        e.reduite = e.reduite || a == cache;
    }
    return e;
}

QMargins EnPixelsLogiques(QMargins m, qreal echelle) {
    return QMargins(qRound(m.left() / echelle), qRound(m.top() / echelle),
                    qRound(m.right() / echelle), qRound(m.bottom() / echelle));
}

std::optional<QSize> TailleReelle(xcb_connection_t* c, xcb_window_t w) {
    const Reponse<xcb_get_geometry_reply_t> r(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!r) return std::nullopt;
    return QSize(r->width, r->height);
}
} // namespace
#endif

Bureau::Bureau(TForm* fiche, QSize client) : QObject(fiche), Fiche(fiche), Client(client) {
    // No maximum size: every manager withholds maximise from a window that cannot grow.
    Fiche->setMinimumSize(Client);
    Fiche->resize(Client);

    Calme.setSingleShot(true);
    Calme.setInterval(AttenteCalme);
    connect(&Calme, &QTimer::timeout, this, &Bureau::Ramener);
    Fiche->installEventFilter(this);
#ifdef PARTILO_X11
    SurX11 = ConnexionX11() != nullptr;
#endif
}

bool Bureau::eventFilter(QObject* objet, QEvent* e) {
    if (objet == Fiche) {
        switch (e->type()) {
        case QEvent::Show:
            if (!Prepare) AvantPremiereApparition();
            break;
        case QEvent::WindowStateChange:
            Essais = 0;
            Calme.start();
            break;
        case QEvent::Resize:
            Calme.start();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objet, e);
}

// The window is created but not yet mapped: the frame it will get can still be asked for.
void Bureau::AvantPremiereApparition() {
    Prepare = true;
#ifdef PARTILO_X11
    xcb_connection_t* c = SurX11 ? ConnexionX11() : nullptr;
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(Fiche->winId());
    const xcb_window_t racine = Racine(c, w);
    if (!GestionnairePresent(c, racine)) {
        // Nobody will give it the focus: it takes it once mapped, and that is its first
        // activation.
        Fiche->activateWindow();
        return;
    }
    if (const auto cadre = CadreAnnonce(c, racine, w)) {
        Fiche->SetCadre(EnPixelsLogiques(*cadre, Fiche->devicePixelRatioF()));
    } else {
        CadreAttendu = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

Bureau::~Bureau() {
    if (CadreAttendu) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool Bureau::nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) {
#ifdef PARTILO_X11
    if (!CadreAttendu || type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    if (p->window == static_cast<xcb_window_t>(Fiche->winId()) &&
        p->atom == Atome(ConnexionX11(), "_NET_FRAME_EXTENTS"))
        QTimer::singleShot(0, this, &Bureau::Recentrer);
#else
    Q_UNUSED(type);
    Q_UNUSED(message);
#endif
    return false;
}

// Once, just after the first map: the frame's real size replaces the layout's.
void Bureau::Recentrer() {
#ifdef PARTILO_X11
    if (!CadreAttendu) return;
    CadreAttendu = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_connection_t* c = ConnexionX11();
    const auto w = static_cast<xcb_window_t>(Fiche->winId());
    const auto l = Propriete(c, w, Atome(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (l.size() != 4 || !Fiche->screen()) return;
    const QMargins cadre =
        EnPixelsLogiques(QMargins(static_cast<int>(l[0]), static_cast<int>(l[2]),
                                  static_cast<int>(l[1]), static_cast<int>(l[3])),
                         Fiche->devicePixelRatioF());
    const QPoint client =
        PositionAuCentre(Fiche->screen()->virtualGeometry(), Fiche->size().grownBy(cadre)) +
        QPoint(cadre.left(), cadre.top());
    if (client != Fiche->geometry().topLeft()) Fiche->setGeometry(QRect(client, Fiche->size()));
#endif
}

void Bureau::Ramener() {
    if (!Fiche->isVisible()) return;
#ifdef PARTILO_X11
    if (xcb_connection_t* c = SurX11 ? ConnexionX11() : nullptr) {
        // What the server holds, not what Qt believes: a request refused during the manager's
        // grab leaves Qt thinking it already has the size it asked for.
        const auto w = static_cast<xcb_window_t>(Fiche->winId());
        const EtatX11 etat = Etat(c, w);
        const auto reelle = TailleReelle(c, w);
        if (!reelle || etat.reduite) return;
        const qreal echelle = Fiche->devicePixelRatioF();
        const QSize normale(qRound(Client.width() * echelle), qRound(Client.height() * echelle));
        const QSize voulue(etat.horizontal ? reelle->width() : normale.width(),
                           etat.vertical ? reelle->height() : normale.height());
        if (*reelle == voulue) {
            Essais = 0;
            return;
        }
        if (++Essais > EssaisMax) return;
        const std::array<uint32_t, 2> taille = {static_cast<uint32_t>(voulue.width()),
                                                static_cast<uint32_t>(voulue.height())};
        xcb_configure_window(c, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             taille.data());
        xcb_flush(c);
        Calme.start();
        return;
    }
#endif
    if (Fiche->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    if (Fiche->size() == Client) {
        Essais = 0;
        return;
    }
    if (++Essais <= EssaisMax) {
        Fiche->resize(Client);
        Calme.start();
    }
}
