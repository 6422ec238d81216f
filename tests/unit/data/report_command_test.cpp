// SPDX-License-Identifier: GPL-3.0-or-later
// The report command buffer: initial state, date and time tags from a fixed
// clock, the wrapping cursor, and the 26-byte command text for two months.

#include "data/reports/MonthReport.h"
#include "data/reports/ReportCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Checks how ReportCommand fills its buffer and how MonthReportCommandText turns a range of months
// into hex text. The clock is passed in as a function, so each test fixes the moment and the
// packed date and time are known bytes. Most tests call InitReportCommand, append tags and then
// look at the buffer and cursor through GetReportCommand. The cursor is the index of the next byte
// to write: it starts at 5 and also moves when a value does not pack.
ReportClock FixedClock(int year, int month, int day, int hour, int minute) {
    return [=] { return ReportClockReading{year, month, day, hour, minute}; };
}

// Copies the bytes as ints so that a mismatch prints as numbers. count must not exceed the size of
// the buffer.
std::vector<int> Bytes(ReportCommand& command, std::size_t count) {
    ReportBuffer* buffer = nullptr;
    int cursor = 0;
    EXPECT_EQ(command.GetReportCommand(buffer, cursor), 0);
    return std::vector<int>(buffer->begin(), buffer->begin() + count);
}

int Cursor(ReportCommand& command) {
    ReportBuffer* buffer = nullptr;
    // Starts at -1, which is no valid index, so a call that left it untouched would show in the
    // comparison.
    int cursor = -1;
    command.GetReportCommand(buffer, cursor);
    return cursor;
}

TEST(ReportCommand, InitSetsHeaderZerosAndCursorFive) {
    ReportCommand command(FixedClock(2012, 5, 31, 9, 59));
    command.InitReportCommand();
    command.AppendDateTag(); // leaves bytes behind that the next init clears
    command.InitReportCommand();
    ReportBuffer* buffer = nullptr;
    int cursor = 0;
    command.GetReportCommand(buffer, cursor);
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(Bytes(command, 5), (std::vector<int>{0x80, 0x40, 0x00, 0x00, 0x00}));
    // Runs to the end of the buffer, so bytes 5 to 10, where the date tag stood, must be zero
    // again.
    for (std::size_t k = 4; k < buffer->size(); ++k) {
        EXPECT_EQ((*buffer)[k], 0) << "byte " << k;
    }
}

// A moment with its expected digits and their packed form, two digits per byte: 0959 becomes 0x09
// 0x59.
struct ClockCase {
    const char* name;
    ReportClockReading now;
    const char* date;
    std::vector<int> packedDate;
    const char* time;
    std::vector<int> packedTime;
};

std::vector<int> AsInts(const std::string& bytes) {
    std::vector<int> values;
    for (const char byte : bytes) {
        // Goes through unsigned char because a signed char would turn 0x99 into -103.
        values.push_back(static_cast<unsigned char>(byte));
    }
    return values;
}

// These cover padding of one-digit months, days and minutes, a time of zero bytes only, and a
// packed byte above 0x7F.
const std::vector<ClockCase> ClockCases = {
    {"May2012", {2012, 5, 31, 9, 59}, "20120531", {0x20, 0x12, 0x05, 0x31}, "0959", {0x09, 0x59}},
    {"NewYearMidnight",
     {2024, 1, 1, 0, 0},
     "20240101",
     {0x20, 0x24, 0x01, 0x01},
     "0000",
     {0x00, 0x00}},
    {"LateEvening",
     {1999, 12, 9, 23, 5},
     "19991209",
     {0x19, 0x99, 0x12, 0x09},
     "2305",
     {0x23, 0x05}},
};

class ReportCommandClock : public testing::TestWithParam<ClockCase> {};

TEST_P(ReportCommandClock, PacksDateAndTime) {
    const ClockCase& c = GetParam();
    ReportCommand command([&] { return c.now; });
    std::string date;
    std::string packedDate;
    command.CurrentDateBcd(date, packedDate);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(AsInts(packedDate), c.packedDate);
    std::string time;
    std::string packedTime;
    command.CurrentTimeBcd(time, packedTime);
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(AsInts(packedTime), c.packedTime);
}

TEST_P(ReportCommandClock, AppendsDateAndTimeTags) {
    const ClockCase& c = GetParam();
    ReportCommand command([&] { return c.now; });
    command.InitReportCommand();
    EXPECT_EQ(command.AppendDateTag(), 0);
    // CD, length 4 and four bytes move the cursor from 5 to 11; CE, length 2 and two bytes move it
    // on to 15.
    EXPECT_EQ(Cursor(command), 11);
    EXPECT_EQ(command.AppendTimeTag(), 0);
    EXPECT_EQ(Cursor(command), 15);
    std::vector<int> expected{0x80, 0x40, 0x00, 0x00, 0x00, 0xCD, 0x04};
    expected.insert(expected.end(), c.packedDate.begin(), c.packedDate.end());
    expected.insert(expected.end(), {0xCE, 0x02});
    expected.insert(expected.end(), c.packedTime.begin(), c.packedTime.end());
    // The byte under the cursor at index 15, still zero, so nothing was written behind the last
    // tag.
    expected.push_back(0x00);
    EXPECT_EQ(Bytes(command, 16), expected);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReportCommandClock, testing::ValuesIn(ClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCommand, DateThatDoesNotPackIntoFourBytesAppendsOnlyTagAndLength) {
    // The year 10000 makes nine digits, 100000531, too many for four bytes. Tag and length are
    // already written when -2 comes back, so the cursor stands at 5 + 2 = 7 and the time tag
    // follows directly.
    ReportCommand command(FixedClock(10000, 5, 31, 9, 59));
    command.InitReportCommand();
    EXPECT_EQ(command.AppendDateTag(), -2);
    EXPECT_EQ(Cursor(command), 7);
    EXPECT_EQ(command.AppendTimeTag(), 0);
    EXPECT_EQ(Cursor(command), 11);
    EXPECT_EQ(Bytes(command, 12), (std::vector<int>{0x80, 0x40, 0x00, 0x00, 0x00, 0xCD, 0x04, 0xCE,
                                                    0x02, 0x09, 0x59, 0x00}));
}

TEST(ReportCommand, TimeThatDoesNotPackIntoTwoBytesAppendsOnlyTagAndLength) {
    // Hour 100 makes five digits. The date ends at 11, and tag and length of the time lead to 13.
    ReportCommand command(FixedClock(2012, 5, 31, 100, 59));
    command.InitReportCommand();
    command.AppendDateTag();
    EXPECT_EQ(command.AppendTimeTag(), -2);
    EXPECT_EQ(Cursor(command), 13);
}

TEST(ReportCommand, CursorWrapsInsideTheBuffer) {
    ReportCommand command(FixedClock(2012, 5, 31, 9, 59));
    command.InitReportCommand();
    // 43 date tags of 6 bytes from cursor 5: 263, one byte wide, is 7.
    for (int k = 0; k < 43; ++k) {
        command.AppendDateTag();
    }
    // Byte 0 is overwritten as well: the 42nd tag began at 251, so its last byte, 0x31, fell on
    // 256, which is index 0.
    EXPECT_EQ(Cursor(command), 7);
    // The last tag began at 257 - 256 = 1 and overwrote CLA's neighbours.
    EXPECT_EQ(Bytes(command, 7), (std::vector<int>{0x31, 0xCD, 0x04, 0x20, 0x12, 0x05, 0x31}));
}

TEST(MonthReportCommandText, IsTwentySixBytesWithATrailingBlank) {
    ReportCommand command(FixedClock(2012, 5, 31, 9, 59));
    const std::string text =
        MonthReportCommandText(command, std::string("\x20\x12\x01", 3), "\x20\x12\x05");
    // Five header bytes, 6 for the date, 4 for the time, 5 for each month and a final 00 make 26.
    // The length 14 is hexadecimal for the 20 bytes between header and final 00.
    EXPECT_EQ(text, "80 42 03 00 14 CD 04 20 12 05 31 CE 02 09 59 D0 03 20 12 01 D1 03 20 12 "
                    "05 00 ");
    EXPECT_EQ(text.size(), 26u * 3);
}

TEST(MonthReportCommandText, RangeMayRunBackwards) {
    ReportCommand command(FixedClock(2008, 11, 30, 23, 0));
    // The first month lies after the last and both go out as given, neither swapped nor refused.
    const std::string text =
        MonthReportCommandText(command, std::string("\x20\x09\x01", 3), "\x20\x08\x11");
    EXPECT_EQ(text, "80 42 03 00 14 CD 04 20 08 11 30 CE 02 23 00 D0 03 20 09 01 D1 03 20 08 "
                    "11 00 ");
}

// A command built as midnight passes carries one moment: never yesterday's
// date with today's 00:00. The next command reads the clock anew.
TEST(MonthReportCommandText, ReadsTheClockOncePerCommand) {
    const std::vector<ReportClockReading> ticks = {
        {2023, 12, 31, 23, 59}, {2024, 1, 1, 0, 0}, {2024, 1, 1, 0, 1}, {2024, 1, 1, 0, 2}};
    std::size_t reads = 0;
    // Each call moves on one tick and then stays at the last, so a second read within one command
    // would change both the text and the count.
    ReportCommand command([&] { return ticks[std::min(reads++, ticks.size() - 1)]; });
    const std::string month("\x20\x23\x12", 3);
    EXPECT_EQ(MonthReportCommandText(command, month, month),
              "80 42 03 00 14 CD 04 20 23 12 31 CE 02 23 59 D0 03 20 23 12 D1 03 20 23 12 00 ");
    EXPECT_EQ(reads, 1u);
    EXPECT_EQ(MonthReportCommandText(command, month, month),
              "80 42 03 00 14 CD 04 20 24 01 01 CE 02 00 00 D0 03 20 23 12 D1 03 20 23 12 00 ");
    EXPECT_EQ(reads, 2u);
}

TEST(MonthReportCommandText, SentEvenWhenTheDateDoesNotPack) {
    ReportCommand command(FixedClock(10000, 5, 31, 9, 59));
    const std::string text =
        MonthReportCommandText(command, std::string("\x20\x12\x05", 3), "\x20\x12\x05");
    // The time moves up directly behind CD 04 and leaves four zero bytes. D0 still stands at byte
    // 15 and the text keeps its 26 bytes.
    EXPECT_EQ(text, "80 42 03 00 14 CD 04 CE 02 09 59 00 00 00 00 D0 03 20 12 05 D1 03 20 12 "
                    "05 00 ");
}
} // namespace
