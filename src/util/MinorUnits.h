// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's amounts are whole numbers of a currency's minor units (cents);
// people and machines read them in the currency's units. Exact for any
// length: the digits are moved and added as text, never held in a binary
// number, so a total beyond 2^53 is still right to the last cent.

#include <optional>
#include <string>

// digits (an optional "-" and decimal digits, leading zeros allowed) as a
// decimal of the currency's units with fractionDigits digits after a dot:
// "-00001190560" with 2 gives "-11905.60", "5" with 2 gives "0.05", "-000"
// gives "0.00", 12 with 0 gives "12". None when digits is no whole number
// or fractionDigits is negative.
std::optional<std::string> UnitsFromMinorUnits(const std::string& digits, int fractionDigits);

// The sum of two whole numbers in shortest form (as ShortestInteger gives
// them), in shortest form, of any length and either sign.
std::string SumOfWholeNumbers(const std::string& a, const std::string& b);
