// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeStatus on any answer to GET DATA 01F1, in every language.

#include "AnswerInput.h"
#include "data/read/StatusReader.h"
#include "data/store/CardData.h"
#include "util/ConversionError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnswerInput input = ReadAnswerInput(data, size);
    CardData cardData;
    ClearCardData(cardData);
    try {
        DecodeStatus(input.text, LanguageOfCode(input.language), cardData);
    } catch (const ConversionError&) {
        // A cut-off item or a number that does not convert: reported, not fatal.
    }
    return 0;
}
