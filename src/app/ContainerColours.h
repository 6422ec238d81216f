#pragma once
// The colour of each VAT container's bars, the same in the overview's chart
// and in the printed record: mid tones that stand out on a light and on a
// dark background alike.

#include <QColor>

#include <string>

// container: "1" to "6"; any other a neutral grey.
QColor ContainerColour(const std::string& container);
