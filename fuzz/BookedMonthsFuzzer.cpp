// SPDX-License-Identifier: GPL-3.0-or-later
// The booked months: DecodeBookedMonths on any answer to GET DATA 01F2, and
// LoadMonths turning the same answer, read through the card channel, into
// month nodes.

#include "AnswerInput.h"
#include "FuzzCheck.h"
#include "ReplayCard.h"
#include "data/read/CardReadSteps.h"
#include "data/read/DataObjectReaders.h"
#include "data/read/LoadMonths.h"
#include "data/store/CardData.h"
#include "data/tree/CardView.h"
#include "util/ConversionError.h"

#include <cstddef>
#include <cstdint>

namespace {

void Decode(const AnswerInput& input) {
    CardData cardData;
    ClearCardData(cardData);
    std::string months;
    try {
        months = DecodeBookedMonths(input.text, cardData);
    } catch (const ConversionError&) {
        return;
    }
    // MM/YYYY, then the first month's digits, ":" and the list.
    FUZZ_CHECK(cardData.FirstMonth.size() == 7 && cardData.FirstMonth[2] == '/');
    FUZZ_CHECK(months.find(':') != std::string::npos);
}

void Load(const AnswerInput& input) {
    Chunk answer(input.bytes.begin(), input.bytes.end());
    answer.push_back(0x90);
    answer.push_back(0x00);
    ReplayCard card({answer});
    CardView view;
    std::string summary;
    try {
        LoadMonths(card.Access(), view, summary, CardReadSteps{});
    } catch (const ConversionError&) {
        // The months' head is no date: reported, not fatal.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnswerInput input = ReadAnswerInput(data, size);
    Decode(input);
    if (input.asChannel) {
        Load(input);
    }
    return 0;
}
