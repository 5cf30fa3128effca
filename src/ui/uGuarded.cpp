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

TCaughtErrors*& Catcher() {
    static TCaughtErrors* catcher = nullptr;
    return catcher;
}
} // namespace

TCaughtErrors::TCaughtErrors() : FOuter(Catcher()) {
    Catcher() = this;
}

TCaughtErrors::~TCaughtErrors() {
    Catcher() = FOuter;
}

void TCaughtErrors::Rethrow() const {
    if (First) std::rethrow_exception(First);
}

void SetUnhandledExceptionSink(TExceptionHandler sink) {
    Sink() = std::move(sink);
}

void ReportUnhandledException(QObject* sender, std::exception_ptr error) {
    if (TCaughtErrors* catcher = Catcher()) {
        if (!catcher->First) catcher->First = error;
        return;
    }
    if (Sink()) {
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
