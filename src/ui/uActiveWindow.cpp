#include "ui/uActiveWindow.h"

#include "platform/uFocusGiven.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {
// As the toolkit makes the window of its focus window active when that changes (not while a popup
// holds the input): here where it stayed the same.
void FocusGiven(QWindow* window) {
    if (QGuiApplication::focusWindow() != window || QApplication::activePopupWidget()) return;
    QWidget* w = QWidget::find(window->winId());
    if (!w || !w->isWindow() || !w->isVisible() || QApplication::activeWindow() == w) return;
    QApplication::setActiveWindow(w);
}
} // namespace

void InstallActiveWindowWatch() {
    WatchFocusGiven(FocusGiven);
}

void RemoveActiveWindowWatch() {
    WatchFocusGiven({});
}
