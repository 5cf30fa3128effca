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
        const std::exception_ptr error = std::current_exception();
        if (OnException) {
            try {
                OnException(receiver, error);
            } catch (...) {
                // The handler itself failed: nothing more can be reported safely.
            }
        } else {
            std::fputs(BuildStackTrace(error).c_str(), stderr);
        }
        return false;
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
