// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/RoundRectRegion.h"

#include <algorithm>
#include <cmath>

// Builds the region from one-pixel-high rectangles, each inset equally left and right by the
// corner ellipse at that row's centre. DrawPanelOutline calls it with the panels' corner size.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight) {
    const double a = cornerWidth / 2.0;
    const double b = cornerHeight / 2.0;
    QRegion region;
    for (int y = 0; y < height; ++y) {
        // Distance of the row's centre into the corner ellipse, 0 between the corners.
        const double centre = y + 0.5;
        double dy = 0;
        if (centre < b) {
            dy = b - centre;
        } else if (centre > height - b) {
            // The bottom corners mirror the top ones, measured from height - b.
            dy = centre - (height - b);
        }
        const double ratio = std::min(1.0, dy / b);
        // With corners 10 by 20, row 0 has dy 9.5 and ratio 0.95, giving 3.44 and so an inset of
        // 3; by row 9 it is 0.
        const int inset = static_cast<int>(std::lround(a - a * std::sqrt(1.0 - ratio * ratio)));
        // A row whose insets meet adds nothing.
        if (width - 2 * inset > 0) {
            region += QRect(inset, y, width - 2 * inset, 1);
        }
    }
    return region;
}

QRegion DrawPanelOutline(QSize size) {
    return RoundRectRegion(size.width(), size.height(), PanelCorners.width(),
                           PanelCorners.height());
}
