// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ISO 7816-4 status words the card answers with.

#include <cstdint>

namespace sw {
inline constexpr std::uint16_t Ok = 0x9000;
inline constexpr std::uint16_t EndOfFile = 0x6282;
inline constexpr std::uint16_t WrongLength = 0x6700;
inline constexpr std::uint16_t IncompatibleFile = 0x6981;
// GET RESPONSE with nothing waiting.
inline constexpr std::uint16_t ConditionsNotSatisfied = 0x6985;
// No current elementary file.
inline constexpr std::uint16_t CommandNotAllowed = 0x6986;
inline constexpr std::uint16_t WrongData = 0x6A80;
inline constexpr std::uint16_t FileNotFound = 0x6A82;
inline constexpr std::uint16_t RecordNotFound = 0x6A83;
inline constexpr std::uint16_t WrongP1P2 = 0x6A86;
inline constexpr std::uint16_t DataNotFound = 0x6A88;
inline constexpr std::uint16_t OffsetOutsideFile = 0x6B00;
inline constexpr std::uint16_t InsNotSupported = 0x6D00;
inline constexpr std::uint16_t ClaNotSupported = 0x6E00;
inline constexpr std::uint16_t NoPreciseDiagnosis = 0x6F00;
} // namespace sw
