// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/ClientBackground.h"

#include "app/look/ProgramArtPixels.h"

#include <cstring>

// Unpacks the gradient row by row into an image without transparency, putting the window's colour
// wherever a packed pixel has alpha 0.
QImage ClientBackground(const QColor& window) {
    const PackedRows& packed = PackedClientGradient;
    QImage background(packed.width, packed.height, QImage::Format_RGB32);
    const QRgb ground = window.rgb();
    for (int y = 0; y < packed.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(background.scanLine(y));
        // Most rows repeat the one above: copied, not composed again.
        if (y > 0 && packed.rowOf[y] == packed.rowOf[y - 1]) {
            // The row above is already composed, ground colour included, so its finished pixels
            // can be taken as they are.
            std::memcpy(line, background.constScanLine(y - 1), packed.width * sizeof(QRgb));
            continue;
        }
        // rowOf holds the number of a distinct row, not a pixel offset, hence the factor width.
        const std::uint32_t* pixels = packed.rows + packed.rowOf[y] * packed.width;
        for (int x = 0; x < packed.width; ++x) {
            line[x] = qAlpha(pixels[x]) == 0 ? ground : pixels[x];
        }
    }
    return background;
}
