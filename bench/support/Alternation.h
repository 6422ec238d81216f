// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two whole commands timed in turns, the benchmarks' way of measuring a
// process against its baseline in the same run.

#include "Ratios.h"

#include <string>
#include <vector>

// Runs a and b in turns, runs times each (their output to the file output),
// and sets their median seconds under their names in ratios, with an INFO
// line; false, with a line naming program, when one of them fails.
bool Alternate(const char* program, const std::string& nameA, const std::vector<std::string>& a,
               const std::string& nameB, const std::vector<std::string>& b, int runs,
               const std::string& output, Ratios& ratios);
