// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the overview's chart draws: each month's turnover as bars stacked by
// VAT container, in the currency's units. The values are for drawing only
// (a double is plenty for a bar's height); the table and the totals keep the
// exact digits. A refused month and a turnover whose digits are no number
// draw as no bar, so the month stands out as empty.

#include "data/overview/MonthOverview.h"
#include "data/reports/CardCurrency.h"

#include <string>
#include <vector>

struct TurnoverChart {
    std::vector<std::string> months;     // "MM/YYYY", the overview's rows
    std::vector<std::string> containers; // the VAT containers shown, "1" to "6"
    // values[c][m]: container c's turnover in month m, in currency units.
    std::vector<std::vector<double>> values;
};

// Whether the chart draws the column: a VAT container's turnover.
bool IsChartedTurnover(const OverviewColumn& column);

TurnoverChart BuildTurnoverChart(const MonthOverview& overview, const CardCurrency& currency);
