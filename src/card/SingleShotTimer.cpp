// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/SingleShotTimer.h"

QtSingleShotTimer::QtSingleShotTimer() {
    timer_.setSingleShot(true);
    // Never early: a coarse timer may fire up to 5 % before its interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Fire(); });
}
