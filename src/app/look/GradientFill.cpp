// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/GradientFill.h"

#include "app/look/Palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Halves go to the even neighbour: 127.5 gives 128, 228.5 gives 228.
int Step(int from, int to, int i, int n) {
    return static_cast<int>(std::nearbyint(from + (to - from) * static_cast<double>(i) / n));
}

void FillBox(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour) {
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
    const auto colour = [&](int i) {
        return QColor(Step(start.red(), end.red(), i, n), Step(start.green(), end.green(), i, n),
                      Step(start.blue(), end.blue(), i, n));
    };
    QPainter painter(&surface);
    if (mode == 0) {
        for (int i = 0; i <= n; ++i) {
            FillBox(painter, left, top + i, right, top + i + 1, colour(i));
        }
        return;
    }
    // Columns from firstShared on all span the same rows. Painted one pixel
    // wide each, they cost a span per pixel; instead their colours go into
    // one row that is copied onto each of those rows.
    const int firstShared = mode == 1 ? 0 : 7;
    const int sharedBottom = mode == 1 ? bottom : bottom - 2;
    for (int i = 0; i < std::min(firstShared, n + 1); ++i) {
        FillBox(painter, left + i, top + 5 - i, left + i + 1, bottom - 5 + i, colour(i));
    }
    if (firstShared > n) {
        return;
    }
    QImage strip(n + 1 - firstShared, 1, surface.format());
    {
        QPainter stripPainter(&strip);
        for (int i = firstShared; i <= n; ++i) {
            FillBox(stripPainter, i - firstShared, 0, i - firstShared + 1, 1, colour(i));
        }
    }
    for (int y = top; y < sharedBottom; ++y) {
        painter.drawImage(QPoint(left + firstShared, y), strip);
    }
}

QImage PaintClientGradient() {
    QImage gradient(ClientAreaSize, QImage::Format_ARGB32_Premultiplied);
    gradient.fill(Qt::transparent);
    GradientFill(gradient, ColorFromValue(Palette::Gold), ColorFromValue(Palette::Cream), 0, 0,
                 ClientAreaSize.width(), ClientAreaSize.height(), 2);
    return gradient;
}
