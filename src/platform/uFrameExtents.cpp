#include "platform/uFrameExtents.h"

#include "platform/uToldLater.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>

namespace {
template <class T> std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
    return {reply, &std::free};
}

xcb_connection_t* Connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply =
        Owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The atoms of the desktop conventions that the manager's answers name, looked up once per connection.
struct TAtoms {
    xcb_connection_t* Connection = nullptr;
    xcb_atom_t Extents = XCB_ATOM_NONE, State = XCB_ATOM_NONE, MaxVert = XCB_ATOM_NONE,
               MaxHorz = XCB_ATOM_NONE, FullScreen = XCB_ATOM_NONE, WorkArea = XCB_ATOM_NONE,
               CurrentDesktop = XCB_ATOM_NONE;
};
const TAtoms& Atoms(xcb_connection_t* c) {
    static TAtoms atoms;
    if (atoms.Connection != c) {
        atoms.Connection = c;
        atoms.Extents = Atom(c, "_NET_FRAME_EXTENTS");
        atoms.State = Atom(c, "_NET_WM_STATE");
        atoms.MaxVert = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
        atoms.MaxHorz = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
        atoms.FullScreen = Atom(c, "_NET_WM_STATE_FULLSCREEN");
        atoms.WorkArea = Atom(c, "_NET_WORKAREA");
        atoms.CurrentDesktop = Atom(c, "_NET_CURRENT_DESKTOP");
    }
    return atoms;
}

// Whether the manager lists the atom among what it supports (_NET_SUPPORTED on the root window).
bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) return false;
    for (uint32_t offset = 0;;) {
        const auto reply = Owned(xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, offset, 1024), nullptr));
        if (!reply || reply->format != 32) return false;
        const int n = xcb_get_property_value_length(reply.get()) / 4;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        for (int i = 0; i < n; ++i)
            if (atoms[i] == wanted) return true;
        if (reply->bytes_after == 0 || n == 0) return false;
        offset += uint32_t(n);
    }
}

// Up to count 32-bit values of a property of the window, from the index first; how many were read.
int Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, uint32_t first, uint32_t* values,
              int count) {
    const auto reply = Owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, first, uint32_t(count)), nullptr));
    if (!reply || reply->format != 32) return 0;
    const int n = std::min(count, xcb_get_property_value_length(reply.get()) / 4);
    std::memcpy(values, xcb_get_property_value(reply.get()), size_t(n) * 4);
    return n;
}

// left, right, top, bottom in the server's pixels.
bool ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents, uint32_t (&e)[4]) {
    return Cardinals(c, window, extents, 0, e, 4) == 4;
}

QMargins Logical(const QWindow* window, const uint32_t (&e)[4]) {
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(e[0] / ratio), qRound(e[2] / ratio), qRound(e[1] / ratio), qRound(e[3] / ratio));
}

// The frames the manager told, by window, as the events handled so far have told them; kept while a
// watch runs, which forgets a window's frame when the manager tells it anew.
struct TToldExtents {
    bool Told = false;
    uint32_t E[4] = {};
};
std::map<xcb_window_t, TToldExtents>& ToldCache() {
    static std::map<xcb_window_t, TToldExtents> cache;
    return cache;
}

class TAnswerWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TAnswerWatch(std::function<void(QWindow*)> told) : Later(std::move(told)) {
        // The windows a manager framed before the watch began; later ones as the events tell them.
        xcb_connection_t* c = Connection();
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle()) {
                const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
                const auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
                if (tree && tree->parent != tree->root) Framed.insert(id);
            }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            const TAtoms& atoms = Atoms(Connection());
            if (e->atom == atoms.Extents) ToldCache().erase(e->window);
            if (e->atom == atoms.Extents || e->atom == atoms.State) Tell(e->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY:
            // A manager's word on the place of a window it has not framed (openbox answers a question on
            // the frame a window will get so, at the screen's corner): handled after the window was
            // placed, the toolkit would take it for the window's place and move it there. The server's
            // own events tell such a window's place.
            if ((event->response_type & 0x80) &&
                !Framed.count(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window))
                return true;
            break;
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (e->parent == Root(Connection()))
                Framed.erase(e->window);
            else
                Framed.insert(e->window);
            Tell(e->window);
            break;
        }
        case XCB_MAP_NOTIFY:
            Tell(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            ToldCache().erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            Framed.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // After the toolkit has handled this event and the others read with it.
    void Tell(xcb_window_t id) { Later.Tell(id); }

    TToldLater Later;
    // Windows whose parent is not the root window: a reparenting manager framed them.
    std::set<xcb_window_t> Framed;
};

QPointer<TAnswerWatch>& Watch() {
    static QPointer<TAnswerWatch> watch;
    return watch;
}

// The manager running now: its check window (_NET_SUPPORTING_WM_CHECK on the root window).
xcb_window_t ManagerCheckWindow(xcb_connection_t* c) {
    const auto reply = Owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}
} // namespace

bool AskFrameExtents(QWindow* window, QMargins& margins) {
    xcb_connection_t* c = Connection();
    if (!window || !c) return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = Root(c);
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atoms(c).Extents;
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !Supported(c, root, request)) return false;
    // A manager that left a request unanswered (fluxbox lists it but never answers) is not asked again,
    // so that the first window of each kind does not wait for it.
    static std::pair<xcb_connection_t*, xcb_window_t> silent{nullptr, XCB_WINDOW_NONE};
    const xcb_window_t manager = ManagerCheckWindow(c);
    if (silent.first == c && silent.second == manager) return false;
    uint32_t e[4] = {};
    if (!ReadExtents(c, id, extents, e)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        // The manager answers by setting the property on the window, as a rule at once; the bound only
        // keeps one that never answers (fluxbox) from holding the window back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!ReadExtents(c, id, extents, e)) {
            if (std::chrono::steady_clock::now() > deadline) {
                silent = {c, manager};
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    margins = Logical(window, e);
    return true;
}

TToldFrame ToldFrameExtents(const QWindow* window, QMargins& margins) {
    xcb_connection_t* c = Connection();
    if (!window || !window->handle() || !c) return TToldFrame::tfNoManager;
    static std::pair<xcb_connection_t*, bool> tellsFrames{nullptr, false};
    if (tellsFrames.first != c) tellsFrames = {c, Supported(c, Root(c), Atoms(c).Extents)};
    if (!tellsFrames.second) return TToldFrame::tfNoManager;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    TToldExtents told;
    const auto cached = ToldCache().find(id);
    if (Watch() && cached != ToldCache().end()) {
        told = cached->second;
    } else {
        told.Told = ReadExtents(c, id, Atoms(c).Extents, told.E);
        if (Watch()) ToldCache()[id] = told;
    }
    if (!told.Told) return TToldFrame::tfNotTold;
    margins = Logical(window, told.E);
    return TToldFrame::tfTold;
}

bool ToldStates(const QWindow* window, int& states) {
    xcb_connection_t* c = Connection();
    if (!window || !window->handle() || !c) return false;
    const TAtoms& atoms = Atoms(c);
    const auto reply = Owned(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), atoms.State, XCB_ATOM_ATOM, 0, 64),
        nullptr));
    states = 0;
    if (!reply || reply->format != 32) return true;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0, n = xcb_get_property_value_length(reply.get()) / 4; i < n; ++i)
        states |= values[i] == atoms.MaxVert      ? tsMaximisedVert
                  : values[i] == atoms.MaxHorz    ? tsMaximisedHorz
                  : values[i] == atoms.FullScreen ? tsFullScreen
                                                  : 0;
    return true;
}

void AwaitWithdrawn(QWindow* window) {
    xcb_connection_t* c = Connection();
    if (!window || !window->handle() || !c) return;
    static std::pair<xcb_connection_t*, xcb_window_t> keeps{nullptr, XCB_WINDOW_NONE};
    const xcb_window_t manager = ManagerCheckWindow(c);
    if (manager == XCB_WINDOW_NONE || (keeps.first == c && keeps.second == manager)) return;
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    // WM_STATE's first value: 0 withdrawn, 1 normal, 3 iconic.
    const auto held = [&] {
        const auto reply =
            Owned(xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr));
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4 &&
               *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) != 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (held()) {
        if (std::chrono::steady_clock::now() > deadline) {
            keeps = {c, manager};
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void WatchManagerAnswers(std::function<void(QWindow*)> told) {
    if (TAnswerWatch* old = Watch().data()) {
        QCoreApplication::instance()->removeNativeEventFilter(old);
        delete old;
    }
    ToldCache().clear();
    if (!told || !Connection() || !QCoreApplication::instance()) return;
    Watch() = new TAnswerWatch(std::move(told));
    Watch()->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(Watch().data());
}

bool DesktopWorkArea(QRect& serverPixels) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    const xcb_window_t root = Root(c);
    const xcb_atom_t workArea = Atoms(c).WorkArea, current = Atoms(c).CurrentDesktop;
    if (workArea == XCB_ATOM_NONE) return false;
    uint32_t desktop = 0;
    if (current == XCB_ATOM_NONE || Cardinals(c, root, current, 0, &desktop, 1) != 1) desktop = 0;
    uint32_t v[4] = {};
    if (Cardinals(c, root, workArea, desktop * 4, v, 4) != 4 && Cardinals(c, root, workArea, 0, v, 4) != 4)
        return false;
    serverPixels = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    return !serverPixels.isEmpty();
}

bool ClientOnServer(QWindow* window, QRect& serverPixels) {
    xcb_connection_t* c = Connection();
    if (!window || !c) return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = Root(c);
    const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const auto at =
        Owned(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!geometry || !at) return false;
    serverPixels = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    return true;
}
