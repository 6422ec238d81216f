// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A status object 01F1 as a card sends it, item by item, for the reader tests.

#include <string>
#include <vector>

inline const std::vector<std::string> StatusItems = {
    "C1 01 03",                   // life cycle (three bytes taken whole)
    "C2 03 31 2E 30",             // version 1.0
    "C3 07 41 54 55 31 32 33 34", // tax payer ATU1234
    "C4 01 2A",                   // module number 42
    "C5 02 0A 1B",                // serial number 0A1B
    "C6 02 03 D2",                // currency 978
    "D5 01 28",                   // country 40
    "C7 03 20 12 05",             // last booked month 05/2012
    "C8 04 00 00 01 00",          // transaction sequence 256
    "C9 04 FF FF FF FF",          // daily-closing sequence -1
};

// The items joined, leaving out the one at skip (-1: none).
inline std::string StatusText(int skip = -1) {
    std::string text;
    for (int i = 0; i < static_cast<int>(StatusItems.size()); ++i) {
        if (i == skip) {
            continue;
        }
        text += (text.empty() ? "" : " ") + StatusItems[static_cast<std::size_t>(i)];
    }
    return text;
}
