#pragma once
// The read sequence's steps as the viewer and vennik-dump both run them: the
// public key, the certificate and the month summary, and the report of a
// selected month node. One place, so both programs read the same card alike.

#include "data/CardReadSteps.h"
#include "data/CardView.h"
#include "data/MonthReportBinding.h"
#include "data/ReportCommand.h"

// The steps for view, which also gets its month nodes' report; observer, if
// any, gets each of those reports as values. view and command must outlive
// the steps.
CardReadSteps StandardReadSteps(CardView& view, ReportCommand& command,
                                MonthReportObserver observer = {});
