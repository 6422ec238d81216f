// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeHashLength on any answer to GET DATA 01F3.

#include "AnswerInput.h"
#include "FuzzCheck.h"
#include "data/read/DataObjectReaders.h"
#include "data/store/CardData.h"
#include "util/ConversionError.h"

#include <cstddef>
#include <cstdint>

// Decodes the input into a freshly cleared CardData and accepts two outcomes: a ConversionError,
// or a HashLength text of one to three digits worth at most 255.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnswerInput input = ReadAnswerInput(data, size);
    CardData cardData;
    ClearCardData(cardData);
    try {
        DecodeHashLength(input.text, cardData);
    } catch (const ConversionError&) {
        return 0;
    }
    // One byte in decimal.
    const std::string& shown = cardData.HashLength;
    FUZZ_CHECK(!shown.empty() && shown.size() <= 3);
    FUZZ_CHECK(shown.find_first_not_of("0123456789") == std::string::npos);
    // Comes last: std::stoi throws on empty text, which the checks above rule out.
    FUZZ_CHECK(std::stoi(shown) <= 255);
    return 0;
}
