// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values as the card stores them: months and amounts in packed BCD, numbers
// as unsigned big-endian bytes.

#include "HexBytes.h"

#include <optional>
#include <string>

struct YearMonth {
    int year = 0;
    int month = 0;

    // Months since year 0, so that distances and order are plain arithmetic.
    int Index() const { return year * 12 + month - 1; }
    // Three bytes: two of year, one of month (2012-05 is 20 12 05).
    Bytes Bcd() const;
    bool operator==(const YearMonth&) const = default;
};

// "2024-03"; none for anything else or a month outside 1 to 12.
std::optional<YearMonth> ParseYearMonth(const std::string& text);
// The inverse of YearMonth::Bcd; none when a nibble is no decimal digit.
std::optional<YearMonth> YearMonthFromBcd(const Bytes& bcd);

// A signed amount with its digits as written, leading zeros kept.
struct Amount {
    bool negative = false;
    std::string digits;

    // Signed packed BCD: the digits, then sign nibble C or D, with a "0" in
    // front when that leaves half a byte (-01234 is 01 23 4D).
    Bytes Bcd() const;
};

// 15 digits keep the sum of 256 months exact in 64 bits.
inline constexpr std::size_t MaxAmountDigits = 15;
// Digits with an optional leading "-", 1 to MaxAmountDigits digits.
std::optional<Amount> ParseAmount(const std::string& text);
// The sum, written with as many digits as the wider summand, more if needed.
Amount AddAmounts(const Amount& a, const Amount& b);

// Packed BCD of an even number of decimal digits ("1900" is 19 00); none otherwise.
std::optional<Bytes> DigitsBcd(const std::string& digits);

// 6 bytes keep the sum of 256 months exact in 64 bits.
inline constexpr std::size_t MaxCountBytes = 6;
// Unsigned big-endian number of at most MaxCountBytes bytes.
unsigned long long NumberValue(const Bytes& number);
// The sum of two such numbers, as wide as the wider one, wider if needed.
Bytes AddNumbers(const Bytes& a, const Bytes& b);
