// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/MinorUnits.h"

#include "util/LangeZahlen.h"
#include "util/WholeNumber.h"

#include <algorithm>

namespace {
// Magnitudes without leading zeros compare as numbers by length, then as text.
bool Smaller(const std::string& a, const std::string& b) {
    // Length decides first because text order alone would put "100" before "99".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// larger - smaller, both magnitudes, larger not below smaller.
std::string SubtractMagnitudes(const std::string& larger, const std::string& smaller) {
    std::string difference;
    int borrow = 0;
    // Works from the last digit upwards, so difference is built in reverse. 100 - 7: 0-7 borrows
    // and writes 3, 0-0-1 borrows and writes 9, 1-0-1 writes 0; "390" loses its final 0 and is
    // reversed to "93".
    for (std::size_t k = 0; k < larger.size(); ++k) {
        const int x = larger[larger.size() - 1 - k] - '0';
        const int y = k < smaller.size() ? smaller[smaller.size() - 1 - k] - '0' : 0;
        int digit = x - y - borrow;
        borrow = digit < 0 ? 1 : 0;
        digit += borrow * 10;
        difference += static_cast<char>('0' + digit);
    }
    // The leading zeros sit at the back until the reversal; one digit is kept so that equal
    // operands give "0".
    while (difference.size() > 1 && difference.back() == '0') {
        difference.pop_back();
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}
// magnitude with a "-" before it when negative. Inserted, not joined to a
// literal: g++ 12 at -O3 warns falsely on a literal joined to a string
// (-Wrestrict, GCC bug 105651).
std::string Signed(bool negative, std::string magnitude) {
    if (negative) {
        magnitude.insert(magnitude.begin(), '-');
    }
    return magnitude;
}
} // namespace

std::optional<std::string> UnitsFromMinorUnits(const std::string& digits, int fractionDigits) {
    const std::optional<std::string> shortest = ShortestInteger(digits);
    if (!shortest || fractionDigits < 0) {
        return std::nullopt;
    }
    const bool negative = shortest->front() == '-';
    std::string magnitude = negative ? shortest->substr(1) : *shortest;
    const auto fraction = static_cast<std::size_t>(fractionDigits);
    // Pads until one digit remains before the dot: "5" with 2 gets two zeros, becoming "005" and
    // then "0.05".
    if (magnitude.size() <= fraction) {
        magnitude.insert(0, fraction + 1 - magnitude.size(), '0');
    }
    if (fraction > 0) {
        magnitude.insert(magnitude.size() - fraction, 1, '.');
    }
    return Signed(negative, magnitude);
}

std::string SumOfWholeNumbers(const std::string& a, const std::string& b) {
    const bool negativeA = !a.empty() && a.front() == '-';
    const bool negativeB = !b.empty() && b.front() == '-';
    const std::string magnitudeA = negativeA ? a.substr(1) : a;
    const std::string magnitudeB = negativeB ? b.substr(1) : b;
    if (negativeA == negativeB) {
        // With equal signs the magnitudes add and keep the common sign; Addiere accepts digits
        // only, hence the stripped "-".
        return Signed(negativeA, TLangeZahlen().Addiere(magnitudeA, magnitudeB));
    }
    // With opposite signs the smaller magnitude is taken from the larger, whose sign wins: -5 and
    // 3 give -2. Equal magnitudes take the second branch and yield "0", which must stay unsigned.
    const bool aLarger = Smaller(magnitudeB, magnitudeA);
    const std::string magnitude = aLarger ? SubtractMagnitudes(magnitudeA, magnitudeB)
                                          : SubtractMagnitudes(magnitudeB, magnitudeA);
    const bool negative = magnitude != "0" && (aLarger ? negativeA : negativeB);
    return Signed(negative, magnitude);
}
