// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overview module (src/modules/overview): the month overview's chart on Qt
// Charts and its print preview on Qt PrintSupport. Loaded when the overview
// is first opened, from the program's module folder (data/store/ModuleFiles.h), so
// that starting the viewer does not load those libraries.

#include "data/overview/TurnoverChart.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPageLayout;
class QWidget;

// The chart's view, a child of parent. When the module cannot be loaded, a
// label that says so stands in its place.
QWidget* NewTurnoverChart(QWidget* parent);
// Replaces what view (from NewTurnoverChart) draws with chart; currency
// names the value axis.
void ShowTurnoverChart(QWidget& view, const TurnoverChart& chart, const QString& currency);
// A print preview on layout's pages, titled title, whose pages paint paints;
// throws std::runtime_error when the module cannot be loaded.
void PreviewPrint(QWidget* parent, const QString& title, const QPageLayout& layout,
                  const std::function<void(QPagedPaintDevice&, QPainter&)>& paint);
