// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/compare: two reads of a card compared: what each read holds for the
// comparison, the findings between them and their texts.
//
// What a comparison takes of one read: where it came from, when it was read,
// the card's status fields, its certificate's SHA-256 and every booked
// month's report. A read is always taken from a kept read (a file, or the
// card's read kept in memory the way saving it would), replayed through the
// same session a card goes through, so a file and the card compare alike.

#include "data/keep/ReadFileFormat.h"
#include "data/reports/DecodedReport.h"
#include "data/store/CardData.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct ComparedRead {
    QString file;      // the read file's path; empty for the card in the reader
    QByteArray digest; // the SHA-256 the file holds, lower-case hex; empty for the card
    QDateTime readAt;
    std::string reader; // UTF-8, as PC/SC names it
    CardData data;      // the status and objects as the read shows them
    // Lower-case hex SHA-256 of the card's certificate bytes; empty without one.
    std::string certificateSha256;
    // Each booked month once, in date order.
    std::vector<BookedMonthReport> reports;
};

struct ReadToCompare {
    std::optional<ComparedRead> read; // set when the replay went through whole
    std::optional<ReadFileRefusal> refusal;
};

// The read saved replayed and every booked month's report fetched from it.
// file: its path, empty for the card's read; digest: the SHA-256 the file
// holds, empty for the card's read.
ReadToCompare ComparedReadOf(const SavedRead& saved, const QString& file, QByteArray digest);

// The read file at path, checked, then as ComparedReadOf takes it.
ReadToCompare ComparedReadAt(const QString& path);
