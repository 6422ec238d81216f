// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardValues.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Converts between text, integers and the bytes the card sends: months and amounts as packed BCD,
// counts as big-endian numbers. The parsers check their text and give none for bad input, while
// the packing and adding functions rely on operands that already passed such a check. Months,
// amounts and digit runs all end in PackNibbles. Sums are formed in 64-bit integers and then
// padded back to the wider summand's width.
long long SignedValue(const Amount& amount) {
    const long long magnitude = std::stoll(amount.digits);
    return amount.negative ? -magnitude : magnitude;
}

// Takes an even count of characters 0-9 and upper-case A-F. An unpaired last character would be
// dropped, so callers pad or check the length first.
Bytes PackNibbles(const std::string& nibbles) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < nibbles.size(); i += 2) {
        const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
        bytes.push_back(static_cast<std::uint8_t>(value(nibbles[i]) << 4 | value(nibbles[i + 1])));
    }
    return bytes;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

Bytes YearMonth::Bcd() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", year % 10000, month % 100);
    return PackNibbles(text);
}

std::optional<YearMonth> ParseYearMonth(const std::string& text) {
    if (text.size() != 7 || text[4] != '-' || !AllDigits(text.substr(0, 4)) ||
        !AllDigits(text.substr(5, 2))) {
        return std::nullopt;
    }
    YearMonth ym{std::atoi(text.substr(0, 4).c_str()), std::atoi(text.substr(5, 2).c_str())};
    if (ym.month < 1 || ym.month > 12) {
        return std::nullopt;
    }
    return ym;
}

std::optional<YearMonth> YearMonthFromBcd(const Bytes& bcd) {
    if (bcd.size() != 3) {
        return std::nullopt;
    }
    int digits[6];
    for (int i = 0; i < 3; ++i) {
        digits[2 * i] = bcd[static_cast<std::size_t>(i)] >> 4;
        digits[2 * i + 1] = bcd[static_cast<std::size_t>(i)] & 0x0F;
    }
    // Digits are checked before the sum is built, because a nibble above 9 would carry into the
    // next place: 20 1A 05 would read as 2020-05.
    for (int d : digits) {
        if (d > 9) {
            return std::nullopt;
        }
    }
    YearMonth ym{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                 digits[4] * 10 + digits[5]};
    if (ym.month < 1 || ym.month > 12) {
        return std::nullopt;
    }
    return ym;
}

Bytes Amount::Bcd() const {
    // The sign takes a nibble of its own, so an even digit count needs the padding: 1234 becomes
    // "01234C", sent as 01 23 4C.
    std::string nibbles = digits + (negative ? 'D' : 'C');
    if (nibbles.size() % 2 != 0) {
        nibbles.insert(nibbles.begin(), '0');
    }
    return PackNibbles(nibbles);
}

std::optional<Amount> ParseAmount(const std::string& text) {
    Amount amount;
    amount.negative = !text.empty() && text[0] == '-';
    amount.digits = amount.negative ? text.substr(1) : text;
    // A lone "-" leaves no digits and is refused here. The length limit also keeps std::stoll in
    // SignedValue from overflowing.
    if (!AllDigits(amount.digits) || amount.digits.size() > MaxAmountDigits) {
        return std::nullopt;
    }
    return amount;
}

Amount AddAmounts(const Amount& a, const Amount& b) {
    const long long sum = SignedValue(a) + SignedValue(b);
    Amount result;
    result.negative = sum < 0;
    result.digits = std::to_string(sum < 0 ? -sum : sum);
    // Padding keeps the field width the card shows: -050 plus 0020 is -0030. A sum of zero comes
    // out positive.
    const std::size_t width = std::max(a.digits.size(), b.digits.size());
    if (result.digits.size() < width) {
        result.digits.insert(0, width - result.digits.size(), '0');
    }
    return result;
}

std::optional<Bytes> DigitsBcd(const std::string& digits) {
    if (!AllDigits(digits) || digits.size() % 2 != 0) {
        return std::nullopt;
    }
    return PackNibbles(digits);
}

unsigned long long NumberValue(const Bytes& number) {
    unsigned long long value = 0;
    for (std::uint8_t b : number) {
        value = value << 8 | b;
    }
    return value;
}

Bytes AddNumbers(const Bytes& a, const Bytes& b) {
    unsigned long long sum = NumberValue(a) + NumberValue(b);
    std::size_t width = std::max(a.size(), b.size());
    Bytes bytes;
    // The lowest byte is put in front first and higher ones before it, giving big-endian order. FF
    // plus 01 grows to 01 00, while 00 01 plus 01 stays two bytes as 00 02.
    while (sum != 0 || bytes.size() < width) {
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(sum & 0xFF));
        sum >>= 8;
    }
    return bytes;
}
