// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons: the scalable one is the program's card picture, and the
// installed sizes are renders of it.

#include "app/look/ArtPainter.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
const QString IconFolder = QStringLiteral(VENNIK_PACKAGING_DIR "/icons");

QImage RenderIcon(int size) {
    QSvgRenderer renderer(IconFolder + QStringLiteral("/vennik.svg"));
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}
} // namespace

// The card picture is 242 x 356; the square icon holds it at full height,
// centred. Only a few pixels of antialiasing may differ, and only slightly.
TEST(DesktopIcon, ScalableIconIsTheCardPicture) {
    const QImage card = PaintCardPicture();
    const QImage icon = RenderIcon(356).copy(57, 0, 242, 356);
    int differing = 0;
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            if (LargestChannelDifference(card.pixel(x, y), icon.pixel(x, y)) > 8) {
                ++differing;
            }
        }
    }
    EXPECT_LT(differing, 100);
    // Nothing of the card lies in the square's margins.
    const QImage whole = RenderIcon(356);
    for (int y = 0; y < 356; y += 5) {
        EXPECT_EQ(qAlpha(whole.pixel(56, y)), 0) << y;
        EXPECT_EQ(qAlpha(whole.pixel(299, y)), 0) << y;
    }
}

// Set VENNIK_WRITE_ICONS to the icon folder to render the sizes anew.
TEST(DesktopIcon, InstalledSizesAreRendersOfTheScalableIcon) {
    for (const int size : {48, 128, 256}) {
        const QImage rendered = RenderIcon(size);
        const QString file = IconFolder + QStringLiteral("/vennik-%1.png").arg(size);
        if (std::getenv("VENNIK_WRITE_ICONS") != nullptr) {
            ASSERT_TRUE(rendered.save(file));
        }
        const QImage installed(file);
        ASSERT_FALSE(installed.isNull()) << file.toStdString();
        EXPECT_EQ(installed.convertToFormat(QImage::Format_ARGB32), rendered) << size;
    }
}
