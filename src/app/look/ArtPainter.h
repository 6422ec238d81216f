// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing behind the program's pictures: a white card with one cut
// corner, a blue outline, a smiling face and a gold contact chip in its lower
// half, on a transparent ground. The build renders it at the sizes shown
// (vennik-art, ProgramArtPixels.h); a widget test keeps the two the same.
// Screens of another device pixel ratio get it drawn anew at their pixel
// size (ProgramArt.h).

#include <QImage>
#include <QSize>

// The card at the full height of pixels, centred across: 242 x 356 is the
// design size; a screen of another pixel ratio gets it drawn straight at the
// size it needs.
QImage PaintCardPicture(QSize pixels = QSize(242, 356));
QImage PaintProgramIcon(int side = 32); // side x side

// Where the main window shows the card picture, and the form in which a
// pixmap holds a picture with transparency.
inline constexpr QSize CardPictureBox(151, 168);
inline constexpr QImage::Format ShownFormat = QImage::Format_ARGB32_Premultiplied;

// The card picture as the main window shows it: the drawing smoothly scaled
// to fit CardPictureBox, as a pixmap scales it.
QImage ShownCardPicture(const QImage& cardPicture);
