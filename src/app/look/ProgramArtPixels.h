// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures as the windows show them, pixel for pixel: written
// at build time by vennik-art from the drawing (ArtPainter.h) in
// ShownFormat, so that start-up wraps them instead of decoding and scaling.

#include <cstdint>

struct ArtPixels {
    int width;
    int height;
    const std::uint32_t* pixels; // rows top to bottom, no padding
};

extern const ArtPixels PackedCardPicture; // fits CardPictureBox
extern const ArtPixels PackedProgramIcon; // 32 x 32
