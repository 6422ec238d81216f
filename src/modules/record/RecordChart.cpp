// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/record/RecordChart.h"

#include "modules/record/RecordPages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A round step (1, 2 or 5 times a power of ten) for about five intervals.
double NiceStep(double range) {
    // A chart without turnover has range 0, whose logarithm is not finite; step 1 gives it an axis
    // from 0 to 1.
    if (range <= 0) {
        return 1;
    }
    // Range 23000 gives rough 4600 and power 1000; 1000 and 2000 are too small, so the step is
    // 5000.
    const double rough = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached when rough exceeds five powers: range 40000 gives rough 8000 and step 10000.
    return 10 * power;
}
} // namespace

void PaintRecordChart(QPainter& painter, const QRectF& area, const AuditRecordChart& chart,
                      double millimetre) {
    const int months = static_cast<int>(chart.months.size());
    // Both start at 0 so the axis includes the zero line the bars stand on.
    double low = 0;
    double high = 0;
    for (int m = 0; m < months; ++m) {
        double up = 0;
        double down = 0;
        // The outer list is by container, the inner by month, so each container needs a value for
        // each month. Positive and negative amounts are summed apart because they stack in
        // opposite directions.
        for (const QList<double>& values : chart.values) {
            (values[m] >= 0 ? up : down) += values[m];
        }
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const double step = NiceStep(high - low);
    // Widens both ends to multiples of the step: -300 to 4200 has step 1000 and becomes -1000 to
    // 5000.
    low = std::floor(low / step) * step;
    // At least one step above low, since yOf divides by high - low.
    high = std::max(std::ceil(high / step) * step, low + step);

    const QFont font = RecordFont(6.5);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    double legendWidth = 0;
    for (const QString& name : chart.containers) {
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(name));
    }
    // Room beside the names for the 2 mm gap, the colour swatch and the 1 mm gap before the text.
    legendWidth += 6 * millimetre;
    const double axisWidth = metrics.horizontalAdvance(QStringLiteral("-0000000")) + millimetre;
    // Two text heights stay free above for the unit, and the remaining one and a half below for
    // the month or year labels.
    const QRectF plot(area.left() + axisWidth, area.top() + 2 * metrics.height(),
                      area.width() - axisWidth - legendWidth,
                      area.height() - 3.5 * metrics.height());
    // Device y grows downwards, so low lies on the plot's bottom edge and high on its top edge.
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    };

    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    // The half step of tolerance keeps the top line when repeated addition of a fractional step
    // lands slightly above high.
    for (double tick = low; tick <= high + step / 2; tick += step) {
        const double y = yOf(tick);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.drawText(
            QRectF(area.left(), y - metrics.height() / 2, axisWidth - millimetre, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(tick, 'f', 0));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), axisWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, chart.unit);

    // Without months the loop below is skipped; the test avoids a division by zero.
    const double slot = months > 0 ? plot.width() / months : plot.width();
    for (int m = 0; m < months; ++m) {
        // A bar fills the middle 60 percent of its slot, with 20 percent free on either side.
        const double left = plot.left() + m * slot + slot * 0.2;
        double up = 0;
        double down = 0;
        for (int c = 0; c < chart.values.size(); ++c) {
            const double value = chart.values[c][m];
            // Each value starts where the last one of its sign ended: 300, -50, 200 are drawn as 0
            // to 300, 0 to -50 and 300 to 500.
            const double base = value >= 0 ? up : down;
            const double top = base + value;
            // Opaque, as every fill of the record: PDF/A-1 has no transparency.
            painter.fillRect(QRectF(QPointF(left, yOf(std::max(base, top))),
                                    QPointF(left + slot * 0.6, yOf(std::min(base, top)))),
                             QColor::fromRgb(chart.colours[c]));
            (value >= 0 ? up : down) = top;
        }
    }
    // Each under its months; a year's label wider than its months (a year
    // of one or two booked months) is left out rather than drawn over the
    // next.
    const bool eachMonth = chart.labels.size() == chart.months.size();
    for (const AuditRecordAxisLabel& label : chart.labels) {
        // first and last are both included: 3 to 5 spans three slots.
        const QRectF below(plot.left() + label.first * slot, plot.bottom() + 0.5 * millimetre,
                           (label.last - label.first + 1) * slot, metrics.height());
        if (eachMonth || metrics.horizontalAdvance(label.text) <= below.width()) {
            painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, label.text);
        }
    }
    // Drawn after the bars so that they do not cover the zero line.
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    for (int c = 0; c < chart.containers.size(); ++c) {
        const double y = plot.top() + c * metrics.height() * 1.4;
        const QRectF swatch(plot.right() + 2 * millimetre, y + metrics.height() * 0.2,
                            metrics.height() * 0.6, metrics.height() * 0.6);
        painter.fillRect(swatch, QColor::fromRgb(chart.colours[c]));
        painter.drawText(QRectF(swatch.right() + millimetre, y, legendWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, chart.containers[c]);
    }
}
