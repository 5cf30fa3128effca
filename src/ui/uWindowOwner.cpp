#include "ui/uWindowOwner.h"

#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
// A window of its own kind: not the main window, not a menu, tooltip or splash, which Qt ties itself.
bool BelongsToAnother(const QWidget* w) {
    if (!w->isWindow() || w == ApplicationMainForm()) return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

// owner belongs, directly or through the windows it belongs to, to window: as its owner, window would
// close a ring the window system refuses.
bool OwnedBy(const QWindow* owner, const QWindow* window) {
    for (const QWindow* w = owner; w; w = w->transientParent())
        if (w == window) return true;
    return false;
}

bool CanOwn(const QWidget* owner, const QWidget* window) {
    if (!owner || owner == window || !owner->isVisible() || !owner->windowHandle()) return false;
    if (owner->windowType() == Qt::Popup || owner->windowType() == Qt::ToolTip) return false;
    return !window->windowHandle() || !OwnedBy(owner->windowHandle(), window->windowHandle());
}

class TOwnerWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // At the show, before the window system maps the window: it learns the owner with the window.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto* w = static_cast<QWidget*>(watched); w->isWindow()) KeepWithOwner(w);
        return false;
    }
};

QPointer<TOwnerWatch>& Watch() {
    static QPointer<TOwnerWatch> watch;
    return watch;
}
} // namespace

QWidget* WindowOwner(const QWidget* window) {
    if (!window || !BelongsToAnother(window)) return nullptr;
    if (QWidget* parent = window->parentWidget(); parent && CanOwn(parent->window(), window))
        return parent->window();
    if (QWidget* active = QApplication::activeWindow(); CanOwn(active, window)) return active;
    QWidget* main = ApplicationMainForm() ? ApplicationMainForm() : ToolWindowOwner();
    return CanOwn(main, window) ? main : nullptr;
}

void KeepWithOwner(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle) return;
    const QWidget* owner = WindowOwner(window);
    if (owner && handle->transientParent() != owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

void InstallOwnerWatch() {
    if (Watch() || !QCoreApplication::instance()) return;
    Watch() = new TOwnerWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Watch());
}

void RemoveOwnerWatch() {
    if (!Watch()) return;
    QCoreApplication::instance()->removeEventFilter(Watch());
    delete Watch().data();
}
