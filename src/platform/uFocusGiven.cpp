/*
 * Reports keyboard focus that the X server gives to a window, by filtering the toolkit's native
 * events. WatchFocusGiven owns the single filter; each matching event's window id goes to a
 * TToldLater, which holds the callback, and the event itself passes on untouched.
 */
#include "platform/uFocusGiven.h"

#include "platform/uToldLater.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include <utility>

namespace {
bool OnX11() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection();
}

class TFocusWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TFocusWatch(std::function<void(QWindow*)> told) : Later(std::move(told)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client; masking it lets sent and genuine
        // events match alike.
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        const auto* e = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // The pointer's focus is no keyboard given (the toolkit skips it too).
        if (e->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
        Later.Tell(e->event);
        return false;
    }

private:
    TToldLater Later;
};

// The application owns the watch as its parent, so the QPointer turns null if the application
// deletes it first.
QPointer<TFocusWatch>& Watch() {
    static QPointer<TFocusWatch> watch;
    return watch;
}
} // namespace

void WatchFocusGiven(std::function<void(QWindow*)> told) {
    if (TFocusWatch* old = Watch().data()) {
        QCoreApplication::instance()->removeNativeEventFilter(old);
        delete old;
    }
    // Checked after the old watch is gone, so an empty callback only ends it.
    if (!told || !OnX11() || !QCoreApplication::instance()) return;
    Watch() = new TFocusWatch(std::move(told));
    Watch()->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(Watch().data());
}
