// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole numbers as decimal text for the targets' own checks, written apart
// from the program's digit arithmetic so a fault there cannot hide in both:
// a number is a sign and a magnitude without leading zeros, added digit by
// digit, never through a binary number.

#include <optional>
#include <string>

struct ExactNumber {
    bool negative = false;
    std::string magnitude = "0"; // decimal digits, no leading zeros
    bool operator==(const ExactNumber&) const = default;
    // "-123", "0".
    std::string Text() const;
};

// text: an optional "-" and at least one decimal digit, leading zeros
// allowed; none for anything else.
std::optional<ExactNumber> ReadExactNumber(const std::string& text);

ExactNumber operator+(const ExactNumber& a, const ExactNumber& b);
ExactNumber operator-(const ExactNumber& a, const ExactNumber& b);
