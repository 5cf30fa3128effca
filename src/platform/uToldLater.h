#pragma once
// The program's windows that the X server's events name, told once the toolkit has handled those
// events and the others read with them: gathered as the events come and told together, each once,
// from the event loop.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QWindow;

class TToldLater : public QObject {
public:
    explicit TToldLater(std::function<void(QWindow*)> told, QObject* parent = nullptr);
    // The program's top-level window of that X window, if it has one.
    void Tell(uint32_t xWindow);

private:
    void TellPending();

    std::function<void(QWindow*)> Told;
    std::vector<QPointer<QWindow>> Pending;
    bool Queued = false;
};
