#pragma once
// For the benches that drive the main window on the offscreen platform: an action triggered as the
// user does, once the window has updated which actions are enabled, the wait for the map view's
// finished image, and the platform's notes kept out of the figures.
#include "app/fMain.h"
#include "platform/uAsyncCalls.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include <cstdio>

inline void TriggerAction(TMainForm& form, const char* action) {
    form.UpdateAllActions();
    if (QAction* a = form.Action(action); a && a->isEnabled())
        a->trigger();
    else
        std::printf("  %s is not enabled\n", action);
}

// Until the map view shows its finished image, as the user waits for it: the paint, the queued
// slices of the render and of its label pass, the showing paint.
inline void SettleMap(TMainForm& form) {
    QApplication::processEvents();
    form.FMapControl->repaint();
    while (form.RenderPending() || form.FLabelPassPending) RunOneAsyncCall();
    form.FMapControl->repaint();
}

// The offscreen platform's note at every window shown says nothing about the figures.
inline void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (!text.contains("propagateSizeHints")) std::fprintf(stderr, "%d: %s\n", int(type), qPrintable(text));
}
