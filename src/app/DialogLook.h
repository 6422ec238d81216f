#pragma once
// What the three status dialogs share: "Tahoma" by character height, a
// plain background colour, and a label placed at a fixed spot.

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

QFont TahomaFont(int pixelHeight);
void SetBackground(QWidget* widget, const QColor& colour);
QLabel* PlacedLabel(QWidget* parent, const QRect& geometry, const QString& text);
// Moves window so that its centre lies on the centre of area.
void CentreOn(QWidget* window, const QRect& area);
QRect ScreenArea(const QWidget* window);
