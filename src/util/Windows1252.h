// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts inside the program are 8-bit Windows-1252. Source files are UTF-8, so
// every literal with an umlaut or accent passes through Cp1252 once; shown
// texts leave through Utf8FromCp1252 (or QString::fromUtf8 of it).

#include <string>
#include <string_view>

// UTF-8 to Windows-1252. A character Windows-1252 cannot hold becomes '?';
// a malformed UTF-8 byte is taken as the Windows-1252 byte it is.
std::string Cp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes Windows-1252 leaves undefined map to
// the C1 control characters of the same value, so nothing is lost.
std::string Utf8FromCp1252(std::string_view text);
