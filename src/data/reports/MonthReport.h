// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/reports: the month reports: the command that asks for one, its
// answer decoded, the months booked, the card's currency and money texts.
//
// The card's report over a range of booked months: sent through GetData and
// decoded into display text. The month summary of the read sequence and the
// selection of a month node both come here.

#include "card/CardAccess.h"
#include "data/reports/DecodedReport.h"
#include "data/reports/ReportCommand.h"
#include "data/store/CardData.h"
#include "data/tree/CardItems.h"
#include "data/tree/Memo.h"
#include "util/Language.h"

#include <optional>
#include <string>

// Builds the report command in command's buffer for firstMonth to lastMonth
// (three bytes each: year in two bytes, month in one, packed BCD) with the
// date and time of command's clock, and returns it as text: every byte two
// upper-case hex digits and a blank, 26 bytes for three-byte months.
std::string MonthReportCommandText(ReportCommand& command, const std::string& firstMonth,
                                   const std::string& lastMonth);

// What a report is asked and decoded with: the card it is sent to, the
// command buffer it is built in, the language of its labels and the form of
// the card's text in it.
struct ReportChannel {
    CardAccess& card;
    ReportCommand& command;
    Language language;
    CardTextForm textForm = CardTextForm::AsRead;
};

// Sends the report command for firstMonth to lastMonth (three bytes each:
// year in two bytes, month in one, packed BCD). When the card answers 90 00,
// report gets "\r" and the decoded report appended; otherwise it is left as
// it was. A ConversionError from the decoding passes on and leaves report
// unchanged too. Returns the values of the decoded report, none after a
// failed exchange.
std::optional<DecodedReport> ReadMonthReport(const ReportChannel& channel, CardData& data,
                                             const std::string& firstMonth,
                                             const std::string& lastMonth, std::string& report);

// The selection of a month node: the report of the month in monthLabel (a
// month node's label), appended to the memo's text. After a failed exchange
// the memo keeps its text. Returns what the memo got as values, or the
// card's refusal.
BookedMonthReport ShowMonthReport(const ReportChannel& channel, CardData& data,
                                  const std::string& monthLabel, Memo& memo);
