// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures as the windows show them, pixel for pixel: written
// at build time by vennik-art from the drawing (ArtPainter.h) in
// ShownFormat, so that start-up wraps them instead of decoding and scaling;
// and the main window's gradient and panel outline, so that start-up draws
// neither.

#include <QRect>

#include <cstdint>

struct ArtPixels {
    int width;
    int height;
    const std::uint32_t* pixels; // rows top to bottom, no padding
};

extern const ArtPixels PackedCardPicture; // fits CardPictureBox
extern const ArtPixels PackedProgramIcon; // 32 x 32

// A picture of few distinct rows: row y is the width pixels from
// rows + rowOf[y] * width.
struct PackedRows {
    int width;
    int height;
    const std::uint16_t* rowOf;
    const std::uint32_t* rows;
};

// PaintClientGradient (GradientFill.h) in ShownFormat: transparent where the
// window's colour shows.
extern const PackedRows PackedClientGradient;

// The rectangles of DrawPanelOutline(PanelBox) (RoundRectRegion.h), in the
// order a region keeps them.
struct PackedRects {
    int count;
    const QRect* rects;
};

extern const PackedRects PackedPanelOutline;
