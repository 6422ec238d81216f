// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/keep: a read kept as a file: what the card said, its file format
// with the checks an opened file passes, and the replay that reads it back
// through the same session a card goes through.
//
// A kept read: every exchange of the read with the card, in order, and
// around them the reader, the ATR, the protocol, the time of reading with
// its UTC offset and the workstation's time zone, the interface language and
// the program that read it. Nothing the program made of the answers.

#include "card/ExchangeRecord.h"
#include "data/reports/ReportClock.h"
#include "util/Language.h"

#include <QByteArray>
#include <QDateTime>

#include <string>
#include <vector>

struct SavedRead {
    std::string reader; // UTF-8, as PC/SC names it
    Bytes atr;
    int protocol = 0;    // 1 T=0, 2 T=1
    QDateTime readAt;    // local time with its UTC offset
    QByteArray timeZone; // IANA id, "Europe/Berlin"
    Language language = Language::German;
    std::string program;        // "vennik", "vennik-dump"
    std::string programVersion; // VennikVersion
    std::vector<RecordedExchange> exchanges;
};

// When the card record holds was read: its connection, in whole seconds as
// a read file keeps it, local time with its UTC offset fixed, so a read, its
// outputs and its file name the same moment.
QDateTime ReadMoment(const ExchangeRecord& record);

// The read of the card record holds (its scan's connection), as program
// saves it in language.
SavedRead KeptRead(const ExchangeRecord& record, Language language, std::string program);

// Whether record holds the report command of the month node labelled
// monthLabel, as the read sent it (a report asked again adds nothing).
bool RecordHoldsMonthReport(const ExchangeRecord& record, const std::string& monthLabel);

// The clock a replay builds its report commands with: the time of reading.
ReportClock ClockOf(const SavedRead& read);

// The program's code of a language in a read file: "de", "fr", "en".
const char* ReadFileLanguageCode(Language language);
