// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single-shot timer on a clock the test advances: the debounce fires at the
// exact millisecond, whatever the machine is doing.

#include "card/SingleShotTimer.h"

class ManualTimer : public SingleShotTimer {
public:
    void Start(int milliseconds) override {
        due_ = now_ + milliseconds;
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }

    // Moves the clock on by milliseconds, firing the timer when it falls due.
    void Advance(int milliseconds) {
        const long long target = now_ + milliseconds;
        while (active_ && due_ <= target) {
            now_ = due_;
            active_ = false;
            Fire();
        }
        now_ = target;
    }
    long long Now() const { return now_; }

private:
    long long now_ = 0;
    long long due_ = 0;
    bool active_ = false;
};
