#include "platform/uFrameExtents.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {
template <class T> std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
    return {reply, &std::free};
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply =
        Owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the manager lists the atom among what it supports (_NET_SUPPORTED on the root window).
bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE) return false;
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

xcb_connection_t* X11Connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// left, right, top, bottom in the server's pixels.
bool ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents, uint32_t (&e)[4]) {
    const auto reply = Owned(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return false;
    std::memcpy(e, xcb_get_property_value(reply.get()), sizeof e);
    return true;
}
} // namespace

bool AskFrameExtents(QWindow* window, QMargins& margins) {
    xcb_connection_t* c = X11Connection();
    if (!window || !c) return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !Supported(c, root, request)) return false;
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
        // keeps one that never answers from holding the window back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!ReadExtents(c, id, extents, e)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const qreal ratio = window->devicePixelRatio();
    margins =
        QMargins(qRound(e[0] / ratio), qRound(e[2] / ratio), qRound(e[1] / ratio), qRound(e[3] / ratio));
    return true;
}

bool DesktopWorkArea(QRect& serverPixels) {
    xcb_connection_t* c = X11Connection();
    if (!c) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // (asked often, as windows are placed: the atoms once for the connection)
    static xcb_connection_t* known = nullptr;
    static xcb_atom_t workArea = XCB_ATOM_NONE, current = XCB_ATOM_NONE;
    if (known != c || workArea == XCB_ATOM_NONE) {
        known = c;
        workArea = Atom(c, "_NET_WORKAREA");
        current = Atom(c, "_NET_CURRENT_DESKTOP");
    }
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
    xcb_connection_t* c = X11Connection();
    if (!window || !c) return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const auto at =
        Owned(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!geometry || !at) return false;
    serverPixels = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    return true;
}
