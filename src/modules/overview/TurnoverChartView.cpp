// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/overview/TurnoverChartView.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

void ShowTurnoverChart(QChartView& view, const TurnoverChart& chart, const QList<QColor>& colours,
                       const QString& currency) {
    auto* series = new QStackedBarSeries;
    for (std::size_t c = 0; c < chart.containers.size(); ++c) {
        // The reports name the VAT containers so in every language.
        auto* set = new QBarSet(
            QStringLiteral("Container %1").arg(QString::fromStdString(chart.containers[c])));
        for (const double value : chart.values[c]) {
            *set << value;
        }
        set->setColor(colours[static_cast<qsizetype>(c)]);
        set->setBorderColor(colours[static_cast<qsizetype>(c)]);
        series->append(set);
    }
    auto* drawn = new QChart;
    const bool dark = view.palette().color(QPalette::Window).lightness() < 128;
    drawn->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    drawn->addSeries(series);
    // The theme recolours the bars; the containers keep theirs.
    for (std::size_t c = 0; c < chart.containers.size(); ++c) {
        series->barSets()[static_cast<qsizetype>(c)]->setColor(colours[static_cast<qsizetype>(c)]);
    }
    QAbstractAxis* months = nullptr;
    if (chart.labels.size() == chart.months.size()) {
        auto* each = new QBarCategoryAxis;
        for (const std::string& month : chart.months) {
            each->append(QString::fromStdString(month));
        }
        months = each;
    } else {
        // A year's label centred under its bars, which stand at 0, 1, 2...;
        // the year's edges are its grid lines.
        auto* years = new QCategoryAxis;
        years->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
        years->setStartValue(-0.5);
        for (const MonthAxisLabel& label : chart.labels) {
            years->append(QString::fromStdString(label.text),
                          static_cast<double>(label.last) + 0.5);
        }
        years->setRange(-0.5, static_cast<double>(chart.months.size()) - 0.5);
        months = years;
    }
    auto* amounts = new QValueAxis;
    amounts->setTitleText(currency);
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    drawn->addAxis(months, Qt::AlignBottom);
    drawn->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(months);
    series->attachAxis(amounts);
    // Round steps, so the axis reads 0, 5000, 10000 rather than the extremes;
    // a chart without a bar (no months, only refused ones, no turnover) has
    // no range to round, and an empty range rounds to NaN: it gets 0 to 1.
    const bool bars = std::any_of(chart.values.begin(), chart.values.end(), [](const auto& values) {
        return std::any_of(values.begin(), values.end(), [](double value) { return value != 0; });
    });
    if (bars) {
        amounts->applyNiceNumbers();
    } else {
        amounts->setRange(0, 1);
    }
    drawn->legend()->setAlignment(Qt::AlignRight);
    drawn->setAnimationOptions(QChart::NoAnimation);
    QChart* old = view.chart();
    view.setChart(drawn);
    delete old;
}
