#pragma once
// The card's report command, built in one 256-byte buffer with a one-byte
// write cursor: appends wrap inside the buffer and can never leave it. The
// date and time tags read the clock when they are appended.

#include "data/ReportClock.h"

#include <array>
#include <cstdint>
#include <string>

using ReportBuffer = std::array<std::uint8_t, 256>;

class ReportCommand {
public:
    explicit ReportCommand(ReportClock clock = WorkstationClock());

    // Bytes 0 to 3 := 80 40 00 00, the rest 00, cursor at 5 (Lc stays 00).
    void InitReportCommand();
    // Appends CD 04 and today's packed date. 0, or -2 when the date does not
    // pack into 4 bytes; then only tag and length were appended.
    int AppendDateTag();
    // Appends CE 02 and the packed time hhmm. 0, or -2 when it does not pack
    // into 2 bytes; then only tag and length were appended.
    int AppendTimeTag();
    // Hands out the buffer itself (callers patch it in place) and the cursor.
    int GetReportCommand(ReportBuffer*& bytes, int& cursor);

    // Today as "yyyyMMdd" and its packed BCD.
    void CurrentDateBcd(std::string& date, std::string& packed) const;
    // The time as "hhmm" (hours 00 to 23) and its packed BCD.
    void CurrentTimeBcd(std::string& time, std::string& packed) const;

private:
    void Append(std::uint8_t byte);
    int AppendTag(std::uint8_t tag, std::uint8_t length, const std::string& packed);

    ReportClock clock_;
    ReportBuffer buffer_{};
    std::uint8_t cursor_ = 0;
};
