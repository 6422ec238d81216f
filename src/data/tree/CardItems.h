// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's data objects are runs of items: one tag byte, one length byte
// and that many value bytes. ItemCursor walks such a response (APDU text,
// blanks removed) and never reads past its end: an item cut off raises a
// ConversionError. The value forms turn value bytes into display text.

#include <cstddef>
#include <string>

class ItemCursor {
public:
    // digits: the response's hexadecimal digits without blanks.
    explicit ItemCursor(std::string digits);

    // Whole bytes not yet taken.
    std::size_t Remaining() const;
    // The byte at offset from the cursor, which stays where it is.
    unsigned char Peek(std::size_t offset) const;
    void Skip(std::size_t count);
    // The next item's value bytes (each character one byte); the cursor moves
    // past the item.
    std::string NextValue();

private:
    std::string digits_;
    std::size_t position_ = 0; // in bytes
};

// How the texts a card holds as characters (its version, the tax payer) reach
// the store and the panels: as read, which the viewer shows, or with their
// control characters escaped, for vennik-dump's text, where a line break of
// the card would pass for a line of the dump's and an escape sequence would
// reach the terminal.
enum class CardTextForm { AsRead, ControlsEscaped };

// Each value byte as one Windows-1252 character, in form.
std::string CharactersForm(const std::string& value, CardTextForm form = CardTextForm::AsRead);
// Unsigned big-endian, shown as a signed 32-bit decimal; ConversionError for
// an empty value or more than four significant bytes.
std::string NumberForm(const std::string& value);
// Upper-case hex digits without blanks.
std::string HexForm(const std::string& value);
// Packed BCD year and month as MM/YYYY: the fifth and sixth hex digits, "/",
// the first four, each as far as the value holds them ("/", "/YY", "/YYYY"
// for fewer than three bytes).
std::string MonthForm(const std::string& value);
