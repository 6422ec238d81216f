// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single-shot timer behind a seam: the card events' debounce runs on Qt's
// clock in the program, and on a clock the tests advance themselves, so the
// 500 ms boundary is checked exactly and never depends on machine load.

#include <QTimer>

#include <functional>

class SingleShotTimer {
public:
    virtual ~SingleShotTimer() = default;
    // Arms the timer: the timeout runs once, milliseconds from now, unless
    // stopped or armed again first.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;

    void SetTimeout(std::function<void()> timeout) { timeout_ = std::move(timeout); }

protected:
    void Fire() const {
        if (timeout_) {
            timeout_();
        }
    }

private:
    std::function<void()> timeout_;
};

// The program's timer: a precise QTimer on the calling thread's event loop.
class QtSingleShotTimer : public SingleShotTimer {
public:
    QtSingleShotTimer();
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
