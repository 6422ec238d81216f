/*
 * Paints a two-colour gradient into an image as solid strips one pixel thick. GradientFill takes
 * direction and strip shape from mode, Step interpolates each colour channel and FillBox draws the
 * strip.
 */
#include "app/GradientFill.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
// Halves go to the even neighbour: 127.5 gives 128, 228.5 gives 228.
int Step(int from, int to, int i, int n) {
    // The double cast comes before the division, so the fraction survives. n must not be zero,
    // which GradientFill's early return ensures.
    return static_cast<int>(std::nearbyint(from + (to - from) * static_cast<double>(i) / n));
}

void FillBox(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour) {
    // In the shaped mode a height of 8 would run column 0 from top + 5 to top + 3; such strips are
    // skipped.
    if (right <= left || bottom <= top) {
        return;
    }
    painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}
} // namespace

void GradientFill(QImage& surface, QColor start, QColor end, int left, int top, int right,
                  int bottom, int mode) {
    const int n = mode == 0 ? bottom - top : right - left;
    // An empty rectangle has no colour steps; nothing is drawn for it.
    if (n <= 0) {
        return;
    }
    QPainter painter(&surface);
    for (int i = 0; i <= n; ++i) {
        const QColor colour(Step(start.red(), end.red(), i, n),
                            Step(start.green(), end.green(), i, n),
                            Step(start.blue(), end.blue(), i, n));
        if (mode == 0) {
            FillBox(painter, left, top + i, right, top + i + 1, colour);
        } else if (mode == 1) {
            FillBox(painter, left + i, top, left + i + 1, bottom, colour);
        } else if (i < 7) {
            // Column 0 is five pixels short at both ends, column 5 has full height.
            FillBox(painter, left + i, top + 5 - i, left + i + 1, bottom - 5 + i, colour);
        } else {
            FillBox(painter, left + i, top, left + i + 1, bottom - 2, colour);
        }
    }
}
