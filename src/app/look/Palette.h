// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/look: how the windows look: colours, panels, the program's drawing,
// labels, captions and the roles a screen reader announces.
//
// The window palette of three yellow tones, as colour values with red in the
// lowest byte, and the conversion of such a value (the palette's or a card
// monitor line's) to the colour the toolkit paints with.

#include <QColor>

#include <cstdint>

namespace Palette {
inline constexpr std::uint32_t Gold = 6083300;   // 228, 210, 92
inline constexpr std::uint32_t Yellow = 7203059; // 243, 232, 109
inline constexpr std::uint32_t Cream = 13893374; // 254, 254, 211
} // namespace Palette

inline QColor ColorFromValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
