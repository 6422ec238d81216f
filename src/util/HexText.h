// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// APDU text: the byte strings exchanged with the card written as hexadecimal
// text. Produced strictly ("90 00"), read leniently (lower case, extra blanks,
// a lone digit as a byte, any other character as the digit 0). The decoders
// of card data read digit pairs strictly instead and write digits unspaced.

#include <optional>
#include <string>

// The value 0 to 15 of a hexadecimal digit, 255 for any other character.
unsigned char HexDigitValue(char c);

// The byte that two hexadecimal digits of either case write, high digit
// first; none when either character is not a hexadecimal digit.
std::optional<unsigned char> HexPairValue(char high, char low);

// The bytes of an APDU text, each character of the result one byte.
std::string HexTextToBytes(const std::string& apduText);

// The APDU text of a byte string: two upper-case digits per byte, one blank
// between bytes and none after the last.
std::string BytesToHexText(const std::string& bytes);

// Bytes as hexadecimal digits: two upper-case digits per byte, no blanks.
std::string BytesToHexDigits(const std::string& bytes);
