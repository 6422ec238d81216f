// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures at the sizes they are shown: the card picture
// beside the tree (fitting CardPictureBox, transparent around the card) and
// the 32 x 32 program icon. At a device pixel ratio of 1 they are the pixels
// packed at build time; at any other the drawing is painted anew at the
// pixel size needed, and the pixmap carries the ratio, so that the picture
// keeps its size on the screen and stays sharp.

#include <QIcon>
#include <QPixmap>

QPixmap CardPicture(qreal devicePixelRatio = 1);
// Asked for a size at a ratio, as the windows and the desktop ask it, the
// icon paints the drawing at that many pixels; 32 x 32 pixels are the packed ones.
QIcon ProgramIcon();
