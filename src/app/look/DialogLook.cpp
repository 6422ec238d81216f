// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/DialogLook.h"

#include "app/look/FixedColours.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

// Sets up fonts, backgrounds and labels for fixed layouts, then fits label texts to their room.
// FitWidth may widen a label before condensing its font, while CondenseToFit keeps the width; both
// measure through FitFont, so a label needs its final text and font first.
QFont TahomaFont(int pixelHeight) {
    // Where Tahoma is missing, Liberation Sans keeps the design's text widths.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
    SetFixedBackground(widget, QPalette::Window, colour);
    SetFixedBackground(widget, QPalette::Base, colour);
    // A child widget otherwise leaves its background unpainted and shows its parent's.
    widget->setAutoFillBackground(true);
}

QLabel* PlacedLabel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

namespace {
// The text's width in the label's font unstretched, condensed to room if wider.
int FitFont(QLabel* label, int room) {
    QFont font = label->font();
    // Measured unstretched, so that a repeated call does not start from an already condensed font.
    font.setStretch(QFont::Unstretched);
    label->setFont(font);
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed > room) {
        // Whole-number division rounds down: room 198 for a text of 220 gives a stretch of 90.
        font.setStretch(QFont::Unstretched * room / needed);
        label->setFont(font);
    }
    return needed;
}
} // namespace

void FitWidth(QLabel* label, int designWidth) {
    // Room ends 2 pixels before the parent's right edge but is never less than designWidth, which
    // also keeps the clamp's bounds in order. With x 100 in a parent 300 wide and a design width
    // of 150, it is 198.
    const int room = std::max(designWidth, label->parentWidget()->width() - label->x() - 2);
    const int needed = FitFont(label, room);
    label->resize(std::clamp(needed, designWidth, room), label->height());
}

void CondenseToFit(QLabel* label) {
    FitFont(label, label->width());
}
