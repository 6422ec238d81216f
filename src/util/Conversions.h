// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stateless conversions between the forms card values take: APDU text, raw
// bytes (each character one byte), packed BCD, decimal text and Base64 text.
// A nibble written as a character is the character 0x30 + nibble, so the
// nibbles A to F come out as ':' ';' '<' '=' '>' '?'.

#include <cstddef>
#include <string>

// The text without blanks (0x20); tabs, carriage returns and line feeds stay.
std::string StripSpaces(const std::string& text);

// Packs the low four bits of each character, two to a byte, high nibble first;
// an odd count pads the last low nibble with 0. Texts of any length are packed.
std::string DigitsToBcd(const std::string& digits);

// Signed packed BCD to its digit string: "-" first when the low nibble of the
// last byte is D; every low nibble C or D is left out, in any byte.
std::string BcdToSignedText(const std::string& bytes);

// Packed BCD to its digits, every nibble written, zero-padded on the left to
// at least four characters.
std::string BcdToDigits(const std::string& bytes);

// Big-endian bytes as a signed 32-bit integer in decimal; only the last four
// bytes count, no bytes give "0".
std::string BytesToInt(const std::string& bytes);

// Each byte as two upper-case hex digits followed by a blank (trailing blank
// included, unlike APDU text).
std::string BytesToHex(const std::string& bytes);

// Big-endian bytes as a signed 32-bit integer in decimal; leading zero bytes
// are allowed. Throws ConversionError for no bytes and for values of 2^32 or
// more.
std::string BytesToDecimal(const std::string& bytes);

// Number of characters Base64Encode writes for count bytes.
constexpr std::size_t Base64Length(std::size_t count) {
    return (count + 2) / 3 * 4;
}

// RFC 4648 Base64 with '=' padding into buffer, which must hold at least
// Base64Length(bytes.size()) characters; nothing else is written, not even a
// terminating zero. Returns the number of characters written.
std::size_t Base64Encode(const std::string& bytes, char* buffer);

// The same encoding as a text.
std::string Base64Encode(const std::string& bytes);
