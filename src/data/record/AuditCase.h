// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of a case, several cards read at once or several read files:
// a first page listing every entry (reader or file, serial number, tax
// payer, booked months, what became of it), then each card's audit record
// as a section of its own. The record module lays them out in one PDF.

#include "data/record/AuditRecord.h"

#include <QDateTime>

#include <string>
#include <vector>

enum class AuditCaseResult { Read, NoCard, NoQorCard, InUse, Failed };

struct AuditCaseEntry {
    std::string reader;       // UTF-8, as PC/SC names it; for a file, the reader it names
    std::string file;         // a file of a case (UTF-8); empty for a card in a reader
    std::string serialNumber; // Windows-1252, as the store holds them; empty when not read
    std::string taxPayerId;
    int bookedMonths = 0;
    AuditCaseResult result = AuditCaseResult::NoCard;
    std::string failure; // why a Failed entry failed (UTF-8)
};

// The first page, as a record of its title, the time it was made and its
// table; entries in the case's order.
AuditRecord BuildAuditCaseCover(const std::vector<AuditCaseEntry>& entries, const QDateTime& madeAt,
                                Language language);
