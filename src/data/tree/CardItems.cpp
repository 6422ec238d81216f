// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tree/CardItems.h"

#include "util/ControlEscapes.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/HexText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// Walks a response held as hex digits and turns item values into display text. The cursor counts
// bytes while the digits take two characters each, so Peek doubles the position. Reads go through
// Peek, and Skip and NextValue check the length before they move, so a throw leaves the cursor
// where it was. The form functions work on the bytes that NextValue returns and do not touch the
// cursor.
[[noreturn]] void CutOff() {
    throw ConversionError("Antwort der Karte zu kurz");
}
} // namespace

ItemCursor::ItemCursor(std::string digits) : digits_(std::move(digits)) {}

std::size_t ItemCursor::Remaining() const {
    // The division drops an odd last digit: five digits count as two bytes. The subtraction cannot
    // wrap, since the position grows only by amounts checked against this result.
    return digits_.size() / 2 - position_;
}

unsigned char ItemCursor::Peek(std::size_t offset) const {
    if (offset >= Remaining()) {
        CutOff();
    }
    const std::size_t at = 2 * (position_ + offset);
    const std::optional<unsigned char> byte = HexPairValue(digits_[at], digits_[at + 1]);
    if (!byte) {
        throw ConversionError("Antwort der Karte nicht hexadezimal");
    }
    return *byte;
}

void ItemCursor::Skip(std::size_t count) {
    if (count > Remaining()) {
        CutOff();
    }
    position_ += count;
}

std::string ItemCursor::NextValue() {
    const std::size_t length = Peek(1);
    // The two is for the tag and length bytes. For "8203010203" the length is 3, five bytes are
    // needed and present, and the value is 01 02 03.
    if (2 + length > Remaining()) {
        CutOff();
    }
    std::string value;
    value.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
        value.push_back(static_cast<char>(Peek(2 + k)));
    }
    position_ += 2 + length;
    return value;
}

std::string CharactersForm(const std::string& value, CardTextForm form) {
    return form == CardTextForm::ControlsEscaped ? EscapeControlsCp1252(value) : value;
}

std::string NumberForm(const std::string& value) {
    return BytesToDecimal(value);
}

std::string HexForm(const std::string& value) {
    return BytesToHexDigits(value);
}

// A short value is no error: the month is a text, not a number, and the
// fields after it are still worth showing.
std::string MonthForm(const std::string& value) {
    const std::string digits = HexForm(value);
    const auto part = [&digits](std::size_t first, std::size_t count) {
        // substr throws when its start lies beyond the end, so the start is limited to the size
        // and a short value gives an empty part.
        return digits.substr(std::min(first, digits.size()), count);
    };
    // The bytes 20 24 05 give the digits "202405" and so "05/2024".
    return part(4, 2) + "/" + part(0, 4);
}
