// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor without its window: the log and the card events over a
// surface (the monitor window, or LogLines for the dump and tests). It makes
// itself the monitor of access while it lives.

#include "card/CardEvents.h"
#include "card/CardMonitorLog.h"

class CardAccess;

class CardMonitor {
public:
    CardMonitor(MonitorSurface& surface, CardAccess& access);
    // With the card events' debounce on a timer of the caller's choosing.
    CardMonitor(MonitorSurface& surface, CardAccess& access,
                std::unique_ptr<SingleShotTimer> debounceTimer);
    ~CardMonitor();
    CardMonitor(const CardMonitor&) = delete;
    CardMonitor& operator=(const CardMonitor&) = delete;

    CardMonitorLog& Log() { return log_; }
    // Where the log's lines go; another monitor may write to it too.
    MonitorSurface& Surface() { return surface_; }
    CardEvents& Events() { return events_; }
    // Shows or hides the window by visible, then switches logging.
    void ShowMonitor(bool logging, bool visible);

private:
    MonitorSurface& surface_;
    CardAccess& access_;
    CardMonitorLog log_;
    CardEvents events_;
};
