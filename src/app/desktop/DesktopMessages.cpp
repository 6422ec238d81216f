// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/DesktopMessages.h"

#include <QList>

#include <mutex>
#include <utility>

Q_LOGGING_CATEGORY(lcDesktop, "vennik.desktop", QtCriticalMsg)

namespace {

using Messages = QList<std::pair<QtMsgType, QString>>;

// A message handler is a plain function: it finds the capture under way on
// its own thread here, the innermost where captures nest.
thread_local Messages* current = nullptr;

// The handler is installed once for every capture under way, on whichever
// thread, and the one it replaced is put back when the last ends. Other
// threads (the card watcher logging a PC/SC failure) may write a message just
// as that happens, so the count and the replaced handler are only ever
// reached under the lock.
std::mutex lock;
int captures = 0;
QtMessageHandler previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current != nullptr) {
        current->append({type, message});
        return;
    }
    QtMessageHandler passOn = nullptr;
    {
        const std::lock_guard guard(lock);
        passOn = previous;
    }
    if (passOn != nullptr) {
        passOn(type, context, message);
    }
}

// Puts the outer capture and the previous handler back however the work
// ends: a handler left installed would reach a capture that no longer exists.
class Installed {
public:
    explicit Installed(Messages& messages) : outer_(current) {
        const std::lock_guard guard(lock);
        if (captures++ == 0) {
            previous = qInstallMessageHandler(Collect);
        }
        current = &messages;
    }
    ~Installed() {
        const std::lock_guard guard(lock);
        current = outer_;
        if (--captures == 0) {
            qInstallMessageHandler(previous);
        }
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    Messages* const outer_;
};

} // namespace

void WithDesktopMessages(const std::function<void()>& work) {
    Messages messages;
    {
        const Installed installed(messages);
        work();
    }
    for (const auto& [type, message] : std::as_const(messages)) {
        if (type == QtDebugMsg || type == QtInfoMsg) {
            qCDebug(lcDesktop).noquote() << message;
        } else {
            qCWarning(lcDesktop).noquote() << message;
        }
    }
}
