// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/overview/TurnoverChart.h"

#include "util/MinorUnits.h"

#include <charconv>
#include <string>

namespace {
// from_chars, not stod: the program runs in the user's locale, whose decimal
// separator may be a comma.
double Value(const std::string& units) {
    // from_chars leaves value untouched when it finds no number, so such a text yields 0.0.
    double value = 0.0;
    std::from_chars(units.data(), units.data() + units.size(), value);
    return value;
}
} // namespace

// The length is tested before the first character is read, so an empty name is no error; "12" and
// "training" fail on it too.
bool IsChartedTurnover(const OverviewColumn& column) {
    return column.figure == OverviewFigure::Turnover && column.container.size() == 1 &&
           column.container[0] >= '1' && column.container[0] <= '6';
}

std::vector<MonthAxisLabel> MonthAxisLabels(const std::vector<std::string>& months) {
    std::vector<MonthAxisLabel> labels;
    for (std::size_t month = 0; month < months.size(); ++month) {
        // Up to 12 months each label covers just its own month; the 13th switches all of them to
        // years.
        if (months.size() <= MonthsNamedEach) {
            labels.push_back({months[month], month, month});
            continue;
        }
        // "MM/YYYY": the year follows the slash.
        const std::string year = months[month].substr(months[month].find('/') + 1);
        // Comparing with the last label is enough because the months are in date order. For
        // 10/2023 to 10/2024, 13 months, the labels are 2023 over 0 to 2 and 2024 over 3 to 12.
        if (!labels.empty() && labels.back().text == year) {
            labels.back().last = month;
        } else {
            labels.push_back({year, month, month});
        }
    }
    return labels;
}

TurnoverChart BuildTurnoverChart(const MonthOverview& overview, const CardCurrency& currency) {
    TurnoverChart chart;
    std::vector<std::size_t> columns;
    for (std::size_t column = 0; column < overview.columns.size(); ++column) {
        const OverviewColumn& head = overview.columns[column];
        if (IsChartedTurnover(head)) {
            chart.containers.push_back(head.container);
            // Keeps the overview's column for each charted container, so containers[c], columns[c]
            // and values[c] belong together.
            columns.push_back(column);
        }
    }
    // Everything starts at 0.0, so a cell that is missing or not a number simply keeps no height.
    chart.values.assign(columns.size(), std::vector<double>(overview.rows.size(), 0.0));
    for (std::size_t month = 0; month < overview.rows.size(); ++month) {
        const OverviewRow& row = overview.rows[month];
        chart.months.push_back(row.month);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::optional<std::string>& digits = row.cells[columns[c]];
            const std::optional<std::string> units =
                digits ? UnitsFromMinorUnits(*digits, currency.fractionDigits) : std::nullopt;
            if (units) {
                chart.values[c][month] = Value(*units);
            }
        }
    }
    chart.labels = MonthAxisLabels(chart.months);
    return chart;
}
