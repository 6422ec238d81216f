// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month reports as a JSON array, as vennik-dump writes them and the month
// overview exports them: one object per month, each month once, in date
// order, keys in a fixed order,
// amounts as integer tokens of any length written here, so no amount passes
// through a double on its way out.

#include "data/export/ReadIdentity.h"
#include "data/reports/DecodedReport.h"

#include <string>
#include <vector>

// The array, its lines indented for the dump's top level ("  "). Every month
// names card's serial number; an answered month's amounts come with their
// value in the currency's units as a decimal text ("turnoverAmount":
// "11905.60"), exact at any length.
std::string MonthReportsJson(const std::vector<BookedMonthReport>& reports,
                             const ReportingCard& card);

// The month overview's export: one object, "read" saying what made it, then
// "reports", the array above, as the dump's JSON has them; a line end after it.
std::string MonthReportsExportJson(const std::vector<BookedMonthReport>& reports,
                                   const ReportingCard& card, const ReadIdentity& read);
