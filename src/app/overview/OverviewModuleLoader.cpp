// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/overview/OverviewModuleLoader.h"

#include "app/look/ContainerColours.h"
#include "data/store/ModuleFiles.h"

#include <QColor>
#include <QLabel>
#include <QList>

#include <stdexcept>

namespace {
using Paint = std::function<void(QPagedPaintDevice&, QPainter&)>;
using NewChartFunction = QWidget* (*)(QWidget*);
using ShowChartFunction = void (*)(QWidget&, const TurnoverChart&, const QList<QColor>&,
                                   const QString&);
using PaintFunction = void (*)(QPagedPaintDevice&, QPainter&, void*);
using PreviewFunction = void (*)(QWidget*, const QString&, const QPageLayout&, PaintFunction,
                                 void*);

// Each call into the module goes through this lookup. The void* it returns carries no signature,
// so the function type a caller casts it to must match the module's exported function exactly; the
// compiler cannot check it.
void* Resolve(const char* symbol) {
    return ModuleSymbol(VENNIK_OVERVIEW_MODULE, symbol, "overview");
}

// Lets a std::function pass through a plain function pointer: context is the address of the Paint
// that PreviewPrint handed over.
void RunPaint(QPagedPaintDevice& device, QPainter& painter, void* context) {
    (*static_cast<const Paint*>(context))(device, painter);
}
} // namespace

QWidget* NewTurnoverChart(QWidget* parent) {
    try {
        return reinterpret_cast<NewChartFunction>(Resolve("VennikNewTurnoverChart"))(parent);
    } catch (const std::runtime_error& error) {
        // The error's own text becomes the label, and parent owns it as it would own the chart.
        auto* missing = new QLabel(QString::fromStdString(error.what()), parent);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        return missing;
    }
}

void ShowTurnoverChart(QWidget& view, const TurnoverChart& chart, const QString& currency) {
    ShowChartFunction show = nullptr;
    try {
        show = reinterpret_cast<ShowChartFunction>(Resolve("VennikShowTurnoverChart"));
    } catch (const std::runtime_error&) {
        // The view is the label that already says the module is missing.
        return;
    }
    // One colour per container in the order of chart.containers, so equal positions in both lists
    // belong together.
    QList<QColor> colours;
    for (const std::string& container : chart.containers) {
        colours << ContainerColour(container);
    }
    show(view, chart, colours, currency);
}

void PreviewPrint(QWidget* parent, const QString& title, const QPageLayout& layout,
                  const Paint& paint) {
    // The const_cast only fits the void* parameter, as RunPaint casts back to const. The pointer
    // leads to the caller's paint, so the pages must be painted before this call returns.
    reinterpret_cast<PreviewFunction>(Resolve("VennikPreviewPrint"))(
        parent, title, layout, RunPaint, const_cast<Paint*>(&paint));
}
