#include "platform/uClipboard.h"
#include "platform/uCommandWait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <chrono>

bool ClipboardBlocked = false;

namespace {
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

void Pause() {
    // Lets the platform deliver clipboard events while we wait; the user's input waits with the
    // command, and what else arrives meanwhile sees it waiting.
    const TCommandWait wait(cwClipboard);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    QThread::msleep(25);
}
} // namespace

int64_t ClipboardTickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WaitClipboardFree(int64_t deadline) {
    if (ClipboardBlocked) return false;
    // Qt owns the clipboard connection; it is usable whenever a GUI application exists.
    while (!Board()) {
        if (ClipboardTickMs() >= deadline) return false;
        QThread::msleep(25);
    }
    return true;
}

bool WaitClipboardFree() {
    return WaitClipboardFree(ClipboardTickMs() + 1000);
}

void ClipboardGetTextUntil(std::string& s, int64_t deadline) {
    s.clear();
    while (true) {
        WaitClipboardFree(deadline);
        QClipboard* cb = Board();
        const QMimeData* data = cb ? cb->mimeData() : nullptr;
        if (data && data->hasText()) s = cb->text().toStdString();
        if (!s.empty() || !data || !data->hasText() || ClipboardTickMs() >= deadline) return;
        Pause();
    }
}

void ClipboardGetTextRetry(std::string& s) {
    ClipboardGetTextUntil(s, ClipboardTickMs() + 1000);
}

bool ClipboardSetTextVerified(const std::string& s) {
    return ClipboardSetTextVerifiedUntil(s, ClipboardTickMs() + 2000);
}

bool ClipboardSetTextVerifiedUntil(const std::string& s, int64_t deadline) {
    if (ClipboardBlocked) return false;
    while (true) {
        if (WaitClipboardFree(deadline)) {
            Board()->setText(QString::fromStdString(s));
            // An empty text reads back empty at once; the read below would wait out the deadline
            // for a text that is not coming.
            if (s.empty() && Board()->text().isEmpty()) return true;
            std::string back;
            ClipboardGetTextUntil(back, deadline);
            if (back == s) return true;
        }
        if (ClipboardTickMs() >= deadline) return false;
        Pause();
    }
}
