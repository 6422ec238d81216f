// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The booked months as the overview, the CSV, the JSON's reports and the
// audit record take them: each month once, in date order. The card's month
// list need not be in date order and may name a month twice; the element
// tree keeps the list as the card gives it.

#include "data/reports/DecodedReport.h"
#include "data/tree/ElementTree.h"

#include <string>
#include <vector>

struct ListedMonth {
    std::string label; // the first month node's label of the month
    int listed = 1;    // how many month nodes name the month
    bool operator==(const ListedMonth&) const = default;
};

// The month nodes' labels, in the card's order.
std::vector<std::string> MonthLabels(const ElementTree& tree);

// Each month of labels (month node labels) once, in date order, with how
// many of labels name it.
std::vector<ListedMonth> MonthsInDateOrder(const std::vector<std::string>& labels);

// Each month of reports once, in date order: a month reported more than once
// keeps its first report, its listed the sum of theirs. A text that is no
// month ("MM/YYYY") comes last, in its place among such texts.
std::vector<BookedMonthReport> ReportsInDateOrder(const std::vector<BookedMonthReport>& reports);

// Each report's listed: how many month nodes of tree name its month.
void CountListings(std::vector<BookedMonthReport>& reports, const ElementTree& tree);
