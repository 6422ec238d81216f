// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ProgramArt.h"

#include "app/look/ArtPainter.h"
#include "app/look/ProgramArtPixels.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace {
// The pixmap copies the pixels; the image only lends them.
QPixmap Wrapped(const ArtPixels& art) {
    return QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(art.pixels), art.width, art.height, ShownFormat));
}

QPixmap IconPixels(int side) {
    if (side == PackedProgramIcon.width) {
        return Wrapped(PackedProgramIcon);
    }
    return QPixmap::fromImage(PaintProgramIcon(side).convertToFormat(ShownFormat));
}

// Draws each size when it is asked for, so a start at ratio 1 draws nothing.
// The icon is the window's only: it has no disabled or selected look.
class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return IconPixels(std::min(size.width(), size.height()));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    // The packed size, and the one a screen of another ratio shows it at,
    // for the desktop to choose from.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        const QSize packed(PackedProgramIcon.width, PackedProgramIcon.height);
        const QSize shown = (QSizeF(packed) * qApp->devicePixelRatio()).toSize();
        return shown == packed ? QList<QSize>{packed} : QList<QSize>{packed, shown};
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
};
} // namespace

QPixmap CardPicture(qreal devicePixelRatio) {
    if (devicePixelRatio == 1) {
        return Wrapped(PackedCardPicture);
    }
    const QSize shown(PackedCardPicture.width, PackedCardPicture.height);
    QPixmap drawn = QPixmap::fromImage(
        PaintCardPicture((QSizeF(shown) * devicePixelRatio).toSize()).convertToFormat(ShownFormat));
    drawn.setDevicePixelRatio(devicePixelRatio);
    return drawn;
}

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}
