// SPDX-License-Identifier: GPL-3.0-or-later
// The overview module's entry points (loaded by src/app/overview/OverviewModuleLoader.cpp):
// the chart's view, what it draws, and the print preview of the record.
// Only Qt's own classes and plain data cross into the module, so no class of
// the program exists twice.

#include "modules/overview/TurnoverChartView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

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

namespace {
// The preview fits the screen its parent is on: large enough to read a
// page where there is room, at most what the screen holds with the parent's
// frame around it (Qt centres a dialog so that its frame stays on the
// screen); its print action leads the tool bar, where a narrow screen's "»"
// cannot hide it.
void FitPreview(QPrintPreviewDialog& preview, const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QMargins frame;
        if (const QWindow* window =
                parent != nullptr ? parent->window()->windowHandle() : nullptr) {
            frame = window->frameMargins();
        }
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        const QSize minimum = preview.minimumSizeHint();
        if (minimum.width() > room.width() || minimum.height() > room.height()) {
            preview.setMinimumSize(minimum.boundedTo(room));
        }
        preview.resize(preview.sizeHint().expandedTo(QSize(900, 640)).boundedTo(room));
    }
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar* toolBar : preview.findChildren<QToolBar*>()) {
        const QList<QAction*> actions = toolBar->actions();
        for (QAction* action : actions) {
            if (action->text() == printText && action != actions.constFirst()) {
                toolBar->removeAction(action);
                toolBar->insertSeparator(actions.constFirst());
                toolBar->insertAction(toolBar->actions().constFirst(), action);
            }
        }
    }
}
} // namespace

extern "C" Q_DECL_EXPORT void VennikPreviewPrint(QWidget* parent, const QString& title,
                                                 const QPageLayout& layout, PaintPages paint,
                                                 void* context) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    FitPreview(preview, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [paint, context](QPrinter* target) {
                         QPainter painter(target);
                         paint(*target, painter, context);
                     });
    preview.exec();
}
