// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hex text of byte strings as the simulator reads them from profiles and
// writes them to its log: two digits per byte, blanks anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Pairs of hex digits, upper or lower case, blanks between or inside pairs
// ignored. Empty for an odd digit count or a character that is no hex digit.
std::optional<Bytes> ParseHexBytes(std::string_view text);

// "00 A4 04 00": upper case, single blanks, no trailing blank.
std::string HexText(const Bytes& bytes);
