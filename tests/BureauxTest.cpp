// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under real X11 window managers, each on its own virtual screen: where the
// frame lands, what becomes of resizes, maximise and minimise, and the start state where no
// manager runs. Usage: bureaux_tests PROGRAM [gtest options]. Exit 77 when Xvfb cannot start.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string Programme;
const std::string Titre = "Partilo - Partie enti\xc3\xa8re d'une fraction";
constexpr int Largeur = 750, Hauteur = 470;

bool Attendre(const std::function<bool()>& condition, std::chrono::milliseconds delai = 15s) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (std::chrono::steady_clock::now() < fin) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// A child process in its own group, killed with the whole group, and with the test if it dies.
class Processus {
public:
    Processus(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::string& dossier = {}, int sortie = -1) {
        Pid = fork();
        if (Pid == 0) {
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (const std::string& e : env) putenv(strdup(e.c_str()));
            if (!dossier.empty() && chdir(dossier.c_str()) != 0) _exit(126);
            const int nul = open("/dev/null", O_RDWR);
            dup2(nul, 0);
            if (sortie >= 0) {
                dup2(sortie, 3);
            }
            if (!getenv("PARTILO_BUREAUX_TRACE")) {
                dup2(nul, 1);
                dup2(nul, 2);
            }
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        if (Pid > 0) setpgid(Pid, Pid);
    }
    ~Processus() { Arreter(); }
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    pid_t Id() const { return Pid; }
    bool EnVie() {
        if (Pid <= 0) return false;
        int etat = 0;
        if (waitpid(Pid, &etat, WNOHANG) == Pid) {
            Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
            Pid = -1;
            return false;
        }
        return true;
    }
    // Waits for the end of a short tool and gives its exit code.
    int Fin() {
        Attendre([&] { return !EnVie(); }, 20s);
        return Code;
    }
    void Arreter() {
        if (!EnVie()) return;
        kill(-Pid, SIGTERM);
        if (!Attendre([&] { return !EnVie(); }, 3s)) {
            kill(-Pid, SIGKILL);
            Attendre([&] { return !EnVie(); }, 3s);
        }
    }

private:
    pid_t Pid = -1;
    int Code = -1;
};

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

template <class T> using Reponse = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reponse<T> R(T* p) {
    return Reponse<T>(p, &std::free);
}

// A virtual screen, and the test's own connection to it.
class Ecran {
public:
    Ecran(int largeur, int hauteur)
        : Dossier(fs::temp_directory_path() / "partilo-bureaux-XXXXXX") {
        std::string modele = Dossier.string();
        Dossier = mkdtemp(modele.data());
        int tube[2];
        if (pipe(tube) != 0) return;
        const std::string taille = std::to_string(largeur) + "x" + std::to_string(hauteur) + "x24";
        Serveur = std::make_unique<Processus>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", taille, "-nolisten",
                                     "tcp", "-noreset", "-dpi", "96"},
            std::vector<std::string>{}, std::string{}, tube[1]);
        close(tube[1]);
        std::string numero;
        char c;
        while (read(tube[0], &c, 1) == 1 && c != '\n') numero += c;
        close(tube[0]);
        if (numero.empty()) return;
        Affichage = ":" + numero;
        Connexion = xcb_connect(Affichage.c_str(), nullptr);
        if (xcb_connection_has_error(Connexion)) return;
        Racine = xcb_setup_roots_iterator(xcb_get_setup(Connexion)).data->root;
    }
    ~Ecran() {
        if (Connexion) xcb_disconnect(Connexion);
        Serveur.reset();
        std::error_code ignore;
        fs::remove_all(Dossier, ignore);
    }
    bool Pret() const { return Racine != 0; }
    std::vector<std::string> Env() const {
        return {"DISPLAY=" + Affichage, "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent",
                "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + Dossier.string()};
    }
    int Outil(const std::vector<std::string>& args) { return Processus(args, Env()).Fin(); }

    xcb_atom_t Atome(const char* nom) {
        auto r = R(xcb_intern_atom_reply(
            Connexion, xcb_intern_atom(Connexion, 0, std::strlen(nom), nom), nullptr));
        return r ? r->atom : 0;
    }
    std::vector<uint32_t> Propriete(xcb_window_t w, const char* nom, xcb_atom_t type) {
        auto r = R(xcb_get_property_reply(
            Connexion, xcb_get_property(Connexion, 0, w, Atome(nom), type, 0, 256), nullptr));
        if (!r || r->format != 32) return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        return {v, v + xcb_get_property_value_length(r.get()) / 4};
    }
    std::string Texte(xcb_window_t w, const char* nom) {
        auto r = R(xcb_get_property_reply(
            Connexion,
            xcb_get_property(Connexion, 0, w, Atome(nom), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (!r) return {};
        return {static_cast<const char*>(xcb_get_property_value(r.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(r.get()))};
    }
    bool Etat(xcb_window_t w, const char* atome) {
        const xcb_atom_t a = Atome(atome);
        for (uint32_t x : Propriete(w, "_NET_WM_STATE", XCB_ATOM_ATOM))
            if (x == a) return true;
        return false;
    }
    std::vector<xcb_window_t> Enfants(xcb_window_t w) {
        auto r = R(xcb_query_tree_reply(Connexion, xcb_query_tree(Connexion, w), nullptr));
        if (!r) return {};
        const xcb_window_t* e = xcb_query_tree_children(r.get());
        return {e, e + xcb_query_tree_children_length(r.get())};
    }
    // The program's window, wherever the manager has put it.
    xcb_window_t Chercher(xcb_window_t w, int profondeur = 0) {
        for (xcb_window_t e : Enfants(w)) {
            if (Texte(e, "_NET_WM_NAME") == Titre) return e;
            if (profondeur < 3)
                if (xcb_window_t t = Chercher(e, profondeur + 1)) return t;
        }
        return 0;
    }
    // The client area in screen coordinates.
    Rect Client(xcb_window_t w) {
        auto g = R(xcb_get_geometry_reply(Connexion, xcb_get_geometry(Connexion, w), nullptr));
        auto t = R(xcb_translate_coordinates_reply(
            Connexion, xcb_translate_coordinates(Connexion, w, Racine, 0, 0), nullptr));
        if (!g || !t) return {};
        return {t->dst_x, t->dst_y, g->width, g->height};
    }
    // The outer frame, from the thickness the manager announces.
    Rect Cadre(xcb_window_t w) {
        const Rect c = Client(w);
        auto e = Propriete(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (e.size() != 4) e = {0, 0, 0, 0};
        return {c.x - int(e[0]), c.y - int(e[2]), c.w + int(e[0] + e[1]), c.h + int(e[2] + e[3])};
    }
    void Message(xcb_window_t w, const char* type, std::vector<uint32_t> donnees) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = Atome(type);
        for (std::size_t i = 0; i < donnees.size() && i < 5; ++i) m.data.data32[i] = donnees[i];
        xcb_send_event(Connexion, 0, Racine,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(Connexion);
    }
    // The colour of every pixel of a part of the window, as 0xRRGGBB.
    std::vector<uint32_t> Image(xcb_window_t w, Rect r) {
        auto i = R(xcb_get_image_reply(
            Connexion,
            xcb_get_image(Connexion, XCB_IMAGE_FORMAT_Z_PIXMAP, w, r.x, r.y, r.w, r.h, ~0u),
            nullptr));
        if (!i) return {};
        const auto* p = reinterpret_cast<const uint32_t*>(xcb_get_image_data(i.get()));
        std::vector<uint32_t> pixels(p, p + xcb_get_image_data_length(i.get()) / 4);
        for (uint32_t& x : pixels) x &= 0xFFFFFF;
        return pixels;
    }
    xcb_window_t Focus() {
        auto r = R(xcb_get_input_focus_reply(Connexion, xcb_get_input_focus(Connexion), nullptr));
        return r ? r->focus : 0;
    }
    // The innermost window under the pointer.
    xcb_window_t SousLePointeur() {
        xcb_window_t w = Racine, dessous = Racine;
        while (w) {
            auto r =
                R(xcb_query_pointer_reply(Connexion, xcb_query_pointer(Connexion, w), nullptr));
            if (!r) break;
            dessous = w;
            w = r->child;
        }
        return dessous;
    }

    fs::path Dossier;
    std::string Affichage;
    xcb_connection_t* Connexion = nullptr;
    xcb_window_t Racine = 0;

private:
    std::unique_ptr<Processus> Serveur;
};

bool XvfbDemarre() {
    Ecran e(320, 240);
    return e.Pret();
}

// How each manager is started; those that need a session bus get a private one.
std::vector<std::string> Commande(const std::string& gestionnaire) {
    if (gestionnaire == "openbox") return {"openbox"};
    if (gestionnaire == "xfwm4") return {"dbus-run-session", "--", "xfwm4", "--compositor=off"};
    if (gestionnaire == "mutter") return {"dbus-run-session", "--", "mutter", "--x11", "--replace"};
    return {"dbus-run-session", "--", gestionnaire};
}

// openbox and xfwm4 by default; PARTILO_GESTIONNAIRES="kwin_x11 mutter" for others.
std::vector<std::string> Gestionnaires() {
    std::vector<std::string> liste;
    std::istringstream mots(getenv("PARTILO_GESTIONNAIRES") ? getenv("PARTILO_GESTIONNAIRES")
                                                            : "openbox xfwm4");
    for (std::string m; mots >> m;) liste.push_back(m);
    return liste;
}

// A screen, a window manager (or none) and the program, all ended with the fixture.
class Seance {
public:
    // At a scale above 1 the desktop's settings give every program its dpi (Xft.dpi), as a
    // desktop set to that scale does.
    Seance(const std::string& gestionnaire, int largeur = 1280, int hauteur = 1024, int echelle = 1)
        : E(largeur, hauteur), Echelle(echelle) {
        if (!E.Pret()) return;
        if (echelle > 1) {
            const std::string ressources = "Xft.dpi:\t" + std::to_string(96 * echelle) + "\n";
            xcb_change_property(E.Connexion, XCB_PROP_MODE_REPLACE, E.Racine,
                                XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(ressources.size()), ressources.data());
            xcb_flush(E.Connexion);
        }
        if (!gestionnaire.empty())
            Gestionnaire = std::make_unique<Processus>(Commande(gestionnaire), E.Env());
        GestionnaireEnService = Gestionnaire && GestionnairePret();
        if (Gestionnaire && !GestionnaireEnService) return;
        Partilo = std::make_unique<Processus>(std::vector<std::string>{Programme}, E.Env(),
                                              E.Dossier.string());
        Attendre([&] {
            Fenetre = E.Chercher(E.Racine);
            return Fenetre && E.Client(Fenetre).w > 0 && EnVue();
        });
        if (Fenetre) {
            const uint32_t masque = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(E.Connexion, Fenetre, XCB_CW_EVENT_MASK, &masque);
        }
    }
    bool EnVue() {
        auto a = R(xcb_get_window_attributes_reply(
            E.Connexion, xcb_get_window_attributes(E.Connexion, Fenetre), nullptr));
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    // Managing a window of the test's own proves that the manager is at work.
    bool GestionnairePret() {
        const xcb_window_t essai = xcb_generate_id(E.Connexion);
        xcb_create_window(E.Connexion, XCB_COPY_FROM_PARENT, essai, E.Racine, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(E.Connexion, essai);
        xcb_flush(E.Connexion);
        const bool pret = Attendre(
            [&] {
                return Gestionnaire->EnVie() &&
                       !E.Propriete(essai, "WM_STATE", E.Atome("WM_STATE")).empty();
            },
            60s);
        xcb_destroy_window(E.Connexion, essai);
        xcb_flush(E.Connexion);
        std::this_thread::sleep_for(200ms);
        return pret;
    }
    Rect Client() { return E.Client(Fenetre); }
    Rect Cadre() { return E.Cadre(Fenetre); }
    // The layout's client area, in the screen's pixels.
    bool TailleNormale() {
        const Rect c = Client();
        return c.w == Largeur * Echelle && c.h == Hauteur * Echelle;
    }
    // The normal size, held for a second after any change: a guard that comes back late or
    // a manager that changes its mind is caught.
    bool RevenueEtTenue() {
        return Attendre([&] {
            if (!TailleNormale()) return false;
            const Rect avant = Client();
            std::this_thread::sleep_for(1s);
            return TailleNormale() && Client() == avant;
        });
    }
    int Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return E.Outil(args);
    }
    bool Actif() {
        const xcb_window_t f = E.Focus();
        return f == Fenetre;
    }

    Ecran E;
    const int Echelle;
    std::unique_ptr<Processus> Gestionnaire;
    bool GestionnaireEnService = false;
    std::unique_ptr<Processus> Partilo;
    xcb_window_t Fenetre = 0;
};

#define DEMARRER(s)                                                                                \
    ASSERT_TRUE((s).E.Pret());                                                                     \
    ASSERT_TRUE(!(s).Gestionnaire || (s).GestionnaireEnService) << "the manager did not start";    \
    ASSERT_NE((s).Fenetre, 0u) << "the program's window did not appear"

class SousGestionnaire : public testing::TestWithParam<std::string> {};

TEST_P(SousGestionnaire, FrameCentredOnTheScreenNeverNegative) {
    for (const auto& [largeur, hauteur] :
         std::vector<std::pair<int, int>>{{1280, 1024}, {1024, 600}, {640, 480}}) {
        Seance s(GetParam(), largeur, hauteur);
        DEMARRER(s);
        // Centred once the manager has drawn its frame around the window.
        EXPECT_TRUE(Attendre([&] {
            const auto e = s.E.Propriete(s.Fenetre, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
            return e.size() == 4 && e[2] > 0;
        })) << "no frame announced";
        ASSERT_TRUE(s.RevenueEtTenue());
        const Rect cadre = s.Cadre();
        EXPECT_EQ(cadre.x, std::max(0, (largeur - cadre.w) / 2)) << largeur << "x" << hauteur;
        EXPECT_EQ(cadre.y, std::max(0, (hauteur - cadre.h) / 2)) << largeur << "x" << hauteur;
    }
}

TEST_P(SousGestionnaire, ResizingRefusedWhateverTheMeans) {
    Seance s(GetParam());
    DEMARRER(s);
    ASSERT_TRUE(s.RevenueEtTenue());

    // A drag of the frame's bottom-right corner, pressed on the frame itself (some managers
    // grab just outside what they draw).
    const Rect cadre = s.Cadre();
    int cx = 0, cy = 0;
    for (int d : {-2, 2, 5}) {
        cx = cadre.x + cadre.w - 1 + d;
        cy = cadre.y + cadre.h - 1 + d;
        ASSERT_EQ(s.Xdotool({"mousemove", std::to_string(cx), std::to_string(cy)}), 0);
        const xcb_window_t dessous = s.E.SousLePointeur();
        if (dessous != s.Fenetre && dessous != s.E.Racine) break;
    }
    ASSERT_NE(s.E.SousLePointeur(), s.Fenetre) << "the press would land in the client";
    s.Xdotool({"mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(cx + 60),
               std::to_string(cy + 40), "sleep", "0.3", "mousemove", std::to_string(cx + 120),
               std::to_string(cy + 90), "sleep", "0.3", "mouseup", "1"});
    EXPECT_TRUE(s.RevenueEtTenue()) << "corner drag: " << s.Client();
    // The same drag held still for 4 s before the release: the manager keeps its grab, and
    // drops the window's requests, all that time.
    s.Xdotool({"mousemove", std::to_string(cx), std::to_string(cy), "mousedown", "1", "sleep",
               "0.2", "mousemove", std::to_string(cx + 60), std::to_string(cy + 40), "sleep", "4",
               "mouseup", "1"});
    EXPECT_TRUE(s.RevenueEtTenue()) << "corner drag held 4 s: " << s.Client();

    // The manager's keyboard resizing.
    s.E.Message(s.Fenetre, "_NET_WM_MOVERESIZE", {0, 0, 9 /* size by keyboard */, 0, 1});
    std::this_thread::sleep_for(300ms);
    s.Xdotool(
        {"key", "--delay", "60", "Right", "Right", "Right", "Down", "Down", "Down", "Return"});
    EXPECT_TRUE(s.RevenueEtTenue()) << "keyboard: " << s.Client();

    // Another client's request, and a pager's request through the manager.
    const uint32_t taille[] = {1000, 700};
    xcb_configure_window(s.E.Connexion, s.Fenetre,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, taille);
    xcb_flush(s.E.Connexion);
    EXPECT_TRUE(s.RevenueEtTenue()) << "configure request: " << s.Client();
    s.E.Message(s.Fenetre, "_NET_MOVERESIZE_WINDOW",
                {(2u << 12) | (1u << 10) | (1u << 11), 0, 0, 900, 600});
    EXPECT_TRUE(s.RevenueEtTenue()) << "pager request: " << s.Client();
}

TEST_P(SousGestionnaire, MaximiseThenRestoreGivesTheNormalSize) {
    Seance s(GetParam());
    DEMARRER(s);
    ASSERT_TRUE(s.RevenueEtTenue());
    const Rect avant = s.Cadre();
    const auto actions = s.E.Propriete(s.Fenetre, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    for (const char* a : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                          "_NET_WM_ACTION_MINIMIZE"})
        EXPECT_TRUE(std::find(actions.begin(), actions.end(), s.E.Atome(a)) != actions.end())
            << a << " not offered";

    const auto maximisee = [&] {
        const Rect c = s.Client();
        return s.E.Etat(s.Fenetre, "_NET_WM_STATE_MAXIMIZED_VERT") &&
               s.E.Etat(s.Fenetre, "_NET_WM_STATE_MAXIMIZED_HORZ") && c.w > 1100 && c.h > 900;
    };
    // A pager's request: 1 maximises, 0 restores.
    const auto demander = [&](std::uint32_t action) {
        s.E.Message(s.Fenetre, "_NET_WM_STATE",
                    {action, s.E.Atome("_NET_WM_STATE_MAXIMIZED_VERT"),
                     s.E.Atome("_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
    };
    // By a double click on the title bar, as a pupil does, then by a pager's request.
    const std::string x = std::to_string(avant.x + avant.w / 2);
    const std::string y = std::to_string(avant.y + (s.Client().y - avant.y) / 2);
    s.Xdotool({"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(Attendre(maximisee)) << "double click: " << s.Client();
    std::this_thread::sleep_for(1s); // longer than the window takes to undo a resize
    EXPECT_TRUE(maximisee()) << s.Client();

    demander(0);
    EXPECT_TRUE(s.RevenueEtTenue()) << s.Client();
    EXPECT_EQ(s.Cadre(), avant);

    demander(1);
    ASSERT_TRUE(Attendre(maximisee)) << "request: " << s.Client();
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(maximisee()) << s.Client();
    demander(0);
    EXPECT_TRUE(s.RevenueEtTenue()) << s.Client();
    EXPECT_EQ(s.Cadre(), avant);
}

constexpr int LargeurA2 = 2560, HauteurA2 = 1600;

// Another client asks for another size: the window goes back to its own.
void DemanderUneTaille(Seance& s) {
    const uint32_t taille[] = {1000, 700};
    xcb_configure_window(s.E.Connexion, s.Fenetre,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, taille);
    xcb_flush(s.E.Connexion);
    EXPECT_TRUE(s.RevenueEtTenue()) << "configure request: " << s.Client();
}

// On a desktop at scale 2 the window is twice the layout's size in the screen's pixels: it is
// held at that size, against another client's request and after a maximise, and its frame is
// centred. The managers also hold the size hints, which are in the screen's pixels.
TEST_P(SousGestionnaire, AtScale2TheWindowIsHeldAtTwiceTheLayoutsSize) {
    constexpr int largeur = LargeurA2, hauteur = HauteurA2;
    Seance s(GetParam(), largeur, hauteur, 2);
    DEMARRER(s);
    ASSERT_TRUE(s.RevenueEtTenue()) << s.Client();
    // Each margin of the manager's frame is rounded to whole pixels of the window's scale.
    const Rect cadre = s.Cadre();
    EXPECT_NEAR(cadre.x, (largeur - cadre.w) / 2, 2) << cadre;
    EXPECT_NEAR(cadre.y, (hauteur - cadre.h) / 2, 2) << cadre;

    DemanderUneTaille(s);

    const auto maximiser = [&](std::uint32_t action) {
        s.E.Message(s.Fenetre, "_NET_WM_STATE",
                    {action, s.E.Atome("_NET_WM_STATE_MAXIMIZED_VERT"),
                     s.E.Atome("_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
    };
    maximiser(1);
    EXPECT_TRUE(Attendre([&] { return s.Client().w > 2 * Largeur && s.Client().h > 2 * Hauteur; }))
        << "maximise: " << s.Client();
    maximiser(0);
    EXPECT_TRUE(s.RevenueEtTenue()) << "restore: " << s.Client();
}

// The window's pixels once they have stopped changing (the draw and the typing are painted).
void ImageAuRepos(Seance& s, const Rect& zone, std::vector<uint32_t>& image) {
    ASSERT_TRUE(Attendre([&] {
        image = s.E.Image(s.Fenetre, zone);
        std::this_thread::sleep_for(300ms);
        return !image.empty() && s.E.Image(s.Fenetre, zone) == image;
    })) << "the window never stopped changing";
}

// Draws, types a digit and leaves the focus on Verifier: a state that the first activation
// would visibly wipe out.
void Exercer(Seance& s) {
    ASSERT_TRUE(Attendre([&] { return s.Actif(); })) << "the window never got the focus";
    s.Xdotool({"key", "--delay", "60", "alt+t", "7", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
}

// From Qt 6.11 a window given the focus back shows the keyboard's focus frame only once a key
// has moved the focus: Tab and Shift+Tab bring it back to the control that had it, so that the
// window can be compared with what it was.
void MontrerLeFocus(Seance& s) {
    s.Xdotool({"key", "--delay", "60", "Tab", "shift+Tab"});
}

TEST_P(SousGestionnaire, MinimiseThenRestoreKeepsTheState) {
    Seance s(GetParam());
    DEMARRER(s);
    Exercer(s);
    const Rect tout{0, 0, Largeur, Hauteur};
    std::vector<uint32_t> avant;
    ASSERT_NO_FATAL_FAILURE(ImageAuRepos(s, tout, avant));

    s.E.Message(s.Fenetre, "WM_CHANGE_STATE", {3 /* iconic */});
    const auto etat = [&] {
        const auto e = s.E.Propriete(s.Fenetre, "WM_STATE", s.E.Atome("WM_STATE"));
        return e.empty() ? 0u : e[0];
    };
    ASSERT_TRUE(Attendre([&] { return etat() == 3; })) << "not minimised";
    s.E.Message(s.Fenetre, "_NET_ACTIVE_WINDOW", {2, 0, 0});
    ASSERT_TRUE(Attendre([&] { return etat() == 1 && s.EnVue() && s.Actif(); })) << "not restored";
    MontrerLeFocus(s);
    EXPECT_TRUE(Attendre([&] { return s.E.Image(s.Fenetre, tout) == avant; }))
        << "the window changed across minimise and restore";
    EXPECT_TRUE(s.TailleNormale());
}

INSTANTIATE_TEST_SUITE_P(X11, SousGestionnaire, testing::ValuesIn(Gestionnaires()),
                         [](const auto& info) { return info.param; });

// No manager: nobody activates the window, so it does so itself, once.
TEST(SansGestionnaire, ShownInItsStartStateAndActivatedOnce) {
    Seance s("");
    DEMARRER(s);
    ASSERT_TRUE(Attendre([&] { return s.Actif(); })) << "the window never got the focus";
    const std::vector<Rect> boites = {{171, 29, 46, 33}, {148, 172, 33, 33}, {178, 296, 33, 33},
                                      {348, 28, 28, 33}, {348, 159, 28, 33}, {348, 279, 28, 33}};
    const auto neutres = [&] {
        for (const Rect& r : boites)
            for (uint32_t p : s.E.Image(s.Fenetre, r))
                if (p != 0x98CCFF) return false;
        return true;
    };
    EXPECT_TRUE(Attendre(neutres)) << "the boxes still show the layout's content";

    // Losing the focus and getting it back is not a first activation, whether the focus goes
    // to nothing or to the root window meanwhile. Each time the window must be seen to lose it
    // (the focused button drops its focus frame), or the way the focus was taken proves
    // nothing; then, given back, everything is as it was.
    Exercer(s);
    const Rect tout{0, 0, Largeur, Hauteur};
    std::vector<uint32_t> avant;
    ASSERT_NO_FATAL_FAILURE(ImageAuRepos(s, tout, avant));
    const std::pair<const char*, xcb_window_t> ailleurs[] = {{"nothing", XCB_NONE},
                                                             {"the root window", s.E.Racine}};
    for (const auto& [nom, vers] : ailleurs) {
        xcb_set_input_focus(s.E.Connexion, XCB_INPUT_FOCUS_NONE, vers, XCB_CURRENT_TIME);
        xcb_flush(s.E.Connexion);
        ASSERT_TRUE(Attendre([&] { return !s.Actif() && s.E.Image(s.Fenetre, tout) != avant; }))
            << "focus to " << nom << ": the window never showed that it lost the focus";
        xcb_set_input_focus(s.E.Connexion, XCB_INPUT_FOCUS_PARENT, s.Fenetre, XCB_CURRENT_TIME);
        xcb_flush(s.E.Connexion);
        ASSERT_TRUE(Attendre([&] { return s.Actif(); })) << "focus back from " << nom;
        MontrerLeFocus(s);
        EXPECT_TRUE(Attendre([&] { return s.E.Image(s.Fenetre, tout) == avant; }))
            << "focus back from " << nom << ": the state changed when the focus came back";
    }
}
// No manager holds the size hints: the window alone holds its size, in the screen's pixels.
TEST(SansGestionnaire, AtScale2TheWindowIsHeldAtTwiceTheLayoutsSize) {
    Seance s("", LargeurA2, HauteurA2, 2);
    DEMARRER(s);
    ASSERT_TRUE(s.RevenueEtTenue()) << s.Client();
    DemanderUneTaille(s);
}

// A manager whose list of supported atoms runs past 64, as KDE's does, is asked for the frame
// all the same; the window waits for the answer and is mapped where that frame is centred. The
// test plays that manager: a window that names itself, the long list, and the answer.
// The test plays a manager that names itself and supports a long list of atoms, the frame
// request among them or not; it watches the windows that are mapped.
void JouerLeGestionnaire(Ecran& e, bool demandeDuCadre) {
    xcb_connection_t* c = e.Connexion;
    const xcb_window_t soi = xcb_generate_id(c);
    xcb_create_window(c, 0, soi, e.Racine, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t verification = e.Atome("_NET_SUPPORTING_WM_CHECK");
    for (xcb_window_t w : {e.Racine, soi})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, verification, XCB_ATOM_WINDOW, 32, 1,
                            &soi);
    std::vector<xcb_atom_t> supportes;
    for (int i = 0; i < 200; ++i)
        supportes.push_back(e.Atome(("_PARTILO_ESSAI_" + std::to_string(i)).c_str()));
    if (demandeDuCadre) supportes.push_back(e.Atome("_NET_REQUEST_FRAME_EXTENTS"));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, e.Racine, e.Atome("_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(supportes.size()),
                        supportes.data());
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, e.Racine, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(c);
}

// The frame the test's manager gives, and the client's place once that frame is centred.
const uint32_t CadreJoue[] = {4, 4, 19, 4}; // left, right, top, bottom
constexpr int XCentre = (1280 - (Largeur + 8)) / 2 + 4, YCentre = (1024 - (Hauteur + 23)) / 2 + 19;

// The manager answers the request at once, or as a busy one does, 100 ms later: the program
// waits that long before its map rather than place the window by its layout's size and move it.
class ListeLongue : public testing::TestWithParam<std::chrono::milliseconds> {};

TEST_P(ListeLongue, TheFrameIsAskedForAndTheWindowCentredInIt) {
    Ecran e(1280, 1024);
    ASSERT_TRUE(e.Pret());
    xcb_connection_t* c = e.Connexion;
    JouerLeGestionnaire(e, true);
    const xcb_atom_t demande = e.Atome("_NET_REQUEST_FRAME_EXTENTS");

    Processus partilo({Programme}, e.Env(), e.Dossier.string());
    // The window's place as the server reports it, and where it was when it was mapped.
    xcb_window_t fenetre = 0;
    std::optional<std::pair<int, int>> place, placeALaCarte;
    bool deplaceeApres = false;
    const auto lire = [&] {
        while (auto evenement = R(xcb_poll_for_event(c))) {
            const auto genre = evenement->response_type & 0x7F;
            if (genre == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(evenement.get());
                if (m->type != demande || fenetre) continue;
                fenetre = m->window;
                const Rect r = e.Client(fenetre);
                place = std::pair<int, int>(r.x, r.y);
            } else if (genre == XCB_CONFIGURE_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_configure_notify_event_t*>(evenement.get());
                if (!fenetre || m->window != fenetre) continue;
                place = std::pair<int, int>(m->x, m->y);
                deplaceeApres = deplaceeApres || (placeALaCarte && *place != *placeALaCarte);
            } else if (genre == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(evenement.get());
                if (m->window == fenetre && !placeALaCarte) placeALaCarte = place;
            }
        }
    };
    // Watched every millisecond, so that the answer takes the row's delay and no more.
    const auto limite = std::chrono::steady_clock::now() + 15s;
    while (!fenetre && std::chrono::steady_clock::now() < limite) {
        lire();
        if (!fenetre) std::this_thread::sleep_for(1ms);
    }
    ASSERT_NE(fenetre, 0u) << "the frame was never asked for";
    std::this_thread::sleep_for(GetParam());
    lire();
    EXPECT_FALSE(placeALaCarte) << "mapped before the manager's answer";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, fenetre, e.Atome("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, CadreJoue);
    xcb_flush(c);
    EXPECT_TRUE(Attendre([&] {
        const Rect r = e.Client(fenetre);
        return r.x == XCentre && r.y == YCentre && r.w == Largeur;
    })) << e.Client(fenetre)
        << ", the client expected at +" << XCentre << "+" << YCentre;
    // Mapped there at once, not moved there afterwards.
    ASSERT_TRUE(Attendre([&] {
        lire();
        return placeALaCarte.has_value();
    })) << "never mapped";
    std::this_thread::sleep_for(1s);
    lire();
    EXPECT_EQ(*placeALaCarte, std::pair(XCentre, YCentre));
    EXPECT_FALSE(deplaceeApres) << "moved after its map";
}

INSTANTIATE_TEST_SUITE_P(X11, ListeLongue, testing::Values(0ms, 100ms), [](const auto& info) {
    return "AnswerAfter" + std::to_string(info.param.count()) + "ms";
});

// A manager that cannot be asked for its frame sets it once the window is mapped: the window,
// placed by the layout's outer size until then, is centred again in the frame it got.
TEST(SansDemandeDuCadre, AFrameSetAfterTheMapCentresTheWindowAgain) {
    Ecran e(1280, 1024);
    ASSERT_TRUE(e.Pret());
    JouerLeGestionnaire(e, false);
    Processus partilo({Programme}, e.Env(), e.Dossier.string());
    xcb_window_t fenetre = 0;
    ASSERT_TRUE(Attendre([&] {
        fenetre = e.Chercher(e.Racine);
        return fenetre && e.Client(fenetre).w == Largeur;
    })) << "the window did not appear";
    ASSERT_TRUE(Attendre([&] { return e.Client(fenetre).x == (1280 - 758) / 2; }))
        << e.Client(fenetre) << ", centred by the layout's outer size until the frame is known";
    xcb_change_property(e.Connexion, XCB_PROP_MODE_REPLACE, fenetre, e.Atome("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, CadreJoue);
    xcb_flush(e.Connexion);
    EXPECT_TRUE(Attendre([&] {
        const Rect r = e.Client(fenetre);
        return r.x == XCentre && r.y == YCentre;
    })) << e.Client(fenetre)
        << ", the client expected at +" << XCentre << "+" << YCentre;
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (argc < 2) {
        std::cerr << "usage: bureaux_tests PROGRAM\n";
        return 2;
    }
    Programme = fs::absolute(argv[1]).string();
    signal(SIGPIPE, SIG_IGN);
    if (!XvfbDemarre()) {
        std::cout << "SKIPPED: Xvfb cannot start here, so there is no X11 desktop to run on\n";
        return 77;
    }
    return RUN_ALL_TESTS();
}
