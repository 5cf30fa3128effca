#include "app/uVelmApp.h"

#include "app/uQtAsyncCalls.h"
#include "platform/uErrorLog.h"

#include <cstdio>

namespace {
QPointer<QWidget>& MainForm() {
    static QPointer<QWidget> form;
    return form;
}
} // namespace

TVelmApplication::TVelmApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallQtAsyncCalls();
}

TVelmApplication::~TVelmApplication() {
    RemoveQtAsyncCalls();
}

bool TVelmApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledException(receiver, std::current_exception());
        return false;
    }
}

void ReportUnhandledException(QObject* sender, std::exception_ptr error) {
    TVelmApplication* app = VelmApp();
    if (app && app->OnException) {
        try {
            app->OnException(sender, error);
        } catch (...) {
            // The handler itself failed: nothing more can be reported safely.
        }
    } else {
        std::fputs(BuildStackTrace(error).c_str(), stderr);
    }
}

TVelmApplication* VelmApp() {
    return qobject_cast<TVelmApplication*>(QCoreApplication::instance());
}

QWidget* ApplicationMainForm() {
    return MainForm().data();
}

void SetApplicationMainForm(QWidget* form) {
    MainForm() = form;
}
