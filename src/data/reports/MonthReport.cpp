// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MonthReport.h"

#include "data/reports/GetData.h"
#include "data/reports/MonthLabel.h"
#include "data/reports/ReportDecoder.h"
#include "util/Conversions.h"

#include <algorithm>

namespace {
// Asks the card for the report over a range of months and turns the answer into panel text and
// values. ShowMonthReport takes a node's label apart, and ReadMonthReport builds the command in
// the channel's buffer, sends it and decodes what GetData left in data.LastResponse. The text goes
// to the memo, the values back to the caller.
constexpr std::size_t FirstMonthTagOffset = 15;
constexpr std::size_t LastMonthTagOffset = 20;
constexpr std::uint8_t FirstMonthTag = 0xD0;
constexpr std::uint8_t LastMonthTag = 0xD1;
constexpr std::uint8_t MonthLength = 3;

// Writes bytes from offset on, as far as the buffer reaches.
void Put(ReportBuffer& buffer, std::size_t offset, const std::string& bytes) {
    for (std::size_t k = 0; k < bytes.size() && offset + k < buffer.size(); ++k) {
        buffer[offset + k] = static_cast<std::uint8_t>(bytes[k]);
    }
}

void PutMonth(ReportBuffer& buffer, std::size_t offset, std::uint8_t tag,
              const std::string& month) {
    buffer[offset] = tag;
    buffer[offset + 1] = MonthLength;
    Put(buffer, offset + 2, month);
}
} // namespace

std::string MonthReportCommandText(ReportCommand& command, const std::string& firstMonth,
                                   const std::string& lastMonth) {
    // The order is fixed: after the reset the date tag fills offsets 5 to 10 and the time tag 11
    // to 14, so the first month's tag follows at 15 without a gap.
    command.InitReportCommand();
    command.AppendDateTag();
    command.AppendTimeTag();
    ReportBuffer* buffer = nullptr;
    int cursor = 0;
    command.GetReportCommand(buffer, cursor);

    (*buffer)[1] = 0x42;
    (*buffer)[2] = 0x03;
    (*buffer)[3] = 0x00;
    (*buffer)[4] = 0x14;
    PutMonth(*buffer, FirstMonthTagOffset, FirstMonthTag, firstMonth);
    PutMonth(*buffer, LastMonthTagOffset, LastMonthTag, lastMonth);

    // The last month's length decides how much is sent; 26 bytes for three.
    const std::size_t sent = std::min(LastMonthTagOffset + 3 + lastMonth.size(), buffer->size());
    // With three-byte months the last one ends at offset 24; offset 25 is a zero left from
    // InitReportCommand and is sent too.
    return BytesToHex(std::string(buffer->begin(), buffer->begin() + sent));
}

std::optional<DecodedReport> ReadMonthReport(const ReportChannel& channel, CardData& data,
                                             const std::string& firstMonth,
                                             const std::string& lastMonth, std::string& report) {
    const std::string commandText = MonthReportCommandText(channel.command, firstMonth, lastMonth);
    std::string response;
    if (!GetData(channel.card, data, commandText, response)) {
        return std::nullopt;
    }
    // Decoding goes into a text of its own, because DecodeReport clears its target and can throw
    // after writing part of it.
    std::string decoded;
    DecodedReport values =
        DecodeReport(StripSpaces(data.LastResponse), channel.language, decoded, channel.textForm);
    report += "\r" + decoded;
    return values;
}

BookedMonthReport ShowMonthReport(const ReportChannel& channel, CardData& data,
                                  const std::string& monthLabel, Memo& memo) {
    BookedMonthReport month;
    month.month = LabelMonth(monthLabel);
    month.distance = LabelDistance(monthLabel);
    // The label "+  3 | 02/2024" gives the key "202402" and the bytes 20 24 02, passed as both
    // first and last month to ask for that month alone.
    const std::string bcd = DigitsToBcd(MonthKey(monthLabel));
    std::string report;
    month.report = ReadMonthReport(channel, data, bcd, bcd, report);
    if (!month.report) {
        month.statusWord = channel.card.LastStatusWord();
        month.answerFault = channel.card.LastAnswerFault();
    }
    month.currencyCode = data.CurrencyCode;
    // After a refusal report is still empty, so the memo gets its own text back.
    memo.SetText(memo.Text() + report);
    return month;
}
