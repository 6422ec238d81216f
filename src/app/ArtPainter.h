#pragma once
// The drawing behind assets/card.png and assets/vennik.png: a white card with
// one cut corner, a blue outline, a smiling face and a gold contact chip in
// its lower half, on a transparent ground. The packed pictures are renders of
// these; a widget test keeps the two the same.

#include <QImage>

QImage PaintCardPicture(); // 242 x 356
QImage PaintProgramIcon(); // 32 x 32
