#include "Waits.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Runs the event loop for a short slice, so queued calls arrive while waiting.
void ProcessEventsSlice() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const QDeadlineTimer timer(deadline);
    while (!condition()) {
        if (timer.hasExpired()) {
            return false;
        }
        ProcessEventsSlice();
    }
    return true;
}

void ProcessEventsFor(std::chrono::milliseconds span) {
    const QDeadlineTimer timer(span);
    while (!timer.hasExpired()) {
        ProcessEventsSlice();
    }
}
