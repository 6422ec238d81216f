// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card monitor's lines as text for readers outside the program: each
// line behind its colour's name, in UTF-8. vennik-dump --trace writes them
// so, and the monitor window saves and copies its log so, for a support
// ticket to read like either.

#include "card/LogLines.h"

#include <string>
#include <vector>

// "blue", "maroon", "red", "black", "default" for the log font's colour,
// and the colour value in hex for any other.
std::string ColourName(const LineColour& colour);

// One line (text in Windows-1252) as UTF-8, no line break: "[colour] text".
std::string TraceLine(const std::string& text, const LineColour& colour);

// Every line as TraceLine writes it, each ended by a line break.
std::string LogText(const std::vector<LogLine>& lines);
