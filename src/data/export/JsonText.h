// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON string literals as the dump and the month overview's export write
// them, byte for byte the same.

#include <string>

// text (Windows-1252) as a JSON string literal in UTF-8, quotes included;
// line breaks and tabs become \r, \n and \t, every other control character
// (U+0000 to U+001F, U+007F to U+009F) \u00XX.
std::string JsonString(const std::string& text);
// The same for a text already in UTF-8.
std::string JsonUtf8String(const std::string& utf8);
