// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour gradient behind the main window's controls, drawn as a run of
// one-pixel rows or columns. Mode 0 runs top to bottom, mode 1 left to right,
// mode 2 and more left to right with a slanted left edge. Right and bottom
// are exclusive, yet the last step lands on them: N + 1 rows or columns.

#include <QColor>
#include <QImage>
#include <QSize>

void GradientFill(QImage& surface, QColor start, QColor end, int left, int top, int right,
                  int bottom, int mode);

// The main window's client area, which the gradient fills.
inline constexpr QSize ClientAreaSize(652, 310);
// The client area's gradient, gold to cream with the slanted left edge, on a
// transparent ground: where it leaves the ground, the window's own colour
// shows. The build packs it (vennik-art, ProgramArtPixels.h).
QImage PaintClientGradient();
