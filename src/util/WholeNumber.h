// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Digit strings read as whole numbers. The card's amounts keep their leading
// zeros and a "-" for the sign nibble in the text the panel shows; whoever
// does arithmetic with them wants the number itself, of any length.

#include <optional>
#include <string>

// The shortest decimal text of the whole number that text stands for: no
// leading zeros, "-" only before a value other than 0 ("-00120" gives
// "-120", "-000" gives "0"). None unless text is an optional "-" and at
// least one decimal digit.
std::optional<std::string> ShortestInteger(const std::string& text);

// Whether a number in shortest form lies within ±(2^53 − 1): the integers a
// 64-bit binary floating-point number holds exactly, and so every JSON reader.
bool ExactInDouble(const std::string& shortest);
