// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ArtPainter.h"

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

// The card at the full height of an image of the given pixel size, centred
// across; outlineWidth is in the design box's units.
QImage PaintCardAtHeight(QSize pixels, bool withFace, double outlineWidth) {
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const double scale = pixels.height() / 356.0;
    painter.translate((pixels.width() - 242 * scale) / 2, 0);
    painter.scale(scale, scale);
    PaintCard(painter, withFace, outlineWidth);
    return image;
}
} // namespace

QImage PaintCardPicture(QSize pixels) {
    return PaintCardAtHeight(pixels, true, 8);
}

QImage PaintProgramIcon(int side) {
    // An outline two pixels wide at 32 x 32, as wide for its size at every
    // other; the face is too small to read at these sizes.
    return PaintCardAtHeight(QSize(side, side), false, 2 * 356.0 / 32);
}

QImage ShownCardPicture(const QImage& cardPicture) {
    return cardPicture.convertToFormat(ShownFormat)
        .scaled(CardPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
