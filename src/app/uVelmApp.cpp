#include "app/uVelmApp.h"

#include "app/uQtAsyncCalls.h"
#include "platform/uErrorLog.h"
#include "render/fSymbolPick.h"
#include "ui/uSymbolField.h"

#include <clocale>
#include <cstdio>

TVelmApplication::TVelmApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's constructor gave the C library the user's locale in every category. Its number
    // conventions go back to C, so no printf or strtod writes or reads a decimal comma on a
    // Hungarian desktop; sorting, character classes and messages keep the user's.
    std::setlocale(LC_NUMERIC, "C");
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
