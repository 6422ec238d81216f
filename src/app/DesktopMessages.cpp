// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopMessages.h"

#include <QList>
#include <QThread>

#include <mutex>
#include <utility>

Q_LOGGING_CATEGORY(lcDesktop, "vennik.desktop", QtCriticalMsg)

namespace {

struct Capture {
    QThread* thread = nullptr;
    QList<std::pair<QtMsgType, QString>> messages;
};

// A message handler is a plain function: it finds the capture under way here.
// Other threads (the card watcher logging a PC/SC failure) may write a
// message just as the capture ends, so the capture and the handler it
// replaced are only ever reached under the lock, and the capture is gone
// from here before it is destroyed.
std::mutex lock;
Capture* current = nullptr;
QtMessageHandler previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QtMessageHandler passOn = nullptr;
    {
        const std::lock_guard guard(lock);
        if (current != nullptr && current->thread == QThread::currentThread()) {
            current->messages.append({type, message});
            return;
        }
        passOn = previous;
    }
    if (passOn != nullptr) {
        passOn(type, context, message);
    }
}

// Puts the previous handler back however the work ends: a handler left
// installed would reach a capture that no longer exists.
class Installed {
public:
    explicit Installed(Capture& capture) {
        const std::lock_guard guard(lock);
        current = &capture;
        previous = qInstallMessageHandler(Collect);
    }
    ~Installed() {
        const std::lock_guard guard(lock);
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

} // namespace

void WithDesktopMessages(const std::function<void()>& work) {
    Capture capture;
    capture.thread = QThread::currentThread();
    {
        const Installed installed(capture);
        work();
    }
    for (const auto& [type, message] : std::as_const(capture.messages)) {
        if (type == QtDebugMsg || type == QtInfoMsg) {
            qCDebug(lcDesktop).noquote() << message;
        } else {
            qCWarning(lcDesktop).noquote() << message;
        }
    }
}
