// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the overview's chart draws: each month's turnover as bars stacked by
// VAT container, in the currency's units. The values are for drawing only
// (a double is plenty for a bar's height); the table and the totals keep the
// exact digits. A refused month and a turnover whose digits are no number
// draw as no bar, so the month stands out as empty.
//
// The month axis names every month while the months fit a year; beyond, one
// label a year, centred under that year's bars: a label per month would not
// fit ten years of bars, and laying out hundreds of labels is most of the
// chart's work. Every month is still in the table and the chart's summary.

#include "data/overview/MonthOverview.h"
#include "data/reports/CardCurrency.h"

#include <string>
#include <vector>

// A label of the month axis, under the bars of months first to last.
struct MonthAxisLabel {
    std::string text; // "10/2024", or the year, "2025"
    std::size_t first = 0;
    std::size_t last = 0;
};

// How many months the axis names one by one.
constexpr std::size_t MonthsNamedEach = 12;

struct TurnoverChart {
    std::vector<std::string> months;     // "MM/YYYY", the overview's rows
    std::vector<std::string> containers; // the VAT containers shown, "1" to "6"
    // values[c][m]: container c's turnover in month m, in currency units.
    std::vector<std::vector<double>> values;
    // In month order: one per month up to MonthsNamedEach months, else one
    // per year.
    std::vector<MonthAxisLabel> labels;
};

// The month axis's labels for months ("MM/YYYY", in date order).
std::vector<MonthAxisLabel> MonthAxisLabels(const std::vector<std::string>& months);

// Whether the chart draws the column: a VAT container's turnover.
bool IsChartedTurnover(const OverviewColumn& column);

TurnoverChart BuildTurnoverChart(const MonthOverview& overview, const CardCurrency& currency);
