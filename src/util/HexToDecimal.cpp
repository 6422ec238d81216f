// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/HexToDecimal.h"

#include "util/ConversionError.h"
#include "util/HexText.h"
#include "util/LangeZahlen.h"

namespace {

std::string DigitValueText(char c) {
    const unsigned char value = HexDigitValue(c);
    if (value > 15) {
        throw ConversionError::NotAnInteger(std::string("$") + c);
    }
    return std::to_string(value);
}

} // namespace

std::string HexToDecimal(const std::string& hex) {
    if (hex.empty()) {
        throw ConversionError::NotAnInteger("$");
    }
    const TLangeZahlen zahlen;
    const std::size_t m = hex.size();
    std::string result = DigitValueText(hex[m - 1]);
    // Sum of digit × 16^weight, the weight counting up from the last but one digit.
    for (std::size_t w = 1; w < m; ++w) {
        result = zahlen.Addiere(
            result, zahlen.MalPotenz16(DigitValueText(hex[m - 1 - w]), static_cast<int>(w)));
    }
    return result;
}
