// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's client area as its background shows it: the gradient
// packed at build time (PaintClientGradient) on the window's colour, which
// comes from the desktop's palette and so is known only at run time.

#include <QColor>
#include <QImage>

// ClientAreaSize, in QImage::Format_RGB32.
QImage ClientBackground(const QColor& window);
