// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the card's answer to the report command into the multi-line display
// text of the interface language and, in the same walk, into its values.
// Only the first MaxReportBytes bytes of an answer are decoded, and nothing
// outside the decoded bytes is ever read.

#include "data/reports/DecodedReport.h"
#include "data/tree/CardItems.h"
#include "util/Language.h"

#include <cstddef>
#include <string>

constexpr std::size_t MaxReportBytes = 1024;

// response: the answer as hex text without blanks (a final odd digit is
// ignored); the labels are language's, the tax payer is in textForm. report
// is emptied, then filled line by line. Throws ConversionError for a pair
// that is not hexadecimal, an empty or too long number, and an item that the
// answer cuts off; report then holds the lines completed before it. Returns
// the values of the lines written.
DecodedReport DecodeReport(const std::string& response, Language language, std::string& report,
                           CardTextForm textForm = CardTextForm::AsRead);
