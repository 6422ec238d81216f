#pragma once
// The month reports of a dump as a JSON array: one object per month, keys in
// a fixed order, amounts as integer tokens of any length written here, so no
// amount passes through a double on its way out.

#include "data/DecodedReport.h"

#include <string>
#include <vector>

// The array, its lines indented for the dump's top level ("  ").
std::string MonthReportsJson(const std::vector<BookedMonthReport>& reports);
