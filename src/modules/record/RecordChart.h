// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record's chart drawn with QPainter: each month's turnover as bars
// stacked by VAT container in the containers' colours (those of the
// overview's Qt Charts chart), an amount axis in round steps with its
// currency, the months below (each year beyond a year of months), a legend
// at the right.

#include "data/record/AuditRecord.h"

#include <QRectF>

class QPainter;

void PaintRecordChart(QPainter& painter, const QRectF& area, const AuditRecordChart& chart,
                      double millimetre);
