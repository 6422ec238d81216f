// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// modules/overview: the loadable module that draws and prints the month
// overview's turnover chart.
//
// The overview's chart on Qt Charts: each month's turnover as bars stacked
// by VAT container, in the container colours, with the desktop palette's
// light or dark theme so it reads on either; below them each month's name,
// or each year's beyond a year of months (TurnoverChart's labels).

#include "data/overview/TurnoverChart.h"

#include <QColor>
#include <QList>
#include <QtCharts/QChartView>

// Replaces what view shows with chart; colours[c] is the colour of
// chart.containers[c], currency names the value axis.
void ShowTurnoverChart(QChartView& view, const TurnoverChart& chart, const QList<QColor>& colours,
                       const QString& currency);
