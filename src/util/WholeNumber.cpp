// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/WholeNumber.h"

namespace {
constexpr char LargestExactInDouble[] = "9007199254740991"; // 2^53 - 1
// sizeof also counts the terminating null character, hence the subtraction, leaving 16 digits.
constexpr std::size_t LargestExactDigits = sizeof LargestExactInDouble - 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<std::string> ShortestInteger(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // Catches both the empty text and a lone "-".
    if (first == text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = first; k < text.size(); ++k) {
        if (!IsDigit(text[k])) {
            return std::nullopt;
        }
    }
    // Searching from first skips the sign. Finding nothing means all zeros, and returning "0"
    // drops any "-".
    const std::size_t significant = text.find_first_not_of('0', first);
    if (significant == std::string::npos) {
        return "0";
    }
    std::string shortest = negative ? "-" : "";
    shortest.append(text, significant, std::string::npos);
    return shortest;
}

// Relies on the shortest form: leading zeros would inflate the length and make a small number look
// too large. The sign is removed because the range is symmetric.
bool ExactInDouble(const std::string& shortest) {
    const std::string magnitude =
        !shortest.empty() && shortest[0] == '-' ? shortest.substr(1) : shortest;
    // Same length: digit strings compare like the numbers they stand for.
    return magnitude.size() < LargestExactDigits ||
           (magnitude.size() == LargestExactDigits && magnitude <= LargestExactInDouble);
}
