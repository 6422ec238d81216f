// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/SavedRead.h"

#include "data/keep/ReplayConnector.h"
#include "data/reports/MonthLabel.h"
#include "data/reports/MonthReport.h"
#include "util/Conversions.h"
#include "util/HexText.h"
#include "util/ProgramVersion.h"

#include <algorithm>

#include <QTimeZone>

#include <utility>

// Turns the record of a card's exchanges into the read that is kept, and gives a replay what it
// needs to ask the same again. The moment of reading is fixed here once, and KeptRead stores it
// for ClockOf to take its date and time from later. A month report is found by rebuilding its
// command and comparing match forms.
QDateTime ReadMoment(const ExchangeRecord& record) {
    // Kept with its offset fixed, so the file says the same moment wherever
    // it is opened.
    QDateTime local = record.ConnectedAt().toLocalTime();
    // Cuts to the whole second without rounding: 10:15:30.900 becomes 10:15:30.
    local = local.addMSecs(-local.time().msec());
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

SavedRead KeptRead(const ExchangeRecord& record, Language language, std::string program) {
    SavedRead read;
    read.reader = record.Reader();
    read.atr = record.Atr();
    read.protocol = record.Protocol();
    read.readAt = ReadMoment(record);
    read.timeZone = QTimeZone::systemTimeZoneId();
    read.language = language;
    read.program = std::move(program);
    read.programVersion = VennikVersion;
    read.exchanges = record.Exchanges();
    return read;
}

bool RecordHoldsMonthReport(const ExchangeRecord& record, const std::string& monthLabel) {
    // The one month serves as both bounds of the command.
    const std::string bcd = DigitsToBcd(MonthKey(monthLabel));
    ReportCommand command;
    const std::string asked = HexTextToBytes(MonthReportCommandText(command, bcd, bcd));
    const Bytes key = ReplayMatchForm(Bytes(asked.begin(), asked.end()));
    const std::vector<RecordedExchange>& exchanges = record.Exchanges();
    return std::any_of(exchanges.begin(), exchanges.end(), [&key](const RecordedExchange& e) {
        // Exchanges marked own are passed over, even if their command would match.
        return !e.own && ReplayMatchForm(e.command) == key;
    });
}

ReportClock ClockOf(const SavedRead& read) {
    const QDate date = read.readAt.date();
    const QTime time = read.readAt.time();
    const ReportClockReading reading{date.year(), date.month(), date.day(), time.hour(),
                                     time.minute()};
    // The reading is captured by value, so the clock stays valid after the read is gone, and it
    // gives the same minute at each call.
    return [reading] { return reading; };
}

const char* ReadFileLanguageCode(Language language) {
    return ByLanguage<const char*>(language, "de", "fr", "en");
}
