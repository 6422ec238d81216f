// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/HexText.h"

#include <array>

namespace {
constexpr char UpperDigits[] = "0123456789ABCDEF";
// Lies outside 0 to 15, so it cannot be mistaken for a digit's value.
constexpr unsigned char NoDigit = 255;

// A table rather than comparisons: answers mix digits and letters at random,
// so the branches of comparisons often go the wrong way.
constexpr std::array<unsigned char, 256> DigitValues = [] {
    // Filled at compile time; every entry not set below stays NoDigit.
    std::array<unsigned char, 256> values{};
    values.fill(NoDigit);
    for (unsigned char k = 0; k < 10; ++k) {
        values['0' + k] = k;
    }
    for (unsigned char k = 0; k < 6; ++k) {
        values['A' + k] = static_cast<unsigned char>(10 + k);
        values['a' + k] = static_cast<unsigned char>(10 + k);
    }
    return values;
}();

std::string HexDigits(const std::string& bytes, bool blanks) {
    if (bytes.empty()) {
        return {};
    }
    // Sized once and filled by place: the monitor's and the read file's
    // hex text of every answer passes through here.
    const std::size_t step = blanks ? 3 : 2;
    std::string text(bytes.size() * step - (blanks ? 1 : 0), ' ');
    char* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out[0] = UpperDigits[b >> 4];
        out[1] = UpperDigits[b & 0x0F];
        out += step;
    }
    return text;
}
} // namespace

unsigned char HexDigitValue(char c) {
    // The cast keeps the index within 0 to 255 where char is signed.
    return DigitValues[static_cast<unsigned char>(c)];
}

std::optional<unsigned char> HexPairValue(char high, char low) {
    const unsigned char h = HexDigitValue(high);
    const unsigned char l = HexDigitValue(low);
    // Checked before the values are joined, as 255 would otherwise spill into the other digit's
    // bits.
    if (h == NoDigit || l == NoDigit) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(h << 4 | l);
}

std::string HexTextToBytes(const std::string& apduText) {
    std::string bytes;
    // Single digits between blanks give the most bytes for their length: "1 2 3" has 5 characters
    // and gives 3 bytes, which 5 / 2 + 1 covers.
    bytes.reserve(apduText.size() / 2 + 1);
    unsigned value = 0;
    int digits = 0;
    for (const char c : apduText) {
        if (c == ' ') {
            // A blank ends the pending byte, so a lone digit is a byte by itself.
            if (digits > 0) {
                bytes += static_cast<char>(value);
            }
            // Starts afresh even when no digit was pending, so several blanks in a row add
            // nothing.
            value = 0;
            digits = 0;
            continue;
        }
        const unsigned char d = HexDigitValue(c);
        // A character that is no digit still takes a digit's place: "9G" gives the byte 90.
        value = (value * 16 + (d == NoDigit ? 0 : d)) % 256;
        // Two digits complete a byte without a blank, so "9000" and "90 00" give the same bytes.
        if (++digits == 2) {
            bytes += static_cast<char>(value);
            value = 0;
            digits = 0;
        }
    }
    // The end of the text closes a pending digit as a blank does: "90 1" gives 90 01.
    if (digits > 0) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string BytesToHexText(const std::string& bytes) {
    return HexDigits(bytes, true);
}

std::string BytesToHexDigits(const std::string& bytes) {
    return HexDigits(bytes, false);
}
