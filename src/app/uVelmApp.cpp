#include "app/uVelmApp.h"

#include "app/uQtAsyncCalls.h"
#include "platform/uErrorLog.h"
#include "render/fSymbolPick.h"
#include "ui/uSymbolField.h"

#include <cstdio>

TVelmApplication::TVelmApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallQtAsyncCalls();
    SetSymbolPicker(PickSymbol);
    SetUnhandledExceptionSink([](QObject* sender, std::exception_ptr error) {
        TVelmApplication* app = VelmApp();
        if (app && app->OnException)
            app->OnException(sender, error);
        else
            std::fputs(BuildStackTrace(error).c_str(), stderr);
    });
}

TVelmApplication::~TVelmApplication() {
    SetUnhandledExceptionSink(nullptr);
    SetSymbolPicker(nullptr);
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

TVelmApplication* VelmApp() {
    return qobject_cast<TVelmApplication*>(QCoreApplication::instance());
}
