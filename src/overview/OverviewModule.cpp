// SPDX-License-Identifier: GPL-3.0-or-later
// The overview module's entry points (loaded by src/app/OverviewModule.cpp):
// the chart's view, what it draws, and the print preview of the record.
// Only Qt's own classes and plain data cross into the module, so no class of
// the program exists twice.

#include "overview/TurnoverChartView.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

// Paints the pages on the device through the painter; the context is the
// caller's.
using PaintPages = void (*)(QPagedPaintDevice&, QPainter&, void*);

extern "C" Q_DECL_EXPORT QWidget* VennikNewTurnoverChart(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

extern "C" Q_DECL_EXPORT void VennikShowTurnoverChart(QWidget& view, const TurnoverChart& chart,
                                                      const QList<QColor>& colours,
                                                      const QString& currency) {
    if (auto* chartView = qobject_cast<QChartView*>(&view)) {
        ShowTurnoverChart(*chartView, chart, colours, currency);
    }
}

extern "C" Q_DECL_EXPORT void VennikPreviewPrint(QWidget* parent, const QString& title,
                                                 const QPageLayout& layout, PaintPages paint,
                                                 void* context) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [paint, context](QPrinter* target) {
                         QPainter painter(target);
                         paint(*target, painter, context);
                     });
    preview.exec();
}
