#pragma once
// The program's own pictures: the card picture shown beside the tree
// (242 x 356, transparent around the card) and the 32 x 32 program icon.

#include <QIcon>
#include <QPixmap>

QPixmap CardPicture();
QIcon ProgramIcon();
