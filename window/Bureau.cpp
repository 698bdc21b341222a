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

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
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

// The atoms the window uses, interned once, in one round trip: every request goes out before
// the first reply is read.
struct Atomes {
    xcb_atom_t verification, supportes, demandeCadre, cadre, etat, maxHorizontal, maxVertical,
        pleinEcran, cache;
};

const Atomes& LesAtomes(xcb_connection_t* c) {
    static const Atomes atomes = [c] {
        constexpr const char* noms[] = {
            "_NET_SUPPORTING_WM_CHECK",
            "_NET_SUPPORTED",
            "_NET_REQUEST_FRAME_EXTENTS",
            "_NET_FRAME_EXTENTS",
            "_NET_WM_STATE",
            "_NET_WM_STATE_MAXIMIZED_HORZ",
            "_NET_WM_STATE_MAXIMIZED_VERT",
            "_NET_WM_STATE_FULLSCREEN",
            "_NET_WM_STATE_HIDDEN",
        };
        std::array<xcb_intern_atom_cookie_t, std::size(noms)> demandes{};
        for (std::size_t i = 0; i < std::size(noms); ++i)
            demandes[i] =
                xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(noms[i])), noms[i]);
        std::array<xcb_atom_t, std::size(noms)> a{};
        for (std::size_t i = 0; i < std::size(noms); ++i) {
            const Reponse<xcb_intern_atom_reply_t> r(
                xcb_intern_atom_reply(c, demandes[i], nullptr));
            a[i] = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atomes{a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]};
    }();
    return atomes;
}

// The whole property, however long: a manager's list of supported atoms runs to hundreds.
std::vector<uint32_t> Propriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nom,
                                xcb_atom_t type) {
    constexpr uint32_t Morceau = 1024; // in 32-bit values
    std::vector<uint32_t> valeurs;
    for (uint32_t debut = 0;; debut += Morceau) {
        const Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, nom, type, debut, Morceau), nullptr));
        if (!r || r->format != 32 || r->type != type) return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        valeurs.insert(valeurs.end(), v, v + xcb_get_property_value_length(r.get()) / 4);
        if (r->bytes_after == 0) return valeurs;
    }
}

xcb_window_t Racine(xcb_connection_t* c, xcb_window_t w) {
    const Reponse<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    return r ? r->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A manager following the desktop conventions names a window of its own, which names itself.
bool GestionnairePresent(xcb_connection_t* c, xcb_window_t racine) {
    const xcb_atom_t verif = LesAtomes(c).verification;
    const auto w = Propriete(c, racine, verif, XCB_ATOM_WINDOW);
    if (w.size() != 1) return false;
    const auto soi = Propriete(c, w[0], verif, XCB_ATOM_WINDOW);
    return soi.size() == 1 && soi[0] == w[0];
}

bool Annonce(xcb_connection_t* c, xcb_window_t racine, xcb_atom_t atome) {
    for (uint32_t a : Propriete(c, racine, LesAtomes(c).supportes, XCB_ATOM_ATOM))
        if (a == atome) return true;
    return false;
}

// Asks the manager, before the window is mapped, how thick its frame will be; the answer is a
// property on the window, which the native event filter sees change.
bool DemanderLeCadre(xcb_connection_t* c, xcb_window_t racine, xcb_window_t w) {
    const xcb_atom_t demande = LesAtomes(c).demandeCadre;
    if (!Annonce(c, racine, demande)) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = demande;
    xcb_send_event(c, 0, racine,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

// The frame the window has, once the manager has said.
std::optional<QMargins> CadreDe(xcb_connection_t* c, xcb_window_t w) {
    const auto l = Propriete(c, w, LesAtomes(c).cadre, XCB_ATOM_CARDINAL);
    if (l.size() != 4) return std::nullopt;
    return QMargins(static_cast<int>(l[0]), static_cast<int>(l[2]), static_cast<int>(l[1]),
                    static_cast<int>(l[3]));
}

// The frame asked for, once the manager has set it: a few ms, up to 300 ms for a manager's first
// window. The window waits for it without running the event loop, so that no timer, posted
// event or input is handled while it is shown but not yet mapped; it has nothing to draw
// meanwhile.
std::optional<QMargins> AttendreLeCadre(xcb_connection_t* c, xcb_window_t w) {
    using namespace std::chrono_literals;
    const auto fin = std::chrono::steady_clock::now() + 600ms;
    for (;;) {
        if (auto cadre = CadreDe(c, w)) return cadre;
        if (std::chrono::steady_clock::now() >= fin) return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
}

struct EtatX11 {
    bool horizontal = false; // maximised across, or full screen
    bool vertical = false;
    bool reduite = false;
};

EtatX11 Etat(xcb_connection_t* c, xcb_window_t w) {
    EtatX11 e;
    const Atomes& a = LesAtomes(c);
    for (uint32_t x : Propriete(c, w, a.etat, XCB_ATOM_ATOM)) {
        e.horizontal = e.horizontal || x == a.maxHorizontal || x == a.pleinEcran;
        e.vertical = e.vertical || x == a.maxVertical || x == a.pleinEcran;
        e.reduite = e.reduite || x == a.cache;
    }
    return e;
}

QMargins EnPixelsLogiques(QMargins m, qreal echelle) {
    return QMargins(qRound(m.left() / echelle), qRound(m.top() / echelle),
                    qRound(m.right() / echelle), qRound(m.bottom() / echelle));
}

bool BoutonEnfonce(xcb_connection_t* c, xcb_window_t w) {
    const Reponse<xcb_query_pointer_reply_t> r(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, w), nullptr));
    constexpr uint16_t boutons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                 XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                 XCB_KEY_BUT_MASK_BUTTON_5;
    return r && (r->mask & boutons) != 0;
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
    CadreAttendu = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Mapped at its place: centred with the frame it will have.
    if (DemanderLeCadre(c, racine, w)) {
        if (const auto cadre = AttendreLeCadre(c, w)) {
            Fiche->SetCadre(EnPixelsLogiques(*cadre, Fiche->devicePixelRatioF()));
            CadreAttendu = false;
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }
    // Otherwise the manager sets the frame once the window is mapped (Recentrer).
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
    if (p->window != static_cast<xcb_window_t>(Fiche->winId()) ||
        p->atom != LesAtomes(ConnexionX11()).cadre)
        return false;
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
    const auto l = CadreDe(ConnexionX11(), static_cast<xcb_window_t>(Fiche->winId()));
    if (!l || !Fiche->screen()) return;
    const QMargins cadre = EnPixelsLogiques(*l, Fiche->devicePixelRatioF());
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
        // A drag held still: the manager keeps its grab and drops the requests without a word.
        // The tries count again once the button is up.
        if (!BoutonEnfonce(c, w) && ++Essais > EssaisMax) return;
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
