// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry of a case read at once (vennik-dump --all-readers, or several
// read files opened): what became of the card in one reader, or of one
// file, and for a card read, its dump and what its outputs are made of.

#include "CardDump.h"
#include "data/record/AuditRecord.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

enum class BatchResult {
    Read,
    NoCard,
    NoQorCard, // a card without the QOR application
    InUse,     // another program holds the card alone
    Failed,    // a QOR card (or a file) that could not be read whole
};

struct BatchCard {
    std::string reader; // as PC/SC gives it (UTF-8); for a file, as the file names it
    // For an entry of a case of files: the file's name as given; empty for
    // a card in a reader.
    std::string file;
    BatchResult result = BatchResult::NoCard;
    // Why a Failed card failed, as one line without the program's name.
    std::string failure;
    // What the read said on the way that standard error tells, each line
    // "vennik-dump: ..." as the one-card dump would say it.
    std::string messages;
    // For a card read: its dump, with the reports and the certificate as
    // the options ask, and the audit record's source.
    CardDump dump;
    std::optional<AuditRecordSource> record;
    QDateTime readAt; // when the card was read, in whole seconds
    // With --save-dir: the read file's bytes, every month's report in it.
    QByteArray readFile;
    // Set when the read file was written there, or why it was not.
    std::string savedAs;
    std::string notSaved;
};

// Runs read for card with a stream for what it says; a conversion error or a
// failed check of the card's answers fails this card alone, with its text,
// as the one-card dump would end with it.
void ReadBatchCard(BatchCard& card, const std::function<void(std::ostream& err)>& read);
