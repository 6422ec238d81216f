// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the three status dialogs share: "Tahoma" by character height, a
// plain background colour with black text on it, and a label placed at a
// fixed spot.

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

QFont TahomaFont(int pixelHeight);
void SetBackground(QWidget* widget, const QColor& colour);
QLabel* PlacedLabel(QWidget* parent, const QRect& geometry, const QString& text);
// Gives label designWidth, or more when its text needs it, as the design's
// self-sizing labels do: a stand-in font may run a little wider than the one
// designed for. Where even the window's edge leaves too little room, the
// font is condensed until the text fits.
void FitWidth(QLabel* label, int designWidth);
// Condenses the font of a label of fixed width until its text fits.
void CondenseToFit(QLabel* label);
