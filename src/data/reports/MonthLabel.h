// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Month node labels: "+", the distance from the first booked month right-
// aligned in three characters, " | ", the month MM, "/" and the year YYYY,
// fourteen characters in all. MonthKey reads YYYYMM back from them, the
// others the month and the distance.

#include <cstddef>
#include <string>

inline constexpr std::size_t MonthLabelLength = 14;

// The year is written with at least four digits, so a year below 1000 still
// gives a label MonthKey can read.
std::string MonthLabel(int distance, int baseMonth, int baseYear);

// Characters 11 to 14 and 8 to 9 (counted from 1) of a label: YYYYMM.
// ConversionError for a text that is not fourteen characters long.
std::string MonthKey(const std::string& label);

// Characters 8 to 14 of a label: "MM/YYYY". ConversionError for a text that
// is not fourteen characters long.
std::string LabelMonth(const std::string& label);

// Characters 2 to 4 of a label, the distance. ConversionError for a text that
// is not fourteen characters long or holds no number there.
int LabelDistance(const std::string& label);
