// SPDX-License-Identifier: GPL-3.0-or-later
#include "OverviewWindowWork.h"

#include "ChildProcess.h"
#include "app/look/ContainerColours.h"
#include "data/overview/MonthOverview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

namespace {
// The layouts the change posted, then every pixel painted at once.
void Paint(QWidget& window) {
    QCoreApplication::processEvents();
    // repaint() paints before it returns, so a clock read right after covers the painting;
    // update() would only queue it.
    window.repaint();
}
} // namespace

double ShowWindowPeriod(MonthOverviewWindow& window, int from) {
    const double start = MonotonicSeconds();
    // Qt signals a change only when the index differs. Called with the index already shown, this
    // times little more than a repaint, so callers must move from another period.
    window.FromBox()->setCurrentIndex(from);
    Paint(window);
    return MonotonicSeconds() - start;
}

// Takes whatever period the window has now, so ShowWindowPeriod must run first. Reports must not
// be empty: front() of the first one gives the currency for all texts and bars.
ShownOverview OverviewAsShown(const MonthOverviewWindow& window, Language language) {
    const MonthOverview overview = BuildMonthOverview(window.Reports(), window.Period());
    const CardCurrency currency = CurrencyOfCode(window.Reports().front().currencyCode);
    return {OverviewTableTexts(overview, currency, language),
            BuildTurnoverChart(overview, currency)};
}

// window_ is declared first and so built first; as the parent it also deletes the table and the
// chart view.
BareOverview::BareOverview(const MonthOverviewWindow& window)
    : table_(new QTableWidget(&window_)), chart_(new QChartView(&window_)) {
    window_.resize(window.size());
    table_->setGeometry(window.Table()->geometry());
    chart_->setGeometry(window.Chart()->geometry());
    chart_->setRenderHint(QPainter::Antialiasing);
    window_.show();
}

double BareOverview::Show(const ShownOverview& overview) {
    const double start = MonotonicSeconds();
    const OverviewTable& texts = overview.table;
    table_->clear();
    table_->setColumnCount(static_cast<int>(texts.head.size()));
    // One row more than the texts, for the totals: 36 rows of texts make 37, and the totals land
    // in row 36.
    table_->setRowCount(static_cast<int>(texts.rows.size()) + 1);
    table_->setHorizontalHeaderLabels(texts.head);
    for (int row = 0; row < texts.rows.size(); ++row) {
        for (int column = 0; column < texts.rows[row].size(); ++column) {
            table_->setItem(row, column, new QTableWidgetItem(texts.rows[row][column]));
        }
    }
    for (int column = 0; column < texts.totals.size(); ++column) {
        table_->setItem(static_cast<int>(texts.rows.size()), column,
                        new QTableWidgetItem(texts.totals[column]));
    }
    table_->resizeColumnsToContents();

    const TurnoverChart& bars = overview.chart;
    auto* series = new QStackedBarSeries;
    for (std::size_t c = 0; c < bars.containers.size(); ++c) {
        auto* set = new QBarSet(QString::fromStdString(bars.containers[c]));
        for (const double value : bars.values[c]) {
            *set << value;
        }
        set->setColor(ContainerColour(bars.containers[c]));
        series->append(set);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    QAbstractAxis* months = nullptr;
    // As many labels as months means one label under each bar; fewer means a label spans several
    // months and needs explicit bounds.
    if (bars.labels.size() == bars.months.size()) {
        auto* each = new QBarCategoryAxis;
        for (const MonthAxisLabel& label : bars.labels) {
            each->append(QString::fromStdString(label.text));
        }
        months = each;
    } else {
        auto* years = new QCategoryAxis;
        years->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
        // Bar i is centred on i, so its slot runs from i - 0.5 to i + 0.5. A label whose last is
        // 11 ends at 11.5, between bars 11 and 12, and the next starts there; labels must
        // therefore come in ascending order.
        years->setStartValue(-0.5);
        for (const MonthAxisLabel& label : bars.labels) {
            years->append(QString::fromStdString(label.text),
                          static_cast<double>(label.last) + 0.5);
        }
        years->setRange(-0.5, static_cast<double>(bars.months.size()) - 0.5);
        months = years;
    }
    auto* amounts = new QValueAxis;
    chart->addAxis(months, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    // A series can attach only to axes its chart already has, so addAxis comes first.
    series->attachAxis(months);
    series->attachAxis(amounts);
    // Rounds the range the axis took from the series, so it must follow the attaching.
    amounts->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignRight);
    // setChart hands the previous chart back to the caller, so it is deleted here, once the view
    // has let go of it.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
    Paint(window_);
    return MonotonicSeconds() - start;
}
