// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rounded outlines for the panels of a window: every child whose class is
// exactly TPanel (a class derived from it does not count) gets a rounded
// rectangle as its mask, corners quarter ellipses 10 wide and 20 high.

#include "app/look/RoundRectRegion.h"

class QWidget;

// A panel's outline at size: at PanelBox the one packed at build time, at any
// other size drawn now. The mask is in the widget's own coordinates, so the
// screen's pixel ratio does not change it.
QRegion PanelOutline(QSize size);

void RoundPanels(QWidget* owner);
