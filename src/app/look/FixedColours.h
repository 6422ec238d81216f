// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the design fixes a background colour, the text on it gets a fixed
// colour too: the classic window text, black. Left to the desktop's theme, a
// dark palette would write white on the light yellows.

#include <QColor>
#include <QPalette>

class QWidget;

// The text colour of every fixed background: 0, 0, 0.
QColor FixedTextColour();
// The focus frame on the fixed backgrounds: navy, 0, 0, 128, the classic
// highlight, dark on all three yellows.
QColor FixedFocusColour();
// Gives widget the background colour in role (Window or Base) and the
// matching text role (WindowText or Text) the fixed text colour.
void SetFixedBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// Both text roles in the fixed text colour, for text drawn over a fixed
// background that is not the widget's own (the logo over the gradient).
void SetFixedText(QWidget* widget);
