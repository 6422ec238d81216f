#include "app/DesktopMessages.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <utility>

Q_LOGGING_CATEGORY(lcDesktop, "vennik.desktop", QtCriticalMsg)

namespace {

struct Capture {
    QThread* thread = nullptr;
    QtMessageHandler previous = nullptr;
    QList<std::pair<QtMsgType, QString>> messages;
};

// A message handler is a plain function: it finds the capture under way here.
std::atomic<Capture*> current{nullptr};

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Capture* capture = current.load();
    if (capture == nullptr || capture->thread != QThread::currentThread()) {
        // Installed only while a capture runs, so previous is the one to keep.
        if (capture != nullptr) {
            capture->previous(type, context, message);
        }
        return;
    }
    capture->messages.append({type, message});
}

// Puts the previous handler back however the work ends: a handler left
// installed would reach a capture that no longer exists.
class Installed {
public:
    explicit Installed(Capture& capture) : capture_(capture) {
        current = &capture_;
        capture_.previous = qInstallMessageHandler(Collect);
    }
    ~Installed() {
        qInstallMessageHandler(capture_.previous);
        current = nullptr;
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    Capture& capture_;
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
