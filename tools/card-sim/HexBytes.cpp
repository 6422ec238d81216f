// SPDX-License-Identifier: GPL-3.0-or-later
#include "HexBytes.h"

#include "util/HexText.h"

// Turns hex text into bytes and back. The parser holds the first digit of a pair until the second
// arrives, which is why blanks may fall inside a pair.
std::optional<Bytes> ParseHexBytes(std::string_view text) {
    Bytes bytes;
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            continue;
        }
        const int value = HexDigitValue(c);
        if (value > 15) {
            return std::nullopt;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    // A digit still waiting here means an odd count.
    if (high >= 0) {
        return std::nullopt;
    }
    return bytes;
}

std::string HexText(const Bytes& bytes) {
    return BytesToHexText(std::string(bytes.begin(), bytes.end()));
}
