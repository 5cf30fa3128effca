#pragma once
// The program's application object. Exceptions never cross Qt's event dispatch: one escaping an
// event handler is caught in notify and handed to the exception handler (the main window's error
// handler once it exists), and the program goes on with the next event. The object also carries
// the queue of asynchronous calls and knows the main form.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

using TExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

class TVelmApplication : public QApplication {
    Q_OBJECT
public:
    TVelmApplication(int& argc, char** argv);
    ~TVelmApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // Without a handler the error goes to the standard error stream.
    TExceptionHandler OnException;
};

// The running TVelmApplication, or nullptr (a plain QApplication of a test).
TVelmApplication* VelmApp();

// Hands an error to the application's exception handler (or the standard error stream).
void ReportUnhandledException(QObject* sender, std::exception_ptr error);

// A handler for a signal connection that keeps its errors on our side: Qt's own frames between
// the signal and notify are built without exception support, so an error unwinding through them
// would skip their clean-up. Connect the program's handlers through it:
//   connect(btnOK, &QPushButton::clicked, this, Guarded(this, [this] { btnOKClick(); }));
template <class F> auto Guarded(QObject* sender, F handler) {
    return [sender, handler](auto&&... args) {
        try {
            // Signal arguments the handler does not take are dropped, as Qt's own connect does.
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        } catch (...) {
            ReportUnhandledException(sender, std::current_exception());
        }
    };
}

// The program's main window: the first one that registers, until it goes.
QWidget* ApplicationMainForm();
void SetApplicationMainForm(QWidget* form);
