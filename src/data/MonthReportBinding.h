#pragma once
// Plugs the monthly report into the read sequence (the month summary) and
// into the month nodes of a card view (the report of a selected month), both
// through one report command buffer that outlives them.

#include "data/CardReadSteps.h"
#include "data/CardView.h"
#include "data/ReportCommand.h"

void BindMonthReports(CardReadSteps& steps, CardView& view, ReportCommand& command);
