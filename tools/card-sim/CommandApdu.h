// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ISO 7816-4 short command APDU taken apart. Extended lengths are not
// spoken by the card, so an Lc byte of 00 is a wrong length.

#include "HexBytes.h"

#include <optional>

struct CommandApdu {
    std::uint8_t cla = 0;
    std::uint8_t ins = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    Bytes data;
    // Expected length; Le 00 is 256. None when the command carries no Le.
    std::optional<int> le;

    int P1P2() const { return p1 << 8 | p2; }
};

// None for fewer than four bytes, an Lc of 00 or an Lc that does not match
// the command's length: the card answers those with 67 00.
std::optional<CommandApdu> ParseCommandApdu(const Bytes& command);
