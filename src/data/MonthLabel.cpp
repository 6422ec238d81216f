/*
 * Builds the fixed-width label of a month counted from a base month, and cuts a sortable
 * year-and-month key back out of such a label.
 */
#include "data/MonthLabel.h"

#include "util/ConversionError.h"

#include <cstdio>

std::string MonthLabel(int distance, int baseMonth, int baseYear) {
    const int m = baseMonth + distance;
    // Subtracting 1 keeps December in its own year: month 11 of 2024 plus 3 gives m = 14, k = 1
    // and "+  3 | 02/2025", whose key is "202502".
    const int k = static_cast<int>((m - 1) / 12.0);
    char label[64];
    std::snprintf(label, sizeof label, "+%3d | %02d/%04d", distance, m - 12 * k, baseYear + k);
    return label;
}

std::string MonthKey(const std::string& label) {
    if (label.size() != MonthLabelLength) {
        throw ConversionError("Monatsbezeichnung ohne Jahr und Monat: " + label);
    }
    return label.substr(10, 4) + label.substr(7, 2);
}
