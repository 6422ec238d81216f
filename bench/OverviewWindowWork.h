// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month overview window's whole work for a period, and its bare
// baseline: a QTableWidget and a QChartView showing the same texts and bars,
// worked out beforehand. Each is timed from the change to the last pixel
// painted, layouts let through as the event loop would.

#include "app/overview/MonthOverviewWindow.h"
#include "data/overview/MonthOverviewTexts.h"
#include "data/overview/TurnoverChart.h"

#include <QWidget>

class QChartView;
class QTableWidget;

// Shows the period from window's first month at index from to the last, as
// a change of "Von" does; seconds.
double ShowWindowPeriod(MonthOverviewWindow& window, int from);

// What the window shows for a period, computed before the clock starts.
struct ShownOverview {
    OverviewTable table;
    TurnoverChart chart;
};

// In language, the window's period.
ShownOverview OverviewAsShown(const MonthOverviewWindow& window, Language language);

// A bare window with the table and the chart view where the overview window
// has them.
class BareOverview {
public:
    explicit BareOverview(const MonthOverviewWindow& window);
    // Shows overview; seconds.
    double Show(const ShownOverview& overview);

private:
    QWidget window_;
    QTableWidget* table_;
    QChartView* chart_;
};
