// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramArt.h"

#include "app/ArtPainter.h"
#include "app/ProgramArtPixels.h"

namespace {
// The pixmap copies the pixels; the image only lends them.
QPixmap Wrapped(const ArtPixels& art) {
    return QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(art.pixels), art.width, art.height, ShownFormat));
}
} // namespace

QPixmap CardPicture() {
    return Wrapped(PackedCardPicture);
}

QIcon ProgramIcon() {
    return QIcon(Wrapped(PackedProgramIcon));
}
