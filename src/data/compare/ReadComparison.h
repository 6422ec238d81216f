// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two reads of one card compared, the older against the newer: whether the
// card's history still holds. A booked and closed month keeps its figures,
// the counters only move forward, and the card keeps its serial number,
// identity and certificate. Each finding names its kind, the field or month
// it concerns, the older and the newer value, and how severe it is.

#include "data/compare/ComparedRead.h"

#include <string>
#include <vector>

enum class FindingKind {
    AnotherCard,        // the serial numbers differ; nothing else is compared
    ChangedIdentity,    // tax payer, currency, country, module number or certificate
    CounterForward,     // a counter or the last booked month moved on, as expected
    CounterBack,        // a counter, the last booked month or an open month's figure went back
    OpenMonthMoved,     // a figure of the month open at the older read moved on
    MonthsBooked,       // months booked since the older read
    MonthMissing,       // a month of the older read the newer lacks
    BookedMonthChanged, // a figure of a month closed at the older read differs
    NewerReadOlder,     // the newer read was read before the older
    Consistent,         // no severe finding: the history holds between the two reads
};

enum class FindingSeverity { Note, Severe };

// What a finding concerns: a status field, or a figure of a month's report.
enum class ComparedField {
    None,
    SerialNumber,
    TaxPayer,
    Currency,
    Country,
    ModuleNumber,
    Certificate,
    TransactionCounter,
    ClosingCounter,
    LastMonth,
    ReadTime,
    Months,
    // A month's report.
    Report, // refused or answered
    State,
    ReportTaxPayer,
    ReportModuleNumber,
    LastClosing,
    FirstSequence,
    LastSequence,
    LastTransaction,
    // A container's figures.
    Turnover,
    NegativeTurnover,
    VatRate,
    Transactions,
    Overflow,
    VatRateChanged,
};

struct Finding {
    FindingKind kind = FindingKind::Consistent;
    FindingSeverity severity = FindingSeverity::Note;
    ComparedField field = ComparedField::None;
    std::string month;     // "MM/YYYY" for a month's figure
    std::string container; // "1" to "6", "thirdParty", ... for a container's figure
    // The values as the reads show them (Windows-1252); empty where a read
    // has none. A flag is "1" or "0"; a report's refusal its status word,
    // answered "".
    std::string older;
    std::string newer;
    bool operator==(const Finding&) const = default;
};

// The findings of older against newer, severe ones first, each group in the
// order of the checks. Without a severe finding the last is Consistent.
std::vector<Finding> CompareReads(const ComparedRead& older, const ComparedRead& newer);

// Whether findings hold a severe one.
bool AnySevere(const std::vector<Finding>& findings);
