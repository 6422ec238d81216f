#pragma once
// Plugs the monthly report into the read sequence (the month summary) and
// into the month nodes of a card view (the report of a selected month), both
// through one report command buffer that outlives them. Whoever wants the
// month reports as values (vennik-dump) watches the month nodes.

#include "data/CardReadSteps.h"
#include "data/CardView.h"
#include "data/DecodedReport.h"
#include "data/ReportCommand.h"

#include <functional>

// Gets each month node's report, as values, once its panel has it.
using MonthReportObserver = std::function<void(const BookedMonthReport& month)>;

void BindMonthReports(CardReadSteps& steps, CardView& view, ReportCommand& command,
                      MonthReportObserver observer = {});
