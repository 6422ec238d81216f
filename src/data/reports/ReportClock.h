// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The workstation's date and time as the report command carries them. The
// command reads the clock through this seam so that a test can fix both.

#include <functional>

struct ReportClockReading {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0; // 0 to 23
    int minute = 0;
};

using ReportClock = std::function<ReportClockReading()>;

// Local date and time of the workstation at the moment of the call.
ReportClock WorkstationClock();
