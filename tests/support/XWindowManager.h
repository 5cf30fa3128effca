#pragma once
// What the X server and its window manager say of the program's windows, for the tests that run
// under a real window manager (tests/app/window_frames.sh): where a window's client stands, the
// frame the manager drew around it (_NET_FRAME_EXTENTS) and the work area (_NET_WORKAREA), all in the
// server's pixels; and the requests a user makes through the manager: a move of the frame (as a
// pager asks it, _NET_MOVERESIZE_WINDOW), a state maximised or full screen put on and taken off (as
// a double-click on the title bar or a key of the manager does, _NET_WM_STATE) and a close
// (_NET_CLOSE_WINDOW). On a server of several monitors (tests/support/on_xorg.sh) the screen and the
// work area are the primary monitor's, as the main window opens there; the monitors themselves are
// RandR's, and a test switches them off and on as a user unplugs and plugs them.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct TXWindow {
    bool Viewable = false; // mapped, with its parents
    bool Framed = false;   // the manager has set its frame's extents
    QRect Client, Frame;
};

namespace XWindowManagerDetail {
inline xcb_connection_t* Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
inline xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}
inline xcb_atom_t Atom(const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
// Up to four 32-bit values of a property of the window; how many were read.
inline int Cardinals(xcb_window_t window, const char* property, uint32_t (&values)[4]) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            Connection(), xcb_get_property(Connection(), 0, window, Atom(property), XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) return 0;
    const int n = std::min<int>(4, xcb_get_property_value_length(reply.get()) / 4);
    std::memcpy(values, xcb_get_property_value(reply.get()), n * 4);
    return n;
}
// Whether an atom-list property of the window (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS) holds the atom.
inline bool HasAtom(xcb_window_t window, const char* property, const char* atom) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            Connection(), xcb_get_property(Connection(), 0, window, Atom(property), XCB_ATOM_ATOM, 0, 64),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + n, Atom(atom)) != atoms + n;
}
inline void SendToRoot(xcb_window_t window, const char* type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(type);
    int i = 0;
    for (const uint32_t v : data) event.data.data32[i++] = v;
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(Connection());
}
} // namespace XWindowManagerDetail

// True when the tests run on an X server (the xcb platform).
inline bool OnXServer() {
    return XWindowManagerDetail::Connection() != nullptr;
}

inline TXWindow XWindowOf(const QWidget& w) {
    using namespace XWindowManagerDetail;
    TXWindow r;
    if (!OnXServer() || !w.windowHandle()) return r;
    const xcb_window_t window = static_cast<xcb_window_t>(w.winId());
    xcb_connection_t* c = Connection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(), 0, 0), nullptr),
        &std::free);
    if (!attributes || !geometry || !at) return r;
    r.Viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    r.Client = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    uint32_t e[4] = {};
    // left, right, top, bottom
    r.Framed = Cardinals(window, "_NET_FRAME_EXTENTS", e) == 4 && (e[0] || e[1] || e[2] || e[3]);
    r.Frame = r.Client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
    return r;
}

struct TXMonitor {
    std::string Name; // the output's (DUMMY1)
    QRect Rect;
    bool Primary = false;
};

// The monitors that are on, as RandR tells them, in its order.
inline std::vector<TXMonitor> XMonitors() {
    using namespace XWindowManagerDetail;
    std::vector<TXMonitor> r;
    xcb_connection_t* c = Connection();
    const std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(&std::free)> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, Root(), 1), nullptr), &std::free);
    if (!reply) return r;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        TXMonitor m;
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> name(
            xcb_get_atom_name_reply(c, xcb_get_atom_name(c, it.data->name), nullptr), &std::free);
        if (name)
            m.Name.assign(xcb_get_atom_name_name(name.get()),
                          size_t(xcb_get_atom_name_name_length(name.get())));
        m.Rect = QRect(it.data->x, it.data->y, it.data->width, it.data->height);
        m.Primary = it.data->primary;
        r.push_back(m);
    }
    return r;
}

// A rectangle on the server in the logical pixels that Qt counts the window's place in: at its
// screen's scale from its screen's corner (where the server's pixels and Qt's meet), rounded as Qt
// rounds them.
inline QRect XLogical(const QWidget& w, const QRect& native) {
    const qreal ratio = w.devicePixelRatioF();
    const QPoint origin = w.screen() ? w.screen()->geometry().topLeft() : QPoint();
    return {(QPointF(native.topLeft() - origin) / ratio).toPoint() + origin,
            (QSizeF(native.size()) / ratio).toSize()};
}

// Once every event the X server sent the program before now has been handled: a property changed on
// the window now comes back after them.
inline bool HandleEventsSentSoFar(const QWidget& w) {
    using namespace XWindowManagerDetail;
    struct TMark : QAbstractNativeEventFilter {
        xcb_window_t Window = XCB_WINDOW_NONE;
        xcb_atom_t Atom = XCB_ATOM_NONE;
        bool Seen = false;
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
            const auto* e = static_cast<const xcb_generic_event_t*>(message);
            if (type == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                Seen = Seen || (p->window == Window && p->atom == Atom);
            }
            return false;
        }
    } mark;
    mark.Window = static_cast<xcb_window_t>(w.winId());
    mark.Atom = Atom("VELM_TEST_MARK");
    QCoreApplication::instance()->installNativeEventFilter(&mark);
    const uint32_t value = 1;
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, mark.Window, mark.Atom, XCB_ATOM_CARDINAL, 32, 1,
                        &value);
    xcb_flush(Connection());
    const bool seen = QTest::qWaitFor([&mark] { return mark.Seen; }, 120000);
    QCoreApplication::instance()->removeNativeEventFilter(&mark);
    return seen;
}

// The root window's rectangle, in the server's pixels: as it is now (RandR grows and shrinks it with
// the monitors), not as the connection's setup gave it at the start.
inline QRect XRootWindow() {
    using namespace XWindowManagerDetail;
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), Root()), nullptr), &std::free);
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

// The screen the main window opens on, in the server's pixels: the primary monitor (else the first)
// where the server tells monitors, else the whole root window.
inline QRect XScreen() {
    const std::vector<TXMonitor> monitors = XMonitors();
    for (const TXMonitor& m : monitors)
        if (m.Primary) return m.Rect;
    return monitors.empty() ? XRootWindow() : monitors.front().Rect;
}

// The work area of the first desktop on the monitor (the manager tells one rectangle over all of
// them, less its panels), else the monitor's.
inline QRect XWorkAreaOn(const QRect& monitor) {
    using namespace XWindowManagerDetail;
    uint32_t v[4] = {};
    if (Cardinals(Root(), "_NET_WORKAREA", v) == 4)
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) & monitor;
    return monitor;
}

// The one rectangle the manager tells over all monitors, as it tells it (none before it does).
inline QRect XToldWorkArea() {
    uint32_t v[4] = {};
    if (XWindowManagerDetail::Cardinals(XWindowManagerDetail::Root(), "_NET_WORKAREA", v) != 4) return {};
    return {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// The work area of the screen the main window opens on.
inline QRect XWorkArea() {
    return XWorkAreaOn(XScreen());
}

// The manager has told the work area of the monitors as they stand, and Qt has heard it: the one
// rectangle it tells over them meets every monitor (a manager that has not yet heard of a monitor
// switched on or moved tells the desktop as it was, a moment or, on a busy machine, seconds longer;
// read before, that monitor has no work area), and each screen's available geometry is its part of it
// in the screen's logical pixels, to a pixel of rounding, or on several monitors the screen's whole
// rectangle (Qt takes the work area for one monitor alone). The rectangle may reach past the root
// window (icewm, a monitor moved below a wider one, tells it as high as two of the wider), and after a
// monitor is switched off the one told before gives the one left the same part.
inline bool XWorkAreasTold() {
    const QRect told = XToldWorkArea();
    if (told.isEmpty()) return false;
    const std::vector<TXMonitor> monitors = XMonitors();
    if (std::any_of(monitors.begin(), monitors.end(),
                    [&told](const TXMonitor& m) { return !told.intersects(m.Rect); }))
        return false;
    for (const QScreen* s : QGuiApplication::screens()) {
        const qreal ratio = s->devicePixelRatio();
        const QPoint origin = s->geometry().topLeft();
        const QRect part = told & QRect(origin, (QSizeF(s->geometry().size()) * ratio).toSize());
        const QRect logical((QPointF(part.topLeft() - origin) / ratio).toPoint() + origin,
                            (QSizeF(part.size()) / ratio).toSize());
        const QRect heard = s->availableGeometry();
        const bool whole = QGuiApplication::screens().size() > 1 && heard == s->geometry();
        if (part.isEmpty() || (!whole && (std::abs(heard.left() - logical.left()) > 1 ||
                                          std::abs(heard.top() - logical.top()) > 1 ||
                                          std::abs(heard.right() - logical.right()) > 1 ||
                                          std::abs(heard.bottom() - logical.bottom()) > 1)))
            return false;
    }
    return true;
}

// The frame's corner moved to corner by the manager, as a user's pager asks it (gravity north-west:
// the frame's corner; source 2: the user), and the client sized to size where it is given, else kept
// at the size it has on the server (fluxbox, asked for a move alone, adds its frame to the height).
inline void XMoveFrame(const QWidget& w, QPoint corner, QSize size = {}) {
    if (!size.isValid()) size = XWindowOf(w).Client.size();
    XWindowManagerDetail::SendToRoot(
        static_cast<xcb_window_t>(w.winId()), "_NET_MOVERESIZE_WINDOW",
        {1u | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (2u << 12), uint32_t(corner.x()),
         uint32_t(corner.y()), uint32_t(std::max(size.width(), 1)), uint32_t(std::max(size.height(), 1))});
}

// The window maximised (both ways) or put in full screen by the manager, or taken out of that state.
enum TXState : int { xsMaximised, xsFullScreen };

// The states the manager has told for the window (_NET_WM_STATE), as a mask of 1 << TXState.
inline int XStates(const QWidget& w) {
    const auto has = [&w](const char* state) {
        return XWindowManagerDetail::HasAtom(static_cast<xcb_window_t>(w.winId()), "_NET_WM_STATE", state);
    };
    return (has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ") ? 1 << xsMaximised
                                                                                       : 0) |
           (has("_NET_WM_STATE_FULLSCREEN") ? 1 << xsFullScreen : 0);
}

// A round trip to the server: every event it sent before has reached the program's queue.
inline void XSync() {
    using namespace XWindowManagerDetail;
    std::free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
}
inline void XSetState(const QWidget& w, TXState state, bool on) {
    using namespace XWindowManagerDetail;
    const bool max = state == xsMaximised;
    SendToRoot(static_cast<xcb_window_t>(w.winId()), "_NET_WM_STATE",
               {on ? 1u : 0u, Atom(max ? "_NET_WM_STATE_MAXIMIZED_VERT" : "_NET_WM_STATE_FULLSCREEN"),
                max ? Atom("_NET_WM_STATE_MAXIMIZED_HORZ") : 0u, 2u});
}

// Whether the manager lets the user do the action to the window (_NET_WM_ALLOWED_ACTIONS, such as
// "_NET_WM_ACTION_MAXIMIZE_VERT").
inline bool XAllows(const QWidget& w, const char* action) {
    return XWindowManagerDetail::HasAtom(static_cast<xcb_window_t>(w.winId()), "_NET_WM_ALLOWED_ACTIONS",
                                         action);
}

// The manager has told what it lets the user do to the window (it may tell it after it framed it).
inline bool XActionsTold(const QWidget& w) {
    using namespace XWindowManagerDetail;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(Connection(),
                               xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(w.winId()),
                                                Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 0),
                               nullptr),
        &std::free);
    return reply && reply->type == XCB_ATOM_ATOM;
}

// The window closed by the manager, as its close button closes it.
inline void XCloseWindow(const QWidget& w) {
    XWindowManagerDetail::SendToRoot(static_cast<xcb_window_t>(w.winId()), "_NET_CLOSE_WINDOW",
                                     {XCB_CURRENT_TIME, 2u});
}
