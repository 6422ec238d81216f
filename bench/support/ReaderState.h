// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waits on pcscd for a reader to show a card, or no card.

#include <string>

// True once reader shows the card present (or absent), false after seconds.
bool WaitForCard(const std::string& reader, bool present, double seconds);
