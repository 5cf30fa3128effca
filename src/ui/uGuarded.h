#pragma once
// Errors of the program's event handlers and the program's main window, for every form: a form
// connects its handlers through Guarded, so an error ends in one handler that the application
// object sets, and a form finds the main window without knowing it.
#include <QObject>
#include <QWidget>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

using TExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

// Where ReportUnhandledException hands errors; without one they go to the standard error stream.
void SetUnhandledExceptionSink(TExceptionHandler sink);

// Hands an error to the sink (or the standard error stream).
void ReportUnhandledException(QObject* sender, std::exception_ptr error);

// Calls handler with the signal's arguments, or without them when it takes none, as Qt's own connect
// does. Not inside Guarded's lambda: there clang checks the call without arguments even when unused.
template <class F, class... A> void CallDroppingArgs(const F& handler, A&&... args) {
    if constexpr (std::is_invocable_v<const F&, A...>)
        handler(std::forward<A>(args)...);
    else
        handler();
}

// A handler for a signal connection that keeps its errors on our side: Qt's own frames between
// the signal and notify are built without exception support, so an error unwinding through them
// would skip their clean-up. Connect the program's handlers through it:
//   connect(btnOK, &QPushButton::clicked, this, Guarded(this, [this] { btnOKClick(); }));
template <class F> auto Guarded(QObject* sender, F handler) {
    return [sender, handler](auto&&... args) {
        try {
            CallDroppingArgs(handler, std::forward<decltype(args)>(args)...);
        } catch (...) {
            ReportUnhandledException(sender, std::current_exception());
        }
    };
}

// The program's main window: the first one that registers, until it goes.
QWidget* ApplicationMainForm();
void SetApplicationMainForm(QWidget* form);
