/*
 * Tell matches an X window id to a top-level window and queues it; a zero-delay timer then passes
 * the queued windows to the callback.
 */
#include "platform/uToldLater.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

TToldLater::TToldLater(std::function<void(QWindow*)> told, QObject* parent)
    : QObject(parent), Told(std::move(told)) {}

void TToldLater::Tell(uint32_t xWindow) {
    // winId() would create a native window where none exists, hence the handle check first.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && uint32_t(window->winId()) == xWindow) {
            if (std::find(Pending.begin(), Pending.end(), window) == Pending.end())
                Pending.emplace_back(window);
            if (!Queued) {
                Queued = true;
                QTimer::singleShot(0, this, [this] { TellPending(); });
            }
            return;
        }
}

void TToldLater::TellPending() {
    Queued = false;
    // Emptied before the callbacks run, so a Tell made inside one starts a new batch.
    const std::vector<QPointer<QWindow>> windows = std::exchange(Pending, {});
    for (const QPointer<QWindow>& window : windows)
        if (window) Told(window.data());
}
