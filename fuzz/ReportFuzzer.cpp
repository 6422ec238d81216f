// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeReport on any answer to the report command, in every language.

#include "AnswerInput.h"
#include "data/reports/ReportDecoder.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/Language.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnswerInput input = ReadAnswerInput(data, size);
    std::string report;
    try {
        // The read sequence hands the report over without blanks.
        DecodeReport(input.asChannel ? StripSpaces(input.text) : input.text,
                     LanguageOfCode(input.language), report);
    } catch (const ConversionError&) {
        // A cut-off item or a number that does not convert: reported, not fatal.
    }
    return 0;
}
