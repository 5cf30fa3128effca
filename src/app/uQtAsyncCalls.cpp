/*
 * Connects the asynchronous call queue to Qt's event loop; the queued connection defers each call
 * even when posted from the GUI thread.
 */
#include "app/uQtAsyncCalls.h"

#include "platform/uAsyncCalls.h"

#include <QCoreApplication>
#include <QMetaObject>

void InstallQtAsyncCalls() {
    SetAsyncCallPoster([] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { RunOneAsyncCall(); }, Qt::QueuedConnection);
    });
}

void RemoveQtAsyncCalls() {
    SetAsyncCallPoster(nullptr);
}
