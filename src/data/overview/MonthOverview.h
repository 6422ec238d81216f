// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// data/overview: the month overview: the months fetched from the card, their
// sums, the overview's texts and the turnover chart's values.
//
// The auditor's overview of the booked months: one row per month of a
// period, one column per container and figure, and a totals row. Cells keep
// the card's digits as the panels show them; whoever shows them formats them
// (MoneyText). Totals are exact whole numbers of the card's units, of any
// length. A month the card refused counts in no total, and neither does a
// cell whose digits are no number: the overview notes each one left out.

#include "data/reports/DecodedReport.h"
#include "data/reports/MonthPeriod.h"

#include <optional>
#include <string>
#include <vector>

enum class OverviewFigure { Turnover, NegativeTurnover, VatRate, Transactions };

struct OverviewColumn {
    std::string container; // as ReportContainer names it: "1" to "6", "thirdParty", ...
    OverviewFigure figure;
    bool operator==(const OverviewColumn&) const = default;
};

// A flag a container raised in a month.
enum class OverviewFlagKind { Overflow, VatRateChanged };
struct OverviewFlag {
    std::string container;
    OverviewFlagKind kind;
    bool operator==(const OverviewFlag&) const = default;
};

struct OverviewRow {
    std::string month; // "MM/YYYY"
    // The report's cells, one per column, none where the month's report has
    // no such item; all none for a refused month.
    std::vector<std::optional<std::string>> cells;
    std::vector<OverviewFlag> flags;
    bool refused = false;
    std::string statusWord; // the refusal's status word; empty: no answer
    int listed = 1;         // how many times the card's month list names the month
    std::optional<AnswerFault> answerFault = std::nullopt;    // an answer refused unread
    std::optional<ConversionFault> unreadable = std::nullopt; // a report that does not decode
    bool operator==(const OverviewRow&) const = default;
};

// A cell left out of its column's total.
struct OverviewExclusion {
    std::string month;
    std::size_t column;
    std::string digits;
    // A later copy of a container the month's report holds more than once.
    bool repeated = false;
    // Of a repeated one: the first copy's digits, which the row shows and the
    // total counts; none when the first has none or they are no number, so
    // the total counts neither.
    std::optional<std::string> counted;
    bool operator==(const OverviewExclusion&) const = default;
};

struct MonthOverview {
    std::vector<OverviewColumn> columns;
    std::vector<OverviewRow> rows;
    // One per column: the sum of its cells in shortest form; none for the
    // VAT rates, which add up to nothing.
    std::vector<std::optional<std::string>> totals;
    std::vector<OverviewExclusion> excluded;
};

// The columns are those of the containers that any of reports holds, VAT
// containers 1 to 6 first (turnover, negative turnover where any month has
// one, rate), then third party, delivery notes and training (turnover,
// transactions); the rows those of reports in period, each month once, in
// date order (a month reported twice keeps its first report).
MonthOverview BuildMonthOverview(const std::vector<BookedMonthReport>& reports,
                                 const MonthPeriod& period);
