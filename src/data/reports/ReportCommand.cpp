// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/ReportCommand.h"

#include "util/Conversions.h"

#include <cstdio>
#include <utility>

namespace {
// Builds a report command in a fixed buffer. InitReportCommand resets buffer, cursor and clock
// reading, the two tag methods append packed date and time at the cursor, and GetReportCommand
// hands the buffer out for patching. Date and time share the reading that Now keeps, so each new
// command has to start with InitReportCommand.
constexpr std::uint8_t DateTag = 0xCD;
constexpr std::uint8_t TimeTag = 0xCE;
constexpr std::uint8_t DateLength = 4;
constexpr std::uint8_t TimeLength = 2;

// Decimal digits of value, filled with "0" on the left to width.
std::string Padded(int value, int width) {
    char text[16];
    // The width is a minimum: 7 in width 2 gives "07", while a longer number keeps all its digits.
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}
} // namespace

ReportCommand::ReportCommand(ReportClock clock) : clock_(std::move(clock)) {}

void ReportCommand::InitReportCommand() {
    buffer_.fill(0x00);
    buffer_[0] = 0x80;
    buffer_[1] = 0x40;
    // Data starts behind the length byte at offset 4, which stays zero until a caller patches it.
    cursor_ = 5;
    now_.reset();
}

int ReportCommand::AppendDateTag() {
    std::string date;
    std::string packed;
    CurrentDateBcd(date, packed);
    return AppendTag(DateTag, DateLength, packed);
}

int ReportCommand::AppendTimeTag() {
    std::string time;
    std::string packed;
    CurrentTimeBcd(time, packed);
    return AppendTag(TimeTag, TimeLength, packed);
}

int ReportCommand::GetReportCommand(ReportBuffer*& bytes, int& cursor) {
    bytes = &buffer_;
    cursor = cursor_;
    return 0;
}

const ReportClockReading& ReportCommand::Now() const {
    if (!now_) {
        now_ = clock_();
    }
    return *now_;
}

void ReportCommand::CurrentDateBcd(std::string& date, std::string& packed) const {
    const ReportClockReading& now = Now();
    date = Padded(now.year, 4) + Padded(now.month, 2) + Padded(now.day, 2);
    // 9 March 2024 gives "20240309" and the bytes 20 24 03 09, the four that DateLength announces.
    packed = DigitsToBcd(date);
}

void ReportCommand::CurrentTimeBcd(std::string& time, std::string& packed) const {
    const ReportClockReading& now = Now();
    time = Padded(now.hour, 2) + Padded(now.minute, 2);
    packed = DigitsToBcd(time);
}

void ReportCommand::Append(std::uint8_t byte) {
    // The cursor is one byte wide, so it wraps instead of leaving the buffer.
    buffer_[cursor_++] = byte;
}

int ReportCommand::AppendTag(std::uint8_t tag, std::uint8_t length, const std::string& packed) {
    Append(tag);
    Append(length);
    // The cursor already stands two bytes further here, and -2 does not take it back.
    if (packed.size() != length) {
        return -2;
    }
    for (const char byte : packed) {
        Append(static_cast<std::uint8_t>(byte));
    }
    return 0;
}
