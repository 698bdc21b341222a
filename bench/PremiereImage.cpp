// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and prints, in milliseconds, the time from its start to the
// first drawing into the window it maps; then closes that window as a window manager would and
// waits for the program to end. The program is timed unmodified, from outside.
//
// premiere_image PROGRAM [ARGUMENTS...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    auto* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

bool Dedans(const xcb_rectangle_t& r, int x, int y, int l, int h) {
    return r.x < x + l && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, ecran->root, XCB_CW_EVENT_MASK, &masque);
    // Without compositing every window draws into the screen, so the root's damage sees it.
    const xcb_damage_damage_t suivi = xcb_generate_id(c);
    xcb_damage_create(c, suivi, ecran->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    const xcb_atom_t protocoles = Atome(c, "WM_PROTOCOLS");
    const xcb_atom_t fermer = Atome(c, "WM_DELETE_WINDOW");
    xcb_flush(c);

    const auto debut = Horloge::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    xcb_window_t fenetre = XCB_NONE;
    int x = 0, y = 0, l = 0, h = 0;
    double ms = -1;
    while (ms < 0) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e) break;
        const int genre = e->response_type & 0x7F;
        if (genre == XCB_MAP_NOTIFY && fenetre == XCB_NONE) {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (!m->override_redirect) {
                fenetre = m->window;
                auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, fenetre), nullptr);
                if (g) {
                    x = g->x, y = g->y, l = g->width, h = g->height;
                    std::free(g);
                }
            }
        } else if (genre == damage->first_event + XCB_DAMAGE_NOTIFY && fenetre != XCB_NONE) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            if (Dedans(d->area, x, y, l, h))
                ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
        }
        std::free(e);
    }
    xcb_damage_subtract(c, suivi, XCB_NONE, XCB_NONE);
    xcb_flush(c);

    // Let the first frame settle, then ask for the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (fenetre != XCB_NONE) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = fenetre;
        m.type = protocoles;
        m.data.data32[0] = fermer;
        m.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, fenetre, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    }
    int etat = 0;
    for (int i = 0; i < 100 && waitpid(enfant, &etat, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (waitpid(enfant, &etat, WNOHANG) == 0) {
        kill(enfant, SIGKILL);
        waitpid(enfant, &etat, 0);
        std::fprintf(stderr, "the program did not close\n");
    }
    xcb_disconnect(c);
    if (ms < 0) return 1;
    std::printf("%.2f\n", ms);
    return 0;
}
