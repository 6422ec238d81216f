// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours of the card monitor's lines: colour values with red in the lowest
// byte, green in the next and blue in the third.

#include <cstdint>
#include <optional>

namespace LogColour {
inline constexpr std::uint32_t Blue = 0xFF0000;   // headings of operations
inline constexpr std::uint32_t Maroon = 0x000080; // scan progress and card events
inline constexpr std::uint32_t Red = 0x0000FF;    // scan failures
inline constexpr std::uint32_t Black = 0x000000;  // the result line of an exchange
} // namespace LogColour

// A line's colour; no value means the log font's own colour, which plain
// lines such as the command line of an exchange take.
using LineColour = std::optional<std::uint32_t>;
