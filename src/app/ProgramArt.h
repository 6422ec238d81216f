// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures at the sizes they are shown: the card picture
// beside the tree (fitting CardPictureBox, transparent around the card) and
// the 32 x 32 program icon.

#include <QIcon>
#include <QPixmap>

QPixmap CardPicture();
QIcon ProgramIcon();
