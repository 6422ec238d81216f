// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two answers with which a card that speaks T=0 withholds its data
// (ISO 7816-3 and -4): 61 xx, "xx bytes wait, fetch them with GET RESPONSE",
// and 6C xx, "wrong length, send the command again with Le = xx". Readers in
// TPDU mode and pcscd pass both on; the card channel answers them itself.

#include "card/CardConnector.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace t0 {
// The most GET RESPONSE rounds one command may take. The longest answer the
// program asks for is a short one of 256 bytes (Le 00), and a card hands out
// at least one byte per round; a card that answers 61 xx for ever is stopped
// here.
inline constexpr std::size_t MaxGetResponseRounds = 256;

// xx of an answer ending in 61 xx; none for any other answer.
std::optional<std::uint8_t> BytesWaiting(const Bytes& answer);
// xx of an answer ending in 6C xx; none for any other answer.
std::optional<std::uint8_t> ExactLength(const Bytes& answer);

// GET RESPONSE for length bytes (00 asks for 256).
Bytes GetResponse(std::uint8_t length);
// The command with Le = le: its Le byte replaced, or appended when it has
// none (no data and no Le, or data and no Le).
Bytes WithLe(const Bytes& command, std::uint8_t le);
} // namespace t0
