#pragma once
// The program's application object. Exceptions never cross Qt's event dispatch: one escaping an
// event handler is caught in notify and handed to the exception handler (the main window's error
// handler once it exists), and the program goes on with the next event. The object also carries
// the queue of asynchronous calls, hands the symbol picker down to the form toolkit and knows the
// main form. The C library's number conventions stay those of the C locale (LC_NUMERIC "C"),
// every other category follows the user's locale.
#include "ui/uGuarded.h"

#include <QApplication>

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
