// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExactNumbers.h"

#include <algorithm>

namespace {
// Digits least significant first, so carries run forward.
std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// Empty or all-zero text becomes "0", so zero has a single spelling; Compare and the defaulted
// operator== both rely on that.
std::string Trimmed(std::string magnitude) {
    const std::size_t first = magnitude.find_first_not_of('0');
    return first == std::string::npos ? "0" : magnitude.substr(first);
}

// Needs magnitudes without leading zeros: the longer one is then the larger ("99" is below "100"),
// and at equal length text order is number order.
int Compare(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    const std::string x = Reversed(a);
    const std::string y = Reversed(b);
    std::string sum;
    int carry = 0;
    // A carry left after the longest number still needs its own digit: 99 + 1 gives 0, 0, then 1.
    for (std::size_t k = 0; k < std::max(x.size(), y.size()) || carry != 0; ++k) {
        const int digit = (k < x.size() ? x[k] - '0' : 0) + (k < y.size() ? y[k] - '0' : 0) + carry;
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return Trimmed(Reversed(sum));
}

// a - b for magnitudes with a not below b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    const std::string x = Reversed(a);
    const std::string y = Reversed(b);
    std::string difference;
    int borrow = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        // For 100 - 1 the digits come out as 9, 9, 0, least significant first; Trimmed drops the
        // zero that ends up in front.
        int digit = (x[k] - '0') - (k < y.size() ? y[k] - '0' : 0) - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference += static_cast<char>('0' + digit + 10 * borrow);
    }
    return Trimmed(Reversed(difference));
}
} // namespace

std::string ExactNumber::Text() const {
    return (negative ? "-" : "") + magnitude;
}

std::optional<ExactNumber> ReadExactNumber(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = text.substr(negative ? 1 : 0);
    // A lone "-" leaves no digits, and a second sign is not a digit, so both are refused.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    ExactNumber number{negative, Trimmed(digits)};
    // "-0" and "-000" read as plain zero, which keeps equality by fields valid.
    number.negative = negative && number.magnitude != "0";
    return number;
}

ExactNumber operator+(const ExactNumber& a, const ExactNumber& b) {
    if (a.negative == b.negative) {
        return {a.negative, AddMagnitudes(a.magnitude, b.magnitude)};
    }
    const int order = Compare(a.magnitude, b.magnitude);
    // The default value is the unsigned zero; keeping either operand's sign could yield "-0".
    if (order == 0) {
        return {};
    }
    // The larger magnitude gives the sign and goes first, as SubtractMagnitudes requires: 5 + -8
    // is -(8 - 5) = -3.
    return order > 0 ? ExactNumber{a.negative, SubtractMagnitudes(a.magnitude, b.magnitude)}
                     : ExactNumber{b.negative, SubtractMagnitudes(b.magnitude, a.magnitude)};
}

ExactNumber operator-(const ExactNumber& a, const ExactNumber& b) {
    ExactNumber negated = b;
    // Zero stays unsigned when negated; 5 - -3 becomes 5 + 3.
    negated.negative = !b.negative && b.magnitude != "0";
    return a + negated;
}
