// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OverviewModule.h"

#include "app/ContainerColours.h"

#include <QColor>
#include <QLabel>
#include <QLibrary>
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

// Reaches the chart and the print preview by symbol name in a library loaded at run time.
// Resolve() throws when a symbol is not found: NewTurnoverChart() turns that into a label, while
// PreviewPrint() passes it on to its caller. One QLibrary serves all calls.
QLibrary& Module() {
    // Its path is fixed when the program is built: nothing from outside
    // chooses the code loaded.
    static QLibrary module(QStringLiteral(VENNIK_OVERVIEW_MODULE));
    return module;
}

// resolve() loads the library if needed. The result is never null, so callers may cast and call it
// directly.
QFunctionPointer Resolve(const char* symbol) {
    const QFunctionPointer found = Module().resolve(symbol);
    if (found == nullptr) {
        throw std::runtime_error("cannot load the overview module: " +
                                 Module().errorString().toStdString());
    }
    return found;
}

// Carries a std::function across the plain function pointer; context must point to a living Paint.
void RunPaint(QPagedPaintDevice& device, QPainter& painter, void* context) {
    (*static_cast<const Paint*>(context))(device, painter);
}
} // namespace

QWidget* NewTurnoverChart(QWidget* parent) {
    try {
        return reinterpret_cast<NewChartFunction>(Resolve("VennikNewTurnoverChart"))(parent);
    } catch (const std::runtime_error& error) {
        auto* missing = new QLabel(QString::fromStdString(error.what()), parent);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        return missing;
    }
}

void ShowTurnoverChart(QWidget& view, const TurnoverChart& chart, const QString& currency) {
    // Calls resolve() directly, as a missing module is no error here.
    const auto show =
        reinterpret_cast<ShowChartFunction>(Module().resolve("VennikShowTurnoverChart"));
    if (show == nullptr) {
        // The view is the label that already says the module is missing.
        return;
    }
    // Colours match chart.containers index by index.
    QList<QColor> colours;
    for (const std::string& container : chart.containers) {
        colours << ContainerColour(container);
    }
    show(view, chart, colours, currency);
}

void PreviewPrint(QWidget* parent, const QString& title, const QPageLayout& layout,
                  const Paint& paint) {
    // void* cannot carry const; RunPaint() restores it.
    reinterpret_cast<PreviewFunction>(Resolve("VennikPreviewPrint"))(
        parent, title, layout, RunPaint, const_cast<Paint*>(&paint));
}
