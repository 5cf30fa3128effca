#include "app/selftest/uSelfTestArea.h"

#include <QCoreApplication>

void ProcessMessages() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}
