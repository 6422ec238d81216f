// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/ReportClock.h"

#include <ctime>

// Returns a callable that reads the system time anew on each call and converts it to local
// calendar fields, undoing tm's year offset of 1900 and its zero-based month.
ReportClock WorkstationClock() {
    return [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        ReportClockReading reading;
        reading.year = local.tm_year + 1900;
        reading.month = local.tm_mon + 1;
        reading.day = local.tm_mday;
        reading.hour = local.tm_hour;
        reading.minute = local.tm_min;
        return reading;
    };
}
