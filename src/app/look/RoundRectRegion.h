// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rounded outline of the panels as a region of whole pixels: a rectangle
// whose corners are quarter ellipses. The build packs it at the main
// window's panel size (vennik-art, ProgramArtPixels.h); RoundPanels uses the
// packed one there and this drawing for any other size.

#include <QRegion>
#include <QSize>

// The main window's panel, and the corners of every panel: 10 wide, 20 high.
inline constexpr QSize PanelBox(458, 289);
inline constexpr QSize PanelCorners(10, 20);

// The rounded rectangle from (0, 0) to (width, height), exclusive.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight);
// A panel's outline at size, with PanelCorners.
QRegion DrawPanelOutline(QSize size);
