// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/MonthPeriod.h"

#include <algorithm>

namespace {
// Turns "MM/YYYY" texts into month counts and compares these with a period's inclusive bounds.
bool Digits(std::string::const_iterator begin, std::string::const_iterator end) {
    return std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

std::optional<int> MonthCount(const std::string& month) {
    // The size is tested first, so month[2] and the iterator offsets are used only on seven
    // characters.
    const bool shape = month.size() == 7 && month[2] == '/' &&
                       Digits(month.begin(), month.begin() + 2) &&
                       Digits(month.begin() + 3, month.end());
    if (!shape) {
        return std::nullopt;
    }
    const int number = std::stoi(month.substr(0, 2));
    if (number < 1 || number > 12) {
        return std::nullopt;
    }
    // 12/2023 gives 2023 * 12 + 11 = 24287 and 01/2024 gives 24288, so neighbouring months differ
    // by one across the year's end.
    return std::stoi(month.substr(3)) * 12 + number - 1;
}

bool MonthPeriod::Contains(const std::string& month) const {
    if (Open()) {
        return true;
    }
    const std::optional<int> count = MonthCount(month);
    return count && (!first || *count >= *first) && (!last || *count <= *last);
}
