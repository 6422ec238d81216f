// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The GET DATA objects 01F2 booked months, 01F3 hash length and 01F4
// cryptographic algorithms. Each Decode function works on a response text
// alone; each reader logs its heading, exchanges and decodes. A cut-off item
// raises ConversionError after what is complete has been stored.

#include "card/CardAccess.h"
#include "data/store/CardData.h"

#include <string>

inline constexpr const char* BookedMonthsCommand = "00 CA 01 F2 00";
inline constexpr const char* HashLengthCommand = "00 CA 01 F3 00";
inline constexpr const char* CryptoAlgorithmsCommand = "00 CA 01 F4 00";

// Byte 2 in decimal into HashLength.
void DecodeHashLength(const std::string& response, CardData& data);
// The first three values in hex form, one blank between them, into
// CryptoAlgorithms.
void DecodeCryptoAlgorithms(const std::string& response, CardData& data);
// FirstMonth from item 1; returns the months text: item 1's hex digits, ":",
// then one character per byte of item 2 whose code is that byte.
std::string DecodeBookedMonths(const std::string& response, CardData& data);

// False when the exchange failed; the field keeps its text then.
bool ReadHashLength(CardAccess& card, CardData& data);
bool ReadCryptoAlgorithms(CardAccess& card, CardData& data);
// months receives the months text, or the empty text when the exchange
// failed (FirstMonth unchanged then).
void ReadBookedMonths(CardAccess& card, CardData& data, std::string& months);
