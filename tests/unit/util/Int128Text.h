// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal text of a 128-bit value: the independent reference for the digit
// arithmetic.

#include <string>

inline std::string DecimalOf(unsigned __int128 value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}
