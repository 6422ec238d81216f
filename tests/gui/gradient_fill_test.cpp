// SPDX-License-Identifier: GPL-3.0-or-later
// GradientFill, pixel by pixel: the three modes and the start-up drawing.

#include "app/look/GradientFill.h"
#include "app/look/Palette.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// Paints gradients into small in-memory images and compares single pixels with values worked out
// by hand. Surface fills an image with the marker colour Untouched, GradientFill draws over part
// of it, and pixels still holding the marker show where the fill stopped. This works only while no
// expected gradient colour equals 1, 2, 3. The last test takes the palette's colours and puts a
// window grey in the marker's place.
const QRgb Untouched = qRgb(1, 2, 3);

QImage Surface(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(Untouched));
    return image;
}

struct Pixel {
    int x;
    int y;
    QRgb expected;
};

// A mismatch does not end the loop, so one run lists every wrong pixel. Coordinates must lie
// inside the image, since QImage::pixel has no usable result outside it.
void ExpectPixels(const QImage& image, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected)
            << "pixel " << p.x << "," << p.y << " is " << qRed(image.pixel(p.x, p.y)) << " "
            << qGreen(image.pixel(p.x, p.y)) << " " << qBlue(image.pixel(p.x, p.y));
    }
}
} // namespace

TEST(GradientFill, ModeZeroFillsFiveRowsTopToBottom) {
    QImage image = Surface(12, 7);
    GradientFill(image, QColor(0, 0, 0), QColor(200, 100, 40), 0, 0, 10, 4, 0);
    // N = 4 steps: 0, 50, 100, 150, 200 of red; every row spans columns 0 to 9.
    ExpectPixels(image, {
                            {0, 0, qRgb(0, 0, 0)},
                            {9, 0, qRgb(0, 0, 0)},
                            {0, 1, qRgb(50, 25, 10)},
                            {5, 2, qRgb(100, 50, 20)},
                            {9, 3, qRgb(150, 75, 30)},
                            {0, 4, qRgb(200, 100, 40)},
                            {9, 4, qRgb(200, 100, 40)},
                            {10, 0, Untouched},
                            {10, 4, Untouched},
                            {0, 5, Untouched},
                        });
}

TEST(GradientFill, ModeOneRoundsHalvesToEven) {
    QImage image = Surface(4, 2);
    // Over two steps column 1 is 255 / 2 = 127.5, which goes to the even 128. Column 2, on the
    // right edge, is painted and row 1, on the bottom edge, is not: the reverse of mode 0.
    GradientFill(image, QColor(0, 0, 0), QColor(255, 255, 255), 0, 0, 2, 1, 1);
    ExpectPixels(image, {
                            {0, 0, qRgb(0, 0, 0)},
                            {1, 0, qRgb(128, 128, 128)},
                            {2, 0, qRgb(255, 255, 255)},
                            {3, 0, Untouched},
                            {1, 1, Untouched},
                        });
}

TEST(GradientFill, HalvesGoToTheEvenNeighbour) {
    // 228 to 229 over two steps passes 228.5; 229 to 230 passes 229.5.
    QImage image = Surface(3, 1);
    // Red must go down to 228 and green up to 230. Rounding halves up would give red 229, cutting
    // them off would give green 229, so the two channels together pin the rule.
    GradientFill(image, QColor(228, 229, 0), QColor(229, 230, 0), 0, 0, 2, 1, 1);
    EXPECT_EQ(image.pixel(1, 0), qRgb(228, 230, 0));
}

TEST(GradientFill, ModeTwoHasASlantedLeftEdge) {
    QImage image = Surface(12, 24);
    // Rectangle (1, 2, 11, 22): T = 2, B = 22.
    GradientFill(image, QColor(0, 0, 0), QColor(0, 0, 0), 1, 2, 11, 22, 2);
    struct Column {
        int i;
        int firstRow;
        int lastRow;
    };
    // Up to column 6 the first row is T + 5 - i and the last is B - 6 + i: column 0 gives 7 and
    // 16, column 6 gives 1 and 22.
    const Column columns[] = {
        {0, 7, 16},  // five rows free at the top and the bottom
        {5, 2, 21},  // exactly T to B
        {6, 1, 22},  // one row beyond both
        {7, 2, 19},  // the last two rows above B stay free
        {10, 2, 19}, // the last step lands on R, outside the rectangle
    };
    for (const Column& c : columns) {
        const int x = 1 + c.i;
        for (int y = 0; y < image.height(); ++y) {
            const bool painted = y >= c.firstRow && y <= c.lastRow;
            EXPECT_EQ(image.pixel(x, y) != Untouched, painted) << "column " << c.i << " row " << y;
        }
    }
}

TEST(GradientFill, StartUpDrawingLeavesRows308And309AfterColumn6) {
    const QRgb window = qRgb(240, 240, 240);
    // The image is exactly as large as the rectangle, so the rows column 6 has beyond both edges
    // fall outside it.
    QImage image(652, 310, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(window));
    GradientFill(image, ColorFromValue(Palette::Gold), ColorFromValue(Palette::Cream), 0, 0, 652,
                 310, 2);
    const QRgb gold = qRgb(228, 210, 92);
    // Column i has 228 + 26 i / 652 red, 210 + 44 i / 652 green, 92 + 119 i / 652 blue.
    const QRgb column5 = qRgb(228, 210, 93);
    // Blue is 92 + 714 / 652 = 93.1 here and 92 + 595 / 652 = 92.9 in column 5, so both round to
    // 93.
    const QRgb column6 = qRgb(228, 210, 93);
    // Column 326 is halfway across: its blue of 151.5 goes to the even 152.
    ExpectPixels(image, {
                            {0, 4, window},
                            {0, 5, gold},
                            {0, 304, gold},
                            {0, 305, window},
                            {0, 308, window},
                            {4, 308, qRgb(228, 210, 93)},
                            {4, 309, window},
                            {5, 0, column5},
                            {5, 308, column5},
                            {5, 309, column5},
                            {6, 308, column6},
                            {6, 309, column6},
                            {7, 307, qRgb(228, 210, 93)},
                            {7, 308, window},
                            {7, 309, window},
                            {326, 308, window},
                            {651, 309, window},
                            {651, 0, qRgb(254, 254, 211)},
                            {651, 307, qRgb(254, 254, 211)},
                            {326, 100, qRgb(241, 232, 152)},
                        });
}
