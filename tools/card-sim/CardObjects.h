// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's data objects as bytes: runs of items of one tag byte, one length
// byte and the value. The reading program examines only some tags (D5 in the
// status; D2, D3, CB, D9, DD, DE and E1 to E9 in the report); the others are
// this card's own choice.

#include "CardProfile.h"

namespace tag {
inline constexpr std::uint8_t LifeCycle = 0xC1;
inline constexpr std::uint8_t Version = 0xC2;
inline constexpr std::uint8_t TaxPayerId = 0xC3;
inline constexpr std::uint8_t ModuleNumber = 0xC4;
inline constexpr std::uint8_t SerialNumber = 0xC5;
inline constexpr std::uint8_t CurrencyCode = 0xC6;
inline constexpr std::uint8_t CountryCode = 0xD5;
inline constexpr std::uint8_t LastMonth = 0xC7;
inline constexpr std::uint8_t TransactionSeq = 0xC8;
inline constexpr std::uint8_t ReportSeq = 0xC9;
inline constexpr std::uint8_t LastDailyClosing = 0xCA;
inline constexpr std::uint8_t LastTransaction = 0xCB;
inline constexpr std::uint8_t ReportDate = 0xCD;
inline constexpr std::uint8_t ReportTime = 0xCE;
inline constexpr std::uint8_t FirstMonth = 0xD0;
inline constexpr std::uint8_t LastMonthOfRange = 0xD1;
inline constexpr std::uint8_t FirstSeq = 0xD2;
inline constexpr std::uint8_t LastSeq = 0xD3;
inline constexpr std::uint8_t MonthDistances = 0xD4;
inline constexpr std::uint8_t HashLength = 0xD6;
inline constexpr std::uint8_t Turnover = 0xD7;
inline constexpr std::uint8_t Transactions = 0xD8;
inline constexpr std::uint8_t NegativeTurnover = 0xD9;
inline constexpr std::uint8_t VatRate = 0xDA;
inline constexpr std::uint8_t Algorithm = 0xDB;
inline constexpr std::uint8_t Overflow = 0xDD;
inline constexpr std::uint8_t RateChange = 0xDE;
inline constexpr std::uint8_t VatContainer1 = 0xE1;
inline constexpr std::uint8_t Agency = 0xE7;
inline constexpr std::uint8_t DeliveryNote = 0xE8;
inline constexpr std::uint8_t Training = 0xE9;
} // namespace tag

// Appends tag, length and value; values are kept to 255 bytes by the profile.
void AppendItem(Bytes& out, std::uint8_t itemTag, const Bytes& value);

// GET DATA 01F1: life cycle, version, tax payer, module number, serial
// number, currency, the country only when the profile has one, last booked
// month, transaction and daily-closing sequence counters.
Bytes StatusObject(const CardStatus& status);
// GET DATA 01F2: the first booked month, then one byte per booked month, its
// distance in months from the first.
Bytes BookedMonthsObject(const YearMonth& first, const std::vector<BookedMonth>& months);
// GET DATA 01F3.
Bytes HashLengthObject(std::uint8_t hashLength);
// GET DATA 01F4: one item per algorithm value.
Bytes CryptoAlgorithmsObject(const std::vector<Bytes>& algorithms);
// The one record of a key file: two bytes of template, then each part with
// a length byte that counts one byte of 00 before the part.
Bytes KeyRecordBytes(const KeyRecord& key);
