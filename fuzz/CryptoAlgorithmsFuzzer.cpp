// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeCryptoAlgorithms on any answer to GET DATA 01F4.

#include "AnswerInput.h"
#include "FuzzCheck.h"
#include "data/read/DataObjectReaders.h"
#include "data/store/CardData.h"
#include "util/ConversionError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnswerInput input = ReadAnswerInput(data, size);
    CardData cardData;
    ClearCardData(cardData);
    try {
        DecodeCryptoAlgorithms(input.text, cardData);
    } catch (const ConversionError&) {
        return 0;
    }
    // Three values in hex form, one blank between them.
    const std::string& shown = cardData.CryptoAlgorithms;
    FUZZ_CHECK(std::count(shown.begin(), shown.end(), ' ') == 2);
    FUZZ_CHECK(shown.find_first_not_of("0123456789ABCDEF ") == std::string::npos);
    return 0;
}
