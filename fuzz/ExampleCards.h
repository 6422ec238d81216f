// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The example cards the simulator target and the seed corpus use, in the
// order of the simulator target's byte 0.

#include <array>

inline constexpr std::array<const char*, 4> ExampleCardNames = {"demo", "no-country", "no-months",
                                                                "foreign"};
