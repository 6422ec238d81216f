// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/read/DataObjectReaders.h"

#include "card/LogColour.h"
#include "data/reports/GetData.h"
#include "data/tree/CardItems.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"

#include <cstddef>

namespace {
// Fetches three data objects from the card and turns each response into text fields of CardData. A
// reader logs its heading, sends its command through GetData and, once that has succeeded, passes
// data.LastResponse to its Decode function, so the decoders rely on what the exchange left in that
// field. The months text is taken apart again by LoadMonths, so its shape has to match on both
// sides.
constexpr std::size_t AlgorithmItems = 3;
} // namespace

void DecodeHashLength(const std::string& response, CardData& data) {
    const ItemCursor items(StripSpaces(response));
    data.HashLength = std::to_string(items.Peek(2));
}

void DecodeCryptoAlgorithms(const std::string& response, CardData& data) {
    ItemCursor items(StripSpaces(response));
    data.CryptoAlgorithms.clear();
    for (std::size_t item = 0; item < AlgorithmItems; ++item) {
        // Taken before the blank is added, so a cut-off item leaves the values already read and no
        // trailing blank.
        const std::string value = HexForm(items.NextValue());
        if (item > 0) {
            data.CryptoAlgorithms += ' ';
        }
        data.CryptoAlgorithms += value;
    }
}

std::string DecodeBookedMonths(const std::string& response, CardData& data) {
    ItemCursor items(StripSpaces(response));
    const std::string firstMonth = items.NextValue();
    // LoadMonths cuts the hex form into four digits of year and two of month, which takes three
    // bytes: 20 24 01 gives "202401". A shorter item is refused before FirstMonth changes.
    if (firstMonth.size() < 3) {
        throw ConversionError("Erster Monat der Karte zu kurz");
    }
    data.FirstMonth = MonthForm(firstMonth);
    std::string months = HexForm(firstMonth);
    months += ':';
    // The bytes go in raw. The hex digits before the colon hold no colon themselves, so a byte 3A
    // in the list, a distance of 58 months, survives the split at the first colon.
    months += items.NextValue();
    return months;
}

bool ReadHashLength(CardAccess& card, CardData& data) {
    card.AddColoredLine("GET DATA Hash Length", LogColour::Blue);
    std::string response;
    if (!GetData(card, data, HashLengthCommand, response)) {
        return false;
    }
    DecodeHashLength(data.LastResponse, data);
    return true;
}

bool ReadCryptoAlgorithms(CardAccess& card, CardData& data) {
    card.AddColoredLine("GET DATA Cryptographic Algorithms", LogColour::Blue);
    std::string response;
    if (!GetData(card, data, CryptoAlgorithmsCommand, response)) {
        return false;
    }
    DecodeCryptoAlgorithms(data.LastResponse, data);
    return true;
}

void ReadBookedMonths(CardAccess& card, CardData& data, std::string& months) {
    card.AddColoredLine("Booked months", LogColour::Blue);
    std::string response;
    if (!GetData(card, data, BookedMonthsCommand, response)) {
        months.clear();
        return;
    }
    months = DecodeBookedMonths(data.LastResponse, data);
}
