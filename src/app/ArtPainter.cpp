// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArtPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor CardBlue(30, 70, 170);
const QColor ChipGold(212, 175, 55);
const QColor ChipShade(160, 120, 30);

// The card in a 242 x 356 design box; the painter's transform scales it.
void PaintCard(QPainter& painter, bool withFace, double outlineWidth) {
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.moveTo(12, 10);
    outline.lineTo(180, 10);
    outline.lineTo(230, 60); // the cut corner, top right
    outline.lineTo(230, 346);
    outline.lineTo(12, 346);
    outline.closeSubpath();
    painter.setPen(QPen(CardBlue, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);

    if (withFace) {
        painter.setPen(QPen(CardBlue, 6, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(121, 112), 56, 56);
        painter.setBrush(CardBlue);
        painter.drawEllipse(QPointF(100, 96), 6, 8);
        painter.drawEllipse(QPointF(142, 96), 6, 8);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(89, 92, 64, 50), -20 * 16, -140 * 16);
    }

    // The contact chip: a gold plate with the contact fields drawn in shade.
    const QRectF chip(76, 214, 90, 72);
    painter.setPen(QPen(ChipShade, 3));
    painter.setBrush(ChipGold);
    painter.drawRoundedRect(chip, 10, 10);
    painter.setPen(QPen(ChipShade, 3));
    painter.drawLine(QPointF(chip.left(), chip.top() + 24), QPointF(chip.right(), chip.top() + 24));
    painter.drawLine(QPointF(chip.left(), chip.top() + 48), QPointF(chip.right(), chip.top() + 48));
    painter.drawLine(QPointF(chip.center().x(), chip.top()),
                     QPointF(chip.center().x(), chip.bottom()));
    painter.setBrush(ChipGold);
    painter.drawRoundedRect(QRectF(chip.center().x() - 16, chip.center().y() - 14, 32, 28), 5, 5);
}
} // namespace

QImage PaintCardPicture() {
    QImage image(242, 356, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintCard(painter, true, 8);
    return image;
}

QImage PaintProgramIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The card at full height, centred, with an outline two pixels wide; the
    // face is too small to read at this size.
    const double scale = 32.0 / 356.0;
    painter.translate((32 - 242 * scale) / 2, 0);
    painter.scale(scale, scale);
    PaintCard(painter, false, 2 / scale);
    return image;
}

QImage ShownCardPicture(const QImage& cardPicture) {
    return cardPicture.convertToFormat(ShownFormat)
        .scaled(CardPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
