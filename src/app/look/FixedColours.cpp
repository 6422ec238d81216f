// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/FixedColours.h"

#include <QWidget>

// Keeps text readable on fixed backgrounds by changing single roles in a copy of the widget's
// palette and setting it back, so that the other roles stay as they were.
QColor FixedTextColour() {
    return QColor(0, 0, 0);
}

QColor FixedFocusColour() {
    return QColor(0, 0, 128);
}

void SetFixedBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    // A role other than Base is paired with WindowText.
    palette.setColor(role == QPalette::Base ? QPalette::Text : QPalette::WindowText,
                     FixedTextColour());
    widget->setPalette(palette);
}

void SetFixedText(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, FixedTextColour());
    palette.setColor(QPalette::Text, FixedTextColour());
    widget->setPalette(palette);
}
