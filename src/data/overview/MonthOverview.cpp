// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/overview/MonthOverview.h"

#include "data/reports/BookedMonths.h"
#include "util/MinorUnits.h"
#include "util/WholeNumber.h"

#include <functional>

namespace {
// Lays decoded month reports out as a table with totals. The columns are settled first, from all
// reports, as the rows' cells, the totals and the exclusions refer to them by position. Then a row
// is made for each month in the period, and last the columns are summed over those rows. Digits
// stay text throughout, and what a total leaves out is collected beside it.
const char* const SpecialContainers[] = {"thirdParty", "deliveryNotes", "training"};

using ContainerTest = std::function<bool(const ReportContainer&)>;

// Months without a report are passed over, so a refused month brings in no column.
bool AnyHolds(const std::vector<BookedMonthReport>& reports, const std::string& container,
              const ContainerTest& test) {
    for (const BookedMonthReport& month : reports) {
        if (!month.report) {
            continue;
        }
        for (const ReportContainer& held : month.report->containers) {
            if (held.container == container && test(held)) {
                return true;
            }
        }
    }
    return false;
}

// If container 1 has a negative turnover in just one month and training occurs too, the columns
// are turnover, negative turnover and rate of 1, then turnover and transactions of training.
std::vector<OverviewColumn> Columns(const std::vector<BookedMonthReport>& reports) {
    const ContainerTest any = [](const ReportContainer&) { return true; };
    std::vector<OverviewColumn> columns;
    for (int number = 1; number <= 6; ++number) {
        const std::string container = std::to_string(number);
        if (!AnyHolds(reports, container, any)) {
            continue;
        }
        columns.push_back({container, OverviewFigure::Turnover});
        if (AnyHolds(reports, container, [](const ReportContainer& held) {
                return held.negativeTurnover.has_value();
            })) {
            columns.push_back({container, OverviewFigure::NegativeTurnover});
        }
        columns.push_back({container, OverviewFigure::VatRate});
    }
    for (const char* container : SpecialContainers) {
        if (AnyHolds(reports, container, any)) {
            columns.push_back({container, OverviewFigure::Turnover});
            columns.push_back({container, OverviewFigure::Transactions});
        }
    }
    return columns;
}

std::optional<std::string> Figure(const ReportContainer& container, OverviewFigure figure) {
    switch (figure) {
    case OverviewFigure::Turnover:
        return container.turnover;
    case OverviewFigure::NegativeTurnover:
        return container.negativeTurnover;
    case OverviewFigure::VatRate:
        return container.vatRate;
    case OverviewFigure::Transactions:
        return container.transactions;
    }
    return std::nullopt;
}

std::vector<OverviewFlag> Flags(const DecodedReport& report) {
    std::vector<OverviewFlag> flags;
    for (const ReportContainer& container : report.containers) {
        // A flag the report does not hold counts as not raised.
        if (container.overflow.value_or(false)) {
            flags.push_back({container.container, OverviewFlagKind::Overflow});
        }
        if (container.vatRateChanged.value_or(false)) {
            flags.push_back({container.container, OverviewFlagKind::VatRateChanged});
        }
    }
    return flags;
}

// The row of a month, and into excluded what of it no total can take: a
// container the report holds more than once has its first place in the row.
OverviewRow Row(const BookedMonthReport& month, const std::vector<OverviewColumn>& columns,
                std::vector<OverviewExclusion>& excluded) {
    // The values follow the field order of OverviewRow; the cells are sized even for a refused
    // month, so that the totals can index every row.
    OverviewRow row{month.month,
                    std::vector<std::optional<std::string>>(columns.size()),
                    {},
                    !month.report,
                    month.statusWord};
    row.answerFault = month.answerFault;
    row.unreadable = month.unreadable;
    if (!month.report) {
        return row;
    }
    row.flags = Flags(*month.report);
    for (std::size_t column = 0; column < columns.size(); ++column) {
        bool seen = false;
        for (const ReportContainer& container : month.report->containers) {
            if (container.container != columns[column].container) {
                continue;
            }
            const std::optional<std::string> figure = Figure(container, columns[column].figure);
            if (!seen) {
                row.cells[column] = figure;
                // Set even when the first copy lacks the figure: a later copy must not fill the
                // cell, it is noted as left out instead.
                seen = true;
            } else if (figure && columns[column].figure != OverviewFigure::VatRate) {
                const std::optional<std::string>& first = row.cells[column];
                // Copies with 100 and 250 leave 100 in the cell and note 250 as excluded, with 100
                // as counted. Rates are not noted, since they have no total.
                excluded.push_back({month.month, column, *figure, true,
                                    first && ShortestInteger(*first) ? first : std::nullopt});
            }
        }
    }
    return row;
}
} // namespace

MonthOverview BuildMonthOverview(const std::vector<BookedMonthReport>& reports,
                                 const MonthPeriod& period) {
    MonthOverview overview;
    overview.columns = Columns(reports);
    std::vector<OverviewExclusion> repeated;
    for (const BookedMonthReport& month : ReportsInDateOrder(reports)) {
        if (period.Contains(month.month)) {
            // The copies left out are gathered apart, so they can follow the unreadable cells in
            // the final list.
            overview.rows.push_back(Row(month, overview.columns, repeated));
            overview.rows.back().listed = month.listed;
        }
    }
    for (std::size_t column = 0; column < overview.columns.size(); ++column) {
        if (overview.columns[column].figure == OverviewFigure::VatRate) {
            // An empty place keeps the totals in step with the columns.
            overview.totals.emplace_back();
            continue;
        }
        // Sums are kept as text, so no integer type limits them. Cells 100 and 50 beside one that
        // is no number give 150 and one exclusion; a column without cells in the period gives 0.
        std::string total = "0";
        for (const OverviewRow& row : overview.rows) {
            if (!row.cells[column]) {
                continue;
            }
            const std::optional<std::string> number = ShortestInteger(*row.cells[column]);
            if (number) {
                total = SumOfWholeNumbers(total, *number);
            } else {
                overview.excluded.push_back(
                    {row.month, column, *row.cells[column], false, std::nullopt});
            }
        }
        overview.totals.push_back(total);
    }
    overview.excluded.insert(overview.excluded.end(), repeated.begin(), repeated.end());
    return overview;
}
