// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour of each VAT container's bars in the overview's Qt Charts chart:
// those the record's chart is drawn in (ContainerColourRgb), mid tones that
// stand out on a light and on a dark background alike.

#include <QColor>

#include <string>

// container: "1" to "6"; any other a neutral grey.
QColor ContainerColour(const std::string& container);
