// SPDX-License-Identifier: GPL-3.0-or-later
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

// One event loop for the whole span: the thread sleeps between events, so
// what it spends meanwhile is the program's handling of them, not the wait.
void ProcessEventsFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}
