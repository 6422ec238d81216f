// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rounded outlines for the panels of a window: every child whose class is
// exactly TPanel (a class derived from it does not count) gets a rounded
// rectangle as its mask, corners quarter ellipses 10 wide and 20 high.

#include <QRegion>

class QWidget;

// The rounded rectangle from (0, 0) to (width, height), exclusive.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight);

void RoundPanels(QWidget* owner);
