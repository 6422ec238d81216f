// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's report command, built in one 256-byte buffer with a one-byte
// write cursor: appends wrap inside the buffer and can never leave it. The
// date and time tags carry one reading of the clock, taken when the first
// of them is appended.

#include "data/reports/ReportClock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

using ReportBuffer = std::array<std::uint8_t, 256>;

class ReportCommand {
public:
    explicit ReportCommand(ReportClock clock = WorkstationClock());

    // Bytes 0 to 3 := 80 40 00 00, the rest 00, cursor at 5 (Lc stays 00);
    // the next date or time reads the clock anew.
    void InitReportCommand();
    // Appends CD 04 and the command's packed date. 0, or -2 when it does not
    // pack into 4 bytes; then only tag and length were appended.
    int AppendDateTag();
    // Appends CE 02 and the packed time hhmm. 0, or -2 when it does not pack
    // into 2 bytes; then only tag and length were appended.
    int AppendTimeTag();
    // Hands out the buffer itself (callers patch it in place) and the cursor.
    int GetReportCommand(ReportBuffer*& bytes, int& cursor);

    // The command's date as "yyyyMMdd" and its packed BCD.
    void CurrentDateBcd(std::string& date, std::string& packed) const;
    // The command's time as "hhmm" (hours 00 to 23) and its packed BCD.
    void CurrentTimeBcd(std::string& time, std::string& packed) const;

private:
    void Append(std::uint8_t byte);
    int AppendTag(std::uint8_t tag, std::uint8_t length, const std::string& packed);
    const ReportClockReading& Now() const;

    ReportClock clock_;
    // Held from the first date or time of a command on, so a command built
    // as midnight passes never pairs yesterday's date with today's 00:00.
    mutable std::optional<ReportClockReading> now_;
    ReportBuffer buffer_{};
    std::uint8_t cursor_ = 0;
};
