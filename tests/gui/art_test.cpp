// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures: the ones packed at build time are the drawing at
// the sizes the windows show, and the drawing shows what it should where it
// should.

#include "app/look/ArtPainter.h"
#include "app/look/ProgramArt.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {
bool IsGold(QRgb c) {
    return qAlpha(c) == 255 && qRed(c) > 180 && qGreen(c) > 140 && qBlue(c) < 100;
}
bool IsBlue(QRgb c) {
    return qAlpha(c) == 255 && qBlue(c) > 140 && qRed(c) < 80;
}
QImage AsArgb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// The card picture used to be decoded at full size and scaled as a pixmap at
// every start; what is packed now must be that very picture.
TEST(ProgramArt, PackedPicturesAreTheDrawingAtTheSizesShown) {
    const QPixmap scaledAtStart =
        QPixmap::fromImage(PaintCardPicture())
            .scaled(CardPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap card = CardPicture();
    EXPECT_EQ(card.size(), QSize(114, 168));
    EXPECT_EQ(AsArgb(card), AsArgb(scaledAtStart));

    const QIcon icon = ProgramIcon();
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(AsArgb(icon.pixmap(32, 32)), PaintProgramIcon());
}

TEST(ProgramArt, CardPictureShowsACardWithCutCornerChipAndOutline) {
    const QImage card = PaintCardPicture();
    ASSERT_EQ(card.size(), QSize(242, 356));
    ASSERT_TRUE(card.hasAlphaChannel());
    // Transparent ground, and the cut corner is transparent too.
    for (QPoint p : {QPoint(0, 0), QPoint(241, 355), QPoint(0, 355), QPoint(225, 20)}) {
        EXPECT_EQ(qAlpha(card.pixel(p)), 0) << p.x() << "," << p.y();
    }
    // The upper left corner is not cut: the blue outline runs there.
    EXPECT_TRUE(IsBlue(card.pixel(12, 12)));
    EXPECT_TRUE(IsBlue(card.pixel(230, 200)));
    // White card body.
    EXPECT_EQ(card.pixel(40, 180), qRgb(255, 255, 255));
    // The gold chip in the lower half, none in the upper half.
    int goldLower = 0;
    int goldUpper = 0;
    for (int y = 0; y < 356; ++y) {
        for (int x = 0; x < 242; ++x) {
            if (IsGold(card.pixel(x, y))) {
                (y >= 178 ? goldLower : goldUpper) += 1;
            }
        }
    }
    EXPECT_GT(goldLower, 3000);
    EXPECT_EQ(goldUpper, 0);
    // The face above the chip: its blue ring and eyes.
    EXPECT_TRUE(IsBlue(card.pixel(121, 56)));
    EXPECT_TRUE(IsBlue(card.pixel(100, 96)));
}

TEST(ProgramArt, IconIsThirtyTwoSquareWithTransparentGround) {
    const QImage icon = PaintProgramIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 16)), 0);
    EXPECT_TRUE(IsGold(icon.pixel(16, 22)));
}
