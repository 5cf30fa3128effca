#pragma once
// Runs action once condition holds, looking each time a loop that handles events comes round (a
// command's wait, a script's pauses, a pick on the map): what a user does in the middle of it.
#include <QObject>
#include <QTimer>

#include <functional>

inline void WhenInEventLoop(QObject* owner, std::function<bool()> condition, std::function<void()> action) {
    auto* timer = new QTimer(owner);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, condition, action] {
        if (!condition()) return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}
