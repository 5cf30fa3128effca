/*
 * Keeps the error sink and the main window in function statics, made at first use. The window is
 * held by QPointer, so it reads as null once destroyed.
 */
#include "ui/uGuarded.h"

#include "platform/uErrorLog.h"

#include <QPointer>

#include <cstdio>

namespace {
QPointer<QWidget>& MainForm() {
    static QPointer<QWidget> form;
    return form;
}

TExceptionHandler& Sink() {
    static TExceptionHandler sink;
    return sink;
}

} // namespace

void SetUnhandledExceptionSink(TExceptionHandler sink) {
    Sink() = std::move(sink);
}

void ReportUnhandledException(QObject* sender, std::exception_ptr error) {
    if (Sink()) {
        // An error leaving the sink would unwind into Qt's frames, which Guarded exists to
        // prevent.
        try {
            Sink()(sender, error);
        } catch (...) {
            // The handler itself failed: nothing more can be reported safely.
        }
    } else {
        std::fputs(BuildStackTrace(error).c_str(), stderr);
    }
}

QWidget* ApplicationMainForm() {
    return MainForm().data();
}

void SetApplicationMainForm(QWidget* form) {
    MainForm() = form;
}
