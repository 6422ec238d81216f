// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a saved window picture was drawn: the colours of every third pixel
// of every third row. A drawn main window has well over a hundred (gradient,
// card picture, text); a blank one a handful.

#include <QImage>
#include <QSet>

inline int SampledColours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}
