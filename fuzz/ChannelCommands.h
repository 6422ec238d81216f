// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands the channel target sends, one of each form of a short APDU,
// in the order of the target's byte 0; the seed corpus uses the same.

#include <array>

inline constexpr std::array<const char*, 5> ChannelCommands = {
    // CLA INS P1 P2 Le: GET DATA of the status.
    "00 CA 01 F1 00",
    // CLA INS P1 P2 Lc data: SELECT of the QOR application.
    "00 A4 04 00 08 D2 76 00 01 48 51 4F 52",
    // READ BINARY of a page of the certificate.
    "00 B0 00 00 00",
    // CLA INS P1 P2 Lc data Le: the report over 10/2024 to 02/2025.
    "80 42 03 00 14 CD 04 20 25 03 14 CE 02 09 30 D0 03 20 24 10 D1 03 20 25 02 00",
    // CLA INS P1 P2 alone.
    "00 A4 04 00",
};
