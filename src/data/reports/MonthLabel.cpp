// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MonthLabel.h"

#include "util/ConversionError.h"

#include <cstdio>

// Writes month labels in fixed columns and cuts them apart again by position, so the format here
// and the offsets in the readers have to change together. Each reader checks the length before it
// cuts.
std::string MonthLabel(int distance, int baseMonth, int baseYear) {
    const int m = baseMonth + distance;
    // Counting from m - 1 keeps December in its own year: base 11/2023 with distance 1 gives m 12
    // and k 0, with distance 2 m 13, k 1 and "+  2 | 01/2024".
    const int k = static_cast<int>((m - 1) / 12.0);
    char label[64];
    std::snprintf(label, sizeof label, "+%3d | %02d/%04d", distance, m - 12 * k, baseYear + k);
    return label;
}

namespace {
void RequireLabel(const std::string& label) {
    if (label.size() != MonthLabelLength) {
        throw ConversionError("Monatsbezeichnung ohne Jahr und Monat: " + label);
    }
}
} // namespace

std::string MonthKey(const std::string& label) {
    RequireLabel(label);
    return label.substr(10, 4) + label.substr(7, 2);
}

std::string LabelMonth(const std::string& label) {
    RequireLabel(label);
    return label.substr(7);
}

int LabelDistance(const std::string& label) {
    RequireLabel(label);
    const std::string distance = label.substr(1, 3);
    // Skips the padding, so "  7" gives 7; a blank after a digit is refused.
    const std::size_t first = distance.find_first_not_of(' ');
    if (first == std::string::npos ||
        distance.find_first_not_of("0123456789", first) != std::string::npos) {
        throw ConversionError("Monatsbezeichnung ohne Abstand: " + label);
    }
    return std::stoi(distance.substr(first));
}
